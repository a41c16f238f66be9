#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// A small banner, "Progress cannot be saved", shown while the key-value store's writes fail (a folder
// that became unwritable, a full disk), so that a player does not play on believing progress is kept.
class SaveFailureBanner : public engine::Behaviour {
public:
    ENGINE_COMPONENT(SaveFailureBanner)

    static constexpr const char* TEXT = "Progress cannot be saved";

    engine::Ref<engine::GameObject> banner;  // hidden while saves succeed

    void Update() override;
};

}  // namespace game
