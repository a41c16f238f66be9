#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "Battlefield.h"
#include "FightLog.h"
#include "FightTactics.h"
#include "HandSkill.h"
#include "engine/core/Math.h"

namespace game {
class GameManager;
}

// The autoplay bot's hand once the creature is in play. Only real touches: a finger held down low on the
// screen and dragged (the floating joystick comes up under it) walks the creature; lifting it lets the
// creature stand and shoot, and a tap on an enemy then fires an extra shot at it. With no enemy near it
// walks on to the decisive enemy or the finish, letting go now and then so the creature shoots what is in
// range. In a fight it kites as FightTactics says: stands to shoot while nothing is about to land a blow,
// backs off and circles round chasers, dodges shots, charges and leaps, walks up to enemies that stay put.
// It is not perfect: each level it plays with a skill drawn from its seed, which sets how late it sees
// things, how far its stick strays, how close it lets enemies come and how often it loses its focus.
// When the save-me offer comes up it taps its video control if the scripted ads are watched, and lets the
// countdown run out otherwise. It also says how the level ended and how the fight went.
class SteeringPlayer {
public:
    struct Settings {
        double holdSeconds = 2.0;     // one steering stroke on the way between fights
        double releaseSeconds = 0.6;  // hands off between those strokes: the creature shoots
        // Where a level that has not ended this long after the creature was sent is given up (lost).
        double giveUpSeconds = 150;
        // A fight this long, or this long without a kill, is left: the bot walks on to the finish, only
        // dodging (enemies that keep coming, or one it cannot reach).
        double fightSeconds = 30;
        double fightWithoutKillSeconds = 15;
        HandSkill hand = HandSkill::Mixed;  // the band each level's skill is drawn from
    };
    // How well the bot plays one level; drawn from its seed each level.
    struct Skill {
        double reactionSeconds = 0.2;    // how late it sees where enemies and shots are
        float stickNoiseDegrees = 10;    // how far off its drag strays from the way it means
        float backOffMargin = 0.7f;      // metres beyond an enemy's reach at which it stops standing
        double lapsesPerSecond = 0.05;   // moments it keeps doing what it did, whatever happens
        double tapSeconds = 0.8;         // between two taps on the enemy it shoots at
        float tapMissPixels = 20;        // how far off the enemy its taps land (pixels of a 1080x1920 screen)
        bool remembersOffScreen = true;  // it keeps track of enemies it no longer sees
        float engageRadius = 10;         // metres: nearer enemies are fought, the rest walked past
        double letGoPerSecond = 0;       // moments its finger slips off the stick on the way
        static Skill Draw(std::mt19937_64& random, HandSkill hand);
    };

    SteeringPlayer(uint64_t seed, bool replaying, Settings settings);
    SteeringPlayer(uint64_t seed, bool replaying) : SteeringPlayer(seed, replaying, Settings{}) {}

    // One frame of play, after the world stepped; `now` in unscaled seconds.
    void Tick(game::GameManager& gameManager, double now);
    // A new level: a new skill.
    void Reset();
    // Lifts a finger that is down, so another control can be tapped.
    void LetGo();
    // How the level ended, read the frame it ended: "finish", "hook", "decisive enemy", "death" or "gave up".
    std::string Ending(game::GameManager& gameManager) const;
    // How the fight went ("5 kills, 2 hits taken, kited 3 times, 24 s"), or empty for a level without
    // enemies.
    std::string FightSummary(game::GameManager& gameManager) const;
    // Whether the bot took the save-me video in this level.
    bool tookSaveMeVideo() const { return tookSaveMeVideo_; }
    const Skill& skill() const { return skill_; }

private:
    enum class Hand { Up, Holding };
    // What it decides this frame from what it has seen.
    FightTactics::Move Decide(const Battlefield& field, double now);
    // Times the fight. Once it drags on (or the creature is low and the finish near) the bot walks on, or,
    // where a decisive enemy must die, stands its ground and shoots whatever comes.
    struct Pressure {
        bool walkOn = false;
        bool standGround = false;
    };
    Pressure FightPressure(const Battlefield& field, double now);
    // The tactics' choice as a finger carries it out: sidesteps round what holds it up, strokes and pauses
    // on the way, back-offs carried through, no flicking, and a stick that strays.
    FightTactics::Move AsAHandWould(FightTactics::Move next, const Battlefield& field, double now);
    // Takes up `next` from now on.
    FightTactics::Move Begin(FightTactics::Move next, double now);
    void Walk(engine::Vector2 direction, double now);
    // Where a finger going down starts the joystick rather than picking an enemy.
    engine::Vector2 ClearAnchor(game::GameManager& gameManager) const;
    void TapTheTarget(game::GameManager& gameManager, const Battlefield& field);
    void AnswerSaveMeOffer(double now);

    std::mt19937_64 random_;
    bool replaying_ = false;
    Settings settings_;
    Skill skill_;
    Hand hand_ = Hand::Up;
    double sentAt_ = -1;    // when play began
    double lastTick_ = -1;  // the last frame of play
    bool gaveUp_ = false;
    double offerSeenAt_ = -1;          // when the save-me offer came up, or -1
    bool decisiveEnemyAlive_ = false;  // at the last frame looked at
    bool decisiveEnemyKilled_ = false;
    bool tookSaveMeVideo_ = false;
    engine::Vector2 anchor_{0};
    double pressedAt_ = -1;  // when the finger went down

    double nextLook_ = -1;                             // when it takes in the fight again
    std::deque<std::pair<double, Battlefield>> seen_;  // recent looks, for seeing late
    FightTactics::Move move_;
    double moveSince_ = -1;
    double lapseUntil_ = -1;
    double slippedUntil_ = -1;  // the finger is off the stick until then
    float strayDegrees_ = 0;  // the stick's present error
    double strayUntil_ = -1;
    double nextTap_ = 0;
    double detourUntil_ = -1;  // a sidestep round an obstacle lasts until then
    float detourSide_ = 1;
    double fightingSince_ = -1;  // start of the fight, or -1 outside fights
    double killlessSince_ = -1;  // start of its stretch without a kill
    double lastNear_ = -1;       // when an enemy was last near
    int killsSeen_ = 0;
    FightLog log_;
};
