#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The offer panel: up to `maxClients` clients in turn bid around `estimatedValue` for the player's item;
// accepting a bid pays it and moves on to the next level.
class OffersManager : public engine::Behaviour {
public:
    ENGINE_COMPONENT(OffersManager)

    int32_t maxClients = 3;
    engine::Ref<engine::Text> clientNumberLabel;
    engine::Ref<engine::Text> offerAmountLabel;
    engine::Ref<engine::Text> estimatedValueLabel;
    engine::Ref<engine::Button> nextOfferButton;
    engine::Ref<engine::RectTransform> offerPanel;
    engine::Ref<engine::Image> avatarFrame;
    int32_t currentClientTurn = 1;
    int32_t estimatedValue = 200;  // coins
    std::vector<engine::SpritePtr> avatars;
    int32_t currentOffer = 0;

    void InitSellingSequence();
    void OnAcceptOfferPress();
    void OnNextOfferPress();

private:
    void ShowClient();
    engine::NotCopied<bool> accepted_;
};

}  // namespace game
