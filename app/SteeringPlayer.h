#pragma once
#include <cstdint>
#include <random>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {
class GameManager;
}

// The autoplay bot's hand once the creature is in play. Only real touches: it holds a finger down low on
// the screen and drags it toward the level's finish line (the floating joystick comes up under it), lets
// go now and then so the creature shoots what is in range, taps an enemy on screen on some of those
// pauses, and sidesteps when a wall holds the creature. When the save-me offer comes up it taps its video
// control if the scripted ads are watched, and lets the countdown run out otherwise. It also says how the
// level ended.
class SteeringPlayer {
public:
    struct Settings {
        double holdSeconds = 2.0;     // one steering stroke
        double releaseSeconds = 0.6;  // hands off between strokes: the creature shoots
        int tapEveryPauses = 3;       // every so many pauses, a tap on an enemy on screen
        // Where a level that has not ended this long after the creature was sent is given up (lost).
        double giveUpSeconds = 90;
    };

    SteeringPlayer(uint64_t seed, bool replaying, Settings settings);
    SteeringPlayer(uint64_t seed, bool replaying) : SteeringPlayer(seed, replaying, Settings{}) {}

    // One frame of play, after the world stepped; `now` in unscaled seconds.
    void Tick(game::GameManager& gameManager, double now);
    // A new level.
    void Reset();
    // Lifts a finger that is down, so another control can be tapped.
    void LetGo();
    // How the level ended, read the frame it ended: "finish", "hook", "decisive enemy", "death" or "gave up".
    std::string Ending(game::GameManager& gameManager) const;
    // Whether the bot took the save-me video in this level.
    bool tookSaveMeVideo() const { return tookSaveMeVideo_; }

private:
    enum class Hand { Up, Holding };
    void Steer(engine::Vector2 direction);
    engine::Vector2 FinishDirection(const engine::Transform& creature) const;
    void TapAnEnemy(game::GameManager& gameManager);
    void AnswerSaveMeOffer(double now);

    std::mt19937_64 random_;
    bool replaying_ = false;
    Settings settings_;
    Hand hand_ = Hand::Up;
    double since_ = -1;     // when the hand went up or down
    double sentAt_ = -1;    // when play began
    int pauses_ = 0;
    int sidestep_ = 0;      // strokes left of sidestepping, and its side
    float sideSign_ = 1;
    engine::Vector3 strokeStart_{0};
    bool gaveUp_ = false;
    double offerSeenAt_ = -1;  // when the save-me offer came up, or -1
    bool decisiveEnemyAlive_ = false;  // at the last frame looked at
    bool decisiveEnemyKilled_ = false;
    bool tookSaveMeVideo_ = false;
    engine::Vector2 anchor_{0};
};
