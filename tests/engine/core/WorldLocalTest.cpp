/*
 * Checks that a per-type value belongs to the current world: created on first use, hidden while a
 * nested world lives, and destroyed with its own world.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"

namespace engine {
namespace {

struct Shared {
    std::shared_ptr<int> value;
};
struct Other {
    int count = 0;
};

TEST(WorldLocal, EachWorldHasItsOwnAndReleasesItWithTheWorld) {
    std::weak_ptr<int> first;
    {
        World world;
        Shared& shared = WorldLocal<Shared>();
        EXPECT_EQ(shared.value, nullptr) << "made fresh on first use";
        shared.value = std::make_shared<int>(1);
        // A weak pointer does not keep the int alive, so it expires once the world's Shared, the
        // last owner, is destroyed.
        first = shared.value;
        EXPECT_EQ(&WorldLocal<Shared>(), &shared);
        EXPECT_EQ(WorldLocal<Other>().count, 0) << "each type is its own slot";
        {
            World inner;  // current while it lives
            EXPECT_EQ(WorldLocal<Shared>().value, nullptr);
            WorldLocal<Shared>().value = std::make_shared<int>(2);
        }
        EXPECT_EQ(*WorldLocal<Shared>().value, 1) << "the outer world is current again, with its own";
    }
    EXPECT_TRUE(first.expired()) << "nothing outlives its world";
    World next;
    EXPECT_EQ(WorldLocal<Shared>().value, nullptr);
}

}  // namespace
}  // namespace engine
