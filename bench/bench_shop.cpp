// Opening the draw screen's shop with 100 weapons and 100 colours: the buttons built with their pictures,
// locks and captions, each reading its lock state and video count from the store as it starts, the
// colour column stacking the colours shown, and the frame that draws it all. Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/rewards/ColorButton.h"
#include "game/rewards/ColorShopModule.h"
#include "game/rewards/WeaponButton.h"

namespace {

using engine::GameObject;
namespace widgets = game::widgets;
using engine::Vector2;
constexpr float kFrame = 1.0f / 60;
constexpr int kItems = 100;  // of each kind

// Every fourth item a coin price, every fourth videos, every fourth from a chest, the rest free; a few
// unlocked already and some videos watched, as a store after a while of play holds them.
void Configure(game::ShopButton& button, int i) {
    // The item number modulo 4 picks the case: item 8 gives 0 and costs 50 + 8 = 58 coins, item 9
    // gives 1 and needs three videos. The default case leaves the price as the button already has
    // it.
    switch (i % 4) {
        case 0: button.unlockMethod = game::Unlock_Type::MONEY; button.price = 50 + i; break;
        case 1: button.unlockMethod = game::Unlock_Type::VIDEO; button.videosToUnlock = 3; break;
        case 2: button.unlockMethod = game::Unlock_Type::CHEST; button.unlockReasonText = "CHEST"; break;
        default: button.unlockMethod = game::Unlock_Type::MONEY; break;
    }
}

// Adds the lock picture and the price caption as children of the face and leaves pointers to both
// in the button. The button has to be filled in this way before the shop is switched on.
void Lock(engine::GameObject& face, game::ShopButton& button) {
    button.lockImage = &widgets::Image(face, "Lock", "Lock", engine::Color::White(), {0.5f, 0.5f}, {40, 40},
                                       Vector2(40))
                            .gameObject();
    engine::Text& price =
        widgets::Label(face, "Price", "", 30, engine::Color::White(), {0.5f, 0.5f}, {0, -40}, {120, 40});
    // The coin is a child of the caption, so its offset of -50 is measured from the caption and
    // not from the face.
    widgets::Image(price.gameObject(), "Coin", "Coin", engine::Color::White(), {0.5f, 0.5f}, {-50, 0},
                   Vector2(30));
    button.priceText = &price;
}

// Builds both halves of the shop under one canvas and returns it still inactive; the caller
// switches it on, and destroying the canvas is enough to remove everything made here.
GameObject& BuildShop(engine::Scene& scene) {
    GameObject& canvas = widgets::Canvas(scene, "Shop", 5);
    // Switched off before anything is added: the components below get their fields after
    // AddComponent, and names, prices and pictures must be in place by the time the buttons start.
    canvas.SetActive(false);
    GameObject& row = widgets::Image(canvas, "Weapons", "RoundedRect", engine::Color::White(), {0.5f, 0},
                                     {0, 180}, {1040, 160})
                          .gameObject();
    auto& shop = *row.AddComponent<game::ShopModule>();
    shop.lockedSprite = engine::Sprite::Get("Frame");
    shop.unlockedSprite = engine::Sprite::Get("RoundedRect");
    shop.videoSprite = engine::Sprite::Get("Video");
    auto& rowScroll = *row.AddComponent<engine::ScrollRect>();
    // The content is 100 * 190 = 19000 wide, far more than the 1040 of the row, so there is
    // something to scroll.
    rowScroll.content = &widgets::Rect(row, "Content", {0, 0.5f}, {0, 0}, {kItems * 190.0f, 160});
    for (int i = 0; i < kItems; ++i) {
        // Faces are placed by hand, 190 apart and 170 wide, which leaves gaps of 20: weapon 0 is
        // at 20, weapon 1 at 210 and weapon 99 at 18830.
        engine::Button& face = widgets::Button(rowScroll.content->gameObject(), "Weapon " + std::to_string(i), "",
                                               {0.2f, 0.5f, 0.98f, 1}, {0, 0.5f}, {20 + 190.0f * i, 0}, {170, 136});
        widgets::Image(face.gameObject(), "Icon", "Star", engine::Color::White(), {0.5f, 0.5f}, {0, 0},
                       Vector2(100));
        auto& button = *face.gameObject().AddComponent<game::WeaponButton>();
        // The store keys written by the benchmark end in this name, as in "IsItemLockedWeapon_7",
        // so the two spellings must change together. The same holds for the colours.
        button.itemName = "Weapon_" + std::to_string(i);
        Configure(button, i);
        Lock(face.gameObject(), button);
    }
    GameObject& column = widgets::Image(canvas, "Colours", "RoundedRect", engine::Color::White(), {0, 1},
                                        {20, -160}, {130, 1000})
                             .gameObject();
    column.AddComponent<game::ColorShopModule>();
    auto& columnScroll = *column.AddComponent<engine::ScrollRect>();
    columnScroll.horizontal = false;
    // 116 for each colour against a cell of 96 leaves 20 over per item, 11600 in all.
    columnScroll.content = &widgets::Rect(column, "Content", {0.5f, 1}, {0, 0}, {130, kItems * 116.0f});
    auto& stack = *columnScroll.content->gameObject().AddComponent<engine::GridLayoutGroup>();
    stack.cellSize = Vector2(96);
    stack.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    stack.constraintCount = 1;
    for (int i = 0; i < kItems; ++i) {
        // Each swatch is made at the same spot, because the one-column grid on the content does
        // the placing, unlike in the weapon row.
        engine::Image& swatch = widgets::Image(columnScroll.content->gameObject(), "Colour " + std::to_string(i),
                                               "Circle", {0.9f, 0.3f, 0.2f, 1}, {0.5f, 1}, {0, 0}, Vector2(96));
        swatch.gameObject().AddComponent<engine::Button>();
        widgets::Image(swatch.gameObject(), "Shine", "Dot", engine::Color::White(), {0.5f, 0.5f}, {-18, 18},
                       Vector2(30));
        auto& button = *swatch.gameObject().AddComponent<game::ColorButton>();
        button.itemName = "Color_" + std::to_string(i);
        Configure(button, i);
        Lock(swatch.gameObject(), button);
    }
    return canvas;
}

// One iteration is one opening: build, switch on, step a frame and render it. The world and the
// backend are made once and shared by all iterations.
void BM_OpenShopOf100WeaponsAnd100Colours(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::World world;
    engine::HeadlessBackend backend;
    // Items 0, 7, 14 up to 98, fifteen of each kind, get a lock value of 0, and those colours also
    // one seen video. This comes before the first build because the buttons read the store as they
    // start.
    for (int i = 0; i < kItems; i += 7) {
        engine::PlayerPrefs::SetInt("IsItemLockedWeapon_" + std::to_string(i), 0);
        engine::PlayerPrefs::SetInt("IsItemLockedColor_" + std::to_string(i), 0);
        engine::PlayerPrefs::SetInt("SeenVideos_Color_" + std::to_string(i), 1);
    }
    engine::Scene& scene = world.scenes().GetActiveScene();
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        GameObject& shop = BuildShop(scene);
        // Switching on belongs to the timed part, since this is where the finished hierarchy comes
        // to life.
        shop.SetActive(true);
        world.Step(kFrame);
        backend.Render(world);
        state.PauseTiming();
        // The old shop is destroyed and the world stepped once more with the clock stopped, so the
        // next iteration does not build beside a leftover shop.
        engine::Destroy(&shop);
        world.Step(kFrame);
        state.ResumeTiming();
    }
    ReportAllocations(state, before, "allocs/open");
}
// The count is fixed at 50 openings instead of being chosen by the library from the measured time.
BENCHMARK(BM_OpenShopOf100WeaponsAnd100Colours)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
