#include "SteeringPlayer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "BotRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/EnemyController.h"
#include "game/combat/OnDefenderEnterTrigger.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/StickmanEnemy.h"
#include "game/creature/CharacterManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelCollaborators.h"
#include "game/level/LevelView.h"
#include "game/screens/QuenbyJoystick.h"
#include "services/SimulatedAdNetwork.h"

namespace {

constexpr float kStrokePixels = 160;       // how far the finger is dragged: past the joystick's circle
constexpr double kReadOfferSeconds = 0.8;  // the save-me offer is read before its video is taken
constexpr double kMinWalkSeconds = 0.2;    // a walk in a fight lasts this long before the finger lifts
constexpr double kStraySeconds = 0.5;      // the stick's error changes this often
constexpr double kLookSeconds = 0.05;      // a player takes in the fight and re-aims 20 times a second
constexpr double kRegripSeconds = 0.3;     // a drag that does not steer by then is taken up afresh
constexpr double kLullSeconds = 4;         // without an enemy near this long, a fight is over
constexpr double kBackOffSeconds = 0.35;   // once it backs off it keeps going this long
constexpr double kDetourSeconds = 0.8;     // a sidestep round what holds the creature up
constexpr float kOffMiddleMetres = 2;      // a detour this far off the course's middle heads back to it
constexpr float kLowHealth = 0.3f;         // of full health: with the finish near, it runs for it
constexpr float kRunForItMetres = 15;

game::CharacterManager* Characters(game::GameManager& gameManager) {
    return dynamic_cast<game::CharacterManager*>(gameManager.characterManager.get());
}

engine::GameObject* Creature(game::GameManager& gameManager) {
    return gameManager.characterManager ? gameManager.characterManager->groundDefender() : nullptr;
}

// Whether the creature walked into the level's finish volume.
bool FinishReached(const game::GameManager& gameManager) {
    const game::LevelView* level = gameManager.LevelInPlay();
    if (!level) return false;
    for (const auto* trigger :
         level->gameObject().GetComponentsInChildren<game::OnDefenderEnterTrigger>(true))
        if (trigger->isFinishLine && trigger->alreadyCalled) return true;
    return false;
}

// Whether an enemy whose death wins the level is alive.
bool DecisiveEnemyAlive() {
    const game::EnemyController* enemies = game::EnemyController::get();
    if (!enemies) return false;
    for (const game::StickmanEnemy* enemy : enemies->LivingEnemies())
        if (enemy->triggersWinLevelAfterDeath) return true;
    return false;
}

// The save-me popup's video control while the offer is on screen, else null.
const engine::RectTransform* SaveMeVideoControl() {
    const engine::GameObject* popup = engine::GameObject::Find("SaveMePopup");
    if (!popup || !popup->activeInHierarchy()) return nullptr;
    const engine::GameObject* control = engine::GameObject::Find("ViewVideo");
    return control ? control->GetComponent<engine::RectTransform>() : nullptr;
}

// Screen pixels per pixel of the 1080x1920 screen the bot's distances are set for, so that a seed plays the
// same run on a smaller screen of that shape (exactly where the scale is a power of two; elsewhere rounding
// may part the runs in a long fight). A fixed miss in pixels made the bot clumsier on a small screen.
float ScreenScale() {
    const engine::World& world = engine::World::Current();
    return std::min(static_cast<float>(world.screenWidth()) / 1080.0f,
                    static_cast<float>(world.screenHeight()) / 1920.0f);
}

engine::Vector2 Turned(engine::Vector2 v, float degrees) {
    const float r = glm::radians(degrees);
    return {v.x * std::cos(r) + v.y * std::sin(r), -v.x * std::sin(r) + v.y * std::cos(r)};
}

}  // namespace

SteeringPlayer::SteeringPlayer(uint64_t seed, bool replaying, Settings settings)
    : random_(seed), replaying_(replaying), settings_(settings) {
    Reset();
}

void SteeringPlayer::Reset() {
    hand_ = Hand::Up;
    sentAt_ = -1;
    gaveUp_ = tookSaveMeVideo_ = decisiveEnemyAlive_ = decisiveEnemyKilled_ = false;
    offerSeenAt_ = -1;
    skill_ = Skill::Draw(random_, settings_.hand);
    seen_.clear();
    move_ = {};
    moveSince_ = lapseUntil_ = slippedUntil_ = strayUntil_ = fightingSince_ = killlessSince_ = lastNear_ = -1;
    strayDegrees_ = 0;
    detourUntil_ = -1;
    nextTap_ = 0;
    nextLook_ = -1;
    killsSeen_ = 0;
    log_ = {};
}

engine::Vector2 SteeringPlayer::ClearAnchor(game::GameManager& gameManager) const {
    const engine::World& world = engine::World::Current();
    const float w = static_cast<float>(world.screenWidth()), h = static_cast<float>(world.screenHeight());
    const engine::Vector2 candidates[] = {
        {w * 0.5f, h * 0.3f},  {w * 0.25f, h * 0.22f}, {w * 0.75f, h * 0.22f}, {w * 0.5f, h * 0.12f},
        {w * 0.15f, h * 0.1f}, {w * 0.85f, h * 0.1f},  {w * 0.5f, h * 0.45f}};
    const engine::Camera* camera = gameManager.mainCamera.get();
    if (!camera) return candidates[0];
    const uint32_t targets = engine::Layers::GetMask({"Enemy", "Destroyable"});
    for (const engine::Vector2 at : candidates) {
        const engine::Ray ray = camera->ScreenPointToRay({at.x, at.y, 0});
        // A finger on an enemy would pick it instead of bringing up the joystick.
        if (!engine::Physics::Raycast(ray.origin, ray.direction, game::QuenbyJoystick::kRayLength, targets))
            return at;
    }
    return candidates[0];
}

void SteeringPlayer::Walk(engine::Vector2 direction, double now) {
    if (replaying_) return;
    game::GameManager* gameManager = game::GameManager::get();
    if (hand_ == Hand::Up) {
        anchor_ = gameManager ? ClearAnchor(*gameManager) : anchor_;
        engine::Input::queue().PressButton(anchor_);
        hand_ = Hand::Holding;
        pressedAt_ = now;
        return;  // the joystick comes up under the finger this frame; the drag begins on the next
    }
    // The creature does not go the way the finger drags (the finger went down on an enemy, or one walked
    // under it): lift it and put it down again.
    game::CharacterManager* characters = gameManager ? Characters(*gameManager) : nullptr;
    if (characters && now - pressedAt_ > kRegripSeconds) {
        const engine::Vector2 going = characters->Movement();
        if (glm::length(going) < 0.7f || glm::dot(glm::normalize(going), direction) < 0.8f) {
            LetGo();
            return;
        }
    }
    engine::Input::queue().MovePointer(anchor_ + direction * (kStrokePixels * ScreenScale()));
}

void SteeringPlayer::LetGo() {
    if (hand_ != Hand::Holding) return;
    if (!replaying_) engine::Input::queue().ReleaseButton(anchor_);
    hand_ = Hand::Up;
}

void SteeringPlayer::TapTheTarget(game::GameManager& gameManager, const Battlefield& field) {
    game::CharacterManager* characters = Characters(gameManager);
    game::StickmanDefender* creature = characters ? characters->CreatureInPlay() : nullptr;
    const engine::Camera* camera = gameManager.mainCamera.get();
    if (!creature || !camera || replaying_ || !field.targetInReach) return;
    const game::Stickman* enemy = creature->GetClosestEnemy();
    if (!enemy) return;
    const engine::Vector3 chest = enemy->transform().position() + engine::Vector3(0, 1, 0);
    const engine::Vector3 screen = camera->WorldToScreenPoint(chest);
    if (screen.z <= 0) return;
    const auto [missX, missY] = BotRandom::NormalPair(random_, skill_.tapMissPixels * ScreenScale());
    engine::Input::queue().Tap({screen.x + missX, screen.y + missY});
}

SteeringPlayer::Pressure SteeringPlayer::FightPressure(const Battlefield& field, double now) {
    bool decisive = false, near = false;
    for (const auto& foe : field.foes) {
        decisive = decisive || foe.decisive || foe.guard;
        near = near || glm::distance(foe.position, field.self) < skill_.engageRadius;
    }
    // A fight is timed, and so is its stretch without a kill. A lull of a few seconds does not end it
    // (enemies that keep coming make one long fight).
    if (near) lastNear_ = now;
    if (lastNear_ < 0 || now - lastNear_ > kLullSeconds) {
        fightingSince_ = killlessSince_ = -1;
    } else {
        if (fightingSince_ < 0) fightingSince_ = now;
        if (killlessSince_ < 0 || log_.kills() > killsSeen_) killlessSince_ = now;
    }
    killsSeen_ = log_.kills();
    const bool tooLong = fightingSince_ >= 0 && (now - fightingSince_ > settings_.fightSeconds ||
                                                 now - killlessSince_ > settings_.fightWithoutKillSeconds);
    const bool runForIt = field.finish && field.health < kLowHealth * field.maxHealth &&
                          glm::distance(*field.finish, field.self) < kRunForItMetres;
    // Never walks on with a decisive enemy or a gate's guard about: it has to die, so a long fight with it is
    // stood and traded.
    return {.walkOn = !decisive && (tooLong || runForIt), .standGround = decisive && tooLong};
}

FightTactics::Move SteeringPlayer::Decide(const Battlefield& field, double now) {
    const double frame = seen_.size() > 1 ? now - seen_[seen_.size() - 2].first : 1.0 / 60;
    FightTactics tactics;
    tactics.backOffMargin = skill_.backOffMargin;
    tactics.engageRadius = skill_.engageRadius;
    if (!move_.stand) tactics.previous = move_.direction;
    const Pressure pressure = FightPressure(field, now);
    tactics.pushOn = pressure.walkOn;
    tactics.standGround = pressure.standGround;

    // A lapse: it goes on doing what it did.
    if (now < lapseUntil_) return move_;
    if (fightingSince_ >= 0 && BotRandom::Uniform(random_, 0.0, 1.0) < skill_.lapsesPerSecond * frame) {
        lapseUntil_ = now + BotRandom::Uniform(random_, 0.4, 1.5);
        return move_;
    }

    game::CharacterManager* characters = nullptr;
    if (game::GameManager* gameManager = game::GameManager::get()) characters = Characters(*gameManager);
    const engine::Transform* body = characters && characters->CreatureInPlay()
                                        ? &characters->CreatureInPlay()->transform()
                                        : nullptr;
    const FightTactics::Probe probe = [body](engine::Vector3 from, engine::Vector3 to) {
        return body ? game::CharacterManager::CreatureWalk().Step(*body, from, to) : to;
    };
    return AsAHandWould(tactics.Choose(field, probe), field, now);
}

FightTactics::Move SteeringPlayer::AsAHandWould(FightTactics::Move next, const Battlefield& field,
                                                double now) {
    // Held up on the way: a sidestep, then on again.
    if (next.noWayOn && now >= detourUntil_) {
        // Toward the middle of the course when far off it (that is where bridges and gaps lead), else
        // either way.
        const float offMiddle = field.self.x - (field.finish ? field.finish->x : 0.0f);
        detourSide_ = std::abs(offMiddle) > kOffMiddleMetres ? (offMiddle > 0 ? -1.0f : 1.0f)
                      : BotRandom::Coin(random_)             ? 1.0f
                                                             : -1.0f;
        detourUntil_ = now + kDetourSeconds;
    }
    // Straight to the side: a forward part would step off an edge that holds it up.
    if (now < detourUntil_ && next.why == FightTactics::Why::Advance)
        return Begin({false, {detourSide_, 0}, next.why}, now);
    const bool walking = !move_.stand && moveSince_ >= 0;
    if (next.why == FightTactics::Why::Advance && !next.stand) {
        // On the way: strokes with short pauses, so the creature shoots what it passes.
        if (walking && now - moveSince_ >= settings_.holdSeconds) return Begin({true, {0, 0}, next.why}, now);
        if (move_.stand && move_.why == FightTactics::Why::Advance &&
            now - moveSince_ < settings_.releaseSeconds)
            return move_;
    } else if (walking && move_.why == FightTactics::Why::BackOff && now - moveSince_ < kBackOffSeconds) {
        return move_;  // a back-off is carried through, not turned at every glance
    } else if (next.stand && walking && move_.why != FightTactics::Why::Advance &&
               now - moveSince_ < kMinWalkSeconds) {
        return move_;  // a finger does not flick
    }
    // The stick strays in the heat of a fight; on an open way it goes where it is pointed.
    if (!next.stand && next.why != FightTactics::Why::Advance) {
        if (now >= strayUntil_) {
            strayDegrees_ = BotRandom::Normal(random_, skill_.stickNoiseDegrees);
            strayUntil_ = now + kStraySeconds;
        }
        next.direction = Turned(next.direction, strayDegrees_);
    }
    return Begin(next, now);
}

FightTactics::Move SteeringPlayer::Begin(FightTactics::Move next, double now) {
    if (next.stand != move_.stand || next.why != move_.why || moveSince_ < 0) moveSince_ = now;
    return next;
}

void SteeringPlayer::Tick(game::GameManager& gameManager, double now) {
    engine::GameObject* creature = Creature(gameManager);
    const bool inPlay = !gameManager.GameEnded() && creature && creature->activeInHierarchy();
    if (!inPlay) LetGo();
    // Also on the frame the level ended: the death that ended it.
    const bool decisiveAlive = DecisiveEnemyAlive();
    if (decisiveEnemyAlive_ && !decisiveAlive) decisiveEnemyKilled_ = true;
    decisiveEnemyAlive_ = decisiveAlive;
    if (gameManager.GameEnded()) return;
    if (sentAt_ < 0) sentAt_ = now;
    lastTick_ = now;
    if (now - sentAt_ > settings_.giveUpSeconds) {
        engine::Log::Warning("Autoplay: the level did not end in " + std::to_string(settings_.giveUpSeconds) +
                             " s of play; giving it up");
        gaveUp_ = true;
        gameManager.EndGame(false);
        return;
    }
    // Between two looks the hand carries out what it last decided.
    if (now + 1e-6 < nextLook_) {
        if (inPlay && hand_ == Hand::Holding && !move_.stand) Walk(move_.direction, now);
        return;
    }
    nextLook_ = now + kLookSeconds;
    AnswerSaveMeOffer(now);
    const std::optional<Battlefield> field = inPlay ? Battlefield::Look(gameManager) : std::nullopt;
    log_.Observe(field, move_.why);
    if (!field) return;
    game::CharacterManager* characters = Characters(gameManager);
    if (characters && characters->IsLanding()) return;

    // It sees enemies and shots as they were a moment ago; itself as it is.
    seen_.emplace_back(now, *field);
    while (seen_.size() > 1 && seen_[1].first <= now - skill_.reactionSeconds) seen_.pop_front();
    Battlefield seen = *field;
    seen.foes.clear();
    // Only a sharp player keeps in mind the enemies that went off screen.
    for (const auto& foe : seen_.front().second.foes)
        if (foe.onScreen || skill_.remembersOffScreen) seen.foes.push_back(foe);
    seen.shots = seen_.front().second.shots;

    // A slip: the finger comes off the stick a moment, and the creature stands where it is.
    if (now < slippedUntil_) return;
    if (hand_ == Hand::Holding && !move_.stand && skill_.letGoPerSecond > 0 &&
        BotRandom::Uniform(random_, 0.0, 1.0) < skill_.letGoPerSecond * kLookSeconds) {
        slippedUntil_ = now + BotRandom::Uniform(random_, 0.3, 0.8);
        LetGo();
        return;
    }
    move_ = Decide(seen, now);
    if (!move_.stand) {
        Walk(move_.direction, now);
        return;
    }
    LetGo();
    if (move_.why == FightTactics::Why::Shoot && now >= nextTap_) {
        TapTheTarget(gameManager, *field);
        nextTap_ = now + skill_.tapSeconds * BotRandom::Uniform(random_, 0.8, 1.25);
    }
}

void SteeringPlayer::AnswerSaveMeOffer(double now) {
    const engine::RectTransform* control = SaveMeVideoControl();
    if (!control) {
        offerSeenAt_ = -1;
        return;
    }
    if (offerSeenAt_ < 0) {
        offerSeenAt_ = now;
        const bool take = game::SimulatedAdNetwork::mode() == game::SimulatedAdNetwork::Mode::Watch;
        engine::Log::Info(take ? "Autoplay: the save-me offer; taking its video"
                               : "Autoplay: the save-me offer; letting it run out");
    }
    if (tookSaveMeVideo_ || replaying_ || now - offerSeenAt_ < kReadOfferSeconds) return;
    if (game::SimulatedAdNetwork::mode() != game::SimulatedAdNetwork::Mode::Watch) return;
    engine::Input::queue().Tap(control->screenRect().center());
    tookSaveMeVideo_ = true;
}

std::string SteeringPlayer::Ending(game::GameManager& gameManager) const {
    if (gaveUp_) return "gave up";
    if (FinishReached(gameManager)) return "finish";
    engine::GameObject* creature = Creature(gameManager);
    if (!creature || !creature->activeInHierarchy()) return "death";
    if (decisiveEnemyKilled_) return "decisive enemy";
    return "hook";
}

std::string SteeringPlayer::FightSummary(game::GameManager& gameManager) const {
    const std::string ending = Ending(gameManager);
    std::string summary = log_.Summary(ending == "death", ending == "decisive enemy");
    if (!summary.empty() && sentAt_ >= 0 && lastTick_ >= sentAt_)
        summary += ", " + std::to_string(static_cast<int>(std::lround(lastTick_ - sentAt_))) + " s";
    return summary;
}
