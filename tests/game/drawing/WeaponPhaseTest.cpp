/*
 * Plays the weapon phase of level 5 through the real draw screen, from entering it to sending an
 * armed creature into the fight. One group of tests draws and rigs a six-stroke creature to get
 * there; the other reloads the level with a creature kept from before, which may skip the drawing
 * or be offered beside it. The route depends on static state, namely the draw mode, the previous
 * defender and the lost-game flag, and on the level's drawCharacter flag, so these are set before
 * the tap that starts the level.
 */
#include <gtest/gtest.h>

#include "DrawScreenFixture.h"
#include "content/ui/ShopItems.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/HealthBarController.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/CharacterManager.h"
#include "game/drawing/MonsterBodyPart.h"
#include "game/drawing/Weapon.h"
#include "game/drawing/WeaponMaker.h"
#include "game/level/LevelView.h"
#include "game/rewards/WeaponButton.h"

using game::DrawManager;
using game::GamePhase;

namespace {

// Gives an empty list when the row is not found, so a loop over it simply does nothing. A test
// that indexes the result needs the row to be on screen.
std::vector<game::WeaponButton*> WeaponButtons() {
    engine::GameObject* row = engine::GameObject::Find("Premade Weapons");
    return row ? row->GetComponentsInChildren<game::WeaponButton>() : std::vector<game::WeaponButton*>{};
}

// Counts direct children; a match deeper in the hierarchy is not seen.
int ChildrenNamed(const engine::GameObject& object, const std::string& name) {
    int count = 0;
    for (const engine::Transform* child : object.transform().children())
        if (child->gameObject().name == name) ++count;
    return count;
}

}  // namespace

// The forge (level 5) has a weapon phase, and ready-made weapons are offered from level 3 on.
class WeaponPhaseTest : public DrawScreenTest {
protected:
    // The draw mode is switched after the load and before the starting tap, replacing the RIGGING
    // that SetUp put there. The six strokes become the six parts that the erase test counts. The
    // left arm ends at v = 0.3, where the right one ends at 0.56, and the test of the raised
    // weapon relies on that low hand. The two frames before the rig button let the last stroke's
    // measuring collider appear.
    void StartWeaponPhase() {
        LoadLevel(5);
        DrawManager::currentDrawMode = game::DrawMode::FREE;
        Tap("Tap To Start");
        Stroke(0.5f, 0.64f, 0.5f, 0.42f);    // torso
        Stroke(0.46f, 0.78f, 0.54f, 0.78f);  // head
        Stroke(0.54f, 0.6f, 0.78f, 0.56f);   // right arm
        Stroke(0.46f, 0.6f, 0.22f, 0.3f);    // left arm, drooping: its hand lies low on the creature
        Stroke(0.52f, 0.41f, 0.62f, 0.2f);   // right leg
        Stroke(0.48f, 0.41f, 0.38f, 0.2f);   // left leg
        Frames(2);
        Tap("Rig Button");
    }
    game::WeaponMaker& weapons() { return *draw().weaponMaker; }
};

TEST_F(WeaponPhaseTest, RiggingLeadsToTheWeaponPhaseWithTheReadyMadeRow) {
    StartWeaponPhase();
    ASSERT_EQ(draw().CurrentPhase(), GamePhase::DRAW_WEAPON);
    EXPECT_TRUE(engine::Log::Contains("Phase: DRAW_WEAPON"));
    EXPECT_TRUE(Widget("Premade Weapons"));
    EXPECT_TRUE(Widget("Fight Button"));
    EXPECT_FALSE(Widget("Draw Weapon Button"));
    EXPECT_FALSE(Widget("Body Outline"));
    EXPECT_FLOAT_EQ(Widget("Draw Panel")->size().y, draw().drawPanelSizeOnWeapon);
    EXPECT_FLOAT_EQ(Widget("Colors Palette")->size().y, draw().drawPanelSizeOnWeapon);
    EXPECT_EQ(engine::GameObject::Find("Instructions")->GetComponent<engine::Text>()->text, "DRAW YOUR WEAPON")
        << "in the player's language";
    const std::vector<game::WeaponButton*> buttons = WeaponButtons();
    // Stops the test before the first button is read from a row that might be empty.
    ASSERT_EQ(buttons.size(), game::ShopWeapons().size());
    EXPECT_EQ(buttons[0]->itemName, "Weapon_Shuriken");
    EXPECT_EQ(buttons[0]->GetIcon(), engine::Sprite::Get("Shuriken")) << "the item picture prizes show";
}

// Follows one weapon through its changes: two crossing strokes share a single weapon object, a
// ready-made weapon then becomes the current one and adopts that object as its child, and erasing
// destroys the pair together.
TEST_F(WeaponPhaseTest, WeaponStrokesMakeOneWeaponNearerTheCameraAndAReadyMadeOneTakesThem) {
    StartWeaponPhase();
    ASSERT_EQ(draw().CurrentPhase(), GamePhase::DRAW_WEAPON);
    Stroke(0.72f, 0.35f, 0.72f, 0.7f);
    Stroke(0.64f, 0.45f, 0.8f, 0.45f);
    ASSERT_TRUE(weapons().IsWeaponCreated());
    engine::GameObject& drawn = *weapons().GetCurrentWeapon();
    EXPECT_EQ(drawn.name, "Weapon");
    EXPECT_EQ(ChildrenNamed(drawn, "Weapon Part"), 2);
    const engine::Transform& view = engine::Camera::main()->transform();
    // In the camera's own space z is the distance ahead of it, so subtracting the offset from the
    // line distance means nearer than the creature's strokes.
    EXPECT_NEAR(view.InverseTransformPoint(drawn.transform().position()).z,
                draw().drawLineDistance - draw().weaponDrawOffset, 1e-3f)
        << "placed at the first stroke's start, nearer the camera";

    // Two choices in one frame: only the first is placed, a frame later.
    const std::vector<game::WeaponButton*> buttons = WeaponButtons();
    ASSERT_GE(buttons.size(), 2u);
    // The buttons are called directly because a tap runs three frames, one for the press and two
    // after the release, so two taps could not fall in the same frame.
    buttons[0]->TryUseOrBuy();
    buttons[1]->TryUseOrBuy();
    EXPECT_FALSE(weapons().Is3DWeaponCreated());
    Frames(2);
    ASSERT_TRUE(weapons().Is3DWeaponCreated());
    // A clone carries its prefab's name plus "(Clone)", so the name tells that the first choice
    // won and not the second.
    EXPECT_EQ(weapons().GetCurrent3DWeapon()->gameObject().name,
              buttons[0]->weaponPrefab->gameObject().name + "(Clone)");
    EXPECT_EQ(weapons().GetCurrentWeapon(), &weapons().GetCurrent3DWeapon()->gameObject());
    EXPECT_EQ(drawn.transform().parent(), &weapons().GetCurrent3DWeapon()->transform())
        << "the strokes become part of the ready-made weapon";

    // These references turn false once their object is destroyed, which is how the erase is
    // checked below. The plain reference `drawn` must not be used after that point.
    engine::Ref<engine::GameObject> premade = weapons().GetCurrentWeapon();
    engine::Ref<engine::GameObject> strokes = &drawn;
    Tap("Erase Button");
    EXPECT_FALSE(weapons().IsWeaponCreated());
    EXPECT_FALSE(premade);
    EXPECT_FALSE(strokes);
    EXPECT_EQ(Parts(), 6u) << "erasing in the weapon phase keeps the creature";
}

// Arms the creature from the ready-made row and checks where the weapon ends up: on which part, at
// what height and at what size.
TEST_F(WeaponPhaseTest, TheCreatureIsSentWithTheWeaponAtTheEndOfItsLaterArmRaisedToTheLimit) {
    StartWeaponPhase();
    ASSERT_EQ(draw().CurrentPhase(), GamePhase::DRAW_WEAPON);
    Tap(CentreOf(WeaponButtons()[0]->gameObject().name.c_str()));
    Frames(1);
    ASSERT_TRUE(weapons().Is3DWeaponCreated());
    engine::Ref<engine::GameObject> weapon = weapons().GetCurrentWeapon();
    // What the fight button does, read before the landing jump moves the creature.
    ASSERT_TRUE(Widget("Fight Button"));
    draw().CreateCharacter();
    ASSERT_EQ(draw().CurrentPhase(), GamePhase::PLAYING);
    ASSERT_TRUE(weapon);
    // The parent is tested first so that a weapon hanging on nothing fails the assertion below
    // instead of crashing here.
    auto* arm = weapon->transform().parent()
                    ? weapon->transform().parent()->GetComponent<game::MonsterBodyPart>()
                    : nullptr;
    ASSERT_TRUE(arm) << "the weapon hangs on a drawn part";
    EXPECT_EQ(arm->bodyPart, game::BodyPart::LEFT_ARM) << "the later of the two arms";
    EXPECT_TRUE(engine::Log::Contains("Weapon below limit"));
    const engine::Bounds& bounds = maker().GetMainBounds();
    // The limit lies half an extent below the centre of the drawing's box: with a centre at y = 1
    // and an extent of 0.8 it is 0.6. The drooping hand is lower than that, so the weapon is
    // lifted to exactly this height.
    EXPECT_NEAR(weapon->transform().position().y, bounds.center.y - bounds.extents.y * 0.5f, 1e-3f);
    game::StickmanDefender* defender = game::CharacterManager::get()->currentGroundDefender.get();
    ASSERT_TRUE(defender);
    EXPECT_TRUE(defender->hasWeapon);
    EXPECT_EQ(defender->currentProjectile.get(), weapon.get());
    const game::Weapon& premade = *weapon->GetComponent<game::Weapon>();
    // Compares the world scale, since the weapon hangs under an arm and its local scale also
    // depends on the parents above it.
    EXPECT_NEAR(weapon->transform().lossyScale().x, premade.scaleIngame.x, 1e-3f) << "its in-game size";
}

// A creature kept from a won level, as the character manager holds it across the reload.
class KeptCreatureTest : public WeaponPhaseTest {
protected:
    // Loads the level twice. The first load supplies a character manager whose prefab can be
    // cloned; the clone is then made to survive loading and recorded as the previous defender, and
    // the second load finds it there. The draw mode and the level's flag come last because
    // currentLevel has to be the one of the second load. With drawCharacter false the level goes
    // straight to the weapon, with true it starts with drawing and offers the kept creature.
    void LoadWithKeptCreature(bool levelDrawsCharacter) {
        // The creature survives scene loads, so the reload would not remove it and two would be
        // left in the world.
        if (kept) engine::Destroy(&kept->gameObject());  // an earlier one left unused
        LoadLevel(5);
        game::CharacterManager& characters = *game::CharacterManager::get();
        kept = engine::Instantiate(*characters.defenderPrefabs.front(), engine::vec3::zero,
                                   engine::Quaternion(1, 0, 0, 0));
        kept->transform().SetLocalScale(engine::Vector3(0.55f));
        // Kept across the reload, as the character manager keeps a won level's creature.
        test.world().scenes().DontDestroyOnLoad(kept->gameObject());
        game::CharacterManager::previousDefender = kept;
        LoadLevel(5);
        DrawManager::currentDrawMode = game::DrawMode::FREE;
        game::GameManager::get()->currentLevel->drawCharacter = levelDrawsCharacter;
    }
    // DrawScreenTest::SetUp does not reset this static, so the creature would otherwise reach the
    // next test.
    void TearDown() override { game::CharacterManager::previousDefender = nullptr; }
    engine::Ref<game::StickmanDefender> kept;
};

TEST_F(KeptCreatureTest, AWeaponOnlyLevelStartsInTheWeaponPhaseWithTheKeptCreatureGrowingBack) {
    LoadWithKeptCreature(false);
    ASSERT_TRUE(kept && kept->healthBarController);
    kept->ShowHealthBar();  // as it floated over the creature in play
    Tap("Tap To Start");
    EXPECT_EQ(draw().CurrentPhase(), GamePhase::DRAW_WEAPON);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->healthBarController->gameObject().activeSelf()) << "no bar over the draw screen";
    EXPECT_EQ(game::CharacterManager::get()->currentDefender.get(), kept.get());
    // The creature has been handed over to currentDefender, and the static is emptied with it.
    EXPECT_FALSE(game::CharacterManager::previousDefender);
    EXPECT_FLOAT_EQ(kept->transform().localScale().x, 0);
    test.Advance(0.6f);
    EXPECT_FLOAT_EQ(kept->transform().localScale().x, 0) << "it waits 0.7 s";
    // The two waits add up to 1.3 s, past the 0.7 s pause and the 0.5 s of growth, which end at
    // 1.2 s. The first wait of 0.6 s stops just short of the pause's end.
    test.Advance(0.7f);
    EXPECT_NEAR(kept->transform().lossyScale().x, 0.55f, 1e-4f) << "then grows back to its size over 0.5 s";
    EXPECT_TRUE(Widget("Premade Weapons"));
}

// A kept creature's weapon screen reads as one, and FIGHT! answers at once with the weapon the row shows
// first.
TEST_F(KeptCreatureTest, OnItsWeaponScreenFightTakesTheFirstOwnedWeaponAndTheTitleAsksForAWeapon) {
    LoadWithKeptCreature(false);
    Tap("Tap To Start");
    ASSERT_EQ(draw().CurrentPhase(), GamePhase::DRAW_WEAPON);
    // Outlasts the 1.2 s that the creature needs to grow back, so the fight starts with it at full
    // size.
    test.Advance(1.5f);
    const engine::Text* title = draw().instructionsPanel->GetComponent<engine::Text>();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "DRAW YOUR WEAPON");
    game::WeaponButton* first = nullptr;
    // Takes the first unlocked button in row order; locked weapons ahead of it are passed over.
    for (game::WeaponButton* button : WeaponButtons())
        if (!button->isLocked && !first) first = button;
    ASSERT_TRUE(first);
    // No weapon has been drawn or chosen at this point, so the button has to pick one itself. The
    // tap's three frames leave time for the weapon to be placed and the creature sent.
    Tap("Fight Button");
    EXPECT_EQ(draw().CurrentPhase(), GamePhase::PLAYING);
    ASSERT_TRUE(weapons().Is3DWeaponCreated()) << "the first weapon was picked";
    EXPECT_EQ(weapons().GetCurrentWeapon()->name, first->weaponPrefab->gameObject().name + "(Clone)");
    EXPECT_EQ(game::CharacterManager::get()->currentGroundDefender.get(), kept.get());
}

// The preview camera shows the kept creature in the frame beside the keep button, and only while the
// button is there: a new drawing takes both away.
TEST_F(KeptCreatureTest, ThePreviewShowsTheKeptCreatureBesideTheKeepButtonUntilANewDrawingBegins) {
    LoadWithKeptCreature(true);
    Tap("Tap To Start");
    ASSERT_EQ(draw().CurrentPhase(), GamePhase::DRAW_CHARACTER);
    ASSERT_TRUE(draw().previewCam);
    auto* preview = draw().previewCam->GetComponent<engine::Camera>();
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isActiveAndEnabled());
    const engine::Vector3 offset = preview->transform().position() - kept->transform().position();
    EXPECT_NEAR(offset.x, 0, 1e-4f);
    EXPECT_NEAR(offset.y, 0.55f, 1e-4f);
    EXPECT_NEAR(offset.z, 0.8f, 1e-4f);

    // It draws into the frame, over the main camera, and sees the creature's middle (0.9 up, unscaled).
    const engine::Rect frame = Widget("Preview Frame")->screenRect();
    // The camera's rect is in fractions of the screen and the frame in pixels, so the fractions
    // are scaled up first: 0.1 of a width of 1080 is 108 pixels. Half a pixel of rounding is
    // allowed.
    const float w = test.world().screenWidth(), h = test.world().screenHeight();
    EXPECT_NEAR(preview->rect.x * w, frame.x, 0.5f);
    EXPECT_NEAR(preview->rect.y * h, frame.y, 0.5f);
    EXPECT_NEAR(preview->rect.width * w, frame.width, 0.5f);
    EXPECT_NEAR(preview->rect.height * h, frame.height, 0.5f);
    EXPECT_GT(frame.width, 0);
    // A camera of greater depth draws later and so on top, which is also why the preview is
    // expected at the end of the draw list below.
    EXPECT_GT(preview->depth, engine::Camera::main()->depth);
    // The 0.9 is in the creature's own space; at a scale of 0.55 it is 0.495 in the world. The
    // depth is checked as well because a point behind the camera can also project between 0 and 1.
    const engine::Vector3 middle =
        preview->WorldToViewportPoint(kept->transform().TransformPoint({0, 0.9f, 0}));
    EXPECT_GT(middle.z, 0) << "in front of it";
    EXPECT_TRUE(middle.x > 0 && middle.x < 1 && middle.y > 0 && middle.y < 1);
    engine::SceneDrawList list;
    engine::BuildSceneDrawList(list);
    EXPECT_EQ(list.cameras.back().camera, preview);

    Tap(OnPanel(0.3f, 0.5f));  // a stray tap begins no drawing
    test.Advance(0.3f);
    EXPECT_TRUE(Widget("Keep Monster Button"));
    EXPECT_TRUE(preview->isActiveAndEnabled());

    // Unlike the tap above, this moves across the panel while pressed, and that is what begins a
    // new drawing.
    Stroke(0.3f, 0.5f, 0.4f, 0.5f);
    test.Advance(0.3f);
    EXPECT_FALSE(Widget("Keep Monster Button"));
    EXPECT_FALSE(preview->isActiveAndEnabled()) << "gone with the button";
    engine::BuildSceneDrawList(list);
    EXPECT_NE(list.cameras.back().camera, preview);
}

// Reaches the same offer by two routes. First a lost game overrides a level that asks for no
// drawing, then the level's own flag does it without a loss. Keeping the creature is tried on the
// second route.
TEST_F(KeptCreatureTest, AfterALossOrOnADrawingLevelItIsOfferedAndKeepingItSendsItAtOnce) {
    game::LevelDrawPhases::lostLastGame = true;
    LoadWithKeptCreature(false);
    Tap("Tap To Start");
    EXPECT_EQ(draw().CurrentPhase(), GamePhase::DRAW_CHARACTER) << "a lost level is drawn afresh";
    EXPECT_TRUE(Widget("Keep Monster Button")) << "or the creature that lost is kept";
    // Cleared so that the second half rests on drawCharacter alone. The next load also destroys
    // the creature that the first half left unused.
    game::LevelDrawPhases::lostLastGame = false;

    LoadWithKeptCreature(true);
    Tap("Tap To Start");
    ASSERT_EQ(draw().CurrentPhase(), GamePhase::DRAW_CHARACTER);
    ASSERT_TRUE(Widget("Keep Monster Button"));
    Tap("Keep Monster Button");
    EXPECT_EQ(draw().CurrentPhase(), GamePhase::PLAYING);
    // Events were cleared in SetUp and the first half merely looked at the button, so the single
    // event comes from this tap.
    EXPECT_EQ(Events("KeepMonster:Level_005_r4"), 1);
    EXPECT_EQ(game::CharacterManager::get()->currentGroundDefender.get(), kept.get());
}
