/*
 * Draws a creature through touches, saves it as JSON text, rebuilds it from that text and compares
 * the two. CreatureSnapshotTest supplies the playing: it draws six strokes, takes an axe where a
 * test wants a weapon, and waits until the fight has begun. The Expect helpers compare parsed
 * snapshots field by field, and the tests go on to compare scene objects, feed in damaged text and
 * try the look-ups by name. A load returns the root at once and fills in the strokes a frame
 * later, so the tests step a frame before they count them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TubeMesh.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/Weapon.h"
#include "game/creature/CharacterDataManager.h"
#include "game/creature/CharacterManager.h"
#include "game/creature/DrawScreenFixture.h"
#include "game/creature/MonsterBodyPart.h"
#include "game/creature/WeaponMaker.h"
#include "game/rewards/WeaponButton.h"

namespace game {
namespace {

using engine::KeyCode;

std::vector<WeaponButton*> WeaponButtons() {
    engine::GameObject* row = engine::GameObject::Find("Premade Weapons");
    return row ? row->GetComponentsInChildren<WeaponButton>() : std::vector<WeaponButton*>{};
}

// A failed parse is recorded but does not stop the test: the caller gets an empty character back
// and its own checks go on from there.
SerializableCharacter Parse(const std::string& text) {
    std::string error;
    std::optional<SerializableCharacter> character = SerializableCharacter::FromJson(text, error);
    EXPECT_TRUE(character) << error;
    return character.value_or(SerializableCharacter{});
}

void ExpectNear(engine::Vector3 a, engine::Vector3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(glm::distance(a, b), 0, tolerance) << what;
}

// The same pose: positions and scales within a tolerance, rotations as the same turn (Euler angles of one
// rotation may be written as another triple).
void ExpectSamePose(const SerializableTransform& a, const SerializableTransform& b, const std::string& what) {
    ExpectNear(a.transformPosition, b.transformPosition, 1e-3f, what + " position");
    ExpectNear(a.transformScale, b.transformScale, 1e-4f, what + " scale");
    // Two unit quaternions describe the same turn when they are equal or opposite, so the absolute
    // dot product is compared with 1. Euler (180, 0, 0) and (0, 180, 180) are one such turn
    // written twice. The dot is the cosine of half the angle between them, so 1e-4 lets through
    // about 1.6 degrees.
    const float dot =
        std::abs(glm::dot(engine::Euler(a.transformRotation), engine::Euler(b.transformRotation)));
    EXPECT_NEAR(dot, 1, 1e-4f) << what << " rotation";
}

void ExpectSameTube(const SerializableTube& a, const SerializableTube& b, const std::string& what) {
    EXPECT_FLOAT_EQ(a.radius, b.radius) << what;
    // Stops here on a differing count, as the loop could otherwise read past the shorter list.
    // ASSERT leaves just this helper; the caller runs on.
    ASSERT_EQ(a.points.size(), b.points.size()) << what;
    for (size_t i = 0; i < a.points.size(); ++i)
        EXPECT_EQ(a.points[i], b.points[i]) << what << " point " << i;
}

// The creature rebuilt from `saved` is the creature that was saved.
void ExpectSameCreature(const SerializableCharacter& rebuilt, const SerializableCharacter& saved) {
    ExpectSamePose(rebuilt.serializableTransform, saved.serializableTransform, "root");
    ExpectNear(rebuilt.serializableBoxCollider.size, saved.serializableBoxCollider.size, 1e-5f, "hit box");
    ExpectNear(rebuilt.characterMovementCollider.center, saved.characterMovementCollider.center, 1e-5f,
               "movement box");
    ExpectNear(rebuilt.characterMovementCollider.size, saved.characterMovementCollider.size, 1e-5f,
               "movement box");
    ASSERT_EQ(rebuilt.serializableBodyParts.size(), saved.serializableBodyParts.size());
    // Paired by index, so a rebuild that changes the order of the strokes fails too.
    for (size_t i = 0; i < saved.serializableBodyParts.size(); ++i) {
        const SerializableBodyPart& a = rebuilt.serializableBodyParts[i];
        const SerializableBodyPart& b = saved.serializableBodyParts[i];
        EXPECT_EQ(a.parentName, b.parentName);
        EXPECT_EQ(a.selfName, b.selfName);
        EXPECT_EQ(a.serializableMeshRenderer.materialName, b.serializableMeshRenderer.materialName)
            << b.selfName;
        ExpectSamePose(a.serializableTransform, b.serializableTransform, b.selfName);
        ExpectSameTube(a.serializableTube, b.serializableTube, b.selfName);
    }
    const SerializableWeapon& a = rebuilt.serializableWeapon;
    const SerializableWeapon& b = saved.serializableWeapon;
    EXPECT_EQ(a.hasWeapon, b.hasWeapon);
    EXPECT_EQ(a.parentName, b.parentName);
    EXPECT_EQ(a.current3DWeaponIsParent, b.current3DWeaponIsParent);
    EXPECT_EQ(a.current3DWeapon, b.current3DWeapon);
    // With no weapon there are no poses to compare; the names and flags above must match even so.
    if (b.hasWeapon) {
        ExpectSamePose(a.serializableTransform, b.serializableTransform, "weapon");
        ExpectSamePose(a.current3DWeaponTransform, b.current3DWeaponTransform, "weapon model");
    }
    ASSERT_EQ(a.weaponParts.size(), b.weaponParts.size());
    for (size_t i = 0; i < b.weaponParts.size(); ++i) {
        ExpectSamePose(a.weaponParts[i].serializableTransform, b.weaponParts[i].serializableTransform,
                       "weapon part");
        ExpectSameTube(a.weaponParts[i].serializableTube, b.weaponParts[i].serializableTube, "weapon part");
        EXPECT_EQ(a.weaponParts[i].serializableMeshRenderer.materialName,
                  b.weaponParts[i].serializableMeshRenderer.materialName);
    }
}

// The real game scene of a development build, its creature drawn through real touches and sent.
class CreatureSnapshotTest : public DrawScreenTest {
protected:
    void SetUp() override {
        // Set before the base set-up, so whatever that builds already finds a development build.
        // The setting is static and outlives the test, which is why TearDown takes it back.
        engine::Application::SetDevelopmentBuild(true);
        DrawScreenTest::SetUp();
        // Bought in the shop: the colours and the weapon the creature is drawn with.
        for (const char* item : {"Color_Red", "Color_Blue", "Weapon_Axe"})
            engine::PlayerPrefs::SetInt(std::string("IsItemLocked") + item, 0);
    }
    void TearDown() override { engine::Application::SetDevelopmentBuild(false); }

    // Draws six strokes, from one point to another, with y growing upwards. A colour tap holds for
    // the strokes after it: the torso keeps the starting colour, head and right arm are red, left
    // arm and both legs blue. The tests below count on six parts and, where they check it, three
    // colours.
    void DrawCreature() {
        DrawManager::currentDrawMode = DrawMode::FREE;
        Tap("Tap To Start");
        Stroke(0.5f, 0.64f, 0.5f, 0.42f);  // torso
        Tap("Color_Red");
        Stroke(0.46f, 0.78f, 0.54f, 0.78f);  // head
        Stroke(0.54f, 0.6f, 0.78f, 0.56f);   // right arm
        Tap("Color_Blue");
        Stroke(0.46f, 0.6f, 0.22f, 0.56f);  // left arm
        Stroke(0.52f, 0.41f, 0.62f, 0.2f);  // right leg
        Stroke(0.48f, 0.41f, 0.38f, 0.2f);  // left leg
        Frames(2);
        Tap("Rig Button");
    }
    // The forge (level 5) has a weapon phase: two weapon strokes, then a ready-made weapon that takes them.
    void PlayWithWeapon() {
        LoadLevel(5);
        DrawCreature();
        // The assertions in here end this helper, not the calling test, when they fail.
        ASSERT_EQ(draw().CurrentPhase(), GamePhase::DRAW_WEAPON);
        Stroke(0.72f, 0.35f, 0.72f, 0.7f);
        Stroke(0.64f, 0.45f, 0.8f, 0.45f);
        // Found by item name, then tapped at the centre of its object, so the choice goes through
        // the screen as a player's would.
        WeaponButton* axe = nullptr;
        for (WeaponButton* button : WeaponButtons())
            if (button->itemName == "Weapon_Axe") axe = button;
        ASSERT_TRUE(axe);
        Tap(CentreOf(axe->gameObject().name.c_str()));
        Frames(1);
        ASSERT_TRUE(draw().weaponMaker->Is3DWeaponCreated());
        Tap("Fight Button");
        test.Advance(1.5f);  // the landing jump
        ASSERT_EQ(draw().CurrentPhase(), GamePhase::PLAYING);
    }
    void PlayWithoutWeapon() {
        // This level has no weapon phase: the rig button leads straight to the fight, with no tap
        // on the fight button.
        LoadLevel(1);
        DrawCreature();
        test.Advance(1.5f);
        ASSERT_EQ(draw().CurrentPhase(), GamePhase::PLAYING);
    }
    void Press(KeyCode key) {
        engine::Input::queue().TapKey(key);
        Frames(2);
    }

    // Strokes are placed in world space on limbs that the animator then moves on: a copy compared with
    // what it was built from holds its skeleton still.
    static void HoldStill(StickmanDefender& defender) {
        if (engine::Animator* animator = defender.GetAnimator()) animator->SetEnabled(false);
    }
    StickmanDefender& inPlay() { return *CharacterManager::get()->CreatureInPlay(); }
    CharacterDataManager& snapshots() { return *CharacterDataManager::get(); }
    // The defenders in the scene that are neither in play nor drawn on: the rebuilt ones.
    std::vector<StickmanDefender*> Rebuilt() {
        std::vector<StickmanDefender*> rebuilt;
        for (StickmanDefender* defender : engine::FindObjectsOfType<StickmanDefender>())
            if (defender != &inPlay() && defender != CharacterManager::get()->DefenderBeingDrawn())
                rebuilt.push_back(defender);
        return rebuilt;
    }
    // Counted before and after a load to show whether objects were left over.
    size_t SceneObjects() { return engine::World::Current().scenes().GetActiveScene().objects().size(); }
};

TEST_F(CreatureSnapshotTest, SAndLSaveTheCreatureInPlayAndRebuildItWithItsColoursAttachPointsAndWeapon) {
    PlayWithWeapon();
    Press(KeyCode::S);
    const std::string saved = engine::PlayerPrefs::GetString(CharacterDataManager::SAVED_MONSTER);
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(engine::Log::Contains("Saved character " + saved));
    const SerializableCharacter original = Parse(saved);
    EXPECT_EQ(saved.find('\n'), std::string::npos) << "one line, without indentation";
    // `find` returns the first occurrence, which in the right order is the root's own entry, as
    // the parts repeat the key further on. The two checks hold the order in which the keys are
    // written.
    EXPECT_LT(saved.find("\"serializableTransform\""), saved.find("\"serializableBoxCollider\""));
    EXPECT_LT(saved.find("\"characterMovementCollider\""), saved.find("\"serializableBodyParts\""));
    EXPECT_EQ(original.ToJson(), saved) << "written, read back and written again: the same text";

    ASSERT_EQ(original.serializableBodyParts.size(), 6u);
    std::set<std::string> materials;
    for (const SerializableBodyPart& part : original.serializableBodyParts) {
        EXPECT_EQ(part.selfName.rfind("Body Part ", 0), 0u) << part.selfName;
        materials.insert(part.serializableMeshRenderer.materialName);
    }
    // A snapshot stores a material as its index in the palette, written as text. The expected set
    // is worked out from the material names, so the test does not depend on the palette's order.
    // Black is the colour that was not tapped.
    std::set<std::string> drawnIn;
    for (size_t i = 0; i < snapshots().materials.size(); ++i)
        for (const char* colour : {"Color_Black", "Color_Red", "Color_Blue"})
            if (snapshots().materials[i]->name == colour) drawnIn.insert(std::to_string(i));
    ASSERT_EQ(drawnIn.size(), 3u);
    EXPECT_EQ(materials, drawnIn) << "black, red and blue strokes, each by its place in the palette";
    const SerializableWeapon& weapon = original.serializableWeapon;
    EXPECT_TRUE(weapon.hasWeapon);
    EXPECT_TRUE(weapon.current3DWeaponIsParent);
    // Stays 0 if there is no Axe, so the assertion below catches both a missing axe and one at the
    // first place.
    size_t axe = 0;
    for (size_t i = 0; i < snapshots().weapons.size(); ++i)
        if (snapshots().weapons[i]->gameObject().name == "Axe") axe = i;
    ASSERT_GT(axe, 0u) << "an index other than the look-ups' fallback";
    EXPECT_EQ(weapon.current3DWeapon, std::to_string(axe)) << "the axe's place in the weapon list";
    EXPECT_EQ(weapon.weaponParts.size(), 2u) << "the two weapon strokes it took";

    // One frame, where Press would run two: the copy's animator is stopped as early as possible,
    // and the next frame then runs with a still skeleton.
    engine::Input::queue().TapKey(KeyCode::L);
    Frames(1);
    const std::vector<StickmanDefender*> rebuilt = Rebuilt();
    ASSERT_EQ(rebuilt.size(), 1u);
    StickmanDefender& copy = *rebuilt.front();
    HoldStill(copy);
    Frames(1);
    // The copy is saved in its turn, and that second snapshot has to match the first.
    ExpectSameCreature(Parse(snapshots().SaveCharacter(copy.gameObject())), original);

    // The objects themselves, not their text (a field the writer and the reader both drop reads back the
    // same): each stroke on the attach point of the same name, in its drawn colour, as thick and as long.
    const auto drawn = inPlay().gameObject().GetComponentsInChildren<MonsterBodyPart>(true);
    const auto parts = copy.gameObject().GetComponentsInChildren<MonsterBodyPart>(true);
    ASSERT_EQ(parts.size(), drawn.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->transform().parent()->gameObject().name,
                  drawn[i]->transform().parent()->gameObject().name);
        // Equal names are not enough: a stroke hung on the drawn creature's skeleton would have
        // the right parent name and the wrong owner.
        EXPECT_TRUE(parts[i]->transform().IsChildOf(copy.transform()));
        EXPECT_EQ(parts[i]->TubeColor(), drawn[i]->TubeColor()) << parts[i]->gameObject().name;
        const auto* tube = parts[i]->GetComponent<engine::TubeMesh>();
        const auto* drawnTube = drawn[i]->GetComponent<engine::TubeMesh>();
        ASSERT_TRUE(tube && drawnTube);
        // The fixed value catches a radius wrong in both creatures alike, which the comparison
        // after it would pass.
        EXPECT_FLOAT_EQ(tube->radius(), 0.15f) << parts[i]->gameObject().name;
        EXPECT_FLOAT_EQ(tube->radius(), drawnTube->radius());
        ASSERT_EQ(tube->points().size(), drawnTube->points().size());
        for (size_t p = 0; p < tube->points().size(); ++p)
            EXPECT_LT(glm::distance(tube->points()[p], drawnTube->points()[p]), 1e-4f);
        int caps = 0;
        for (const engine::Transform* child : parts[i]->transform().children())
            caps += child->gameObject().name == "Sphere";
        EXPECT_EQ(caps, 2) << "its two end caps";
    }
    ASSERT_TRUE(copy.HasWeapon());
    // The weapon is held as `currentProjectile`; the copy's must bear the same name as the one in
    // play and carry a Weapon component.
    ASSERT_TRUE(copy.currentProjectile);
    EXPECT_EQ(copy.currentProjectile->name, inPlay().currentProjectile->name);
    EXPECT_TRUE(copy.currentProjectile->GetComponent<Weapon>());
    const auto weaponTubes = copy.currentProjectile->GetComponentsInChildren<engine::TubeMesh>();
    const auto drawnWeaponTubes = inPlay().currentProjectile->GetComponentsInChildren<engine::TubeMesh>();
    ASSERT_EQ(weaponTubes.size(), 2u);
    ASSERT_EQ(drawnWeaponTubes.size(), 2u);
    for (size_t i = 0; i < weaponTubes.size(); ++i) {
        // Weapon strokes are half as thick as body strokes, 0.075 against 0.15.
        EXPECT_FLOAT_EQ(weaponTubes[i]->radius(), 0.075f);
        EXPECT_EQ(weaponTubes[i]->points().size(), drawnWeaponTubes[i]->points().size());
    }
}

TEST_F(CreatureSnapshotTest, ACreatureWithoutAWeaponRebuildsWithoutOneAtTheOriginAFrameLater) {
    PlayWithoutWeapon();
    const std::string saved = snapshots().SaveCharacter(inPlay().gameObject());
    const SerializableCharacter original = Parse(saved);
    EXPECT_FALSE(original.serializableWeapon.hasWeapon);
    EXPECT_TRUE(original.serializableWeapon.weaponParts.empty());

    engine::GameObject* creature = snapshots().LoadCharacter(saved);
    ASSERT_TRUE(creature);
    // Stopped before the first frame, so the strokes are placed on a skeleton that has not begun
    // to move.
    HoldStill(*creature->GetComponent<StickmanDefender>());
    EXPECT_EQ(creature->transform().position(), engine::vec3::zero);
    EXPECT_TRUE(creature->GetComponentsInChildren<MonsterBodyPart>(true).empty()) << "rebuilt a frame later";
    Frames(1);
    EXPECT_EQ(creature->GetComponentsInChildren<MonsterBodyPart>(true).size(), 6u);
    auto& copy = *creature->GetComponent<StickmanDefender>();
    EXPECT_FALSE(copy.HasWeapon());
    EXPECT_FALSE(CharacterDataManager::GetChildWithName(*creature, "Weapon"));
    ExpectSameCreature(Parse(snapshots().SaveCharacter(*creature)), original);
}

// A damaged or hand-edited snapshot: refused with the fault named, or (a name past its list) built with
// the list's first entry; nothing is left behind.
TEST_F(CreatureSnapshotTest, DamagedSnapshotsAreReportedAndLeaveNothingBehind) {
    PlayWithoutWeapon();
    // The edited cases start from a real snapshot, so the one change made is what gets them
    // refused.
    const nlohmann::json good = nlohmann::json::parse(snapshots().SaveCharacter(inPlay().gameObject()));
    using Edit = std::function<void(nlohmann::json&)>;
    struct Case {
        const char* what;
        std::string text;
        const char* reported;
    };
    // Works on a copy, so no edit carries over into the next case.
    auto edited = [&](const Edit& edit) {
        nlohmann::json copy = good;
        edit(copy);
        return copy.dump();
    };
    // 5000 points pass the limit of 4096 by count alone: they run from z 0 to 4.999, far short of
    // the huge coordinate tested below.
    nlohmann::json manyPoints = nlohmann::json::array();
    for (int i = 0; i < 5000; ++i) manyPoints.push_back({0, 0, i * 0.001});
    // The key paths in some messages name the exact place of the fault, such as the radius of part
    // 2. The last case puts five million blanks before a sound snapshot: JSON allows leading
    // blanks, so it is the length that has to be refused.
    const Case refused[] = {
        {"garbage", "\x01{not json", "not JSON"},
        {"empty", "", "not JSON"},
        {"not an object", "[1, 2, 3]", "snapshot: expected an object"},
        {"a missing key", edited([](auto& j) { j.erase("serializableWeapon"); }),
         "snapshot.serializableWeapon: missing"},
        {"a wrong type",
         edited([](auto& j) { j["serializableBodyParts"][2]["serializableTube"]["radius"] = "thick"; }),
         "snapshot.serializableBodyParts[2].serializableTube.radius: expected a number"},
        {"a short vector", edited([](auto& j) {
             j["serializableTransform"]["transformScale"] = {1, 1};
         }),
         "transformScale: expected an array of 3 numbers"},
        {"a zero scale", edited([](auto& j) {
             j["serializableTransform"]["transformScale"] = {1, 0, 1};
         }),
         "a scale too near zero"},
        {"a huge coordinate", edited([](auto& j) {
             j["serializableTransform"]["transformPosition"] = {1e30, 0, 0};
         }),
         "out of range"},
        {"a negative radius",
         edited([](auto& j) { j["serializableBodyParts"][0]["serializableTube"]["radius"] = -1; }),
         "not above zero"},
        {"too many points in one tube",
         edited([&](auto& j) { j["serializableBodyParts"][0]["serializableTube"]["points"] = manyPoints; }),
         "more than 4096 points"},
        {"millions of points", std::string(5'000'000, ' ') + good.dump(), "longer than"},
    };
    const size_t before = SceneObjects();
    for (const Case& c : refused) {
        // Cleared per case, so a message from the case before cannot satisfy this one.
        engine::Log::Clear();
        EXPECT_FALSE(snapshots().LoadCharacter(c.text)) << c.what;
        EXPECT_TRUE(engine::Log::Contains("Snapshot not loaded: ")) << c.what;
        EXPECT_TRUE(engine::Log::Contains(c.reported)) << c.what << ": " << engine::Log::Lines().back().text;
    }
    // A load does part of its work a frame later, so leftovers are counted after two frames.
    Frames(2);
    EXPECT_EQ(SceneObjects(), before) << "a refused snapshot leaves no object behind";

    // Names past the lists, and an attach point the creature does not have.
    engine::Log::Clear();
    // These faults do not stop a load. Material 99 and weapon 42 lie past their lists, and Nowhere
    // matches no attach point. The played creature had no weapon, so a whole entry is written in,
    // borrowing the root's transform to have valid poses.
    engine::GameObject* creature = snapshots().LoadCharacter(edited([](auto& j) {
        j["serializableBodyParts"][0]["serializableMeshRenderer"]["materialName"] = "99";
        j["serializableBodyParts"][1]["parentName"] = "Nowhere";
        j["serializableWeapon"] = {{"hasWeapon", true},
                                   {"parentName", "Nowhere"},
                                   {"selfName", "Weapon"},
                                   {"serializableTransform", j["serializableTransform"]},
                                   {"current3DWeaponIsParent", true},
                                   {"current3DWeapon", "42"},
                                   {"current3DWeaponTransform", j["serializableTransform"]},
                                   {"weaponParts", nlohmann::json::array()}};
    }));
    ASSERT_TRUE(creature);
    Frames(1);
    EXPECT_TRUE(engine::Log::Contains("Snapshot: no material \"99\""));
    EXPECT_TRUE(engine::Log::Contains("Snapshot: no weapon \"42\""));
    EXPECT_TRUE(engine::Log::Contains("nothing named \"Nowhere\""));
    const auto parts = creature->GetComponentsInChildren<MonsterBodyPart>(true);
    ASSERT_EQ(parts.size(), 6u);
    EXPECT_EQ(parts[0]->TubeColor(), snapshots().materials.front()->color()) << "the first material";
    auto& copy = *creature->GetComponent<StickmanDefender>();
    ASSERT_TRUE(copy.currentProjectile);
    // The fallback is the first weapon of the list; the suffix marks it as an instantiated copy.
    EXPECT_EQ(copy.currentProjectile->name, snapshots().weapons.front()->gameObject().name + "(Clone)");
    // Destroying the root has to take the strokes and the weapon along, or the count would not
    // return to `before`.
    engine::Destroy(creature);
    Frames(1);
    EXPECT_EQ(SceneObjects(), before);
}

// The look-ups by name, on a bare manager.
TEST(CharacterDataLookUps, TheLastMatchWinsAndNoMatchIsTheFirstEntry) {
    TestWorld test;
    engine::GameObject& object = *engine::GameObject::Create("Snapshots");
    // The component is added while the object is inactive, so its materials are in place when
    // activation makes it build `materialNames`. Those are the indices as text, 0 to 2.
    object.SetActive(false);
    auto& manager = *object.AddComponent<CharacterDataManager>();
    manager.materials = {engine::MakeMaterial("Ink"), engine::MakeMaterial("Red"),
                         engine::MakeMaterial("Red")};
    object.SetActive(true);
    EXPECT_EQ(manager.materialNames, (std::vector<std::string>{"0", "1", "2"}));
    struct Case {
        std::string materialName;
        std::string expected;
    };
    // The copy and instance suffixes are dropped before names are compared. Red stands at 1 and 2,
    // and the later one wins, giving 2. Blue is not in the list and Redder is not equal to Red, so
    // both fall back to 0; Ink is really at 0.
    for (const Case& c :
         {Case{"Red(Clone) (Instance)", "2"}, Case{"Red(Clone)", "2"}, Case{"Ink(Clone)", "0"},
          Case{"Blue(Clone) (Instance)", "0"}, Case{"Redder", "0"}}) {
        EXPECT_EQ(manager.MaterialToName(engine::Material(c.materialName)), c.expected) << c.materialName;
    }
    // Reads the text as an index; text that is no number gives the first material.
    EXPECT_EQ(manager.NameToMaterial("1"), manager.materials[1]);
    EXPECT_EQ(manager.NameToMaterial("x"), manager.materials[0]);

    // Builds Root with children A and B, each holding an A. Depth-first order is Root, A, A, B, A,
    // so the last match is the one under B. The root itself can match, and a name that is absent
    // gives null.
    engine::GameObject& root = *engine::GameObject::Create("Root");
    for (const char* name : {"A", "B"}) {
        engine::GameObject& child = *engine::GameObject::Create(name);
        child.transform().SetParent(&root.transform());
        engine::GameObject& grandchild = *engine::GameObject::Create("A");
        grandchild.transform().SetParent(&child.transform());
    }
    engine::GameObject* last = CharacterDataManager::GetChildWithName(root, "A");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->transform().parent()->gameObject().name, "B") << "the last in depth-first order";
    EXPECT_EQ(CharacterDataManager::GetChildWithName(root, "Root"), &root);
    EXPECT_FALSE(CharacterDataManager::GetChildWithName(root, "C"));
}

}  // namespace
}  // namespace game
