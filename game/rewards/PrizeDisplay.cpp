/*
 * Shows a prize on three widgets: the visibility of each is set first, then the one matching the
 * prize's type is filled, so widgets used for an earlier prize don't stay on show.
 */
#include "game/rewards/PrizeDisplay.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::PrizeDisplay {

void ShowGrant(const ChestPrizes::Grant* grant, const engine::Ref<engine::Image>& icon,
               const engine::Ref<engine::Text>& amount, const engine::Ref<engine::Image>& paint) {
    // For a null grant the type is only a filler, as each Show below tests the grant too.
    const PrizeType type = grant ? grant->type : PrizeType::MONEY;
    Show(icon, grant && type == PrizeType::SKIN);
    Show(paint, grant && type == PrizeType::COLOR);
    Show(amount, grant && type == PrizeType::MONEY);
    if (!grant) return;
    if (type == PrizeType::SKIN && icon) icon->sprite = grant->icon;
    if (type == PrizeType::COLOR && paint) paint->color = grant->color;
    if (type == PrizeType::MONEY && amount) amount->text = std::to_string(grant->coins);
}

}  // namespace game::PrizeDisplay
