/*
 * Assembles the objects needed to draw a creature and spawn it, and returns pointers to them in a
 * CreatureStage. Build places the zones first, then the maker, then the rigging manager that
 * refers to the maker, and last the character manager that refers to the zones. The defender and
 * marker templates come from per-world storage and are shared between stages.
 */
#include "content/scenes/CreatureStage.h"

#include "content/templates/BodyMarkerTemplate.h"
#include "content/templates/DefenderTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/render/Camera.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/BodyMarker.h"
#include "game/creature/CharacterMaker.h"
#include "game/creature/CharacterManager.h"
#include "game/creature/RiggingManager.h"

namespace game {
namespace {

// Built once per world into its template store and reused by every reload.
struct StagePrefabs {
    engine::Ref<StickmanDefender> defender;
    engine::Ref<BodyMarker> marker;
};

// Fills the world's slot on first use. The slot is taken by reference, so the assignment is kept
// for later calls.
StickmanDefender& DefenderPrefab() {
    engine::Ref<StickmanDefender>& prefab = engine::WorldLocal<StagePrefabs>().defender;
    if (!prefab) prefab = DefenderTemplate::Build();
    return *prefab;
}

BodyMarker& MarkerPrefab() {
    engine::Ref<BodyMarker>& prefab = engine::WorldLocal<StagePrefabs>().marker;
    if (!prefab) prefab = BodyMarkerTemplate::Build();
    return *prefab;
}

}  // namespace

CreatureStage CreatureStage::Build(engine::Scene& scene, const engine::Camera& camera,
                                   engine::Vector3 spawnPosition) {
    // Holds plain pointers to objects in `scene`; they are valid only as long as those objects
    // live.
    CreatureStage stage;
    const engine::Transform& view = camera.transform();

    // Facing the way the camera looks, so the skeleton's local x and y are the screen's and its back is
    // seen, as it will be in the level.
    engine::GameObject& zone = *engine::GameObject::Create("Modeling Zone", scene);
    // The pose is taken once, and the zone is not parented to the camera, so later camera moves do
    // not carry it along. A camera at the origin looking along +z puts it at (0, 0, 2.2).
    zone.transform().SetPositionAndRotation(view.position() + view.forward() * kDrawDepth, view.rotation());
    zone.transform().SetLocalScale(engine::Vector3(kDefenderScale));
    stage.modelingZone = &zone.transform();

    engine::GameObject& container = *engine::GameObject::Create("Body Making Container", scene);
    stage.bodyMakingContainer = &container.transform();

    engine::GameObject& spawn = *engine::GameObject::Create("Spawn Zone", scene);
    spawn.transform().SetPosition(spawnPosition);
    stage.spawnZone = &spawn.transform();

    engine::GameObject& maker = *engine::GameObject::Create("Character Maker", scene);
    stage.characterMaker = maker.AddComponent<CharacterMaker>();
    engine::GameObject& rigging = *engine::GameObject::Create("Rigging Manager", scene);
    stage.riggingManager = rigging.AddComponent<RiggingManager>();
    stage.riggingManager->characterMaker = stage.characterMaker;
    // Points at the shared template itself, not at a copy made for this stage.
    stage.riggingManager->markerPrefab = &MarkerPrefab();

    // Wired while inactive: its creation makes the first template.
    engine::GameObject& managerObject = *engine::GameObject::Create("Character Manager", scene);
    managerObject.SetActive(false);
    auto& manager = *managerObject.AddComponent<CharacterManager>();
    manager.defenderPrefabs = {&DefenderPrefab()};
    manager.modelingZone = stage.modelingZone;
    manager.spawnZone = stage.spawnZone;
    // Must come after the prefab list and both zones are assigned, since activation starts the
    // manager's setup, which uses them.
    managerObject.SetActive(true);
    stage.characterManager = &manager;
    return stage;
}

}  // namespace game
