/*
 * Checks how many puffs a moving carrier leaves behind, and where. The test starts a trail, moves
 * the carrier a little each frame, and then collects the positions of the copies found in the
 * scene.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/screens/ParticleTrail.h"
#include "support/TestWorld.h"

namespace {

std::vector<engine::Vector3> Drops() {
    std::vector<engine::Vector3> at;
    // Matches the name given to copies, so the template "Puff" itself is not counted.
    for (const auto& object : engine::World::Current().scenes().GetActiveScene().objects())
        if (object->name == "Puff(Clone)") at.push_back(object->transform().position());
    return at;
}

// The count is time divided by period: 0.5 s at 0.25 s gives 2. A period of 0 must yield a single
// puff instead of an endless loop, and a time of 0 yields none.
TEST(ParticleTrail, DropsAPuffEveryPeriodWhereItIsUntilItsTimeIsUp) {
    struct Case {
        float time, period;
        size_t expected;
    };
    for (const Case& c :
         {Case{1.0f, 0.1f, 10}, Case{0.5f, 0.25f, 2}, Case{1.0f, 0.0f, 1}, Case{0.0f, 0.1f, 0}}) {
        TestWorld world;
        engine::GameObject& puff = *engine::GameObject::Create("Puff");
        puff.SetActive(false);
        engine::GameObject& carrier = *engine::GameObject::Create("Carrier");
        auto& trail = *carrier.AddComponent<game::ParticleTrail>();
        trail.particlePrefab = &puff;
        trail.particleTrailTime = c.time;
        trail.particleDropPeriod = c.period;
        world.Step();
        trail.SetParticleTrail();
        // The trail follows its carrier.
        for (int frame = 0; frame < 150; ++frame) {
            carrier.transform().SetPosition({0, 0, frame * 0.1f});
            world.Step();
        }
        const std::vector<engine::Vector3> drops = Drops();
        EXPECT_EQ(drops.size(), c.expected) << c.time << " s every " << c.period << " s";
        // A later puff must lie further along z, which shows that puffs are dropped where the
        // carrier is at that moment.
        if (drops.size() >= 2) EXPECT_GT(drops.back().z, drops.front().z);
    }
}

}  // namespace
