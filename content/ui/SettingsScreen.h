#pragma once
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class SettingsPanel;

// The settings panel over every other screen, closed at start, and the gear that opens it.
SettingsPanel& BuildSettingsScreen(engine::Scene& scene);
engine::Button& BuildSettingsGear(engine::GameObject& parent, SettingsPanel& settings, engine::Vector2 anchor,
                                  engine::Vector2 position, float size);

}  // namespace game
