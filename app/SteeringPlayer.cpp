#include "SteeringPlayer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/EnemyController.h"
#include "game/combat/OnDefenderEnterTrigger.h"
#include "game/combat/StickmanEnemy.h"
#include "game/level/GameManager.h"
#include "game/level/LevelCollaborators.h"
#include "game/level/LevelView.h"
#include "services/SimulatedAdNetwork.h"

namespace {

constexpr float kStrokePixels = 160;  // how far the finger is dragged: past the joystick's circle
constexpr float kStuckMetres = 0.5f;  // a stroke that moved the creature less than this was held up
constexpr double kReadOfferSeconds = 0.8;  // the save-me offer is read before its video is taken

engine::GameObject* Creature(game::GameManager& gameManager) {
    return gameManager.characterManager ? gameManager.characterManager->groundDefender() : nullptr;
}

const engine::Transform* FinishLine(const game::GameManager& gameManager) {
    const game::LevelView* level = gameManager.currentLevel.get();
    if (!level) return nullptr;
    for (const engine::Transform* child : level->transform().children())
        if (child->gameObject().name == "FinishLine") return child;
    return nullptr;
}

// Whether the creature walked into the level's finish volume.
bool FinishReached(const game::GameManager& gameManager) {
    const game::LevelView* level = gameManager.currentLevel.get();
    if (!level) return false;
    for (const auto* trigger : level->gameObject().GetComponentsInChildren<game::OnDefenderEnterTrigger>(true))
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

}  // namespace

SteeringPlayer::SteeringPlayer(uint64_t seed, bool replaying, Settings settings)
    : random_(seed), replaying_(replaying), settings_(settings) {}

void SteeringPlayer::Reset() {
    hand_ = Hand::Up;
    since_ = sentAt_ = -1;
    pauses_ = sidestep_ = 0;
    gaveUp_ = tookSaveMeVideo_ = decisiveEnemyAlive_ = decisiveEnemyKilled_ = false;
    offerSeenAt_ = -1;
}

engine::Vector2 SteeringPlayer::FinishDirection(const engine::Transform& creature) const {
    const game::GameManager* gameManager = game::GameManager::get();
    const engine::Transform* finish = gameManager ? FinishLine(*gameManager) : nullptr;
    if (!finish) return {0, 1};
    const engine::Vector3 to = finish->position() - creature.position();
    // Across the line, not to its middle: only the sideways offset that keeps it on the course.
    const engine::Vector2 flat{std::clamp(to.x, -2.0f, 2.0f), std::max(to.z, 1.0f)};
    return glm::normalize(flat);
}

void SteeringPlayer::Steer(engine::Vector2 direction) {
    if (!replaying_) engine::Input::queue().MovePointer(anchor_ + direction * kStrokePixels);
}

void SteeringPlayer::TapAnEnemy(game::GameManager& gameManager) {
    const engine::Camera* camera = gameManager.mainCamera.get();
    if (!camera || replaying_) return;
    const int enemy = engine::Layers::NameToLayer("Enemy");
    for (const auto& object : engine::World::Current().scenes().GetActiveScene().objects()) {
        if (object->layer != enemy || !object->activeInHierarchy()) continue;
        const engine::Vector3 viewport = camera->WorldToViewportPoint(object->transform().position());
        if (viewport.z <= 0 || viewport.x <= 0.05f || viewport.x >= 0.95f || viewport.y <= 0.2f ||
            viewport.y >= 0.85f)
            continue;
        const engine::Vector3 screen = camera->ViewportToScreenPoint(viewport);
        engine::Input::queue().Tap({screen.x, screen.y});
        return;
    }
}

void SteeringPlayer::LetGo() {
    if (hand_ != Hand::Holding) return;
    if (!replaying_) engine::Input::queue().ReleaseButton(anchor_);
    hand_ = Hand::Up;
}

void SteeringPlayer::Tick(game::GameManager& gameManager, double now) {
    engine::GameObject* creature = Creature(gameManager);
    const bool inPlay = !gameManager.gameEnded && creature && creature->activeInHierarchy();
    if (!inPlay && hand_ == Hand::Holding) {
        if (!replaying_) engine::Input::queue().ReleaseButton(anchor_);
        hand_ = Hand::Up;
    }
    // Also on the frame the level ended: the death that ended it.
    const bool decisiveAlive = DecisiveEnemyAlive();
    if (decisiveEnemyAlive_ && !decisiveAlive) decisiveEnemyKilled_ = true;
    decisiveEnemyAlive_ = decisiveAlive;
    if (gameManager.gameEnded) return;
    if (sentAt_ < 0) sentAt_ = since_ = now;
    if (now - sentAt_ > settings_.giveUpSeconds) {
        engine::Log::Warning("Autoplay: the level did not end in " + std::to_string(settings_.giveUpSeconds) +
                             " s of play; giving it up");
        gaveUp_ = true;
        gameManager.EndGame(false);
        return;
    }
    AnswerSaveMeOffer(now);
    if (!inPlay) return;
    const engine::Transform& body = creature->transform();
    const engine::World& world = engine::World::Current();
    anchor_ = {world.screenWidth() * 0.5f, world.screenHeight() * 0.3f};
    if (hand_ == Hand::Up) {
        if (now - since_ < settings_.releaseSeconds) return;
        hand_ = Hand::Holding;
        since_ = now;
        strokeStart_ = body.position();
        if (!replaying_) engine::Input::queue().PressButton(anchor_);
        return;
    }
    engine::Vector2 direction = FinishDirection(body);
    if (sidestep_ > 0) direction = glm::normalize(engine::Vector2(sideSign_, 0.3f));
    Steer(direction);
    if (now - since_ < settings_.holdSeconds) return;

    // The stroke is over: hands off for a moment.
    if (!replaying_) engine::Input::queue().ReleaseButton(anchor_ + direction * kStrokePixels);
    hand_ = Hand::Up;
    since_ = now;
    const bool heldUp = glm::distance(body.position(), strokeStart_) < kStuckMetres;
    if (sidestep_ > 0) {
        --sidestep_;
    } else if (heldUp) {
        sidestep_ = 1;
        sideSign_ = std::uniform_int_distribution<int>(0, 1)(random_) ? 1.0f : -1.0f;
    }
    if (++pauses_ % settings_.tapEveryPauses == 0) TapAnEnemy(gameManager);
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
