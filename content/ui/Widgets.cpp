/*
 * Creates the UI objects that screens are assembled from. Everything below a canvas goes through
 * Rect, which makes the object in its parent's scene, attaches it and places it; Image and Label
 * add one component to that, and Button combines an Image with an optional Label child. LeftIcon
 * and Localised adjust a finished button by searching its children for the text, so they come
 * after Button.
 */
#include "content/ui/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"

namespace game::widgets {

engine::GameObject& Canvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    engine::GameObject& object = *engine::GameObject::Create(name, scene);
    object.AddComponent<engine::RectTransform>()->Stretch();
    object.AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return object;
}

engine::RectTransform& Rect(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& object = *engine::GameObject::Create(name, *parent.scene());
    // Attached before it is placed, because the anchor is a fraction of the parent's rectangle.
    object.transform().SetParent(&parent.transform(), false);
    auto& rect = *object.AddComponent<engine::RectTransform>();
    rect.Place(anchor, position, size);
    return rect;
}

engine::Image& Image(engine::GameObject& parent, const std::string& name, std::string_view sprite,
                     engine::Color color, engine::Vector2 anchor, engine::Vector2 position,
                     engine::Vector2 size) {
    auto& image = *Rect(parent, name, anchor, position, size).gameObject().AddComponent<engine::Image>();
    image.sprite = engine::Sprite::Get(sprite);
    image.color = color;
    return image;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                    float fontSize, engine::Color color, engine::Vector2 anchor, engine::Vector2 position,
                    engine::Vector2 size) {
    auto& label = *Rect(parent, name, anchor, position, size).gameObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    // Sized for English; other languages run longer.
    label.bestFit = true;
    // Text may shrink to 40% of the asked size and no further: a label of 60 goes down to 24.
    label.minFontSize = fontSize * 0.4f;
    return label;
}

engine::Button& Button(engine::GameObject& parent, const std::string& name, const std::string& label,
                       engine::Color color, engine::Vector2 anchor, engine::Vector2 position,
                       engine::Vector2 size, float fontSize) {
    engine::Image& face = Image(parent, name, "RoundedRect", color, anchor, position, size);
    face.type = engine::Image::Type::Sliced;
    // Shares the object with the face image, so callers can get either component from the other's
    // object.
    auto& button = *face.gameObject().AddComponent<engine::Button>();
    // An empty label creates no Text at all, which is why later searches for one have to allow for
    // null.
    if (!label.empty()) {
        engine::Text& text = Label(face.gameObject(), "Label", label, fontSize, engine::Color::White(),
                                   {0.5f, 0.5f}, {0, 0}, size);
        text.bold = true;
        text.shadow = true;
    }
    return button;
}

engine::Image& LeftIcon(engine::Button& button, const std::string& name, std::string_view sprite, float x,
                        float size) {
    // The anchor is also the pivot, so the position is that of the icon's left edge. With x 70 and
    // size 80 the icon covers 30 to 110 from the button's left.
    engine::Image& icon =
        Image(button.gameObject(), name, sprite, engine::Color::White(), {0, 0.5f}, {x - size / 2, 0}, {size, size});
    icon.raycastTarget = false;
    if (auto* label = button.gameObject().GetComponentInChildren<engine::Text>()) {
        auto& rect = *label->GetComponent<engine::RectTransform>();
        // The icon's right edge becomes the label's new left limit. For an inset of 110, a centred
        // label 520 wide shrinks to 410 and moves right by 55, so its right edge stays put. Each
        // call narrows the label again, so a second icon adds its inset to the first.
        const float inset = x + size / 2;
        rect.sizeDelta.x -= inset;
        rect.anchoredPosition.x += inset / 2;
    }
    return icon;
}

engine::RectTransform& Fill(engine::GameObject& parent, const std::string& name) {
    // The zero size is only a starting value; Stretch then makes the rectangle follow the parent.
    engine::RectTransform& rect = Rect(parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect.Stretch();
    return rect;
}

engine::Text& Localised(engine::Text& label, const std::string& key) {
    // An existing component is reused, so a second call changes the key instead of leaving two
    // components to set the same text.
    auto* localized = label.gameObject().GetComponent<AutoLocalizedText>();
    if (!localized) localized = label.gameObject().AddComponent<AutoLocalizedText>();
    localized->SetLocalizedKey(key);
    return label;
}

engine::Button& Localised(engine::Button& button, const std::string& key) {
    // A button without a label is returned unchanged.
    if (auto* label = button.gameObject().GetComponentInChildren<engine::Text>(true)) Localised(*label, key);
    return button;
}

}  // namespace game::widgets
