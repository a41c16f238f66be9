#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/LevelCollaborators.h"
#include "game/level/ScreenCollaborators.h"

namespace engine {
class GameObject;
}

namespace game {

class FeedbackForm;

// Asks for a store rating once the player has come far enough: told the shown level once per scene, it
// waits for a calm screen (the draw screen before anything is drawn: no fight, no stroke, no finger down,
// not paused) and offers "rate now", "later" and "never", and a short feedback form. It asks at most once
// per app version; after "rate now" or "never" it asks no more.
class RatePrompt : public engine::Behaviour, public LevelRatePrompt {
public:
    ENGINE_COMPONENT(RatePrompt)

    // Key-value store entries.
    static constexpr const char* SHOWN_VERSION = "RatePrompt_ShownVersion";  // app version last asked in
    static constexpr const char* ANSWER = "RatePrompt_Answer";  // "rate", "later", "never" or "feedback"
    // Settings in the database (remote-settings table, never fetched from outside).
    static constexpr const char* MIN_LEVEL_SETTING = "Rate_Prompt_Min_Level";
    static constexpr const char* STORE_LINK_SETTING = "Store_Page_Link";
    static constexpr int32_t kDefaultMinLevel = 12;  // shown level, >= 1
    static constexpr const char* kDefaultStoreLink = "https://inkguard.example/store";

    engine::Ref<engine::GameObject> promptPanel;  // the whole overlay, hidden until asked
    engine::Ref<engine::GameObject> choiceCard;   // the rate / later / never card inside it
    engine::Ref<FeedbackForm> feedbackForm;       // the form inside it, hidden until chosen
    engine::Ref<ScreenDrawing> drawing;           // the draw screen it waits on
    bool due = false;  // this scene should ask, and has not yet

    void Init(int gameOpenCounter) override;
    void Update() override;

    // The card's buttons.
    void RateNow();
    void Later();
    void Never();
    void OpenFeedback();
    // The form closed: sent (the prompt closes) or cancelled (back to the card).
    void OnFeedbackClosed(bool sent);

    bool showing() const;
    // Whether the prompt may come up now: the draw screen before drawing, with nothing else going on.
    bool CalmScreen() const;
    // Whether a player who reached `level` is to be asked in this version, from the stored answers.
    static bool ShouldAsk(int32_t level, int32_t minLevel);

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    void Show();
    void Close(const char* answer);

    // Run-time state.
    int32_t shownLevel = 0;
    int32_t minLevel = kDefaultMinLevel;
};

}  // namespace game
