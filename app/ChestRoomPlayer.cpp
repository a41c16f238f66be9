/*
 * Plays the chest room through simulated touches, one queued action per frame. Tap fills the queue
 * with a press, a release and a rest, and Tick works it off before it looks at the room again and
 * chooses the next move. Keys come first, then the video for more keys, then the way out. The
 * counters run until Reset starts a new level.
 */
#include "ChestRoomPlayer.h"

#include <vector>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/ChestItemUltimate.h"
#include "game/rewards/ChestSystemUltimate.h"
#include "services/SimulatedAdNetwork.h"

namespace {

// Frames the hand rests after a tap: a chest's shake and bump take about 0.3 s.
constexpr int kRestFrames = 24;

bool Shown(const engine::Ref<engine::GameObject>& object) {
    // A control still scaling in is not yet where a finger would aim.
    return object && object->activeInHierarchy() && object->transform().localScale().x > 0.6f;
}

// Falls back to (0, 0) for an object without a RectTransform.
engine::Vector2 Centre(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    return rect ? rect->screenRect().center() : engine::Vector2(0);
}

}  // namespace

// The generator is not reseeded, so chest choices differ from level to level but still follow from
// the seed.
void ChestRoomPlayer::Reset() {
    actions_.clear();
    seenRoom_ = false;
    chestsOpened_ = 0;
    videosTaken_ = 0;
    videoOffersTried_ = 0;
    offersSeen_ = 0;
    offerShown_ = false;
}

// Queues 26 frames: press, release and 24 of rest. Press and release are separate so that they
// fall on different frames.
void ChestRoomPlayer::Tap(engine::Vector2 at) {
    actions_.push_back({Action::Kind::Press, at});
    actions_.push_back({Action::Kind::Release, at});
    for (int i = 0; i < kRestFrames; ++i) actions_.push_back({Action::Kind::Wait});
}

bool ChestRoomPlayer::Tick() {
    // With the room gone, leftover actions are dropped so that they cannot land on whatever screen
    // comes next.
    game::ChestSystemUltimate* room = engine::FindObjectOfType<game::ChestSystemUltimate>();
    if (!room || !room->isOpen()) {
        actions_.clear();
        return false;
    }
    seenRoom_ = true;
    chestsOpened_ = room->openingChestIndex;
    // No new decision is made until the queue is empty, which gives the last tap time to take
    // effect.
    if (!actions_.empty()) {
        const Action action = actions_.front();
        actions_.pop_front();
        if (action.kind == Action::Kind::Press) engine::Input::queue().PressButton(action.at);
        if (action.kind == Action::Kind::Release) engine::Input::queue().ReleaseButton(action.at);
        return true;
    }
    if (room->WaitingForVideo()) return true;
    const bool offer = Shown(room->rvButton);
    // Counts an offer when it appears, not on each frame it stays visible.
    if (offer && !offerShown_) ++offersSeen_;
    offerShown_ = offer;
    if (room->currentKeys > 0) {
        std::vector<game::ChestItemUltimate*> closed;
        for (game::ChestItemUltimate* chest : room->chests())
            if (!chest->chestOpened) closed.push_back(chest);
        if (!closed.empty()) {
            // Picks among closed chests only; with four closed, a draw of 10 takes index 2.
            Tap(Centre(closed[random_() % closed.size()]->gameObject()));
            return true;
        }
    }
    using Mode = game::SimulatedAdNetwork::Mode;
    const Mode mode = game::SimulatedAdNetwork::mode();
    // In Skip mode the first offer gives 0 < 1 and is tried; then 1 < 1 fails, so the bot leaves
    // unless another offer appears.
    const bool wantsVideo = mode == Mode::Watch || (mode == Mode::Skip && videoOffersTried_ < offersSeen_);
    if (offer && wantsVideo) {
        videoOffersTried_ = offersSeen_;
        ++videosTaken_;
        Tap(Centre(*room->rvButton));
        return true;
    }
    // If the control is not shown yet, the bot simply looks again next frame.
    if (Shown(room->noThanksButton)) Tap(Centre(*room->noThanksButton));
    return true;
}

// An empty text means no room was seen, while "chests opened 0" means one was open but no chest
// was.
std::string ChestRoomPlayer::Summary() const {
    if (!seenRoom_) return "";
    std::string summary = "chests opened " + std::to_string(chestsOpened_);
    if (videosTaken_ > 0)
        summary += " (" + std::to_string(videosTaken_) + (videosTaken_ == 1 ? " key video)" : " key videos)");
    return summary;
}
