#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {
class GameManager;
}

// What the autoplay bot sees of a fight in one frame: the creature, every living enemy with what it is
// about to do, the enemy shots in flight and the traps, and the limits of the course. It is read from the
// world and only read: the bot decides from it and acts through touches.
struct Battlefield {
    enum class Kind { Walker, Pusher, Jumper, Shooter, Aerial };
    struct Foe {
        uint64_t id = 0;   // which enemy, from frame to frame (its handle: never the same for two)
        std::string name;  // what a player would call it: "brute", "blob", "stickman"...
        Kind kind = Kind::Walker;
        engine::Vector3 position{0};
        engine::Vector3 velocity{0};  // metres per second
        float reach = 1;              // flat distance from its centre at which its blows land, metres
        float attack = 1;
        bool decisive = false;       // its death wins the level
        bool guard = false;          // it holds shut the gate ahead: the way on opens only once it falls
        bool onScreen = true;        // a player sees it
        bool static_ = false;        // it does not walk after the creature: the creature must go to it
        bool charging = false;       // a pusher winding up or dashing
        bool leaping = false;        // a jumper squashing or in the air...
        engine::Vector3 landing{0};  // ...and where it comes down
        engine::Vector3 forward{0}, right{0};  // a shooter's barrels fire along these axes, both ways
        float detection = 0;                   // a shooter fires while the creature is this close
    };
    struct Shot {
        engine::Vector3 position{0};
        engine::Vector3 velocity{0};
        std::string from;  // name of the enemy that fired it, or empty
    };
    struct Trap {
        engine::Bounds area;
    };

    engine::Vector3 self{0};
    float health = 0, maxHealth = 1;
    float attackRange = 3.5f;    // metres within which the creature shoots when it stands
    bool targetInReach = false;  // the creature would shoot something if it stood still now
    bool bossLevel = false;
    std::optional<engine::Vector3> finish;
    std::optional<engine::Vector3> shutGate;  // the nearest gate ahead that its guards still hold
    float backLimitZ = -1e9f;  // the creature cannot walk back beyond this
    std::vector<Foe> foes;
    std::vector<Shot> shots;
    std::vector<Trap> traps;
    std::vector<engine::Vector3> coins;  // coins lying in the level, not picked up yet
    // Keys and money blocks still there: worth a longer way round than a coin (a block opens under the
    // creature's body, so it is walked into).
    std::vector<engine::Vector3> prizes;

    // The world as it is now; empty when there is no creature in play.
    static std::optional<Battlefield> Look(game::GameManager& gameManager);
    // "StickmanBrute(Clone)" and "Enemy StickmanEnemyBlob Child" read as "brute" and "blob".
    static std::string PlainName(const std::string& objectName);
};
