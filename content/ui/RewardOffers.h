#pragma once

namespace engine {
class Scene;
}

namespace game {

class BossLootController;
class KeepOrLooseController;
class OffersManager;

// The offers over the result screens, each on its own canvas: the unlock-progress bar with its
// get-it-or-lose-it offer, the boss loot panel and the clients' bids for a special level's creature. All
// start hidden.
struct RewardOffers {
    KeepOrLooseController* unlockProgress = nullptr;
    BossLootController* bossLoot = nullptr;
    OffersManager* sellOffer = nullptr;

    static RewardOffers Build(engine::Scene& scene);
};

}  // namespace game
