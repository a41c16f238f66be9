/*
 * Runs a chest room paid for with keys, where a rewarded video refills them. OpenPanel has Setup
 * pick the prize row, read the keys and spawn the chests. OpenChest spends a key at the tap, and
 * OnChestShaken does the rest when the shake ends: it grants the next entry, saves, and decides
 * between OfferMoreKeys and ShowContinue. currentKeys and openingChestIndex drive those choices,
 * the first counting taps and the second chests already paid out. OnGetKeysSuccess takes the offer
 * down again, and ClosePanel hands control back through the stored callback.
 */
#include "game/rewards/ChestSystemUltimate.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Wiring.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "framework/DbManager.h"
#include "game/level/GameManager.h"
#include "game/rewards/ChestItemUltimate.h"
#include "game/rewards/ChestMotion.h"
#include "game/rewards/ChestPrizes.h"
#include "game/rewards/ColorShopModule.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/KeyPanelController.h"
#include "game/rewards/PrizeDisplay.h"
#include "game/rewards/ShopModule.h"
#include "services/BrannockSDK/CrossPromo.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"

namespace game {
namespace {

using engine::PlayerPrefs;

constexpr float kPopSeconds = 0.3f;        // scale-in of the key panel and the leave control
constexpr float kNoThanksDelay = 1.0f;     // seconds after the video offer
constexpr int32_t kContinueFromChest = 7;  // chests open when the leave control becomes "continue"

using PrizeDisplay::Show;

MaxAdsManager* Ads() {
    ServicesManager* services = ServicesManager::get();
    return services ? services->adsManager.get() : nullptr;
}

}  // namespace

void ChestSystemUltimate::Start() {
    if (debugOpenAtStart) OpenPanel(nullptr);
}

void ChestSystemUltimate::OnDestroy() {
    // Left without the leave control (the app went on): the prize rows still move on.
    if (chestsOpened && !manualClose) PlayerPrefs::SetInt(ChestPrizes::CHEST_INDEX, chestIndex + 1);
}

// A room with no chestScreen counts as closed, so a video's keys are not granted there.
bool ChestSystemUltimate::isOpen() const { return chestScreen && chestScreen->activeSelf(); }

// Passes over chests that no longer exist, so the result can be shorter than kChests and a
// position in it need not match the spawn number.
std::vector<ChestItemUltimate*> ChestSystemUltimate::chests() const {
    std::vector<ChestItemUltimate*> live;
    for (const auto& chest : chests_.get())
        if (chest) live.push_back(chest.get());
    return live;
}

// Setup comes first so the prizes, keys and chests are in place when the screen is shown.
void ChestSystemUltimate::OpenPanel(std::function<void()> onClose) {
    Setup();
    Show(chestScreen, true);
    Show(rvButton, false);
    Show(noThanksButton, false);
    OnClosePanel = std::move(onClose);
    // Set by opening alone: a room left before any chest is tapped still moves on to the next row.
    chestsOpened = true;
    // Reset for each opening, otherwise an earlier ClosePanel would stop OnDestroy from storing
    // the row.
    manualClose = false;
}

// The order matters: currentPrizes must be set before SetBestPrize, and currentKeys before
// SetKeysPanel colours the images.
void ChestSystemUltimate::Setup() {
    BrannockSDK::CrossPromo::HideSquare();
    const ChestPrizes::ShopItems items = ChestPrizes::ShopItems::Collect(weaponShop.get(), colorShop.get());
    DbManager* database = DbManager::get();
    static const std::vector<Prize> noRows;
    const ChestPrizes::ChosenList list =
        ChestPrizes::ChooseLargeList(database ? database->prizes() : noRows, ChestPrizes::LockedIn(items));
    if (list.prizes.empty()) engine::Log::Error("The chest room has no prize list; every chest pays coins");
    chestIndex = list.chestIndex;
    currentPrizes = list.prizes;
    openingChestIndex = 0;
    showNoThanks = false;
    showingRewardedVideo = false;
    // Opened at once by the scene switch, before any key was ever won, the room has a round of keys.
    currentKeys = PlayerPrefs::HasKey(KeyPanelController::CURRENT_KEYS) ? KeyPanelController::StoredKeys()
                                                                        : kKeysPerRound;
    if (currentKeysText) currentKeysText->text = std::to_string(currentKeys);
    engine::Log::Info("Prizes: " + std::to_string(chestIndex) + " - " + list.content);
    SetBestPrize();
    SpawnChests();
    SetKeysPanel();
    Show(previewPanel, false);
    Show(rawTexture, false);
}

void ChestSystemUltimate::SetBestPrize() {
    const ChestPrizes::ShopItems items = ChestPrizes::ShopItems::Collect(weaponShop.get(), colorShop.get());
    const size_t best = ChestPrizes::LargeBestPrize(currentPrizes, ChestPrizes::LockedIn(items));
    const ChestPrizes::Grant grant =
        best == ChestPrizes::kNoBestPrize
            ? ChestPrizes::Grant{}
            : ChestPrizes::Resolve(currentPrizes, best, items, fallbackCoins);
    // With no best prize the display gets null rather than the default grant, which would read as
    // a coin prize of 0.
    PrizeDisplay::ShowGrant(best == ChestPrizes::kNoBestPrize ? nullptr : &grant, bestPrizeIcon,
                            bestPrizeQuantityText, bestPrizeTexture);
    Show(newColorIndicator, best != ChestPrizes::kNoBestPrize && grant.type == PrizeType::COLOR);
}

// Rebuilds the grid for each opening. The old chests are destroyed and forgotten before the wiring
// checks, so a room missing its prefab or grid ends up with no chests instead of those of the last
// visit.
void ChestSystemUltimate::SpawnChests() {
    for (const auto& chest : chests_.get())
        if (chest) engine::Destroy(&chest->gameObject());
    chests_->clear();
    if (!engine::Wired(*this, "chestPrefab", chestPrefab) ||
        !engine::Wired(*this, "chestGridTransform", chestGridTransform))
        return;
    for (int32_t i = 0; i < kChests; ++i) {
        engine::GameObject& chest = *engine::Instantiate(chestPrefab->gameObject(), chestGridTransform.get());
        chest.name = "Chest " + std::to_string(i + 1);
        // The copy is switched on explicitly, so the template itself may be kept inactive.
        chest.SetActive(true);
        chests_->emplace_back(chest.GetComponent<ChestItemUltimate>());
    }
}

void ChestSystemUltimate::SetKeysPanel() {
    if (keysPanel) {
        keysPanel->SetActive(true);
        ScaleIn(*keysPanel, kPopSeconds, engine::kDefaultEase);
    }
    // Lit from the first image on: with two keys, images 0 and 1 take targetOriginalColor and
    // image 2 takes targetLockedColor.
    for (size_t i = 0; i < keyImages.size(); ++i)
        if (keyImages[i])
            keyImages[i]->color =
                static_cast<int32_t>(i) < currentKeys ? targetOriginalColor : targetLockedColor;
}

void ChestSystemUltimate::ScaleIn(engine::GameObject& object, float seconds, engine::Ease ease) {
    // An earlier tween still running on this object would go on writing its scale and fight the
    // new one.
    engine::Tween::KillTweensOf(object.transform());
    object.transform().SetLocalScale(engine::Vector3(0));
    engine::TweenScale(object.transform(), 1.0f, seconds).SetEase(ease);
}

// Returns true as soon as the key is spent, before the prize is granted. The grant follows in
// OnChestShaken, at once when the chest has no shakeRoot.
bool ChestSystemUltimate::OpenChest(ChestItemUltimate& selectedChest) {
    if (selectedChest.chestOpened) return false;
    engine::RectTransform* shaken = selectedChest.shakeRoot.get();
    if (currentKeys <= 0) {
        if (shaken) ChestMotion::Refuse(*shaken);
        return false;
    }
    // Kept by value for the callback, because more taps can lower currentKeys during the shake:
    // chests tapped with 3 and then 2 keys carry 3 and 2, while currentKeys is already 1.
    const int32_t keysBefore = currentKeys;
    // The key goes and the chest is marked before the shake starts, so quick taps can neither open
    // more chests than there are keys nor open one chest twice.
    --currentKeys;
    selectedChest.chestOpened = true;
    engine::Ref<ChestSystemUltimate> self = this;
    engine::Ref<ChestItemUltimate> chest = &selectedChest;
    auto opened = [self, chest, keysBefore] {
        if (self && chest) self->OnChestShaken(*chest, keysBefore);
    };
    if (shaken)
        ChestMotion::Unlock(*shaken).OnComplete(opened);
    else
        opened();
    return true;
}

// Runs once per opened chest, at the end of its shake. FillAndOpenChest must come before the tests
// below, since it advances openingChestIndex.
void ChestSystemUltimate::OnChestShaken(ChestItemUltimate& chest, int32_t keysBefore) {
    ChestMotion::Bump(chest.transform());
    FillAndOpenChest(chest);
    chest.ShowReward();
    // The clamp keeps the index between 0 and 2, inside keyImages, for any key count: 5 keys count
    // as 3 and give 0.
    const int32_t spent = kKeysPerRound - std::clamp(keysBefore, 1, kKeysPerRound);
    if (keyImages[static_cast<size_t>(spent)])
        keyImages[static_cast<size_t>(spent)]->color = targetLockedColor;
    if (currentKeysText) currentKeysText->text = std::to_string(currentKeys);
    // The spent key, the prize (paid or unlocked above) and the move to the next prize row reach the
    // store in one frame's save: a game killed in the room keeps what it showed, and opens the next row.
    PlayerPrefs::SetInt(KeyPanelController::CURRENT_KEYS, currentKeys);
    // chestIndex stays the same for the whole visit, so each chest writes the same value: on row 4
    // all of them store 5.
    PlayerPrefs::SetInt(ChestPrizes::CHEST_INDEX, chestIndex + 1);
    // Two chests shaking together can both arrive here with no keys left. The first puts the offer
    // up, and the second finds the video control active and leaves it alone.
    if (currentKeys == 0 && openingChestIndex < kChests && !(rvButton && rvButton->activeSelf()))
        OfferMoreKeys();
    // Also with keys to spare once every chest is open (three keys won with seven or eight open).
    if ((currentKeys == 0 && openingChestIndex >= kContinueFromChest) || openingChestIndex >= kChests)
        ShowContinue();
}

// Grants the entry at openingChestIndex, whichever chest was tapped, and sets up that chest's
// panels for its kind. An index past the end of the list makes Resolve return fallbackCoins.
void ChestSystemUltimate::FillAndOpenChest(ChestItemUltimate& chest) {
    const ChestPrizes::Grant grant =
        ChestPrizes::Resolve(currentPrizes, static_cast<size_t>(openingChestIndex),
                             ChestPrizes::ShopItems::Collect(weaponShop.get(), colorShop.get()), fallbackCoins);
    switch (grant.type) {
        case PrizeType::SKIN:
            engine::Log::Info("Opening weapon");
            Show(previewPanel, true);
            PrizeDisplay::ShowGrant(&grant, previewImage, previewCoins, previewRawImage);
            Show(chest.skinPanel, true);
            Show(chest.skinIcon, true);
            if (chest.skinIcon) chest.skinIcon->sprite = grant.icon;
            Show(chest.colorPanelPreview, false);
            ChestPrizes::UnlockItem(grant.itemName);
            break;
        case PrizeType::COLOR:
            engine::Log::Info("Openin color");
            Show(rawTexture, true);
            Show(previewPanel, true);
            PrizeDisplay::ShowGrant(&grant, previewImage, previewCoins, previewRawImage);
            Show(chest.skinPanel, false);
            Show(chest.colorPanelPreview, true);
            if (chest.colorPanelPreview) chest.colorPanelPreview->color = grant.color;
            ChestPrizes::UnlockItem(grant.itemName);
            break;
        case PrizeType::MONEY: {
            Show(chest.skinPanel, false);
            Show(chest.colorPanelPreview, false);
            Show(chest.coinsPanel, true);
            if (chest.coinsAmountText) chest.coinsAmountText->text = std::to_string(grant.coins);
            if (chest.coinExplosion) chest.coinExplosion->Play();
            // The amount is put on the chest first because ClaimCoins receives the chest but no
            // amount. Without effects the coins go straight to the CurrencyManager; only one of
            // the two branches runs, so a prize is not paid twice.
            chest.SetCurrency(grant.coins);
            if (effects)
                effects->ClaimCoins(chest, prizeCoinsRadius, prizeCoinsScale);
            else if (CurrencyManager* coins = CurrencyManager::get())
                coins->AddCoins(grant.coins);
            engine::Log::Info("Opening money");
            break;
        }
    }
    chest.DisableControl();
    // Advanced before the event, so listeners and the tests in OnChestShaken count this chest as
    // open.
    ++openingChestIndex;
    OnChestOpened.Invoke(grant.type);
}

// Swaps the key panel for the video control, which grows in first and starts beating only
// afterwards, since both animate the same scale. The leave control follows after kNoThanksDelay,
// so the video is offered alone for a moment.
void ChestSystemUltimate::OfferMoreKeys() {
    Show(keysPanel, false);
    if (rvButton) {
        rvButton->SetActive(true);
        engine::Tween::KillTweensOf(rvButton->transform());
        rvButton->transform().SetLocalScale(engine::Vector3(0));
        engine::Ref<ChestSystemUltimate> self = this;
        engine::TweenScale(rvButton->transform(), 1.0f, apparitionTime)
            .SetEase(apparitionCurve)
            .OnComplete([self] {
                // The control may have been hidden while it was growing; a beat must not start on
                // it then. Any earlier beat is stopped first so that two never run together.
                if (self && self->rvButton && self->rvButton->activeSelf()) {
                    self->StopHeartBeatAnimation();
                    self->heartBeatAnimation = self->StartCoroutine(self->HeartBeat());
                }
            });
    }
    showNoThanks = true;
    StartCoroutine(ShowNoThanksAfter(kNoThanksDelay));
}

engine::Routine ChestSystemUltimate::ShowNoThanksAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Things can change during the wait: new keys clear showNoThanks, and ShowContinue may already
    // have shown the control, which would otherwise shrink to zero and grow a second time.
    if (!showNoThanks || !noThanksButton || noThanksButton->activeSelf()) co_return;
    noThanksButton->SetActive(true);
    ScaleIn(*noThanksButton, kPopSeconds, engine::kDefaultEase);
}

// Reuses the leave control rather than a second button: it gets new text, moves to
// closePanelAlternativePosition if that is wired, and pops in again even when already visible.
void ChestSystemUltimate::ShowContinue() {
    if (!engine::Wired(*this, "noThanksButton", noThanksButton)) return;
    noThanksButton->SetActive(true);
    if (noThanksText) {
        // The built-in word is written first, so it stands unless one of the lookups below
        // replaces it. A localizing component on the text is preferred to reading the table
        // directly.
        noThanksText->color = engine::Color::White();
        // In the player's language; the room's own word where the texts table has none.
        noThanksText->text = CONTINUE_TEXT;
        if (auto* localized = noThanksText->GetComponent<AutoLocalizedText>())
            localized->SetLocalizedKey(CONTINUE_KEY);
        else if (DbManagerBase* db = DbManagerBase::get(); db && db->GetTextByKey(CONTINUE_KEY))
            noThanksText->text = db->Localize(CONTINUE_KEY);
    }
    auto* rect = noThanksButton->GetComponent<engine::RectTransform>();
    if (rect && closePanelAlternativePosition) rect->SetPosition(closePanelAlternativePosition->position());
    ScaleIn(*noThanksButton, kPopSeconds, engine::kDefaultEase);
}

void ChestSystemUltimate::OnGetMoreKeysPress() {
    if (showingRewardedVideo) return;
    MaxAdsManager* ads = Ads();
    // The ad policy answers only for a video it started: with none to start, the offer stays as it is.
    if (!ads || !ads->IsRewardedReady()) {
        engine::Log::Info("Rewarded not ready yet");
        return;
    }
    // Set before the call, so a second press is ignored until the answer, and an answer given
    // inside ShowRewarded is not overwritten.
    showingRewardedVideo = true;
    engine::Ref<ChestSystemUltimate> self = this;
    ads->ShowRewarded(
        [self](bool success) {
            if (self) self->OnGetKeysSuccess(success);
        },
        true);
}

void ChestSystemUltimate::OnGetKeysSuccess(bool success) {
    // Cleared before the early return, so a failed video leaves the offer usable.
    showingRewardedVideo = false;
    // A video that ends after the room closed has no chests left to open.
    if (!success || !isOpen()) return;
    // A refill never exceeds one round: 0 + 3 gives 3, and 1 + 3 is cut to 3.
    currentKeys = std::min(currentKeys + kKeysPerRound, kKeysPerRound);
    if (currentKeysText) currentKeysText->text = std::to_string(currentKeys);
    SetKeysPanel();
    // Makes a ShowNoThanksAfter that is still waiting give up, so the leave control does not
    // appear over the new keys.
    showNoThanks = false;
    Show(rvButton, false);
    StopHeartBeatAnimation();
    // Stopping a beat can leave the control at any size between its steps, so the scale is
    // restored after the stop and not before it.
    if (rvButton) rvButton->transform().SetLocalScale(engine::Vector3(1));
    Show(noThanksButton, false);
}

// Stopping the routine only prevents further beats; the step already under way is a tween of its
// own and has to be killed as well. That also ends a scale-in still running on the control. The id
// is reset so a second call has no routine to stop.
void ChestSystemUltimate::StopHeartBeatAnimation() {
    if (heartBeatAnimation.get()) StopCoroutine(heartBeatAnimation);
    heartBeatAnimation = engine::RoutineId{};
    if (rvButton) engine::Tween::KillTweensOf(rvButton->transform());
}

// Beats until it is stopped or the control is gone. Each beat is four chained tweens, to the peak,
// the dip, the peak and back to rest, each started when the one before it completes.
engine::Routine ChestSystemUltimate::HeartBeat() {
    while (rvButton) {
        co_await engine::WaitForSeconds(heartBeatPeriod);
        if (!rvButton) co_return;
        engine::Ref<engine::Transform> beating = &rvButton->transform();
        // Read anew for each beat, so a beat must end within the period. By default four steps of
        // 0.2 s take 0.8 s of the 1 s wait; steps of 0.3 s would take 1.2 s, and the next beat
        // would take a size in mid-movement as its rest.
        const engine::Vector3 rest = beating->localScale();
        // Copied into locals so the chained callbacks carry their own values and do not reach back
        // into this component, which may be gone by then.
        const float step = heartBeatPartDuration;
        const engine::Ease ease = heartPartEase;
        const float peak = maxHeartBeatSize;
        const float dip = middleHeartBeatSize;
        engine::TweenScale(*beating, peak, step)
            .SetEase(ease)
            .OnComplete([beating, rest, step, ease, peak, dip] {
                if (!beating) return;
                engine::TweenScale(*beating, dip, step)
                    .SetEase(ease)
                    .OnComplete([beating, rest, step, ease, peak] {
                        if (!beating) return;
                        engine::TweenScale(*beating, peak, step)
                            .SetEase(ease)
                            .OnComplete([beating, rest, step] {
                                if (beating) engine::TweenScale(*beating, rest, step);
                            });
                    });
            });
    }
}

// Leaves the room by its control. manualClose tells OnDestroy that the next row is already stored.
void ChestSystemUltimate::ClosePanel() {
    manualClose = true;
    PlayerPrefs::SetInt(ChestPrizes::CHEST_INDEX, chestIndex + 1);
    StopHeartBeatAnimation();
    Show(chestScreen, false);
    // Emptied before it is called, so closing twice runs it once, and a callback that reopens the
    // room can store a new one. It comes last because it may go on to another screen.
    if (auto onClose = std::exchange(OnClosePanel.get(), nullptr)) onClose();
}

}  // namespace game
