/*
 * Deals repeated damage to a defender inside the volume. Enter and stay callbacks both lead to
 * Blow, and attackEnabled, which Blow clears and sets again after the cooldown, spaces the hits.
 * The volume also destroys money blocks that it enters.
 */
#include "game/combat/KillerTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "game/combat/CombatQueries.h"
#include "game/combat/StickmanDefender.h"
#include "game/level/LevelMoneyBlock.h"

namespace game {

void KillerTrigger::Start() {
    attackEnabled = true;
    if (!stickmanParent) engine::Log::Error("Killer trigger '" + gameObject().name + "' has no stickman parent");
}

void KillerTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    // A block that is part of an enemy is spared; others go without paying out.
    if (auto* block = object.GetComponent<LevelMoneyBlock>())
        if (!combat::EnemyOf(object)) block->DestroyWithoutSpawningMoney();
    // Lets the first blow fall on entry instead of at the next stay callback.
    OnTriggerStay(other);
}

void KillerTrigger::OnTriggerStay(engine::Collider& other) {
    // Only the defender's own object: its limbs and weapon do not take blows.
    auto* defender = other.gameObject().GetComponent<StickmanDefender>();
    if (!defender || !attackEnabled || !stickmanParent || !gameObject().activeInHierarchy()) return;
    StartCoroutine(Blow(engine::Ref<Stickman>(defender)));
}

engine::Routine KillerTrigger::Blow(engine::Ref<Stickman> victim) {
    attackEnabled = false;
    if (Stickman* struck = victim.get(); struck && stickmanParent)
        struck->GetDamage(attack, &stickmanParent->gameObject());
    // The cooldown runs even if the victim or parent was gone and no damage was dealt.
    co_await engine::WaitForSeconds{cooldown};
    attackEnabled = true;
}

}  // namespace game
