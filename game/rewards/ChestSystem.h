#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "game/rewards/ChestPrizes.h"
#include "game/rewards/PrizeType.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ChestItem;
class ColorShopModule;
class ShopModule;

// The basic chest room, opened only when its scene switch asks: one free chest, the others for a video,
// prizes handed out in list order. It opens at most once per level template in a run of the game.
class ChestSystem : public engine::Behaviour {
public:
    ENGINE_COMPONENT(ChestSystem)

    engine::Ref<engine::GameObject> chestScreen;
    // The draw screen's shops, whose buttons the prizes name.
    engine::Ref<ShopModule> weaponShop;
    engine::Ref<ColorShopModule> colorShop;
    engine::Ref<engine::Text> currentKeysText;
    engine::Ref<engine::Image> keyImage;  // the key of the free chest
    int32_t currentKeys = 0;
    int32_t chestIndex = 0;
    int32_t openingChestIndex = 0;
    std::vector<engine::Ref<ChestItem>> chests;
    engine::Ref<engine::Image> bestPrizeIcon;
    engine::Ref<engine::Text> bestPrizeQuantityText;
    engine::Ref<engine::GameObject> previewPanel;
    engine::Ref<engine::Image> previewImage;
    engine::Ref<engine::Text> previewCoins;
    engine::Ref<engine::GameObject> rawTexture;  // the colour blob of a colour prize
    engine::Ref<engine::Image> previewRawImage;  // painted with that colour
    bool debug = false;  // opens the room at start
    int32_t fallbackCoins = 100;  // what a chest pays whose entry cannot be granted
    // A chest was opened, with what it held.
    engine::Event<PrizeType> OnChestOpened;
    // Survives scene reloads: the template the room last opened (or was asked to open) for.
    static inline int32_t lastLevelIndexPlayed = -1;

    void Start() override;
    void OnDestroy() override;

    void OpenPanel(std::function<void()> onCloseCallback);
    void ClosePanel();
    [[nodiscard]] bool OpenChest(ChestItem& selectedChest);
    void ForceOpenChestByVideo(ChestItem& selectedChest);
    void OnViewRewardCallback(bool success);

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    void Setup();
    void SetBestPrize();
    void OpenAfterShake(ChestItem& chest);
    void FillAndOpenChest(ChestItem& chest);
    void ShowUnlockedPreview(const ChestPrizes::Grant& grant);

    engine::NotCopied<std::function<void()>> OnClosePanel;
    engine::NotCopied<bool> videoPending_;

    // Run-time state.
    std::vector<std::string> currentPrizes;
    bool freeChestOpened = false;
    bool prizeCollected = false;
    bool manualClose = false;
    engine::Ref<ChestItem> currentSelectedChest;
};

}  // namespace game
