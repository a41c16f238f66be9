#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The five-bubble bar showing where the current level sits in its run of five.
class LevelsBarManager : public engine::Behaviour {
public:
    ENGINE_COMPONENT(LevelsBarManager)
    static constexpr int BUBBLES = 5;

    engine::Color completedLevelColor{0.3f, 0.8f, 0.35f, 1};
    engine::Color currentLevelColor{1, 0.75f, 0.1f, 1};
    std::array<engine::Ref<engine::Text>, BUBBLES> levelTexts;
    std::array<engine::Ref<engine::Image>, BUBBLES> levelBubbles;
    std::array<engine::Ref<engine::Image>, BUBBLES> specialLevelIcons;
    std::array<engine::Ref<engine::Image>, BUBBLES> bonusLevelIcons;
    std::array<engine::Ref<engine::Image>, BUBBLES> bossLevelIcons;

    void Start() override { SetupBar(); }
    void SetupBar();
    // Zero-based number of the bar's first level: the multiple of five at or below the current one.
    int32_t GetCurrentLevelRange() const;

private:
    // Run-time state.
    int32_t currentRealLevel = 0;  // zero-based number of the current level
};

}  // namespace game
