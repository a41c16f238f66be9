/*
 * Shows the collected keys as icons placed one by one into a row of placeholders. Start keeps the
 * panel hidden until a level first holds a key, then SetKeys rebuilds the row from the stored
 * count. UnlockKey and UnlockKeyFrom both build their icon through AddIcon and differ only in how
 * it arrives. They change the display alone; the stored count is not written by them.
 */
#include "game/rewards/KeyPanelController.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/level/GameManager.h"
#include "game/rewards/ChestKey.h"

namespace game {
namespace {

constexpr float kFlightScale = 1.6f;  // of the icon's own scale, as it leaves the collected key

}  // namespace

int32_t KeyPanelController::StoredKeys() {
    const int32_t stored = engine::PlayerPrefs::GetInt(CURRENT_KEYS, 0);
    if (stored >= 0 && stored <= kMaxKeys) return stored;
    // A negative count becomes 0 and one that is too high becomes kMaxKeys. The repaired value is
    // saved, so the warning isn't repeated at the next read.
    const int32_t repaired = std::clamp(stored, 0, kMaxKeys);
    engine::Log::Warning("Stored CurrentKeys " + std::to_string(stored) + " is outside 0.." +
                         std::to_string(kMaxKeys) + "; " + std::to_string(repaired) + " are kept");
    engine::PlayerPrefs::SetInt(CURRENT_KEYS, repaired);
    return repaired;
}

void KeyPanelController::Awake() {
    BecomeSingleton();
    if (GameManager* gameManager = GameManager::get())
        if (!gameManager->keyPanelController) gameManager->keyPanelController = this;
}

void KeyPanelController::OnDestroy() {
    StopBeingSingleton();
}

void KeyPanelController::Start() {
    // Once the flag is stored, the search for keys is skipped and the panel shows in levels
    // without a key too.
    if (engine::PlayerPrefs::GetInt(playerPrefCode, 0) != 1) {
        // Shown from the first level that holds a key on; before that the player has no use for it.
        if (engine::FindObjectsOfType<ChestKey>().empty()) {
            gameObject().SetActive(false);
            return;
        }
        engine::PlayerPrefs::SetInt(playerPrefCode, 1);
    }
    SetKeys();
}

void KeyPanelController::SetKeys() {
    for (const auto& icon : unlokedKeys.get())
        if (icon) engine::Destroy(icon.get());
    unlokedKeys->clear();
    // AddIcon takes currentKey as the next free slot, so it must go back to 0 along with the
    // emptied list. Two stored keys then fill slots 0 and 1.
    currentKey = 0;
    for (int32_t i = StoredKeys(); i > 0; --i) UnlockKey();
}

engine::GameObject* KeyPanelController::AddIcon() {
    const size_t slot = static_cast<size_t>(std::max(currentKey, 0));
    // With the row full, or the prefab or placeholder unset, no icon is made and the callers do
    // nothing. The slot counter advances only after an icon exists, so a refused key leaves no
    // gap.
    if (slot >= keyPlaceholders.size() || !unlockedKeyPrefab || !keyPlaceholders[slot]) return nullptr;
    engine::GameObject& icon = *engine::Instantiate(*unlockedKeyPrefab, &keyPlaceholders[slot]->transform());
    icon.SetActive(true);
    ++currentKey;
    unlokedKeys->emplace_back(&icon);
    for (engine::Graphic* graphic : icon.GetComponentsInChildren<engine::Graphic>(true)) {
        // The prefab's own alpha is remembered as the fade's goal before the graphic is made
        // invisible.
        const float alpha = graphic->color.a;
        graphic->color.a = 0;
        engine::TweenFade(*graphic, alpha, animationTime);
    }
    return &icon;
}

void KeyPanelController::UnlockKey() {
    engine::GameObject* icon = AddIcon();
    if (!icon) return;
    // Read before the icon is shrunk to nothing, since this is the size it must grow back to.
    const engine::Vector3 scale = icon->transform().localScale();
    icon->transform().SetLocalScale(engine::Vector3(0));
    engine::TweenScale(icon->transform(), scale, animationTime).SetEase(apparitionEase);
}

void KeyPanelController::UnlockKeyFrom(engine::Vector2 screenPoint) {
    engine::GameObject* icon = AddIcon();
    auto* rect = icon ? icon->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // The resting place must be read before the icon is moved to the collected key, or the flight
    // would have no slot to return to.
    const engine::Vector2 slot = rect->anchoredPosition;
    rect->SetPosition(screenPoint);
    engine::Ref<engine::RectTransform> flying = rect;
    // The icon can be destroyed in mid-flight, for instance by SetKeys, so both functions test the
    // reference each time.
    engine::Tween::To([flying] { return flying ? flying->anchoredPosition : engine::Vector2(0); },
                      [flying](engine::Vector2 at) {
                          if (flying) flying->anchoredPosition = at;
                      },
                      slot, flightTime)
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(rect);
    // Big while it flies, so the player follows it into its slot.
    const engine::Vector3 scale = icon->transform().localScale();
    // An icon of scale 1 leaves at 1.6 and is back at 1 as it lands, because the shrinking and the
    // flight share flightTime.
    icon->transform().SetLocalScale(scale * kFlightScale);
    engine::TweenScale(icon->transform(), scale, flightTime).SetEase(engine::Ease::InQuad);
}

}  // namespace game
