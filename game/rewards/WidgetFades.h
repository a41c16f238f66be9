#pragma once
#include "engine/tween/Ease.h"

namespace engine {
class GameObject;
}

namespace game {

// Fades every image, or every text, under `root` (itself included, active or not) in from transparent to
// the opacity it has now, over `seconds` after `delay` seconds. The opacities go to 0 at once.
void FadeInImages(engine::GameObject& root, float seconds, engine::Ease ease, float delay = 0);
void FadeInTexts(engine::GameObject& root, float seconds, engine::Ease ease, float delay = 0);

}  // namespace game
