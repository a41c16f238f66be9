/*
 * Decides whether to ask for a store rating, puts the prompt up on a calm screen and records the
 * answer. Init works out from the level and the stored entries whether this scene should ask, and
 * Update then polls the screen until Show can run. The buttons end in Close, at once or by way of
 * the feedback form. What must outlive the scene, the version last asked in and the last answer,
 * is kept in PlayerPrefs.
 */
#include "game/screens/RatePrompt.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Wiring.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "framework/DbManager.h"
#include "game/level/GameManager.h"
#include "game/screens/FeedbackForm.h"
#include "services/StorePage.h"

namespace game {
namespace {

using engine::PlayerPrefs;

constexpr float kScaleInSeconds = 0.3f;  // real time of the card's scale-in

// "later" and "feedback" are not final, so a player who gave either can be asked again in another
// app version.
bool AnsweredForGood() {
    const std::string answer = PlayerPrefs::GetString(RatePrompt::ANSWER);
    return answer == "rate" || answer == "never";
}

// The link comes from the shipped settings; a damaged or hand-edited one falls back to ours.
std::string StoreLink() {
    std::string link;
    if (DbManager* db = DbManager::get()) link = db->GetRemoteSetting(RatePrompt::STORE_LINK_SETTING);
    if (StorePage::IsUsableLink(link)) return link;
    engine::Log::Warning("The store link setting is missing or not a plain https address; using the default");
    return RatePrompt::kDefaultStoreLink;
}

void ScaleIn(engine::GameObject* card) {
    if (!card) return;
    card->transform().SetLocalScale(engine::Vector3(0.6f));
    engine::TweenScale(card->transform(), 1.0f, kScaleInSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
}

}  // namespace

bool RatePrompt::ShouldAsk(int32_t level, int32_t minLevel) {
    if (level < minLevel || AnsweredForGood()) return false;
    // Any difference in version opens the question again. With a minimum of 12, level 11 is turned
    // down above; level 12 gets here unless the stored answer is final.
    return PlayerPrefs::GetString(SHOWN_VERSION) != engine::Application::version();
}

bool RatePrompt::CalmScreen() const {
    const GameManager* gameManager = GameManager::get();
    // Without a game manager or a wired draw screen calm cannot be established, so the prompt
    // stays away.
    if (!gameManager || gameManager->GameEnded() || !engine::Wired(*this, "drawing", drawing)) return false;
    if (gameManager->characterManager && gameManager->characterManager->groundDefender()) return false;
    return drawing->AwaitingFirstStroke() && engine::Input::touchCount() == 0 && engine::Time::timeScale() > 0;
}

void RatePrompt::Init(int gameOpenCounter) {
    shownLevel = gameOpenCounter;
    // A setting of 0 or below is raised to 1. This must come before ShouldAsk, which is given the
    // result.
    if (DbManager* db = DbManager::get())
        minLevel = std::max(1, db->GetIntRemoteSetting(MIN_LEVEL_SETTING, kDefaultMinLevel));
    due = ShouldAsk(shownLevel, minLevel);
    // Watches the screen only while it has something to ask.
    SetEnabled(due);
}

void RatePrompt::Update() {
    if (!due || showing()) {
        SetEnabled(false);
        return;
    }
    if (CalmScreen()) Show();
}

bool RatePrompt::showing() const { return promptPanel && promptPanel->activeSelf(); }

void RatePrompt::Show() {
    // Cleared before the panel is checked, so a scene without one stops polling too; no version is
    // stored then, and a later scene may still ask.
    due = false;
    SetEnabled(false);
    if (!promptPanel) return;
    // Asked in this version, whatever the answer: a player who closes the app on the prompt is not asked
    // again.
    PlayerPrefs::SetString(SHOWN_VERSION, engine::Application::version());
    promptPanel->SetActive(true);
    if (choiceCard) choiceCard->SetActive(true);
    if (feedbackForm) feedbackForm->gameObject().SetActive(false);
    ScaleIn(choiceCard.get());
    engine::Log::Info("Rate prompt shown at level " + std::to_string(shownLevel));
}

void RatePrompt::Close(const char* answer) {
    PlayerPrefs::SetString(ANSWER, answer);
    if (promptPanel) promptPanel->SetActive(false);
    engine::Log::Info(std::string("Rate prompt answered: ") + answer);
}

void RatePrompt::RateNow() {
    if (!StorePage::Open(StoreLink())) {
        // Not rated after all: the next version may ask again.
        Close("later");
        return;
    }
    Close("rate");
}

void RatePrompt::Later() { Close("later"); }
void RatePrompt::Never() { Close("never"); }

void RatePrompt::OpenFeedback() {
    // Leaves before the card is hidden, so the player is not left with an empty overlay.
    if (!feedbackForm) return;
    if (choiceCard) choiceCard->SetActive(false);
    // Set before the form comes on, so that code run by its activation already finds the level.
    feedbackForm->level = shownLevel;
    feedbackForm->gameObject().SetActive(true);
    ScaleIn(&feedbackForm->gameObject());
}

void RatePrompt::OnFeedbackClosed(bool sent) {
    if (sent) {
        Close("feedback");
        return;
    }
    // Cancelling stores no answer; the card returns and waits for another choice.
    if (feedbackForm) feedbackForm->gameObject().SetActive(false);
    if (choiceCard) choiceCard->SetActive(true);
    ScaleIn(choiceCard.get());
}

}  // namespace game
