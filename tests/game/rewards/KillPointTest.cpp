#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"
#include "game/rewards/BossLootController.h"
#include "game/rewards/ChestItemUltimate.h"
#include "game/rewards/ChestPrizes.h"
#include "game/rewards/ChestSystemUltimate.h"
#include "game/rewards/KeepOrLooseController.h"
#include "game/rewards/KeyPanelController.h"
#include "game/rewards/NoThanksController.h"
#include "game/screens/UIManager.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// What the screen shows the player as won at one moment: the coins (the counter, plus what a claim or a
// chest showed as paid and is still on its way), the keys held and the items shown unlocked.
struct Shown {
    int coins = 0;
    int keys = -1;  // -1: no keys on screen
    std::set<std::string> items;

    std::string Text() const {
        std::ostringstream out;
        out << "coins " << coins << "\nkeys " << keys << "\n";
        for (const std::string& item : items) out << "item " << item << "\n";
        return out.str();
    }
    static Shown Parse(const std::string& text) {
        Shown shown;
        std::istringstream in(text);
        std::string word;
        while (in >> word) {
            if (word == "coins") in >> shown.coins;
            if (word == "keys") in >> shown.keys;
            if (word == "item") {
                std::string item;
                in >> item;
                shown.items.insert(item);
            }
        }
        return shown;
    }
};

// Kills its own process (SIGKILL, as kill -9 does) once a chosen number of frames has been shown since it
// was armed, after writing what those frames showed as won to `report`. It runs where a frame is shown:
// after the frame's end, where the store writes what the frame changed. An item once shown as won stays
// won; the figures are those last shown (nullopt from `shown`: its screen has gone, nothing new shown).
class KillAtFrame final : public engine::WorldSystem {
public:
    static std::vector<engine::StageSlot> Stages() { return {engine::FrameStage::Render}; }
    void Run(engine::FrameStage, float) override {
        if (!armed) return;
        if (const std::optional<Shown> now = shown()) {
            last.coins = now->coins;
            last.keys = now->keys;
            last.items.insert(now->items.begin(), now->items.end());
        }
        if (++frames < killFrame) return;
        const std::string text = last.Text();
        (void)!::write(report, text.data(), text.size());
        ::kill(::getpid(), SIGKILL);
    }
    bool armed = false;
    int frames = 0, killFrame = 0, report = -1;
    std::function<std::optional<Shown>()> shown;
    Shown last;
};

struct Scenario {
    const char* name;
    int frames;  // of the action, from its first input to where nothing more changes
    int every;   // frames between two kill points
};

// The real game scene in a child process: the scenario's set-up, then its action, killed at one of its
// frames. The parent reads the store the child left on disk as the next start would.
class KillPoint : public ShopTest, public ::testing::WithParamInterface<Scenario> {
protected:
    void SetUp() override {}  // in the child: each kill point starts from a fresh process state

    // Runs the scenario in a child killed at `killFrame` of the action; what the child showed as won then.
    // Empty when the child did not die there (it finished first, or failed).
    std::optional<Shown> PlayAndKill(int killFrame) {
        PlayerPrefs::Close();
        for (const char* stale : {"prefs.json", "prefs.json.tmp", "prefs.json.loading"})
            fs::remove(test.dataDir() / stale);
        PlayerPrefs::Open(test.dataDir() / "prefs.json");
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return std::nullopt;
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            ShopTest::SetUp();
            KillAtFrame& killer = test.world().GetSystem<KillAtFrame>();
            killer.report = pipeEnds[1];
            killer.killFrame = killFrame;
            Play(GetParam().name, killer);
            ::_exit(3);  // the action ended before the kill point
        }
        ::close(pipeEnds[1]);
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(n));
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return std::nullopt;
        return Shown::Parse(text);
    }

    // Set-up, then the action with the kill switch armed.
    void Play(const std::string& name, KillAtFrame& killer) {
        if (name == "ChestRoom") return ChestRoom(killer);
        if (name == "ShopPurchase") return ShopPurchase(killer);
        if (name == "BossLootClaim") return BossLootClaim(killer);
        if (name == "UnlockOffer") return UnlockOffer(killer);
        if (name == "CoinClaim") return CoinClaim(killer);
    }

    static int Counter() { return std::stoi(game::CurrencyManager::get()->currencyText->text); }

    // Three keys, a prize list of coins and a weapon; three chests tapped, the coins flying to the counter.
    void ChestRoom(KillAtFrame& killer) {
        LoadLevel(3);
        std::vector<game::Prize>& rows = game::DbManager::get()->prizes();
        rows.resize(1);
        rows[0].prizeContent = rows[0].prizeContentAfterLoop = "120, Weapon_Axe, 70, 40, 50, 60, 70, 80, 90";
        PlayerPrefs::SetInt(game::ChestPrizes::CHEST_INDEX, 0);
        PlayerPrefs::SetInt(game::KeyPanelController::CURRENT_KEYS, 3);
        engine::Ref<game::ChestSystemUltimate> room =
            dynamic_cast<game::ChestSystemUltimate*>(game::GameManager::get()->chestSystem.get());
        room->OpenPanel(nullptr);
        Frames(2);
        const int before = Counter();
        killer.shown = [room, before]() -> std::optional<Shown> {
            if (!room) return std::nullopt;
            Shown shown;
            shown.coins = before;
            shown.keys = std::stoi(room->currentKeysText->text);
            for (game::ChestItemUltimate* chest : room->chests()) {
                if (!chest->rewardContent || !chest->rewardContent->activeInHierarchy()) continue;
                if (chest->coinsPanel && chest->coinsPanel->activeInHierarchy())
                    shown.coins += std::stoi(chest->coinsAmountText->text);
                if (chest->skinPanel && chest->skinPanel->activeInHierarchy())
                    shown.items.insert("Weapon_Axe");
            }
            return shown;
        };
        killer.armed = true;
        for (int n : {5, 1, 9}) {
            Tap(("Chest " + std::to_string(n)).c_str());
            test.Advance(0.3f);
        }
        test.Advance(2.5f);
    }

    // A coin colour bought by a tap.
    void ShopPurchase(KillAtFrame& killer) {
        SetCoins(500);
        OpenDrawScreen();
        engine::Ref<game::ColorButton> green = Color("Color_Green");
        killer.shown = [green]() -> std::optional<Shown> {
            if (!green) return std::nullopt;
            Shown shown;
            shown.coins = Counter();
            if (!green->isLocked) shown.items.insert("Color_Green");
            return shown;
        };
        killer.armed = true;
        TapButton(*green);
        Frames(20);
    }

    // The iron giant's axe, taken for a video.
    void BossLootClaim(KillAtFrame& killer) {
        LoadLevel(12);
        game::GameManager::get()->TriggerBossLoot();
        test.Advance(1.0f);
        engine::Ref<game::BossLootController> loot =
            dynamic_cast<game::BossLootController*>(game::GameManager::get()->bossController.get());
        killer.shown = [loot]() -> std::optional<Shown> {
            if (!loot) return std::nullopt;
            Shown shown;
            shown.coins = Counter();
            if (!loot->gameObject().activeSelf()) shown.items.insert("Weapon_Axe");  // closed by the claim
            return shown;
        };
        killer.armed = true;
        Tap("Claim Loot Button");
        WatchVideo();
        Frames(90);
    }

    // The get-it-or-lose-it weapon at 100 %, taken for a video.
    void UnlockOffer(KillAtFrame& killer) {
        PlayerPrefs::SetInt(game::KeepOrLooseController::CURRENT_COMPLETION, 68);
        LoadLevel(4);
        engine::Ref<game::KeepOrLooseController> offer =
            dynamic_cast<game::KeepOrLooseController*>(game::UIManager::get()->keepOrLooseController.get());
        offer->ShowRewardProgress();
        test.Advance(3.5f);
        killer.shown = [offer]() -> std::optional<Shown> {
            if (!offer) return std::nullopt;
            Shown shown;
            shown.coins = Counter();
            if (!offer->OfferComing()) shown.items.insert("Weapon_Bow");  // the video paid: taken
            return shown;
        };
        killer.armed = true;
        Tap("Get It Button");
        WatchVideo();
        Frames(90);
    }

    // The plain reward of a win, claimed: its coins fly to the counter and the level goes on.
    void CoinClaim(KillAtFrame& killer) {
        LoadLevel(1);
        game::GameManager& manager = *game::GameManager::get();
        manager.LevelInPlay()->isKeepLoseLevel = false;
        manager.EndGame(true);
        test.Advance(4.8f);  // the panel, and the plain reward's delay
        engine::Ref<game::UIManager> screens = game::UIManager::get();
        auto* plain = screens->rewardButton->GetComponent<game::NoThanksController>();
        const int before = Counter();
        const int reward = plain->GetCurrency();
        killer.shown = [screens, before, reward]() -> std::optional<Shown> {
            if (!screens) return std::nullopt;
            Shown shown;
            // Once claimed, the whole reward is the player's, whatever has landed.
            shown.coins = screens->claimStarted() ? before + reward : Counter();
            return shown;
        };
        killer.armed = true;
        Tap("Reward Button");
        Frames(150);
    }
};

// A kill -9 at any frame of the scenario loses nothing the screen showed as won by then: the next start
// finds those coins, keys and items in the store.
TEST_P(KillPoint, LosesNothingShownAsWon) {
    const Scenario& scenario = GetParam();
    int points = 0;
    std::set<std::string> wonSomewhere;
    int mostCoins = 0;
    for (int frame = 1; frame <= scenario.frames; frame += scenario.every) {
        const std::optional<Shown> shown = PlayAndKill(frame);
        ASSERT_TRUE(shown) << scenario.name << ": the child was not killed at frame " << frame;
        ++points;
        PlayerPrefs::Close();
        PlayerPrefs::Open(test.dataDir() / "prefs.json");
        EXPECT_GE(PlayerPrefs::GetInt(game::CurrencyManager::COINS, 0), shown->coins)
            << scenario.name << ", killed at frame " << frame;
        if (shown->keys >= 0)
            EXPECT_GE(PlayerPrefs::GetInt(game::KeyPanelController::CURRENT_KEYS, 0), shown->keys)
                << scenario.name << ", killed at frame " << frame;
        for (const std::string& item : shown->items)
            EXPECT_EQ(Locked(item), 0) << scenario.name << ": " << item << ", killed at frame " << frame;
        wonSomewhere.insert(shown->items.begin(), shown->items.end());
        mostCoins = std::max(mostCoins, shown->coins);
    }
    std::printf("%s: %d kill points, %zu items and up to %d coins shown as won\n", scenario.name, points,
                wonSomewhere.size(), mostCoins);
    // The points reach past the moments that matter: something was shown as won at the later ones.
    if (std::string(scenario.name) != "CoinClaim") EXPECT_FALSE(wonSomewhere.empty()) << scenario.name;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, KillPoint,
                         ::testing::Values(Scenario{"ChestRoom", 190, 3}, Scenario{"ShopPurchase", 22, 1},
                                           Scenario{"BossLootClaim", 372, 4}, Scenario{"UnlockOffer", 372, 4},
                                           Scenario{"CoinClaim", 150, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
