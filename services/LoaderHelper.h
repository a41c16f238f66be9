#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "engine/routine/Routine.h"

namespace game {

// The full-screen please-wait overlay, shown while an ad opens. It never stays up longer than its guard.
class LoaderHelper : public engine::Behaviour, public engine::SceneSingleton<LoaderHelper> {
public:
    ENGINE_COMPONENT(LoaderHelper)
    LoaderHelper() = default;
    LoaderHelper(const LoaderHelper& other) : Behaviour(other), panel(other.panel) {}

    static constexpr float defaultGuardSeconds = 4.0f;  // game time

    engine::Ref<engine::GameObject> panel;


    void ShowLoader() { ShowTimedLoader(defaultGuardSeconds); }
    void ShowTimedLoader(float time);
    void HideLoader();
    bool shown() const;

private:
    engine::Routine Guard(float seconds);
    engine::NotCopied<engine::RoutineId> guard_;
};

}  // namespace game
