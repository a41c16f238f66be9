#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/GameContent.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Sprite.h"
#include "support/TestWorld.h"

namespace {

// The names the game gives the engine at start (TestWorld registers them, as StartGame does).
TEST(GameContent, LayersAndPicturesAreNamedOnceAndAgainWithoutComplaint) {
    TestWorld test;
    game::RegisterGameContent();
    EXPECT_FALSE(engine::Log::Contains("taken")) << "registering again must be harmless";
    for (auto [name, layer] :
         {std::pair{"MainCharacter", 8}, {"Projectile", 9}, {"Enemy", 10}, {"Destroyable", 11}})
        EXPECT_EQ(engine::Layers::NameToLayer(name), layer) << name;
    for (const char* name : {"Lock", "Key", "Coin", "Heart", "Chest", "Hand", "Brush", "Eraser", "Gift",
                             "Video", "Sword", "Skull", "BodyOutline"}) {
        engine::SpritePtr sprite = engine::Sprite::Get(name);
        ASSERT_NE(sprite, nullptr) << name;
        const std::vector<uint8_t>& pixels = sprite->pixels();
        ASSERT_EQ(pixels.size(), static_cast<size_t>(sprite->width) * sprite->height * 4) << name;
        size_t painted = 0;
        for (size_t i = 3; i < pixels.size(); i += 4) painted += pixels[i] > 0;
        // Every picture covers some of its bitmap and leaves some of it clear.
        EXPECT_GT(painted, 0u) << name;
        EXPECT_LT(painted, pixels.size() / 4) << name;
    }
}

}  // namespace
