#include "FightLog.h"

#include <glm/geometric.hpp>

namespace {

constexpr float kShotHitDistance = 1.5f;  // metres: a shot this close when a blow landed dealt it
constexpr float kBlowSlack = 1.2f;        // metres beyond an enemy's reach that still count as its blow
constexpr float kDashDistance = 5.0f;     // metres: a pusher this close may have dashed into it

float Flat(engine::Vector3 a, engine::Vector3 b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

std::string Counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string FightLog::CauseOfHit(const Battlefield& field) {
    for (const auto& shot : field.shots)
        if (glm::distance(shot.position, field.self + engine::Vector3(0, 1, 0)) < kShotHitDistance)
            return shot.from.empty() ? "a shot" : "a " + shot.from + "'s shot";
    for (const auto& trap : field.traps) {
        engine::Bounds area = trap.area;
        area.extents += engine::Vector3(0.4f, 1, 0.4f);
        if (area.Contains(field.self + engine::Vector3(0, area.center.y - field.self.y, 0))) return "spikes";
    }
    const Battlefield::Foe* nearest = nullptr;
    float room = 1e9f;
    for (const auto& foe : field.foes) {
        const float beyondReach = Flat(foe.position, field.self) - foe.reach;
        if (beyondReach < room) {
            room = beyondReach;
            nearest = &foe;
        }
    }
    if (nearest &&
        (room < kBlowSlack || (nearest->kind == Battlefield::Kind::Pusher && room < kDashDistance)))
        return "a " + nearest->name;
    return "something unseen";
}

void FightLog::Observe(const std::optional<Battlefield>& field, FightTactics::Why why) {
    if (field) {
        std::set<uint64_t> alive;
        std::set<uint64_t> decisive;
        for (const auto& foe : field->foes) {
            alive.insert(foe.id);
            sawEnemies_ = true;
            if (foe.decisive) {
                decisive_ = foe.name;
                decisive.insert(foe.id);
            }
        }
        // The decisive enemy's death kills the rest for it: those are not the creature's kills.
        bool decisiveFell = false;
        for (const uint64_t id : decisiveIds_) decisiveFell = decisiveFell || !alive.count(id);
        if (!decisiveDown_ && decisiveFell) {
            ++kills_;
            decisiveDown_ = true;
        }
        if (!decisiveDown_)
            for (const uint64_t id : alive_) kills_ += alive.count(id) ? 0 : 1;
        alive_ = std::move(alive);
        decisiveIds_ = std::move(decisive);
        if (last_ && field->health < last_->health - 1e-3f) {
            ++hits_;
            lastCause_ = CauseOfHit(*field);
        }
        // Backing off from a chaser between two stands that shot is one turn of kiting.
        if (why == FightTactics::Why::Shoot) {
            if (backedOff_) ++kites_;
            backedOff_ = false;
            shot_ = true;
        } else if (why == FightTactics::Why::BackOff && shot_) {
            backedOff_ = true;
        }
        if (why == FightTactics::Why::Dodge && lastWhy_ != FightTactics::Why::Dodge) ++dodges_;
        lastWhy_ = why;
        last_ = field;
        return;
    }
    // The creature went down this frame: the blow that felled it came from what was there a frame ago.
    if (last_) {
        ++hits_;
        lastCause_ = CauseOfHit(*last_);
    }
    last_.reset();
}

std::string FightLog::Summary(bool died, bool decisiveKilled) const {
    if (!sawEnemies_) return {};
    // A decisive death ends the level in the frame it happens, before this log sees the enemy gone.
    const bool decisiveDown = decisiveDown_ || (decisiveKilled && !decisive_.empty());
    const int kills = kills_ + (decisiveDown && !decisiveDown_ ? 1 : 0);
    std::string line = Counted(kills, "kill", "kills") + ", " + Counted(hits_, "hit taken", "hits taken");
    if (kites_ > 0) line += ", kited " + Counted(kites_, "time", "times");
    if (dodges_ > 0) line += ", " + Counted(dodges_, "dodge", "dodges");
    if (!decisive_.empty())
        line += decisiveDown ? ", the " + decisive_ + " down" : ", fought the " + decisive_;
    if (died && !lastCause_.empty()) line += ", lost to " + lastCause_;
    return line;
}
