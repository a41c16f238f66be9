/*
 * Provides the steps of a coin flight: finding a pixel, placing a coin copy there, then moving,
 * shrinking and destroying it. Nothing is stored between calls; the tweens carry what they need
 * and hold the coin through a Ref, because it can be destroyed while they run.
 */
#include "game/screens/FlyingCoins.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

constexpr float SHRINK_SECONDS = 0.3f;

}  // namespace

engine::Vector2 ScreenPointOf(const engine::Transform& where, const engine::Camera* camera) {
    // A widget's position is already in pixels, so it must not go through the camera's projection.
    if (auto* rect = where.gameObject().GetComponent<engine::RectTransform>()) return rect->position();
    const engine::Vector3 world = where.position();
    // Without a camera the world x and y are passed on unchanged as the pixel.
    if (!camera) return {world.x, world.y};
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

engine::RectTransform* SpawnFlyingCoin(const engine::GameObject& prefab, engine::Transform& root,
                                       engine::Vector2 screenPoint) {
    engine::GameObject& coin = *engine::Instantiate(prefab, &root);
    coin.SetActive(true);
    coin.transform().SetLocalScale(root.localScale());
    auto* rect = coin.GetComponent<engine::RectTransform>();
    if (rect) rect->SetPosition(screenPoint);
    return rect;
}

void FlyCoinTo(engine::RectTransform& coin, engine::Vector2 screenPoint, float seconds, engine::Ease ease,
               std::function<void()> onArrival) {
    engine::Ref<engine::RectTransform> flying(&coin);
    // The zero is only a filler for a coin that is gone; the setter then writes nothing.
    engine::Tween::To([flying] { return flying ? flying->position() : engine::Vector2(0); },
                      [flying](engine::Vector2 at) {
                          if (flying) flying->SetPosition(at);
                      },
                      screenPoint, seconds)
        .SetEase(ease)
        .SetTarget(&coin)
        .OnComplete([flying, onArrival = std::move(onArrival)] {
            // Called before the 0.3-second shrink starts, so the caller's update coincides with
            // the arrival and not with the coin's removal.
            if (onArrival) onArrival();
            if (!flying) return;
            engine::Ref<engine::GameObject> spent(&flying->gameObject());
            engine::TweenScale(flying->transform(), 0.0f, SHRINK_SECONDS).OnComplete([spent] {
                if (spent) engine::Destroy(spent.get());
            });
        });
}

}  // namespace game
