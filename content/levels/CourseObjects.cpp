#include "content/levels/CourseObjects.h"

#include <algorithm>
#include <map>

#include "content/Shapes.h"
#include "content/effects/OneShotEffect.h"
#include "content/effects/ParticleLooks.h"
#include "content/levels/LevelFields.h"
#include "content/templates/CoinTemplates.h"
#include "content/templates/EnemyTemplates.h"
#include "content/templates/PremadeWeapons.h"
#include "content/ui/ShopItems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldLocal.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundCues.h"
#include "game/combat/AutomaticEnemySpawner.h"
#include "game/combat/CrateController.h"
#include "game/combat/KillerTrigger.h"
#include "game/combat/OnDefenderEnterTrigger.h"
#include "game/combat/RadialExplosion.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/Stickman.h"
#include "game/combat/Weapon.h"
#include "game/combat/WeaponCollect.h"
#include "game/course/BridgeAnimation.h"
#include "game/course/BridgeController.h"
#include "game/course/GuardedGate.h"
#include "game/course/SimpleEndGame.h"
#include "game/course/TargetController.h"
#include "game/level/LevelView.h"
#include "game/level/MaterialPlaceholder.h"
#include "game/rewards/ChestKey.h"
#include "game/rewards/MoneyBlock.h"
#include "game/screens/TutorialHelper.h"

namespace game {
namespace {

engine::GameObject& PlaceUnscaled(const LevelFields& fields, engine::GameObject& levelRoot,
                                  const std::string& name) {
    engine::GameObject& object = *engine::GameObject::Create(name, *levelRoot.scene());
    object.transform().SetParent(&levelRoot.transform(), false);
    object.transform().SetLocalPosition(fields.RequiredVec3("position"));
    object.transform().SetLocalRotation(engine::Euler(0, fields.Float("rotationY", 0), 0));
    return object;
}

engine::GameObject& Place(const LevelFields& fields, engine::GameObject& levelRoot, const std::string& name,
                          engine::Vector3 defaultSize) {
    engine::GameObject& object = PlaceUnscaled(fields, levelRoot, name);
    object.transform().SetLocalScale(fields.Vec3("size", defaultSize));
    return object;
}

// Solid objects block and carry; trigger volumes only report what enters them.
enum class Body { Solid, Trigger };

engine::GameObject& BuildShape(const LevelFields& fields, engine::GameObject& levelRoot,
                               const std::string& name, engine::Vector3 defaultSize,
                               engine::PrimitiveType shape, engine::Color color, Body body) {
    engine::GameObject& object = Place(fields, levelRoot, fields.String("name", name), defaultSize);
    AddShape(object, shape, color);
    // Fitted to the shape's mesh.
    object.AddComponent<engine::BoxCollider>()->SetIsTrigger(body == Body::Trigger);
    return object;
}

// A coloured primitive inside `parent` (a key's shaft, a gate's bar), sized by its local scale.
engine::GameObject& AddPart(engine::GameObject& parent, const char* name, engine::PrimitiveType type,
                            engine::Vector3 at, engine::Vector3 scale, engine::Color color) {
    engine::GameObject& part = *engine::GameObject::Create(name, *parent.scene());
    part.transform().SetParent(&parent.transform(), false);
    part.transform().SetLocalPosition(at);
    part.transform().SetLocalScale(scale);
    AddShape(part, type, color);
    return part;
}

// Height of the volume over the deck in which the defender counts as riding.
constexpr float kRideHeight = 1.0f;

void BuildBridge(const LevelFields& fields, engine::GameObject& levelRoot) {
    // The moving root stays unscaled: the defender rides it as a child and must keep its shape as it turns.
    engine::GameObject& bridge = PlaceUnscaled(fields, levelRoot, fields.String("name", "Bridge"));
    const engine::Vector3 size = fields.Vec3("size", {4, 0.4f, 6});
    engine::GameObject& deck = *engine::GameObject::Create("Deck", *levelRoot.scene());
    deck.transform().SetParent(&bridge.transform(), false);
    deck.transform().SetLocalScale(size);
    AddShape(deck, engine::PrimitiveType::Cube, palette::BRIDGE);
    deck.AddComponent<engine::BoxCollider>();
    // Moved by its animation, it pushes what stands on it instead of being pushed.
    bridge.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto& ride = *bridge.AddComponent<engine::BoxCollider>();
    ride.SetIsTrigger(true);
    ride.SetSize({size.x, kRideHeight, size.z});
    ride.SetCenter({0, size.y / 2 + kRideHeight / 2 - 0.05f, 0});  // reaches a little into the deck's top
    bridge.AddComponent<BridgeController>();
    auto& animation = *bridge.AddComponent<BridgeAnimation>();
    animation.xMovement = fields.Float("xMovement", animation.xMovement);
    animation.lerpFactor = fields.Float("lerpFactor", animation.lerpFactor);
}

// The coin stands on the ground where the file places it: it drops there when the level starts.
void BuildCoin(const LevelFields& fields, engine::GameObject& levelRoot) {
    DressCoin(PlaceUnscaled(fields, levelRoot, "Coin"));
}

// What crates and money blocks leave behind, built once per world beside the level templates.
struct Leftovers {
    engine::Ref<engine::GameObject> coinBundle, coinBurst, woodBurst, blast, sparkle, burst;
};

// Radius of a blast that hurts the enemies around an exploding crate, world units.
constexpr float kBlastRadius = 2.5f;

const Leftovers& LeftoversIn(engine::Scene& store) {
    Leftovers& built = engine::WorldLocal<Leftovers>();
    if (built.coinBundle) return built;
    // Three coins in a row, lying on the ground where the block stood; collected one by one.
    built.coinBundle = CoinTemplates::Get(store).coinBundle;
    built.coinBurst = &OneShotEffect(store, "Coin Burst", particles::CoinBurst);
    built.woodBurst = &OneShotEffect(store, "Crate Burst", particles::Explosion,
                              {palette::CRATE, {0.55f, 0.38f, 0.2f, 1}, {0.85f, 0.7f, 0.45f, 1}});
    engine::GameObject& blast = OneShotEffect(store, "Crate Blast", particles::Explosion);
    blast.AddComponent<engine::SphereCollider>()->SetRadius(kBlastRadius);
    blast.GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
    blast.AddComponent<RadialExplosion>();
    built.blast = &blast;
    built.sparkle = &OneShotEffect(store, "Target Sparkle", particles::Sparkle);
    built.burst = &OneShotEffect(store, "Target Burst", particles::Explosion, {palette::TARGET});
    return built;
}

void BuildTarget(const LevelFields& fields, engine::GameObject& levelRoot) {
    engine::GameObject& object = Place(fields, levelRoot, fields.String("name", "Target"), {1, 1, 1});
    AddShape(object, engine::PrimitiveType::Cylinder, palette::TARGET);
    object.AddComponent<engine::BoxCollider>();
    object.layer = engine::Layers::NameToLayer("Destroyable");  // a tap picks it, as its hint says
    auto& target = *object.AddComponent<TargetController>();
    target.hitsToDestroy = fields.Count("hitsToDestroy", target.hitsToDestroy, kMaxHits);
    target.waitTimeUntilDestroy = fields.Float("waitTimeUntilDestroy", target.waitTimeUntilDestroy);
    target.showsTutorial = fields.Bool("showsTutorial", target.showsTutorial);
    target.minDistanceToShowTutorial =
        fields.Float("minDistanceToShowTutorial", target.minDistanceToShowTutorial);
    // Glitter as it falls, then a burst where it stood.
    target.scoreParticles = LeftoversIn(*levelRoot.scene()).sparkle;
    target.deathParticles = LeftoversIn(*levelRoot.scene()).burst;
    // The level's own hook: a target that ends the level when it falls. On its last hit, not its first:
    // a target that takes three shots would otherwise win after one.
    const std::string onHit = fields.String("onHit", "");
    if (onHit == "winLevel" || onHit == "loseLevel") {
        // On the level, not the target: the target is gone before the hook's delay has passed.
        auto& hook = *levelRoot.AddComponent<SimpleEndGame>();
        hook.delay = fields.Float("endDelay", 0);
        const bool win = onHit == "winLevel";
        target.OnPlayerTargetDestroyed.AddPersistentListener<SimpleEndGame>(
            &hook, [win](SimpleEndGame& end) { end.OnDelayedEndGame(win); });
    } else if (!onHit.empty()) {
        throw LevelFieldError(fields.path() + ".onHit", "expected \"winLevel\" or \"loseLevel\"");
    }
}

// Floors and walls are complete as solid shapes; the other placements are inert until their behaviour exists.
void BuildFloor(const LevelFields& f, engine::GameObject& r) {
    engine::GameObject& floor =
        BuildShape(f, r, "Floor", {10, 1, 10}, engine::PrimitiveType::Cube, palette::FLOOR, Body::Solid);
    // Faint tiles, one metre across, so that movement over the floor reads.
    floor.GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetFloat("_GridSize", 1.0f);
}
// The low walls take a colour of their own in each template of a run of four, so that one level does not
// look like the one before it.
const std::vector<EnvironmentMaterials>& WallLooks() {
    auto& looks = engine::WorldLocal<std::vector<EnvironmentMaterials>>();
    if (!looks.empty()) return looks;
    for (engine::Color color : {palette::WALL, engine::Color{0.55f, 0.85f, 0.75f, 1}, engine::Color{0.78f, 0.68f, 0.95f, 1},
                                engine::Color{0.98f, 0.78f, 0.55f, 1}})
        looks.push_back({{engine::MakeMaterial("Wall", color)}});
    return looks;
}

void BuildWall(const LevelFields& f, engine::GameObject& r) {
    engine::GameObject& wall =
        BuildShape(f, r, "Wall", {1, 1, 10}, engine::PrimitiveType::Cube, palette::WALL, Body::Solid);
    wall.AddComponent<MaterialPlaceholder>()->environments = WallLooks();
}
// A chequered band across the course: dark squares, two rows of them, on the white strip.
void BuildFinishLine(const LevelFields& f, engine::GameObject& r) {
    engine::GameObject& line = BuildShape(f, r, "FinishLine", {12, 0.05f, 1.5f}, engine::PrimitiveType::Cube,
                                          palette::FINISH, Body::Trigger);
    constexpr int COLUMNS = 12;
    for (int row = 0; row < 2; ++row) {
        for (int column = row; column < COLUMNS; column += 2) {
            engine::GameObject& square = *engine::GameObject::Create("Square", *r.scene());
            square.transform().SetParent(&line.transform(), false);
            // In the strip's unit box; a little thicker than the strip so that it shows on top.
            square.transform().SetLocalPosition(
                {(column + 0.5f) / COLUMNS - 0.5f, 0, row == 0 ? -0.25f : 0.25f});
            square.transform().SetLocalScale({1.0f / COLUMNS, 1.1f, 0.5f});
            AddShape(square, engine::PrimitiveType::Cube, palette::FINISH_SQUARE);
        }
    }
    // The strip is a few centimetres thick; the creature crosses a volume as tall as itself above it.
    engine::GameObject& volume = *engine::GameObject::Create("FinishVolume", *r.scene());
    volume.transform().SetParent(&line.transform(), false);
    auto& box = *volume.AddComponent<engine::BoxCollider>();
    constexpr float VOLUME_HEIGHT = 3.0f;  // metres
    const float strip = std::max(line.transform().localScale().y, 1e-3f);
    box.SetSize({1, VOLUME_HEIGHT / strip, 1});
    box.SetCenter({0, VOLUME_HEIGHT / strip / 2, 0});
    box.SetIsTrigger(true);
    volume.AddComponent<OnDefenderEnterTrigger>()->isFinishLine = true;
}
// Wave triggers are invisible: only their volume counts.
void BuildWaveTrigger(const LevelFields& f, engine::GameObject& r) {
    engine::GameObject& trigger = BuildShape(f, r, "WaveTrigger", {12, 3, 0.5f}, engine::PrimitiveType::Cube,
                                             palette::TRIGGER, Body::Trigger);
    trigger.GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    trigger.AddComponent<OnDefenderEnterTrigger>();
}
// A gold key standing on its bit and turning, at about a creature's chest height.
void BuildKey(const LevelFields& f, engine::GameObject& r) {
    engine::GameObject& key = PlaceUnscaled(f, r, f.String("name", "Key"));
    key.transform().SetLocalScale(engine::Vector3(1.25f));  // about a creature's height, and seen from afar
    auto part = [&](const char* name, engine::PrimitiveType type, engine::Vector3 at, engine::Vector3 size,
                    float pitch, engine::Color color) {
        AddPart(key, name, type, at, size, color).transform().SetLocalRotation(engine::Euler(pitch, 0, 0));
    };
    constexpr engine::Color GEM{0.85f, 0.2f, 0.3f, 1};
    part("Bow", engine::PrimitiveType::Cylinder, {0, 0.42f, 0}, {0.5f, 0.06f, 0.5f}, 90, palette::KEY);
    part("Gem", engine::PrimitiveType::Sphere, {0, 0.42f, 0}, {0.2f, 0.2f, 0.14f}, 0, GEM);
    part("Shaft", engine::PrimitiveType::Cube, {0, -0.1f, 0}, {0.11f, 0.62f, 0.09f}, 0, palette::KEY);
    part("Bit", engine::PrimitiveType::Cube, {0.1f, -0.34f, 0}, {0.2f, 0.08f, 0.09f}, 0, palette::KEY);
    part("Bit", engine::PrimitiveType::Cube, {0.08f, -0.2f, 0}, {0.16f, 0.07f, 0.09f}, 0, palette::KEY);
    // Wider than the key, so brushing past it collects it.
    auto& volume = *key.AddComponent<engine::BoxCollider>();
    volume.SetSize({1.8f, 1.6f, 1.2f});
    volume.SetIsTrigger(true);
    auto& taken = *key.AddComponent<ChestKey>();
    taken.spawnParticles = LeftoversIn(*r.scene()).coinBurst;
    taken.OnKeyTaken.AddPersistentListener(&SoundCues::InWorld(), &SoundCues::KeyTaken);
}
// A crate breaks after its hits; an explosive one hurts the enemies around it as it goes.
void BuildCrate(const LevelFields& f, engine::GameObject& r) {
    engine::GameObject& object =
        BuildShape(f, r, "Crate", {1.2f, 1.2f, 1.2f}, engine::PrimitiveType::Cube, palette::CRATE, Body::Solid);
    const Leftovers& leftovers = LeftoversIn(*r.scene());
    auto& crate = *object.AddComponent<CrateController>();
    // A newcomer near a crate is shown that a tap shoots it.
    object.AddComponent<TutorialHelper>();
    crate.hitsToDestroy = f.Count("hitsToDestroy", 3, kMaxHits);
    crate.targetColor = {1, 1, 1, 1};
    const bool explosive = f.Bool("explosive", false);
    crate.deathParticles = explosive ? leftovers.blast : leftovers.woodBurst;
    crate.OnBroken.AddPersistentListener(&SoundCues::InWorld(), explosive ? &SoundCues::Blast : &SoundCues::CrateBroken);
    const std::string reward = f.String("reward", "");
    if (reward == "coins")
        crate.specialReward = leftovers.coinBundle;
    else if (!reward.empty())
        throw LevelFieldError(f.path() + ".reward", "expected \"coins\"");
}
// World units past a money block's faces within which the creature's body counts as touching it: more
// than the walk's own body radius.
constexpr float kBodyReach = 0.45f;

void BuildMoneyBlock(const LevelFields& f, engine::GameObject& r) {
    engine::GameObject& object = BuildShape(f, r, "MoneyBlock", {1.5f, 1.5f, 1.5f}, engine::PrimitiveType::Cube,
                                            palette::MONEY_BLOCK, Body::Solid);
    const Leftovers& leftovers = LeftoversIn(*r.scene());
    auto& block = *object.AddComponent<MoneyBlock>();
    block.moneyParticles = leftovers.coinBurst;
    block.probableObject = leftovers.coinBundle;
    block.apparitionProbability = std::clamp(f.Float("apparitionProbability", 0.6f), 0.0f, 1.0f);
    // From the block's centre down to just above the floor it stands on.
    block.localSpawningOffset = {0, 0.2f - object.transform().localScale().y / 2, 0};
    // The creature's walk stops short of solid things: a volume reaching past the faces is what its body
    // touches.
    const engine::Vector3 size = object.transform().localScale();
    auto& reach = *object.AddComponent<engine::BoxCollider>();
    reach.SetIsTrigger(true);
    reach.SetSize(engine::Vector3(1) + engine::Vector3(2 * kBodyReach) / glm::max(size, engine::Vector3(0.1f)));
}
// Spikes on the floor that strike the defender standing on them.
void BuildKillerTrigger(const LevelFields& f, engine::GameObject& r) {
    engine::GameObject& object = BuildShape(f, r, "Spikes", {2, 0.3f, 2}, engine::PrimitiveType::Cube,
                                            palette::SPIKES, Body::Trigger);
    // The blow's knock-back comes from the trap's centre: the trap is its own, invulnerable, fighter.
    auto& owner = *object.AddComponent<Stickman>();
    owner.invincible = true;
    auto& trap = *object.AddComponent<KillerTrigger>();
    trap.attack = f.Float("attack", 1);
    trap.cooldown = std::max(0.1f, f.Float("cooldown", 1));
    trap.stickmanParent = &owner;
}
void BuildEnemySpawner(const LevelFields& f, engine::GameObject& r) {
    engine::GameObject& object = PlaceUnscaled(f, r, "Enemy Spawner");
    auto& spawner = *object.AddComponent<AutomaticEnemySpawner>();
    const std::string type = f.RequiredString("enemyType");
    spawner.enemyTemplate = EnemyTemplates::Find(type);
    if (!spawner.enemyTemplate)
        throw LevelFieldError(f.path() + ".enemyType", "no enemy template named '" + type + "'");
    spawner.spawningEnemyPeriod = f.Float("spawningEnemyPeriod", spawner.spawningEnemyPeriod);
    spawner.maxEnemies = f.Count("maxEnemies", spawner.maxEnemies, kMaxRowEnemies);
    if (spawner.maxEnemies < 1) throw LevelFieldError(f.path() + ".maxEnemies", "expected at least 1");
}
// Metres between two bars of a gate, centre to centre.
constexpr float kBarSpacing = 0.6f;

// Posts at either end and red bars between them, with a lintel: the bars and the lintel sink when the
// guards fall, the posts stay to show where the way was shut.
void BuildGate(const LevelFields& f, engine::GameObject& r) {
    engine::GameObject& gate = PlaceUnscaled(f, r, f.String("name", "Gate"));
    const engine::Vector3 size = f.Vec3("size", {12, 2.4f, 0.4f});
    if (size.x <= 0 || size.y <= 0 || size.z <= 0)
        throw LevelFieldError(f.path() + ".size", "a gate's width, height and depth are above 0");
    auto& guarded = *gate.AddComponent<GuardedGate>();
    guarded.opensAfterWave = f.Int("opensAfterWave", guarded.opensAfterWave);
    guarded.opensAfterKills = f.Count("opensAfterKills", guarded.opensAfterKills, kMaxLevelEnemies);
    const auto& waves = r.GetComponent<LevelView>()->levelWaves;
    if (guarded.opensAfterWave < -1 || guarded.opensAfterWave >= static_cast<int>(waves.size()))
        throw LevelFieldError(f.path() + ".opensAfterWave",
                              "no wave " + std::to_string(guarded.opensAfterWave) + " in a level of " +
                                  std::to_string(waves.size()) + " waves (-1: the kills alone open it)");
    if (guarded.opensAfterWave < 0 && guarded.opensAfterKills <= 0)
        throw LevelFieldError(f.path() + ".opensAfterKills", "a gate that no wave holds needs kills to open");
    guarded.sinkDepth = size.y + 0.3f;
    // Not in the navigation mesh: the way stays open to enemies' paths, and there is nothing to rebuild
    // when it opens.
    gate.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto& blocker = *gate.AddComponent<engine::BoxCollider>();
    blocker.SetSize(size);
    blocker.SetCenter({0, size.y / 2, 0});
    guarded.blocker = &blocker;
    const float postWidth = 0.5f, postHeight = size.y + 0.5f;
    for (const float side : {-1.0f, 1.0f})
        AddPart(gate, "Post", engine::PrimitiveType::Cube,
                {side * (size.x / 2 - postWidth / 2), postHeight / 2, 0},
                {postWidth, postHeight, size.z + 0.2f}, palette::GATE_POST);
    engine::GameObject& bars = *engine::GameObject::Create("Bars", *r.scene());
    bars.transform().SetParent(&gate.transform(), false);
    guarded.bars = &bars.transform();
    const float span = size.x - 2 * postWidth;
    const int count = std::max(2, static_cast<int>(span / kBarSpacing));
    for (int i = 0; i < count; ++i) {
        const float x = -span / 2 + span * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        AddPart(bars, "Bar", engine::PrimitiveType::Cylinder, {x, size.y / 2, 0}, {0.14f, size.y / 2, 0.14f},
                palette::GATE_BARS);
    }
    for (const float height : {0.35f, size.y - 0.15f})
        AddPart(bars, "Rail", engine::PrimitiveType::Cube, {0, height, 0}, {span, 0.18f, size.z * 0.6f},
                palette::GATE_BARS);
    guarded.OnOpened.AddPersistentListener(&SoundCues::InWorld(), &SoundCues::GateOpened);
}

// A picked-up weapon is the creature's bare-handed shot from then on, and that shot is thrown at
// StickmanDefender::kDefaultShotScale: the copy it throws has its model grown by the inverse, so that it
// flies at the size the weapon has in a hand. One copy per weapon and world, beside the level templates.
engine::GameObject& ThrownSize(Weapon& weapon, engine::Scene& store) {
    auto& copies = engine::WorldLocal<std::map<std::string, engine::Ref<engine::GameObject>>>();
    engine::Ref<engine::GameObject>& copy = copies[weapon.gameObject().name];
    if (copy) return *copy;
    engine::GameObject& holder = *engine::GameObject::Create("Thrown " + weapon.gameObject().name, store);
    copy = engine::Instantiate(weapon.gameObject(), &holder.transform());
    const float grow = (weapon.scaleIngame.x > 0 ? weapon.scaleIngame.x : 1.0f) / StickmanDefender::kDefaultShotScale;
    for (engine::Transform* part : copy->transform().children()) {
        part->SetLocalPosition(part->localPosition() * grow);
        part->SetLocalScale(part->localScale() * grow);
    }
    return *copy;
}

void BuildWeaponPickup(const LevelFields& f, engine::GameObject& r) {
    const std::string weapon = f.RequiredString("weapon");
    if (!IsShopWeapon(weapon))
        throw LevelFieldError(f.path() + ".weapon", "no shop weapon named '" + weapon + "'");
    engine::GameObject& pickup = BuildShape(f, r, "WeaponPickup:" + weapon, {0.8f, 0.8f, 0.8f},
                                            engine::PrimitiveType::Sphere, palette::PICKUP, Body::Trigger);
    Weapon* model = PremadeWeapons::Find(weapon);
    if (!model) return;
    pickup.AddComponent<WeaponCollect>()->weaponType = &ThrownSize(*model, *r.scene());
    // What lies there shows through the bubble, large enough to read from the camera.
    engine::GameObject& shown = *engine::Instantiate(model->gameObject(), &pickup.transform());
    shown.transform().SetLocalPosition({0, -0.2f, 0});
    shown.transform().SetLocalScale(engine::Vector3(1.6f));
    shown.SetActive(true);
}

}  // namespace

CourseObjectType FindCourseObjectType(const std::string& type) {
    static const std::map<std::string, CourseObjectType> types = {
        {"target", {BuildTarget}},
        {"bridge", {BuildBridge}},
        {"coin", {BuildCoin}},
        {"floor", {BuildFloor}},
        {"wall", {BuildWall}},
        {"finishLine", {BuildFinishLine}},
        {"waveTrigger", {BuildWaveTrigger}},
        {"key", {BuildKey}},
        {"crate", {BuildCrate}},
        {"moneyBlock", {BuildMoneyBlock}},
        {"killerTrigger", {BuildKillerTrigger}},
        {"enemySpawner", {BuildEnemySpawner}},
        {"weaponPickup", {BuildWeaponPickup}},
        {"gate", {BuildGate}},
    };
    const auto found = types.find(type);
    return found == types.end() ? CourseObjectType{} : found->second;
}

}  // namespace game
