#pragma once
#include "engine/core/Math.h"

// What every screen of the game shares: where widgets anchor on their parent and the base colours.
namespace game::ui {

// Anchors and pivots, as fractions of the parent's rectangle from its bottom left.
constexpr engine::Vector2 CENTRE{0.5f, 0.5f};
constexpr engine::Vector2 TOP{0.5f, 1};
constexpr engine::Vector2 BOTTOM{0.5f, 0};
constexpr engine::Vector2 LEFT{0, 0.5f};
constexpr engine::Vector2 TOP_LEFT{0, 1};
constexpr engine::Vector2 TOP_RIGHT{1, 1};
constexpr engine::Vector2 BOTTOM_LEFT{0, 0};

constexpr engine::Color WHITE{1, 1, 1, 1};
constexpr engine::Color CLEAR{1, 1, 1, 0};
constexpr engine::Color INK{0.16f, 0.18f, 0.26f, 1};  // the text and outline colour of every screen

// Button faces, the same on every screen: green goes on, grey declines.
constexpr engine::Color GREEN{0.18f, 0.74f, 0.36f, 1};
constexpr engine::Color BLUE{0.2f, 0.5f, 0.98f, 1};
constexpr engine::Color ORANGE{1.0f, 0.5f, 0.1f, 1};
constexpr engine::Color PURPLE{0.6f, 0.3f, 0.92f, 1};
constexpr engine::Color GREY{0.6f, 0.62f, 0.7f, 1};

}  // namespace game::ui
