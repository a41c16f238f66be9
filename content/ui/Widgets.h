#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Button;
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace engine

namespace game::widgets {

// Small builders for the scene's UI, in canvas units of the 1080×1920 reference.
engine::GameObject& Canvas(engine::Scene& scene, const std::string& name, int sortingOrder = 0);
// A child with a rectangle anchored (and pivoted) at `anchor` of its parent.
engine::RectTransform& Rect(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size);
engine::Image& Image(engine::GameObject& parent, const std::string& name, std::string_view sprite,
                     engine::Color color, engine::Vector2 anchor, engine::Vector2 position,
                     engine::Vector2 size);
engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                    float fontSize, engine::Color color, engine::Vector2 anchor, engine::Vector2 position,
                    engine::Vector2 size);

// A large rounded button with bold white text on a saturated colour (`label` may be empty).
engine::Button& Button(engine::GameObject& parent, const std::string& name, const std::string& label,
                       engine::Color color, engine::Vector2 anchor, engine::Vector2 position,
                       engine::Vector2 size, float fontSize = 60);
// An icon on a button's left (`x` from its left edge to the icon's centre), its label moved clear of it.
engine::Image& LeftIcon(engine::Button& button, const std::string& name, std::string_view sprite, float x,
                        float size);
// A full-size child (anchors at the parent's corners).
engine::RectTransform& Fill(engine::GameObject& parent, const std::string& name);

// The label shows the texts table's `key` in the player's language; the English it was built with stays
// where the table has no such row.
engine::Text& Localised(engine::Text& label, const std::string& key);
// The same for a button's label.
engine::Button& Localised(engine::Button& button, const std::string& key);

}  // namespace game::widgets
