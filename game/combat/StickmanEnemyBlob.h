#pragma once
#include "game/combat/StickmanEnemy.h"

namespace game {

// The blob: it chases like any enemy and splits into two smaller blobs when it dies, currentBlobStep
// generations down.
class StickmanEnemyBlob : public StickmanEnemy {
public:
    ENGINE_COMPONENT(StickmanEnemyBlob)

    engine::Ref<engine::GameObject> childEnemies;     // template of a child blob
    float decreaseScale = 0.3f;                       // fraction by which each child is smaller, [0, 1)
    float spawningOffset = 0.5f;                      // world units to either side
    engine::Ref<engine::GameObject> multiplyParticles;  // effect template, may be empty
    int currentBlobStep = kPlacedBlobStep;  // generations that may still split

    // Every blob that a level or a wave places splits this many generations down.
    static constexpr int kPlacedBlobStep = 2;

    void OnEnable() override;
    void MultiplyHimself();
    StickmanEnemyBlob* InstantiateChildBlob(engine::Vector3 newScale, int newBlobStep,
                                            engine::Vector3 newPosition);

private:
    engine::Connection death_;

    // Run-time state.
    bool alreadyMultiplied = false;
};

}  // namespace game
