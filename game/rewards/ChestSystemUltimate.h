#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineId.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "game/level/LevelCollaborators.h"
#include "game/level/RewardCollaborators.h"
#include "game/rewards/PrizeType.h"

namespace engine {
class GameObject;
class Image;
class Text;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class ChestItemUltimate;
class ColorShopModule;
class ShopModule;

// The chest room of the win sequence: nine chests, up to three keys, and the best prize of the prize list
// in use. Each key opens one chest, and the list's prizes are handed out in order whichever chest is
// tapped. With the keys spent, a rewarded video gives three more while closed chests remain; the leave
// control goes on with the win sequence.
class ChestSystemUltimate : public engine::Behaviour, public LevelChestRoom {
public:
    ENGINE_COMPONENT(ChestSystemUltimate)

    static constexpr int32_t kChests = 9;
    static constexpr int32_t kKeysPerRound = 3;
    // What the leave control reads once most chests are open.
    static constexpr const char* CONTINUE_TEXT = "继续";
    static constexpr const char* CONTINUE_KEY = "CONTINUE";  // of the texts table

    engine::Ref<engine::GameObject> chestScreen;  // root of the room
    // The draw screen's shops, whose buttons the prizes name.
    engine::Ref<ShopModule> weaponShop;
    engine::Ref<ColorShopModule> colorShop;
    engine::Ref<engine::Text> currentKeysText;
    engine::Ref<engine::Transform> chestGridTransform;  // lays the chests out
    engine::Ref<engine::GameObject> rvButton;           // three more keys for a video
    engine::Ref<engine::GameObject> noThanksButton;     // leave
    engine::Ref<engine::Text> noThanksText;
    engine::Ref<ChestItemUltimate> chestPrefab;
    engine::Ref<RewardEffects> effects;  // a coin prize flies to the counter through them
    int32_t currentKeys = 0;
    engine::Ref<engine::GameObject> rawTexture;         // the colour blob of the last colour prize
    engine::Ref<engine::Image> previewRawImage;         // painted with that colour
    engine::Ref<engine::GameObject> newColorIndicator;  // badge of a colour best prize
    bool debugOpenAtStart = false;
    int32_t chestIndex = 0;
    int32_t openingChestIndex = 0;
    float maxHeartBeatSize = 1;
    float middleHeartBeatSize = 0.8f;
    float heartBeatPartDuration = 0.2f;  // seconds per beat step
    engine::Ease heartPartEase = engine::Ease::InOutSine;
    float heartBeatPeriod = 1;  // seconds between beats
    engine::Ease apparitionCurve = engine::Ease::OutBack;
    float apparitionTime = 0.6f;  // seconds of the video control's scale-in
    engine::Color targetLockedColor{0.25f, 0.22f, 0.3f, 0.55f};  // a spent key
    engine::Color targetOriginalColor = engine::Color::White();  // a key to use
    std::array<engine::Ref<engine::Image>, kKeysPerRound> keyImages;
    engine::Ref<engine::GameObject> keysPanel;
    engine::Ref<engine::RectTransform> closePanelAlternativePosition;
    engine::Ref<engine::Image> bestPrizeIcon;
    engine::Ref<engine::Text> bestPrizeQuantityText;
    engine::Ref<engine::GameObject> previewPanel;  // the last prize won
    engine::Ref<engine::Image> previewImage;
    engine::Ref<engine::Text> previewCoins;
    bool chestsOpened = false;
    engine::Ref<engine::Image> bestPrizeTexture;  // the colour blob of a colour best prize
    // Coins a chest pays whose entry cannot be granted (no such item, already owned, past the list's end).
    int32_t fallbackCoins = 100;
    float prizeCoinsRadius = 120;  // canvas units the coins of a coin prize scatter over
    float prizeCoinsScale = 0.8f;  // of the coin template's size
    // A chest was opened, with what it held.
    engine::Event<PrizeType> OnChestOpened;

    void Start() override;
    void OnDestroy() override;

    void OpenPanel(std::function<void()> onClose) override;
    // Bound to the leave control.
    void ClosePanel();
    // Bound to the video control.
    void OnGetMoreKeysPress();
    void OnGetKeysSuccess(bool success);
    // Whether the chest opens; a closed chest without a key to open it shakes.
    [[nodiscard]] bool OpenChest(ChestItemUltimate& selectedChest);
    void StopHeartBeatAnimation();

    bool isOpen() const;
    // The room's chests, in grid order.
    std::vector<ChestItemUltimate*> chests() const;

    // A rewarded video was asked for and has not answered yet.
    bool WaitingForVideo() const { return showingRewardedVideo; }

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    void Setup();
    void SetBestPrize();
    void SpawnChests();
    void SetKeysPanel();
    void OnChestShaken(ChestItemUltimate& chest, int32_t keysBefore);
    void FillAndOpenChest(ChestItemUltimate& chest);
    void OfferMoreKeys();
    void ShowContinue();
    void ScaleIn(engine::GameObject& object, float seconds, engine::Ease ease);
    engine::Routine HeartBeat();
    engine::Routine ShowNoThanksAfter(float seconds);

    engine::NotCopied<std::function<void()>> OnClosePanel;
    engine::NotCopied<engine::RoutineId> heartBeatAnimation;
    engine::NotCopied<std::vector<engine::Ref<ChestItemUltimate>>> chests_;

    // Run-time state.
    bool showingRewardedVideo = false;
    bool showNoThanks = false;
    std::vector<std::string> currentPrizes;
    bool manualClose = false;
};

}  // namespace game
