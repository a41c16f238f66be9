/*
 * Builds the body marker template, a round badge with a ring on top, and returns its BodyMarker
 * component, through which callers reach the whole object.
 */
#include "content/templates/BodyMarkerTemplate.h"

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/creature/BodyMarker.h"

namespace game {

// Builds into the current world's template store, so a world must be current when this is called.
BodyMarker* BodyMarkerTemplate::Build() { return Build(engine::World::Current().templates()); }

BodyMarker* BodyMarkerTemplate::Build(engine::Scene& scene) {
    engine::GameObject& root = *engine::GameObject::Create("Body Marker", scene);
    root.AddComponent<engine::RectTransform>()->sizeDelta = {kSize, kSize};
    auto& badge = *root.AddComponent<engine::Image>();
    badge.sprite = engine::Sprite::Get("Circle");
    // The ring draws over the badge and lets the pointer through to the badge.
    engine::Image& ring =
        widgets::Image(root, "Ring", "Ring", engine::Color::White(), {0.5f, 0.5f}, {0, 0}, {kSize, kSize});
    ring.raycastTarget = false;
    // Added last, when the badge image and the ring are already in place.
    return root.AddComponent<BodyMarker>();
}

}  // namespace game
