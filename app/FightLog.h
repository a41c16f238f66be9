#pragma once
#include <optional>
#include <set>
#include <string>

#include "Battlefield.h"
#include "FightTactics.h"

// What the autoplay bot remembers of a level's fight for its line: the enemies killed, the blows and shots
// taken and what dealt them, how often it backed off from a chaser to shoot again (kiting) and dodged.
class FightLog {
public:
    // One frame, while the level runs: the world as it is (empty once the creature is down) and what the
    // bot chose to do.
    void Observe(const std::optional<Battlefield>& field, FightTactics::Why why);
    // "7 kills, 3 hits taken, kited 4 times, 2 dodges, lost to a brute"; empty when no enemy was ever seen.
    // `decisiveKilled`: the level ended with the death of the decisive enemy.
    std::string Summary(bool died, bool decisiveKilled) const;
    int kills() const { return kills_; }
    int hits() const { return hits_; }
    int kites() const { return kites_; }

private:
    // What most likely dealt a blow that just landed on the creature at `field.self`.
    static std::string CauseOfHit(const Battlefield& field);

    std::optional<Battlefield> last_;  // the previous frame with the creature in play
    std::set<uint64_t> alive_;         // enemies seen alive in the previous frame
    bool sawEnemies_ = false;
    int kills_ = 0, hits_ = 0, kites_ = 0, dodges_ = 0;
    std::string lastCause_;
    std::string decisive_;  // the decisive enemy seen, if any
    bool decisiveDown_ = false;
    FightTactics::Why lastWhy_ = FightTactics::Why::Advance;
    std::set<uint64_t> decisiveIds_;  // decisive enemies seen alive in the previous frame
    bool shot_ = false;               // it stood and shot at least once
    bool backedOff_ = false;          // it backed off since it last stood to shoot
};
