#pragma once
#include <functional>

#include "Battlefield.h"
#include "engine/core/Math.h"

// How the autoplay bot fights, decided afresh from what it sees: stand still (the creature shoots only
// then) while something is in reach and nothing is about to land a blow; otherwise walk the way that keeps
// it clear of blows, shots, charges, leaps and traps while it stays near the range it shoots from, backing
// off and circling round chasers; with no enemy near, walk on to the decisive enemy or the finish.
struct FightTactics {
    enum class Why { Advance, Engage, Shoot, BackOff, Dodge };
    struct Move {
        bool stand = false;
        engine::Vector2 direction{0, 1};  // x to the right, y forward along the course; unit length
        Why why = Why::Advance;
        bool noWayOn = false;  // walking on, no direction gets the creature any nearer
    };
    // Where a walk from `from` toward `to` ends: short of walls, never off the floor.
    using Probe = std::function<engine::Vector3(engine::Vector3 from, engine::Vector3 to)>;

    float backOffMargin = 0.7f;   // metres beyond an enemy's reach at which the creature stops standing
    float engageRadius = 10;      // metres: enemies closer than this are fought, farther ones walked to
    float idealRange = 3.2f;      // metres from the nearest enemy the creature likes to shoot from
    float creatureSpeed = 5;      // metres per second at full stick
    bool pushOn = false;          // the fight went on too long: walk on, only dodging
    bool standGround = false;     // a fight that must be won went on too long: shoot whenever in reach
    engine::Vector2 previous{0};  // the way the creature walks now, if it does

    Move Choose(const Battlefield& field, const Probe& probe) const;

    // Whether standing at the creature's place for the next moment is safe from every threat seen.
    bool SafeToStand(const Battlefield& field) const;
    // How much harm walking to `to` over `seconds` risks (0 = none), from blows, shots, charges and traps.
    float Danger(const Battlefield& field, engine::Vector3 to, float seconds) const;
};
