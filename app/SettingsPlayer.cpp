/*
 * Plays an occasional visit to the settings as a queue of three taps: open, one control, close.
 * LevelStarted draws whether a visit is due, and Tick waits for the draw screen, has Plan fill the
 * queue, then spends one call on each press and a later one on its release, with rests between.
 * Tick returns true while it holds the bot up, and false when there is nothing to do or the screen
 * is not ready.
 */
#include "SettingsPlayer.h"

#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int kRestFrames = 12;  // between taps, as a hand moves
// Its own stream of the seed, so that the other players draw what they did before it came.
constexpr uint64_t kStream = 0x5e771265a11eu;

engine::RectTransform* Shown(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

const char* const kControls[] = {"Music Switch",      "Sound Switch",    "Vibration Switch", "Music Volume",
                                 "Sound Volume",      "Next Language",   "Previous Language", "Quality Low",
                                 "Quality Medium",    "Quality High"};

}  // namespace

SettingsPlayer::SettingsPlayer(uint64_t seed, bool replaying) : random_(seed ^ kStream), replaying_(replaying) {}

void SettingsPlayer::LevelStarted(int shownLevel) {
    taps_.clear();
    pressed_ = false;
    // The draw comes last in the condition, so replays and the first two levels take nothing from
    // the random stream.
    visitDue_ = !replaying_ && shownLevel >= 3 && random_() % 3 == 0;
}

void SettingsPlayer::Plan() {
    // The second draw gives 0.05 to 0.95 in steps of 0.009, so the tap stays off the widget's
    // edges; a draw of 50 lands at 0.5. Braces evaluate left to right, which fixes the order of
    // the two draws for a seed.
    const Tap control{kControls[random_() % std::size(kControls)], 0.05f + 0.9f * static_cast<float>(random_() % 101) / 100};
    engine::Log::Info("Autoplay settings: " + control.widget +
                      (control.widget.ends_with("Volume") ? " at " + std::to_string(control.along) : ""));
    taps_ = {{"Settings Button"}, control, {"Close Settings"}};
    rest_ = kRestFrames;
}

bool SettingsPlayer::Tick() {
    if (!visitDue_ && taps_.empty() && !pressed_) return false;
    engine::InputQueue& input = engine::Input::queue();
    // The tapped entry stays at the front until its release, which needs its name and position.
    if (pressed_) {
        pressed_ = false;
        if (engine::RectTransform* rect = Shown(taps_.front().widget)) {
            const engine::Rect area = rect->screenRect();
            input.ReleaseButton({area.x + area.width * taps_.front().along, area.y + area.height / 2});
        }
        taps_.pop_front();
        rest_ = kRestFrames;
        return true;
    }
    if (visitDue_) {
        // The gear shows with the draw zone, once the level has been started.
        if (!Shown("Draw Panel") || Shown("Tap To Start")) return false;
        // Cleared only once the screen is ready, so a visit that is due keeps being tried each
        // frame but is planned once.
        visitDue_ = false;
        Plan();
    }
    if (rest_ > 0) {
        --rest_;
        return true;
    }
    if (taps_.empty()) return false;
    engine::RectTransform* rect = Shown(taps_.front().widget);
    if (!rect) {
        engine::Log::Warning("Autoplay settings: no " + taps_.front().widget + " to tap");
        taps_.clear();  // the panel went away under the bot: the draw screen goes on
        return false;
    }
    const engine::Rect area = rect->screenRect();
    input.PressButton({area.x + area.width * taps_.front().along, area.y + area.height / 2});
    pressed_ = true;
    return true;
}
