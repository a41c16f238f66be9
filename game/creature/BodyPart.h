#pragma once
#include <cstdint>

namespace game {

// The limb a drawn stroke is hung on. Values are stored and compared as numbers, so they never change.
enum class BodyPart : int32_t {
    HEAD = 0,
    TORSO = 1,
    RIGHT_ARM = 2,
    RIGHT_LEG = 3,
    LEFT_ARM = 4,
    LEFT_LEG = 5,
};

// Index in the defender's attach-point list of the point that carries strokes of `part`. The list's order
// is not the enumeration's: head, torso, left arm, right leg, right arm, left leg.
constexpr int AttachPointIndex(BodyPart part) {
    switch (part) {
        case BodyPart::HEAD:
            return 0;
        case BodyPart::TORSO:
            return 1;
        case BodyPart::LEFT_ARM:
            return 2;
        case BodyPart::RIGHT_LEG:
            return 3;
        case BodyPart::RIGHT_ARM:
            return 4;
        case BodyPart::LEFT_LEG:
            return 5;
    }
    return 1;
}

const char* BodyPartName(BodyPart part);

}  // namespace game
