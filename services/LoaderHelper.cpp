#include "services/LoaderHelper.h"

#include "engine/core/Find.h"

namespace game {
bool LoaderHelper::shown() const { return panel && panel->activeSelf(); }

void LoaderHelper::ShowTimedLoader(float time) {
    if (panel) panel->SetActive(true);
    // A new guard replaces the old one, so an earlier guard cannot cut a later overlay short.
    StopCoroutine(guard_);
    guard_ = StartCoroutine(Guard(time));
}

void LoaderHelper::HideLoader() {
    StopCoroutine(guard_);
    guard_ = {};
    if (panel) panel->SetActive(false);
}

engine::Routine LoaderHelper::Guard(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (shown()) panel->SetActive(false);
}

}  // namespace game
