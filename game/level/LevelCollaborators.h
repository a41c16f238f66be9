#pragma once
// What the level cycle asks of the subsystems around it. Each is implemented by the component that owns the
// job (screen manager, character manager, enemy controller, ...); any of them may be missing from a scene,
// and the level cycle then simply skips the call. Below them, what a fighter tells whoever listens.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Stopwatch;
class Transform;
}  // namespace engine

namespace game {

// A fighter's own events, the player's creature and enemies alike: the HUD's bar, effects and sounds
// subscribe with kept connections instead of the fighter calling them.
class LevelFighter {
public:
    virtual ~LevelFighter() = default;
    virtual float healthNow() const = 0;
    // A blow from an enemy, a trap or an enemy bullet; `attacker` is what struck (knock-back comes from it).
    virtual void GetDamage(float decrease, engine::GameObject* attacker) = 0;
    // The player's creature, rather than an enemy.
    virtual bool isCreature() const { return false; }
    // How far its shots reach, in world units.
    virtual float attackReach() const { return 0; }
    // At full health, with it: when it starts or comes back to life.
    engine::Event<float> OnHealthSet;
    // Points of health lost; negative when health comes back.
    engine::Event<float> OnHealthChanged;
    engine::Event<> OnStickmanDeath;
    // It let a shot go.
    engine::Event<> OnShotFired;
};

// Whether `part` (a collider's object, say) is the player's creature or one of its pieces.
bool IsCreature(const engine::GameObject& part);

class LevelScreens {
public:
    virtual ~LevelScreens() = default;
    virtual void OnStartGame() = 0;
    // The creature in play from now on: the HUD's bar shows its health and follows it.
    virtual void FollowCreature(LevelFighter& creature) = 0;
    virtual void HideBossLevel() = 0;
    // The creature was sent: the draw screen's panels give way to the pause control and the joystick.
    virtual void OnSendCharacter() = 0;
    // The result backdrop and, for a loss, the lose panel.
    virtual void ShowResultsPanel(bool win) = 0;
    // A second after it is asked: the win panel, with the unlock progress of a keep-or-lose level.
    virtual void ShowWinPanel() = 0;
    virtual void ShowBossLevel() = 0;
    virtual void ActivateFingerTutorial() = 0;
    // The level was won or lost: the hints of play have nothing left to teach.
    virtual void OnEndGame() = 0;
    // The red overlay of a creature low on health.
    virtual void ShowDamagePanel() = 0;
    virtual void HideDamagePanel() = 0;
};

class LevelCharacters {
public:
    virtual ~LevelCharacters() = default;
    // Puts the creature into play: the drawn one with a landing jump, or (`reusePrevious`) the one kept
    // from the previous level; a fresh template waits for the next drawing. The creature sent, or null.
    virtual LevelFighter* SendCharacter(bool reusePrevious) = 0;
    virtual void ShowCelebration(bool win) = 0;
    // The defender now in play, or null before one is sent.
    virtual engine::GameObject* groundDefender() = 0;
    // While set, the defender is moved by setting its position (it rides a bridge).
    virtual void SetMoveByTransform(bool moveByTransform) = 0;
    // The save-me video was watched: the dead defender comes back.
    virtual void OnRewardSeen() = 0;
    // Keeps the creature in play for the next level (after a win), or for the retry (after a loss).
    virtual void SaveCurrentDefender() = 0;
    // Before a restart: the kept creature goes.
    virtual void DestroyPreviousCharacter() = 0;

    // The creature leapt into the level, and touched the ground.
    engine::Event<> OnCreatureJumped;
    engine::Event<> OnCreatureLanded;
};

// The main camera's follow of the creature.
class LevelCamera {
public:
    virtual ~LevelCamera() = default;
    // The playground camera follows `creature` from behind and above.
    virtual void SwapToPlaygroundCamera(engine::Transform& creature) = 0;
    // The view stays where it is while the creature walks away.
    virtual void DisableTargetFollow() = 0;
    // The back wall stops following.
    virtual void StopCamera() = 0;
};

class LevelEnemies {
public:
    virtual ~LevelEnemies() = default;
    // The defender was sent into the level: the waves begin.
    virtual void StartEnemyWaves() = 0;
    virtual void KillAllEnemies() = 0;
    // Waves spawned so far: none before the defender is sent.
    virtual int wavesSpawned() const = 0;
    // Enemies standing now (split-offs and a spawner's included) on the near side of `line`: behind the
    // plane through it that faces along its forward axis.
    virtual int EnemiesStandingBefore(const engine::Transform& line) const = 0;
    // Enemies fallen since the level began.
    virtual int enemiesFallen() const = 0;
};

class LevelBossLoot {
public:
    virtual ~LevelBossLoot() = default;
    virtual void SetupAndShow() = 0;
};

class LevelEffects {
public:
    virtual ~LevelEffects() = default;
    virtual void MakeFinalConfettiExplosion() = 0;
    // The confetti falling over the result panels of a win.
    virtual void MakeConfettiShower() = 0;
    // The revived creature's burst, and the beam it comes back in.
    virtual engine::GameObject* MakeEnergyNova(engine::Vector3 position) = 0;
    virtual engine::GameObject* MakeReviveBeam(engine::Vector3 position) = 0;
};

class LevelDrawPhases {
public:
    virtual ~LevelDrawPhases() = default;
    // The stopwatch timing the current draw phase; when a level ends it has been timing play.
    virtual engine::Stopwatch& chrono() = 0;
    // Whether the last level played was lost; survives scene reloads.
    static inline bool lostLastGame = false;

    // The pencil moved this far this frame (world units, in the draw zone's plane).
    engine::Event<float> OnStrokeMoved;
    engine::Event<> OnInkRanOut;
    // The drawing was hung on its skeleton.
    engine::Event<> OnCreatureRigged;
    // The draw screen gave way to play.
    engine::Event<> OnPlayStarted;
    // FIGHT! was pressed on a weapon screen with no weapon drawn or picked: the row of ready-made weapons
    // answers with the one it shows first.
    engine::Event<> OnWeaponMissing;
};

class LevelRatePrompt {
public:
    virtual ~LevelRatePrompt() = default;
    virtual void Init(int gameOpenCounter) = 0;
};

// The large chest room, opened between the result backdrop and the win panel once three keys are held.
class LevelChestRoom {
public:
    virtual ~LevelChestRoom() = default;
    // `onClose` runs when the player leaves the room.
    virtual void OpenPanel(std::function<void()> onClose) = 0;
};

// The panel showing the keys held.
class LevelKeyPanel {
public:
    virtual ~LevelKeyPanel() = default;
    // Rebuilds the panel from the stored key count.
    virtual void SetKeys() = 0;
};

// The unlock-progress panel of keep-or-lose levels.
class LevelUnlockProgress {
public:
    virtual ~LevelUnlockProgress() = default;
    // Fills the bar for this win; true when it reached 100 % and the take-it-or-lose-it offer takes over.
    virtual bool ShowRewardProgress() = 0;
    virtual bool increaseAnimationCompleted() const = 0;
};

}  // namespace game
