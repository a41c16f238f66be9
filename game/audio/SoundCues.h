#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/NotCopied.h"

namespace game {

// The sounds of what happens to things: fighters hurt, shooting and dying, coins, keys, chests, crates.
// One lives as long as the world, in its template store, so that templates wire their events to it when
// they are built and every copy keeps the wiring; the scene's own objects are wired to it as it is built.
class SoundCues : public engine::Behaviour {
public:
    ENGINE_COMPONENT(SoundCues)

    float coinRunSeconds = 0.7f;  // a coin this soon after the last raises the pitch a step
    int coinRunSemitones = 12;    // how high a run of coins climbs

    // The world's one, made on first use.
    static SoundCues& InWorld();

    void EnemyHurt(float points);  // points of health lost; negative when healed
    void EnemyDied();
    void EnemyShot();
    void CreatureHurt(float points);
    void CreatureThrew();
    void CoinCollected();
    void CoinsPaid(int32_t coins);  // into the balance; negative when spent
    void KeyTaken();
    void ChestOpened(bool betterThanCoins);
    void CrateBroken();
    void GateOpened();
    void Blast();
    void SaveMeTick();
    void BossArrived();
    void NotEnoughCoins();
    void UnlockBarFilling();

private:
    // Unscaled seconds. Fresh as the whole number -1: the web build's clang 14 takes no double template value.
    engine::NotCopied<double, -1> lastCoin_;
    engine::NotCopied<int> coinRun_;
};

}  // namespace game
