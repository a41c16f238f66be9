#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Graphic;
}

namespace game {

// The red overlay over the whole screen while the creature is low on health.
class DamagePanel : public engine::Behaviour {
public:
    ENGINE_COMPONENT(DamagePanel)

    engine::Ref<engine::Graphic> overlay;  // full opacity is its authored alpha
    float shownAlpha = 0.45f;
    static constexpr float kFadeSeconds = 0.3f;

    void Start() override;  // starts clear
    void ShowDamagePanel();
    void HideDamagePanel();
    bool shown() const { return shown_; }

private:
    engine::NotCopied<bool> shown_;
};

}  // namespace game
