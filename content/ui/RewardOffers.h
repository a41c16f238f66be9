#pragma once

namespace engine {
class Scene;
}

namespace game {

class BossLootController;
class KeepOrLooseController;

// The two weapon offers outside the shop, each on its own canvas over the result screens: the
// unlock-progress bar with its get-it-or-lose-it offer, and the boss loot panel. Both start hidden.
struct RewardOffers {
    KeepOrLooseController* unlockProgress = nullptr;
    BossLootController* bossLoot = nullptr;

    static RewardOffers Build(engine::Scene& scene);
};

}  // namespace game
