/*
 * Lets the real creature walk into a level's key and follows the catch into the stored key count,
 * the caught flag with its level number, and the HUD's key panel. The fixture starts on shown
 * level 12 and rebuilds the key and the panel after a load, so what survives a replay survives
 * through PlayerPrefs. A test therefore stores its values first, then loads, then reads the panel
 * and the prefs.
 */
#include <gtest/gtest.h>

#include "content/ui/ChestRoom.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/DefenderFixture.h"
#include "game/combat/StickmanDefender.h"
#include "game/rewards/ChestKey.h"
#include "game/rewards/KeyPanelController.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// Height 0.8 is half of the trigger's 1.6, so a box centred here spans heights 0 to 1.6 and meets
// a creature standing at height 0.
constexpr engine::Vector3 KEY_AT{0, 0.8f, 3};

// A level with the real creature in it, a key lying ahead of it and the HUD's key panel.
class ChestKeyTest : public DefenderTest {
protected:
    void SetUp() override {
        engine::Log::Clear();
        // Stored before the base SetUp so that whatever it loads finds level 12; the first test
        // reads this 12 back as the level of the catch.
        PlayerPrefs::SetInt(GameManager::CURRENT_FAKE_LEVEL, 12);
        DefenderTest::SetUp();
        AddKeyAndPanel(true);
    }
    // Objects made after a load start on the next frame, as the level's own would.
    void AddKeyAndPanel(bool withKey) {
        // Cleared first, because after a reload the old pointer belongs to a scene that is gone;
        // KeyShown relies on null when no key is made.
        key = nullptr;
        if (withKey) {
            engine::GameObject& object = *engine::GameObject::Create("Key");
            object.transform().SetPosition(KEY_AT);
            auto& volume = *object.AddComponent<engine::BoxCollider>();
            volume.SetSize({1, 1.6f, 1});
            volume.SetIsTrigger(true);
            key = object.AddComponent<ChestKey>();
        }
        panel = &ChestRoom::BuildKeyPanel(widgets::Canvas(*manager().gameObject().scene(), "HUD"));
        // Wired in before the step below, in which the new key and panel start.
        manager().keyPanelController = panel;
        test.Step();
    }
    // The scene again at shown level `level` (the creature is not sent again).
    void Replay(int level, bool withKey = true) {
        PlayerPrefs::SetInt(GameManager::CURRENT_FAKE_LEVEL, level);
        LoadGame();
        AddKeyAndPanel(withKey);
    }
    void WalkIntoKey() {
        defender->transform().SetPosition({KEY_AT.x, 0, KEY_AT.z});
        test.Advance(0.1f);
    }
    // The fallback -1 tells a count that was never stored from a stored 0.
    int Keys() { return PlayerPrefs::GetInt(KeyPanelController::CURRENT_KEYS, -1); }
    bool KeyShown() { return key && key->gameObject().activeSelf(); }

    ChestKey* key = nullptr;
    KeyPanelController* panel = nullptr;
};

TEST_F(ChestKeyTest, TheCreatureCollectsTheKeyOnceAndItFliesIntoTheFirstSlot) {
    ASSERT_TRUE(KeyShown());
    EXPECT_TRUE(panel->gameObject().activeSelf()) << "the level holds a key";
    EXPECT_EQ(PlayerPrefs::GetInt("KeysAlreadyShown", 0), 1);
    EXPECT_EQ(panel->currentKey, 0);
    int taken = 0;
    engine::Connection counting = key->OnKeyTaken.AddListener([&] { ++taken; });
    WalkIntoKey();
    EXPECT_FALSE(KeyShown());
    EXPECT_EQ(Keys(), 1);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(ChestKey::CURRENT_KEY_ALREADY_CATCHED, -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(ChestKey::CURRENT_KEY_CATCHED_LEVEL, -1), 12);
    EXPECT_EQ(panel->currentKey, 1);
    // The icon lands in the first slot.
    test.Advance(1.0f);
    engine::GameObject& slot = *panel->keyPlaceholders[0];
    ASSERT_EQ(slot.transform().childCount(), 1);
    auto* icon = slot.transform().children().front()->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_NEAR(glm::length(icon->position() - slot.GetComponent<engine::RectTransform>()->position()), 0,
                0.5f);
    // Walking through it again counts nothing more.
    defender->transform().SetPosition({0, 0, 0});
    // Time passes away from the key so that the second walk enters the trigger anew instead of
    // continuing the first overlap.
    test.Advance(0.1f);
    WalkIntoKey();
    EXPECT_EQ(Keys(), 1);
    EXPECT_EQ(taken, 1);
}

TEST_F(ChestKeyTest, AReplayedLevelNumberHidesItsCollectedKeyAndANewNumberShowsItAgain) {
    WalkIntoKey();
    ASSERT_EQ(Keys(), 1);
    Replay(12);  // lost and played again: the same number
    EXPECT_FALSE(KeyShown());
    EXPECT_EQ(panel->currentKey, 1) << "the panel shows the key held";
    // 13 differs from the stored catch level 12, so the caught flag goes back to 0 and 13 is
    // stored in its place.
    Replay(13);
    EXPECT_TRUE(KeyShown());
    EXPECT_EQ(PlayerPrefs::GetInt(ChestKey::CURRENT_KEY_ALREADY_CATCHED, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(ChestKey::CURRENT_KEY_CATCHED_LEVEL, -1), 13);
}

TEST_F(ChestKeyTest, AKeyLeftLyingOnALostLevelIsStillThereOnTheReplay) {
    Replay(12);
    EXPECT_TRUE(KeyShown());
    EXPECT_EQ(Keys(), -1);
}

TEST_F(ChestKeyTest, WithEverySlotFullAKeyIsCollectedWithoutCountingPastThree) {
    PlayerPrefs::SetInt(KeyPanelController::CURRENT_KEYS, 3);
    // The panel was built before the 3 was stored, so it has to read the count again.
    panel->SetKeys();
    ASSERT_EQ(panel->currentKey, 3);
    WalkIntoKey();
    EXPECT_FALSE(KeyShown());
    EXPECT_EQ(Keys(), 3);
    EXPECT_EQ(panel->currentKey, 3);
    EXPECT_EQ(engine::Log::Count("every key slot full"), 1u);
}

TEST_F(ChestKeyTest, ThePanelStaysHiddenUntilTheFirstLevelWithAKey) {
    // The load in SetUp already had a key and stored this flag as 1; without the deletion the
    // panel would show on level 14 as well.
    PlayerPrefs::DeleteKey("KeysAlreadyShown");
    Replay(14, false);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    Replay(15, true);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    Replay(16, false);
    EXPECT_TRUE(panel->gameObject().activeSelf()) << "shown once, it stays";
}

TEST_F(ChestKeyTest, ADamagedKeyCountIsBroughtBackIntoTheSlots) {
    struct Case {
        int stored;
        int kept;
    };
    // Both ends are clamped: -7 becomes 0 and 57 becomes 3, while 2 passes unchanged. The
    // corrected value must also be written back, which is why the stored count is checked beside
    // the panel's.
    for (const Case c : {Case{-7, 0}, Case{57, 3}, Case{2, 2}}) {
        PlayerPrefs::SetInt(KeyPanelController::CURRENT_KEYS, c.stored);
        Replay(30);
        EXPECT_EQ(panel->currentKey, c.kept) << c.stored;
        EXPECT_EQ(Keys(), c.kept) << c.stored;
    }
}

}  // namespace
}  // namespace game
