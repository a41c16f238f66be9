#pragma once
#include "engine/core/Math.h"
#include "engine/render/Primitives.h"

namespace engine {
class GameObject;
}

namespace game {

// Colours of the course, bright and flat.
namespace palette {
inline constexpr engine::Color FLOOR{0.93f, 0.92f, 0.88f, 1};
inline constexpr engine::Color WALL{0.62f, 0.78f, 0.95f, 1};
inline constexpr engine::Color FINISH{0.98f, 0.98f, 0.98f, 1};
inline constexpr engine::Color FINISH_SQUARE{0.2f, 0.22f, 0.3f, 1};
inline constexpr engine::Color TARGET{0.95f, 0.45f, 0.3f, 1};
inline constexpr engine::Color COIN{1.0f, 0.84f, 0.22f, 1};      // drawn unlit: a flat bright gold
inline constexpr engine::Color COIN_RIM{0.88f, 0.56f, 0.06f, 1};
inline constexpr engine::Color KEY{0.95f, 0.72f, 0.1f, 1};
inline constexpr engine::Color CRATE{0.72f, 0.5f, 0.28f, 1};
inline constexpr engine::Color MONEY_BLOCK{1.0f, 0.86f, 0.3f, 1};
inline constexpr engine::Color BRIDGE{0.55f, 0.4f, 0.3f, 1};
inline constexpr engine::Color TRIGGER{0.4f, 0.9f, 0.5f, 0.18f};
inline constexpr engine::Color PICKUP{0.5f, 0.6f, 1.0f, 1};
inline constexpr engine::Color SPIKES{0.35f, 0.33f, 0.4f, 1};
inline constexpr engine::Color GATE_BARS{0.78f, 0.22f, 0.28f, 1};  // the enemies' red: theirs to hold
inline constexpr engine::Color GATE_POST{0.32f, 0.3f, 0.4f, 1};
}  // namespace palette

// Gives `object` a shared primitive mesh drawn in `color`; objects of one colour share one material.
void AddShape(engine::GameObject& object, engine::PrimitiveType type, engine::Color color);

}  // namespace game
