/*
 * Gives the enumerator's own spelling as text for each body part.
 */
#include "game/creature/BodyPart.h"

namespace game {

const char* BodyPartName(BodyPart part) {
    switch (part) {
        case BodyPart::HEAD:
            return "HEAD";
        case BodyPart::TORSO:
            return "TORSO";
        case BodyPart::RIGHT_ARM:
            return "RIGHT_ARM";
        case BodyPart::RIGHT_LEG:
            return "RIGHT_LEG";
        case BodyPart::LEFT_ARM:
            return "LEFT_ARM";
        case BodyPart::LEFT_LEG:
            return "LEFT_LEG";
    }
    // Reached only by a number outside the enumeration; AttachPointIndex falls back to the torso
    // in the same way.
    return "TORSO";
}

}  // namespace game
