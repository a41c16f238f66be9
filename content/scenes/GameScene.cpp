#include "content/scenes/GameScene.h"

#include "content/ContentPaths.h"
#include "content/levels/LevelLoader.h"
#include "content/scenes/CreatureStage.h"
#include "content/scenes/GameHud.h"
#include "content/scenes/LevelBounds.h"
#include "content/templates/PremadeWeapons.h"
#include "content/ui/ChestRoom.h"
#include "content/ui/CombatScreens.h"
#include "content/ui/DeveloperPanelScreen.h"
#include "content/ui/DrawScreen.h"
#include "content/ui/PlayHud.h"
#include "content/ui/RatePromptScreen.h"
#include "content/ui/ResultPanels.h"
#include "content/ui/RewardOffers.h"
#include "content/ui/SettingsScreen.h"
#include "content/ui/UiPalette.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/DbManager.h"
#include "framework/SqlManager.h"
#include "game/audio/GameAudio.h"
#include "game/combat/CameraController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/BodyMarker.h"
#include "game/creature/CharacterManager.h"
#include "game/creature/RiggingManager.h"
#include "game/drawing/CharacterMaker.h"
#include "game/drawing/DrawManager.h"
#include "game/drawing/Weapon.h"
#include "game/drawing/WeaponMaker.h"
#include "game/creature/CharacterDataManager.h"
#include "game/rewards/ColorButton.h"
#include "game/level/DeveloperShortcuts.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"
#include "game/rewards/BossLootController.h"
#include "game/rewards/ChestSystemUltimate.h"
#include "game/rewards/ColorShopModule.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/KeepOrLooseController.h"
#include "game/rewards/SaveMePopupController.h"
#include "game/rewards/ShopModule.h"
#include "game/screens/DamagePanel.h"
#include "game/screens/FxManager.h"
#include "engine/ui/Button.h"
#include "game/rewards/ChestSystem.h"
#include "game/rewards/OffersManager.h"
#include "game/screens/DeveloperPanel.h"
#include "game/screens/HealthBarControllerUI.h"
#include "game/screens/PauseControl.h"
#include "game/screens/PlayHints.h"
#include "game/screens/QuenbyJoystick.h"
#include "game/screens/RatePrompt.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/UIManager.h"

#include <algorithm>
#include <string_view>

namespace game {
namespace {

struct LoadedLevels {
    bool loaded = false;
    std::vector<engine::Ref<LevelView>> templates;
};

// Level templates are built once per world, into its template store, and reused by every reload.
const std::vector<engine::Ref<LevelView>>& LevelTemplates() {
    LoadedLevels& levels = engine::WorldLocal<LoadedLevels>();
    if (!levels.loaded) {
        engine::Scene& store = engine::World::Current().templates();
        if (const std::filesystem::path& only = OnlyLevelFile(); !only.empty()) {
            std::vector<std::string> errors;
            if (LevelView* view = LevelLoader::LoadFile(only, store, errors))
                levels.templates.emplace_back(view);
            for (const std::string& line : errors) engine::Log::Error("Level file " + line);
        } else {
            levels.templates = LevelLoader::LoadFolder(ShippedContentPath() / "levels", store).levels;
        }
        levels.loaded = true;
    }
    return levels.templates;
}

// Behind and above the start of the course, looking down the +z run.
constexpr engine::Vector3 START_VIEW_POSITION{0, 7, -9};
constexpr float START_VIEW_PITCH = 28;  // degrees

// The main camera shows the camera rig: the start view over the drawing until the playground camera,
// which follows the defender, is raised above it when play starts.
engine::Camera& BuildCamera(engine::Scene& scene) {
    engine::GameObject& object = *engine::GameObject::Create("Main Camera", scene);
    object.tag = "MainCamera";
    // Where the rig puts it, already for what reads the camera before the rig's first move.
    object.transform().SetPositionAndRotation(START_VIEW_POSITION, engine::Euler(START_VIEW_PITCH, 0, 0));
    auto& camera = *object.AddComponent<engine::Camera>();
    camera.fieldOfView = 60;
    object.AddComponent<engine::CameraBrain>()->blendTime = 0.8f;

    engine::GameObject& start = *engine::GameObject::Create("Start Camera", scene);
    start.transform().SetPositionAndRotation(START_VIEW_POSITION, engine::Euler(START_VIEW_PITCH, 0, 0));
    start.AddComponent<engine::VirtualCamera>()->priority = 10;

    // Below the start view until play raises it; about 10 back and 6 up, looking down some 30°.
    engine::GameObject& playground = *engine::GameObject::Create("Playground Camera", scene);
    playground.transform().SetPositionAndRotation(START_VIEW_POSITION, engine::Euler(START_VIEW_PITCH, 0, 0));
    auto& follow = *playground.AddComponent<engine::VirtualCamera>();
    follow.priority = 9;
    follow.followOffset = {0, 6, -10};

    // The wall dragged behind the creature where a level forbids walking back; out of the way of taps.
    engine::GameObject& limits = *engine::GameObject::Create("Camera Limits", scene);
    limits.layer = engine::Layers::kIgnoreRaycast;
    limits.transform().SetPosition({0, 1.5f, -15});
    limits.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto& wall = *limits.AddComponent<engine::BoxCollider>();
    wall.SetSize({16, 4, 1});
    auto& controller = *object.AddComponent<CameraController>();
    controller.playgroundCamera = &follow;
    controller.cameraLimits = &wall;
    return camera;
}

// Built once per world into its template store: the stroke line and the ready-made weapons.
struct DrawTemplates {
    engine::Ref<engine::GameObject> line;
    std::vector<PremadeWeapon> weapons;
};

const DrawTemplates& Templates() {
    DrawTemplates& templates = engine::WorldLocal<DrawTemplates>();
    if (templates.line) return templates;
    auto lineMaterial = engine::MakeMaterial("Brush Line", engine::Color::White());
    lineMaterial->lit = false;
    engine::Scene& store = engine::World::Current().templates();
    engine::GameObject& line = *engine::GameObject::Create("Brush Stroke", store);
    // Tubes are built from the line's local points × 20 at a scale of 0.125: a line scaled 2.5 gets its
    // tube exactly where it was drawn.
    line.transform().SetLocalScale(engine::Vector3(2.5f));
    auto& renderer = *line.AddComponent<engine::LineRenderer>();
    renderer.useWorldSpace = false;
    renderer.numCapVertices = 4;
    renderer.SetSharedMaterial(lineMaterial);
    templates.line = &line;
    templates.weapons = PremadeWeapons::InWorld();
    return templates;
}

engine::GameObject* FindInScene(const engine::Scene& scene, std::string_view name) {
    for (const auto& object : scene.objects())
        if (object->name == name) return object.get();
    return nullptr;
}

// Canvas-unit height above the screen's bottom where the skeleton's feet stand before the first stroke:
// on the draw screen's ground line.
constexpr float DRAW_GROUND_Y = 465;

// The fight's screens and effects: the save-me popup comes up when the character manager offers it, and a
// creature that has landed gets its explosion and its floating bar.
void BuildCombat(engine::Scene& scene, GameManager& gameManager, UIManager& screens, CharacterManager& characters,
                 engine::Camera& camera, CurrencyManager& coins, const DrawScreenShops& shops) {
    const CombatScreens combat = CombatScreens::Build(scene);
    gameManager.fxManager = combat.fxManager;
    combat.fxManager->coinBalance = &coins;
    screens.uiHealthBar = combat.healthBar;
    screens.damagePanel = combat.damagePanel;
    screens.fxManager = combat.fxManager;
    screens.saveMePopUp = &combat.saveMePopup->gameObject();
    combat.saveMePopup->screens = &screens;
    if (combat.fxManager->confettiExplosion)
        combat.fxManager->confettiExplosion->transform().SetParent(&camera.transform(), false);
    characters.onShowSaveMePopup.AddPersistentListener<UIManager>(
        &screens, [](UIManager& target) { target.ShowSaveMePopup(); });
    characters.onDefenderLanded.AddPersistentListener<FxManager>(
        combat.fxManager, [](FxManager& fx, StickmanDefender& defender) {
            fx.MakeExplosion(defender.transform().position());
            defender.ShowHealthBar();
        });
    // The basic room comes only when its switch asks for it: the win sequence opens the large one.
    if (DeveloperPanel::TakeBasicChestRoomSwitch()) ChestRoom::BuildBasicRoom(scene).debug = true;
    ChestSystemUltimate& chests = ChestRoom::BuildLargeRoom(scene);
    gameManager.chestSystem = &chests;
    chests.effects = combat.fxManager;
    chests.weaponShop = shops.weapons;
    chests.colorShop = shops.colors;
    if (!combat.fxManager->coinPrefab) combat.fxManager->coinPrefab = &ChestRoom::BuildClaimCoin(chests.gameObject());
}

// The end of a level: the result panels over everything, their confetti hung in front of the camera.
ResultPanels BuildResults(engine::Scene& scene, UIManager& screens, engine::Camera& camera) {
    const ResultPanels results = ResultPanels::Build(scene, screens);
    results.confettiShower->transform().SetParent(&camera.transform(), false);
    if (FxManager* fx = FxManager::get()) fx->confetiShower = results.confettiShower;
    return results;
}

// The development keys' snapshots: strokes named by their palette colour, weapons by their place in the row.
void BuildCharacterData(engine::Scene& scene, CharacterManager& characters, const DrawTemplates& templates) {
    engine::GameObject& object = *engine::GameObject::Create("CharacterDataManager", scene);
    object.SetActive(false);  // its lists are filled before its creation numbers them
    auto& snapshots = *object.AddComponent<CharacterDataManager>();
    if (!characters.defenderPrefabs.empty()) snapshots.characterTemplate = characters.defenderPrefabs.front();
    if (engine::GameObject* palette = FindInScene(scene, "Colors Palette"))
        for (ColorButton* button : palette->GetComponentsInChildren<ColorButton>(true))
            snapshots.materials.push_back(button->brushMaterial);
    for (const PremadeWeapon& weapon : templates.weapons) snapshots.weapons.emplace_back(weapon.weapon);
    object.SetActive(true);
}

// The draw manager, returned, and the screens around it.
DrawManager& BuildDrawing(engine::Scene& scene, GameManager& gameManager, engine::Camera& camera,
                          CurrencyManager& coins) {
    CreatureStage stage = CreatureStage::Build(scene, camera);
    // Feet on the drawing panel's ground line (the canvas keeps the whole 1080 × 1920 area on screen).
    const engine::World& world = engine::World::Current();
    const float canvasScale = std::min(world.screenWidth() / 1080.0f, world.screenHeight() / 1920.0f);
    stage.modelingZone->SetPosition(camera.ScreenToWorldPoint(
        {world.screenWidth() * 0.5f, DRAW_GROUND_Y * canvasScale, CreatureStage::kDrawDepth}));

    const DrawTemplates& templates = Templates();

    engine::GameObject& drawObject = *engine::GameObject::Create("DrawManager", scene);
    auto& draw = *drawObject.AddComponent<DrawManager>();
    // The draw panel leaves room for the weapon row above an ad banner.
    draw.drawPanelSizeOnWeapon = 830;
    draw.characterMaterial = engine::MakeMaterial("Color_Black", {0.12f, 0.12f, 0.14f, 1});
    draw.lineMaterial = templates.line->GetComponent<engine::LineRenderer>()->sharedMaterial();
    draw.linePrefab = templates.line;
    draw.bodyMakingContainer = stage.bodyMakingContainer;
    draw.modelContainer = stage.modelingZone;
    draw.characterMaker = stage.characterMaker;
    draw.riggingManager = stage.riggingManager;
    draw.cam = &camera;
    draw.markerPrefab = stage.riggingManager && stage.riggingManager->markerPrefab
                            ? &stage.riggingManager->markerPrefab->gameObject()
                            : nullptr;
    auto& weaponMaker = *drawObject.AddComponent<WeaponMaker>();
    weaponMaker.drawManager = &draw;
    draw.weaponMaker = &weaponMaker;
    gameManager.drawManager = &draw;

    engine::GameObject& screensObject = *engine::GameObject::Create("UIManager", scene);
    auto& screens = *screensObject.AddComponent<UIManager>();
    gameManager.uIManager = &screens;
    screens.gameManager = &gameManager;
    screens.coinBalance = &coins;
    if (engine::GameObject* caption = FindInScene(scene, "LevelCaption")) {
        screens.levelText = caption->GetComponent<engine::Text>();
        draw.levelText = caption;
    }
    screens.levelsProgressBar = FindInScene(scene, "LevelsBar");
    if (stage.riggingManager) {
        stage.riggingManager->onRiggingTutorialShown.AddPersistentListener<UIManager>(
            &screens, [](UIManager& target) { target.HideLevelText(0); });
    }
    const DrawScreenShops shops = BuildDrawScreen(scene, draw, screens, templates.weapons);
    SettingsPanel& settings = BuildSettingsScreen(scene);
    // Top right: the top left corner is the developer panel's, the pause button's place is free until play.
    if (engine::GameObject* zone = screens.drawZoneCanvas.get())
        BuildSettingsGear(*zone, settings, ui::TOP_RIGHT, {-40, -40}, 130);

    CharacterManager& characters = *stage.characterManager;
    gameManager.characterManager = &characters;
    if (engine::GameObject* hudCanvas = FindInScene(scene, "HUD")) {
        const PlayHud hud = PlayHud::Build(*hudCanvas, &characters);
        screens.pauseControl = hud.pause;
        // Below the pause panel's resume and restart.
        if (engine::GameObject* paused = hud.pause->pausePanel.get())
            BuildSettingsGear(*paused, settings, ui::CENTRE, {0, -350}, 150);
        screens.playHints = hud.hints;
        gameManager.bJoystick = hud.joystick;
        draw.joystickInputPanel = &hud.joystick->gameObject();
    }
    BuildCombat(scene, gameManager, screens, characters, camera, coins, shops);
    const ResultPanels results = BuildResults(scene, screens, camera);
    const RewardOffers offers = RewardOffers::Build(scene);
    results.sell->onClick.AddPersistentListener(offers.sellOffer, &OffersManager::InitSellingSequence);
    screens.keepOrLooseController = offers.unlockProgress;
    offers.unlockProgress->screens = &screens;
    gameManager.bossController = offers.bossLoot;
    offers.bossLoot->screens = &screens;
    offers.unlockProgress->weaponShop = shops.weapons;
    offers.bossLoot->weaponShop = shops.weapons;
    if (engine::Application::isDevelopmentBuild()) BuildCharacterData(scene, characters, templates);
    return draw;
}

void BuildLight(engine::Scene& scene) {
    engine::GameObject& object = *engine::GameObject::Create("Sun", scene);
    object.transform().SetRotation(engine::Euler(50, -30, 0));
    object.AddComponent<engine::Light>();
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
    // Every scene carries the database manager, first, so its version check runs before anything reads it.
    engine::GameObject& database = *engine::GameObject::Create("DbManager", scene);
    database.AddComponent<SqlManager>();
    database.AddComponent<DbManager>();

    engine::GameObject& managerObject = *engine::GameObject::Create("GameManager", scene);
    auto& gameManager = *managerObject.AddComponent<GameManager>();
    gameManager.levels = LevelTemplates();
    if (engine::Application::isDevelopmentBuild()) managerObject.AddComponent<DeveloperShortcuts>();
    gameManager.mainCamera = &BuildCamera(scene);
    gameManager.cameraController = gameManager.mainCamera->GetComponent<CameraController>();
    BuildLight(scene);
    BuildLevelBounds(scene);
    gameManager.enemyManager = engine::GameObject::Create("Enemy Controller", scene)->AddComponent<EnemyController>();
    CurrencyManager& coins = BuildGameHud(scene, gameManager);
    DrawManager& draw = BuildDrawing(scene, gameManager, *gameManager.mainCamera, coins);
    RatePrompt& rate = BuildRatePromptScreen(scene);
    rate.drawing = &draw;
    gameManager.rateGame = &rate;
    engine::GameObject::Create("Game Audio", scene)->AddComponent<GameAudio>()->gameManager = &gameManager;
    if (engine::Application::isDevelopmentBuild()) BuildDeveloperPanelScreen(scene);
}

}  // namespace game
