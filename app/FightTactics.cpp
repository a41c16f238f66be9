#include "FightTactics.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace {

using Kind = Battlefield::Kind;

constexpr int kDirections = 16;           // candidate walking directions round the circle
constexpr float kStepSeconds = 0.4f;      // how far ahead a walking direction is judged
constexpr float kStandSeconds = 0.15f;    // how far ahead standing still is judged
constexpr float kShotLookSeconds = 1.0f;  // enemy shots are followed this far along their flight
constexpr float kShotMiss = 0.8f;         // metres: a shot passing closer than this is a hit
constexpr float kDashReach = 5.0f;        // metres a pusher's dash carries it
constexpr float kLandingRadius = 1.4f;    // metres round a jumper's landing spot that it stomps
constexpr float kBarrelLine = 0.9f;       // metres either side of a shooter's barrel line
constexpr float kTrapMargin = 0.35f;      // metres round a trap kept clear
constexpr float kBackMargin = 1.0f;       // metres kept from the back limit
constexpr float kCoinAhead = 8;           // metres ahead within which a coin is walked to
constexpr float kCoinAside = 3;           // metres to either side
constexpr float kPrizeAhead = 14;         // metres ahead within which a key or a money block is walked to
constexpr float kPrizeAside = 7;          // to either side: anywhere across the course
constexpr float kMarginShare = 0.4f;      // at most this share of the room between an enemy's reach and
                                          // the creature's range is kept as margin
constexpr int kPathSamples = 4;           // points along a walk at which enemies are checked

float Flat(engine::Vector3 a, engine::Vector3 b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

engine::Vector3 At(engine::Vector3 from, engine::Vector3 to, float seconds, float t) {
    return from + (to - from) * std::min(1.0f, t / std::max(seconds, 1e-3f));
}

// The threat nearest to `at`, or null.
const Battlefield::Foe* Nearest(const Battlefield& field, engine::Vector3 at, float within) {
    const Battlefield::Foe* best = nullptr;
    float bestDistance = within;
    for (const auto& foe : field.foes)
        if (const float d = Flat(foe.position, at); d < bestDistance) {
            best = &foe;
            bestDistance = d;
        }
    return best;
}

// The nearest of `things` ahead on the way within `maxAhead` and `maxAside` metres, or null.
const engine::Vector3* NearestAhead(const Battlefield& field, const std::vector<engine::Vector3>& things,
                                    float maxAhead, float maxAside) {
    const engine::Vector3* best = nullptr;
    float bestDistance = maxAhead;
    for (const engine::Vector3& thing : things) {
        const float ahead = thing.z - field.self.z, aside = std::abs(thing.x - field.self.x);
        if (ahead > 0 && ahead < bestDistance && aside < maxAside) {
            best = &thing;
            bestDistance = ahead;
        }
    }
    return best;
}

// A key or a money block ahead, worth crossing the course for; else the coin nearest ahead, worth a small
// swerve; else null.
const engine::Vector3* PickupOnTheWay(const Battlefield& field) {
    if (const engine::Vector3* prize = NearestAhead(field, field.prizes, kPrizeAhead, kPrizeAside)) return prize;
    return NearestAhead(field, field.coins, kCoinAhead, kCoinAside);
}

// Which way the level is won: to the decisive enemy, else across the finish line, else on up the course;
// by way of a key, a money block or a coin on the way when nothing is to be fought.
engine::Vector2 Goal(const Battlefield& field, const Battlefield::Foe* decisive, bool fighting) {
    const engine::Vector3 self = field.self;
    engine::Vector2 goal{0, 1};
    const engine::Vector3* coin = fighting ? nullptr : PickupOnTheWay(field);
    if (coin) {
        goal = {coin->x - self.x, coin->z - self.z};
    } else if (decisive) {
        goal = {decisive->position.x - self.x, decisive->position.z - self.z};
    } else if (field.finish) {
        // Across the line, not to its middle: only the sideways offset that keeps it on the course.
        goal = {std::clamp(field.finish->x - self.x, -2.0f, 2.0f), std::max(field.finish->z - self.z, 1.0f)};
    }
    return glm::length(goal) > 1e-4f ? glm::normalize(goal) : engine::Vector2{0, 1};
}

}  // namespace

float FightTactics::Danger(const Battlefield& field, engine::Vector3 to, float seconds) const {
    float danger = 0;
    const engine::Vector3 from = field.self;
    for (const auto& foe : field.foes) {
        // The worst moment on the way, not only where the walk ends: walking through an enemy is no escape.
        float worst = 0;
        for (int step = 1; step <= kPathSamples; ++step) {
            const float t = seconds * static_cast<float>(step) / kPathSamples;
            const engine::Vector3 at = At(from, to, seconds, t);
            const engine::Vector3 comes = foe.static_ ? foe.position : foe.position + foe.velocity * t;
            const float d = Flat(at, comes);
            float harm = 0;
            // Against a long reach the margin shrinks: the creature must still stand within its own range.
            const float safe =
                foe.reach + std::min(backOffMargin, kMarginShare * (field.attackRange - foe.reach));
            if (d < safe) harm += 4 * foe.attack * (safe - d) / safe;
            if (foe.kind == Kind::Pusher && foe.charging && d < kDashReach)
                harm += 3 * (kDashReach - d) / kDashReach;
            if (foe.kind == Kind::Jumper && foe.leaping)
                if (const float l = Flat(at, foe.landing); l < kLandingRadius)
                    harm += 4 * (kLandingRadius - l) / kLandingRadius;
            worst = std::max(worst, harm);
        }
        danger += worst;
        // A shooter's barrels fire along its axes: off those lines its bursts miss.
        if (foe.kind == Kind::Shooter && Flat(to, foe.position) < foe.detection + 1) {
            const engine::Vector3 rel{to.x - foe.position.x, 0, to.z - foe.position.z};
            for (const engine::Vector3 axis : {foe.forward, -foe.forward, foe.right, -foe.right}) {
                const engine::Vector3 flat = engine::Vector3(axis.x, 0, axis.z);
                const float along = glm::dot(rel, flat);
                if (along <= 0) continue;
                const float off = glm::length(rel - flat * along);
                if (off < kBarrelLine) danger += 1.5f * (kBarrelLine - off) / kBarrelLine;
            }
        }
    }
    for (const auto& shot : field.shots) {
        if (glm::dot(shot.velocity, shot.velocity) < 0.25f) continue;
        float closest = 1e9f;
        for (float t = 0; t <= kShotLookSeconds; t += 0.05f)
            closest = std::min(closest, Flat(At(from, to, seconds, t), shot.position + shot.velocity * t));
        if (closest < kShotMiss) danger += 5 * (kShotMiss - closest) / kShotMiss;
    }
    for (const auto& trap : field.traps) {
        engine::Bounds area = trap.area;
        area.extents += engine::Vector3(kTrapMargin, 1, kTrapMargin);
        for (const float part : {0.5f, 1.0f})
            if (area.Contains(from + (to - from) * part + engine::Vector3(0, area.center.y - from.y, 0))) {
                danger += 3;
                break;
            }
    }
    return danger;
}

bool FightTactics::SafeToStand(const Battlefield& field) const {
    return Danger(field, field.self, kStandSeconds) <= 0.05f;
}

FightTactics::Move FightTactics::Choose(const Battlefield& field, const Probe& probe) const {
    const engine::Vector3 self = field.self;
    // What must fall for the level to go on: the decisive enemy, else the nearest guard of a shut gate.
    const Battlefield::Foe* decisive = nullptr;
    for (const auto& foe : field.foes)
        if (foe.decisive) decisive = &foe;
    if (!decisive)
        for (const auto& foe : field.foes)
            if (foe.guard && (!decisive || Flat(foe.position, self) < Flat(decisive->position, self))) decisive = &foe;
    const Battlefield::Foe* nearest = Nearest(field, self, engageRadius);
    const bool fighting = nearest && !pushOn;

    const engine::Vector2 goal = Goal(field, decisive, fighting);

    if (fighting && field.targetInReach && (standGround || SafeToStand(field)))
        return {true, {0, 0}, Why::Shoot};

    const float hereDanger = Danger(field, self, kStandSeconds);
    Move best{false, goal, fighting ? Why::Engage : Why::Advance};
    float bestScore = -1e9f, bestProgress = 0;
    const float stride = creatureSpeed * kStepSeconds;
    for (int i = 0; i < kDirections; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kDirections;
        const engine::Vector2 direction{std::sin(angle), std::cos(angle)};
        const engine::Vector3 wanted = self + engine::Vector3(direction.x, 0, direction.y) * stride;
        const engine::Vector3 to = probe ? probe(self, wanted) : wanted;
        const float walked = Flat(to, self);
        float score = -Danger(field, to, kStepSeconds) * 2;
        if (walked < 0.4f * stride) score -= 1.5f;  // a wall or an edge: no way out there
        if (to.z < field.backLimitZ + kBackMargin) score -= 2 * (field.backLimitZ + kBackMargin - to.z);
        const float progress = glm::dot(engine::Vector2(to.x - self.x, to.z - self.z), goal) / stride;
        if (fighting) {
            // Keep the nearest enemy at the range the creature shoots from, and lean a little toward the
            // goal.
            score -= 0.6f * std::abs(Flat(to, nearest->position) - idealRange);
            score += 0.15f * progress;
        } else {
            score += 1.5f * progress;
        }
        score += 0.25f * glm::dot(direction, previous);  // a finger keeps its way unless another is better
        if (score > bestScore) {
            bestScore = score;
            bestProgress = progress;
            best.direction = direction;
        }
    }
    if (hereDanger > 0.05f) {
        const bool close = nearest && !nearest->static_ &&
                           Flat(self, nearest->position) < nearest->reach + backOffMargin + 1;
        best.why = close ? Why::BackOff : Why::Dodge;
    }
    // No way on: something stands in the way, or a gap the bridge has not closed yet.
    best.noWayOn = !fighting && bestProgress < 0.1f;
    // Nothing to shoot, nothing to fear, and nowhere better to be: wait for them to come.
    if (fighting && hereDanger <= 0.05f && nearest && !nearest->static_ &&
        std::abs(Flat(self, nearest->position) - idealRange) < 0.6f)
        return {true, {0, 0}, Why::Engage};
    return best;
}
