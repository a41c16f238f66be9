// Instantiate copies every component type with what it was configured with. Each row of the table
// configures one component type with values that differ from its defaults and describes what a copy must
// keep; a component type that has no row fails the test, so a new type cannot skip the check.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <typeindex>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BlobShadow.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/TubeMesh.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "framework/DbManager.h"
#include "framework/SqlManager.h"
#include "game/audio/GameAudio.h"
#include "game/audio/SoundCues.h"
#include "game/combat/AutomaticEnemySpawner.h"
#include "game/combat/BulletController.h"
#include "game/combat/CameraController.h"
#include "game/combat/CrateController.h"
#include "game/combat/DefenderController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/HealthBarController.h"
#include "game/combat/KillerTrigger.h"
#include "game/combat/OnDefenderEnterTrigger.h"
#include "game/combat/Projectile.h"
#include "game/combat/RadialExplosion.h"
#include "game/combat/ShootingWeapon.h"
#include "game/combat/SimpleShootingWeapon.h"
#include "game/combat/Stickman.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/StickmanEnemy.h"
#include "game/combat/StickmanEnemyAerial.h"
#include "game/combat/StickmanEnemyAnimation.h"
#include "game/combat/StickmanEnemyBlob.h"
#include "game/combat/StickmanEnemyJumper.h"
#include "game/combat/StickmanEnemyPusher.h"
#include "game/combat/StickmanEnemyShooter.h"
#include "game/combat/WeaponBullet.h"
#include "game/course/BridgeAnimation.h"
#include "game/course/BridgeController.h"
#include "game/course/GuardedGate.h"
#include "game/course/SimpleEndGame.h"
#include "game/course/TargetController.h"
#include "game/creature/BodyMarker.h"
#include "game/creature/BodyPart.h"
#include "game/creature/CharacterDataManager.h"
#include "game/creature/CharacterManager.h"
#include "game/creature/RiggingManager.h"
#include "game/drawing/CharacterMaker.h"
#include "game/drawing/DrawManager.h"
#include "game/drawing/DrawPoint.h"
#include "game/drawing/FiringWeapon.h"
#include "game/drawing/GamePhase.h"
#include "game/drawing/MonsterBodyPart.h"
#include "game/drawing/ThrowableWeapon.h"
#include "game/drawing/Weapon.h"
#include "game/drawing/WeaponCollect.h"
#include "game/drawing/WeaponMaker.h"
#include "game/level/BossLevelView.h"
#include "game/level/DeveloperShortcuts.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalCollidersManager.h"
#include "game/level/LevelView.h"
#include "game/level/MaterialPlaceholder.h"
#include "game/level/PlayerTarget.h"
#include "game/rewards/BossLootController.h"
#include "game/rewards/ChestItem.h"
#include "game/rewards/ChestItemUltimate.h"
#include "game/rewards/ChestKey.h"
#include "game/rewards/ChestSystem.h"
#include "game/rewards/ChestSystemUltimate.h"
#include "game/rewards/ColorButton.h"
#include "game/rewards/ColorShopModule.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/KeyPanelController.h"
#include "game/rewards/LootButtonController.h"
#include "game/rewards/MoneyBlock.h"
#include "game/rewards/NoThanksController.h"
#include "game/rewards/QuenbyCoin.h"
#include "game/rewards/RewardMultiplierController.h"
#include "game/screens/FeedbackManager.h"
#include "game/screens/ParticleTrail.h"
#include "game/screens/QuenbyPointer.h"
#include "game/screens/TutorialHelper.h"
#include "game/rewards/SaveMePopupController.h"
#include "game/rewards/KeepOrLooseController.h"
#include "game/rewards/LootButtonController.h"
#include "game/rewards/OffersManager.h"
#include "game/rewards/ShopButton.h"
#include "game/rewards/ShopModule.h"
#include "game/rewards/WeaponButton.h"
#include "game/screens/ButtonAnimation.h"
#include "game/screens/DamagePanel.h"
#include "game/screens/DrawBoard.h"
#include "game/screens/DrawZoneTouchArea.h"
#include "game/screens/FxManager.h"
#include "game/screens/HealthBarControllerUI.h"
#include "game/screens/LevelCaption.h"
#include "game/screens/LevelsBarManager.h"
#include "game/creature/MarkerButton.h"
#include "game/screens/PauseControl.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/PlayHints.h"
#include "game/screens/SaveFailureBanner.h"
#include "game/screens/PreviewWindow.h"
#include "game/screens/ProgressBarController.h"
#include "game/screens/QuenbyJoystick.h"
#include "game/screens/ShowUpAnimation.h"
#include "game/screens/DeveloperPanel.h"
#include "game/screens/FeedbackForm.h"
#include "game/screens/RatePrompt.h"
#include "game/screens/UIManager.h"
#include "services/LoaderHelper.h"
#include "services/LoadingManager.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"
#include "services/TargetFrameRate.h"
#include "support/TestWorld.h"

namespace {
using namespace engine;

// Where a reference points, so that an original and its copy read alike when the copy's references were
// moved to the copied hierarchy: "in:Child" inside the object's own hierarchy, "out:Name" outside it.
std::string Where(const GameObject* target, const GameObject& root) {
    // A null reference gets a word of its own, so a copy that lost a reference reads differently
    // from one that still points at an object.
    if (!target) return "null";
    std::string path;
    // Climbs from the target towards the top of its hierarchy, putting each name in front of the
    // path, until it meets root. For the child of Root the first pass gives the path "Child", the
    // second meets Root and returns "in:Child". Root's own name is left out, so a copy with
    // another name reads like its original. A copy that sits under a further parent does so too,
    // since the climb stops at its root.
    for (const GameObject* o = target; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        // The root itself is met on the first pass, while the path is still empty, and reads
        // "in:." rather than a bare prefix.
        if (o == &root) return "in:" + (path.empty() ? std::string(".") : path);
        // The path already holds the lower names, so the new one goes before them: Hand under Arm
        // gives "Arm/Hand".
        path = o->name + (path.empty() ? "" : "/" + path);
    }
    // For an outside object just its own name is kept. A copy whose reference still points at the
    // original's child ends here too: seen from the copy it reads "out:Child", where the
    // original's description says "in:Child", and the comparison fails.
    return "out:" + target->name;
}

// Tells a Ref from other types at compile time; Put needs this to describe the object referred to
// instead of the Ref itself.
template <class T>
struct IsRef : std::false_type {};
// Matches a Ref to whatever type, so references to game objects and to components take the same
// arm of Put.
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// Describes the values a copy must keep, one after another.
class Fields {
public:
    // The description starts with the enabled flag, so rows whose describe function adds nothing
    // still compare one value. root_ is the object the described component sits on: the original
    // while the original is described, the copy while the copy is. Where therefore judges inside
    // and outside from the side of the object at hand.
    explicit Fields(const Component& component) : root_(component.gameObject()) {
        out_ << "enabled=" << component.enabled();
    }
    // Returns itself so that values can be chained as f(a)(b). The space before a value keeps
    // neighbours apart: 1 and 23 give " 1 23", which differs from the text for 12 and 3.
    template <class T>
    Fields& operator()(const T& value) {
        out_ << ' ';
        Put(value);
        return *this;
    }
    std::string str() const { return out_.str(); }

private:
    // Picks the way to write a value by its type, at compile time. The order of the arms matters:
    // a type with x, y, z and w also has x, y and z, so the arm that asks for more members has to
    // come first, or the remaining ones would be dropped without an error. A type that fits none
    // of the special arms needs stream output of its own, else the row does not compile.
    template <class T>
    void Put(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            // Scoped enums have no stream output by default, so the number is written instead.
            out_ << static_cast<int>(value);
        } else if constexpr (IsRef<T>::value) {
            // Casts to Object first, so that one chain of tests serves references to game objects,
            // components and other objects. A null reference stays null through the casts, fails
            // both tests and is written as null by the last arm.
            const Object* target = dynamic_cast<const Object*>(value.get());
            // For a component the name of its dynamic type follows the place, because components
            // on one object share that place: the child's Text and its Image both begin with
            // "in:Child" and differ after the #.
            if (auto* object = dynamic_cast<const GameObject*>(target))
                out_ << Where(object, root_);
            else if (auto* component = dynamic_cast<const Component*>(target))
                out_ << Where(&component->gameObject(), root_) << "#" << typeid(*component).name();
            else
                out_ << (target ? target->name : "null");
        } else if constexpr (requires {
                                 value.x;
                                 value.y;
                                 value.z;
                                 value.w;
                             }) {
            out_ << value.x << ',' << value.y << ',' << value.z << ',' << value.w;
        } else if constexpr (requires {
                                 value.x;
                                 value.y;
                                 value.z;
                             }) {
            out_ << value.x << ',' << value.y << ',' << value.z;
        } else if constexpr (requires {
                                 value.x;
                                 value.y;
                             }) {
            // A type with x and y lands here even if it has more members under other names, so the
            // width and height of a rectangle have to be passed on their own, as the Camera row
            // does.
            out_ << value.x << ',' << value.y;
        } else if constexpr (requires {
                                 value.r;
                                 value.g;
                                 value.b;
                                 value.a;
                             }) {
            out_ << value.r << ',' << value.g << ',' << value.b << ',' << value.a;
        } else if constexpr (requires {
                                 value.begin();
                                 value.end();
                             } &&
                             !std::is_convertible_v<T, std::string>) {
            // Containers are written item by item through Put again, so a list of references gets
            // the same inside or outside reading as a single one. Brackets and semicolons make
            // length and position part of the text: an empty list reads "[]", the strings a and b
            // read "[a;b;]". A string has begin and end as well; the convertibility test keeps it
            // out of this arm, so it is written as plain text.
            out_ << '[';
            for (const auto& item : value) Put(item), out_ << ';';
            out_ << ']';
        } else {
            // Numbers, bools and strings arrive here, and also raw pointers such as those that
            // get() returns for a sprite, mesh or material. A pointer is written as its address,
            // so original and copy agree only if they share the very same object.
            out_ << value;
        }
    }
    // Held by reference, so a Fields must not outlive the described object; the rows build one,
    // take its text and drop it within a single call.
    const GameObject& root_;
    // Floats are written with the stream's default of six significant digits, so two values count
    // as equal when they agree that far.
    std::ostringstream out_;
};

// Hands a row the objects it may point at. In the copying test child is parented to root and
// outside is not linked to either, so a row can cover both kinds of reference: one that has to
// move with the copy and one that has to stay where it is.
struct Part {
    // Parts of the hierarchy a configured component may refer to: a child, a UI child, an outside object.
    GameObject& root;
    // For the default object of the copying test, root and child are one and the same object. That
    // is enough, because Row::add uses neither.
    GameObject& child;
    // One object serves the whole copying test and is not rebuilt between rows, so it collects the
    // components that the rows ask for.
    GameObject& outside;
    // Returns the component the object already has and adds one only if there is none. A row may
    // therefore ask for the same type on the same object repeatedly and gets one component, and a
    // component that came along with another one is not added a second time.
    template <class T>
    T* On(GameObject& object) {
        if (T* found = object.GetComponent<T>()) return found;
        return object.AddComponent<T>();
    }
};

// One entry of the table. The concrete component type is hidden behind functions that take plain
// game objects, so the tests can run the rows in a loop without knowing T.
struct Row {
    // The key by which the coverage test matches a row with the registered component types.
    std::type_index type;
    std::function<void(GameObject& object, Part& part)> add;  // with its defaults
    // Also adds the component if the object does not have it yet, so it does not depend on add
    // having run.
    std::function<void(GameObject& object, Part& part)> configure;
    // Has to work on the original, the copy and the default object alike, since the copying test
    // compares their texts.
    std::function<std::string(const GameObject& object)> describe;
};

// Turns two typed functions into a Row. T has to be named in the call: the rows pass lambdas, and
// a template argument cannot be deduced from a lambda through a std::function parameter.
template <class T>
Row Case(std::function<void(T&, Part&)> configure, std::function<void(const T&, Fields&)> describe) {
    return {typeid(T), [](GameObject& object, Part& part) { part.On<T>(object); },
            [configure](GameObject& object, Part& part) {
                // configure is captured by value, as the parameter is gone once Case has returned
                // while the Row lives on.
                T* component = part.On<T>(object);
                configure(*component, part);
            },
            [describe](const GameObject& object) {
                const T* component = object.GetComponent<T>();
                // An object without the component yields this word, which can never equal a real
                // description, since those begin with "enabled=". A copy that lost its component
                // thus fails the comparison instead of causing a null access.
                if (!component) return std::string("missing");
                Fields fields(*component);
                describe(*component, fields);
                return fields.str();
            }};
}

// Makes a new material on each call, so its address identifies it. Rows compare materials by
// address, and a copy holding a clone with the same name and colour would fail.
MaterialPtr Paint(const char* name) { return std::make_shared<Material>(name, Color{0.2f, 0.4f, 0.6f, 1}); }

}  // namespace

namespace game {
// The table's rows reach the run-time state of the components that name it a friend.
struct ComponentCopies {
    // Builds a new set of rows on each call; nothing is configured until the copying test calls a
    // row's functions.
    static std::vector<Row> Table();
};
}  // namespace game

// The lambdas are written inside this member function, so they share the access that
// ComponentCopies has as a friend; a row moved into a free function would lose it. To cover a new
// component type, add a Case that sets values its defaults do not have, and pass in the describe
// function what the configure function sets.
std::vector<Row> game::ComponentCopies::Table() {
    using namespace game;
    // The order of the rows carries no meaning: one test counts them by type, the other gives each
    // row a new root and child.
    return {
        Case<Transform>(
            [](Transform& t, Part&) {
                // Three different numbers make exchanged axes visible. The rotation goes in as
                // Euler angles and is read back as localRotation, so the comparison is on the
                // rotation as the transform reports it.
                t.SetLocalScale({2, 3, 4});
                t.SetLocalEulerAngles({0, 90, 0});
            },
            [](const Transform& t, Fields& f) { f(t.localScale())(t.localRotation()); }),
        Case<RectTransform>(
            [](RectTransform& r, Part&) {
                // The pairs share no value with each other, reading 0,0.1 then 1,0.9 then 0,1 then
                // 5,6 and 7,8, so a copy that stored one pair in the place of another would fail.
                r.anchorMin = {0, 0.1f};
                r.anchorMax = {1, 0.9f};
                r.pivot = {0, 1};
                r.anchoredPosition = {5, 6};
                r.sizeDelta = {7, 8};
            },
            [](const RectTransform& r, Fields& f) {
                f(r.anchorMin)(r.anchorMax)(r.pivot)(r.anchoredPosition)(r.sizeDelta);
            }),
        Case<Canvas>(
            [](Canvas& c, Part&) {
                // The resolution is written by its two sides, 720,1280, while matchMode goes in as
                // the number of its enum value.
                c.referenceResolution = {720, 1280};
                c.matchMode = ScreenMatchMode::MatchWidthOrHeight;
                c.matchWidthOrHeight = 1;
                c.sortingOrder = 3;
            },
            [](const Canvas& c, Fields& f) {
                f(c.referenceResolution)(c.matchMode)(c.matchWidthOrHeight)(c.sortingOrder);
            }),
        Case<CanvasGroup>(
            [](CanvasGroup& g, Part&) {
                // After 0.5 the three flags read 0, 0 and 1, so a flag that was reset shows as a
                // single changed digit.
                g.alpha = 0.5f;
                g.interactable = false;
                g.blocksRaycasts = false;
                g.ignoreParentGroups = true;
            },
            [](const CanvasGroup& g, Fields& f) {
                f(g.alpha)(g.interactable)(g.blocksRaycasts)(g.ignoreParentGroups);
            }),
        Case<RectMask2D>([](RectMask2D& m, Part&) { m.SetEnabled(false); },
                         [](const RectMask2D&, Fields&) {}),
        Case<Image>(
            [](Image& i, Part&) {
                i.color = {1, 0, 0, 0.5f};
                i.raycastTarget = false;
                i.sprite = Sprite::Get("Circle");
                i.type = Image::Type::Filled;
                i.fillMethod = Image::FillMethod::Horizontal;
                i.fillOrigin = 1;
                i.fillClockwise = false;
                i.preserveAspect = true;
                // The fill amount goes through a setter and is read back through a getter, unlike
                // the plain fields above.
                i.SetFillAmount(0.25f);
            },
            [](const Image& i, Fields& f) {
                // The sprite is compared by address, so the copy has to show the same Sprite
                // object and not a second one with the same picture.
                f(i.color)(i.raycastTarget)(i.sprite.get())(i.type)(i.fillMethod)(i.fillOrigin)(
                    i.fillClockwise)(i.preserveAspect)(i.fillAmount());
            }),
        Case<Text>(
            [](Text& t, Part&) {
                t.text = "Level 3";
                t.fontSize = 20;
                t.alignment = TextAnchor::UpperLeft;
                t.bold = true;
                t.wrap = false;
                t.lineSpacing = 2;
                t.outline = true;
                // Outline, shadow and text get three different colours, 1,1,0,1 and 0,1,0,1 and
                // 0,0,1,1, so none of them can take another's place unnoticed.
                t.outlineColor = {1, 1, 0, 1};
                t.outlineWidth = 5;
                t.shadow = true;
                t.shadowColor = {0, 1, 0, 1};
                t.color = {0, 0, 1, 1};
            },
            [](const Text& t, Fields& f) {
                f(t.text)(t.fontSize)(t.alignment)(t.bold)(t.wrap)(t.lineSpacing)(t.outline)(t.outlineColor)(
                    t.outlineWidth)(t.shadow)(t.shadowColor)(t.color);
            }),
        Case<Button>(
            [](Button& b, Part&) {
                b.interactable = false;
                b.pressedScale = 0.5f;
                // Four different channel values let an exchanged channel show in the tint.
                b.disabledTint = {0.1f, 0.2f, 0.3f, 0.4f};
            },
            [](const Button& b, Fields& f) { f(b.interactable)(b.pressedScale)(b.disabledTint); }),
        Case<ScrollRect>(
            [](ScrollRect& s, Part& p) {
                // content leads to the child and viewport to the root itself, the two kinds of
                // target inside a hierarchy: they begin with "in:Child" and "in:." in the text.
                // Both have to end at the copy's own objects, or the copy would go on working with
                // the original's content.
                s.content = p.On<RectTransform>(p.child);
                s.viewport = p.On<RectTransform>(p.root);
                s.horizontal = false;
                s.inertia = false;
                s.decelerationRate = 0.5f;
            },
            [](const ScrollRect& s, Fields& f) {
                // vertical is described although the row does not set it, so a copy also has to
                // keep a value that was left alone.
                f(s.content)(s.viewport)(s.horizontal)(s.vertical)(s.inertia)(s.decelerationRate);
            }),
        Case<GridLayoutGroup>(
            [](GridLayoutGroup& g, Part&) {
                // The kind of constraint is written as a number beside its count of 4, so losing
                // either half shows.
                g.constraint = GridLayoutGroup::Constraint::FixedRowCount;
                g.constraintCount = 4;
                g.centerRows = false;
                g.fitContentHeight = true;
                g.fitContentWidth = true;
            },
            [](const GridLayoutGroup& g, Fields& f) {
                f(g.constraint)(g.constraintCount)(g.centerRows)(g.fitContentHeight)(g.fitContentWidth);
            }),
        Case<Rigidbody>(
            [](Rigidbody& r, Part&) {
                // The values go in through setters and come back through getters. The copying test
                // never steps the world, so gravity and drag get no chance to alter the velocities
                // between setting, describing and copying.
                r.SetMass(3);
                r.SetUseGravity(false);
                r.SetDrag(0.5f);
                r.SetAngularDrag(0.7f);
                r.SetConstraints(RigidbodyConstraints::FreezeRotation);
                r.SetVelocity({1, 2, 3});
                r.SetAngularVelocity({0, 1, 0});
            },
            [](const Rigidbody& r, Fields& f) {
                // isKinematic is described at whatever value a new body has; the row itself does
                // not set it.
                f(r.mass())(r.isKinematic())(r.useGravity())(r.drag())(r.angularDrag())(r.constraints())(
                    r.velocity())(r.angularVelocity());
            }),
        Case<BoxCollider>(
            [](BoxCollider& b, Part&) {
                // Center 1,2,3 and size 4,5,6 have no number in common, so a copy that stored one
                // in the place of the other would fail.
                b.SetIsTrigger(true);
                b.SetCenter({1, 2, 3});
                b.SetSize({4, 5, 6});
            },
            [](const BoxCollider& b, Fields& f) { f(b.isTrigger())(b.center())(b.size()); }),
        Case<SphereCollider>(
            [](SphereCollider& s, Part&) {
                // isTrigger is left alone here but still compared, the counterpart to the box row:
                // the copy must not change a flag that nobody set.
                s.SetCenter({0, 1, 0});
                s.SetRadius(2);
            },
            [](const SphereCollider& s, Fields& f) { f(s.isTrigger())(s.center())(s.radius()); }),
        Case<CapsuleCollider>(
            [](CapsuleCollider& c, Part&) {
                c.SetCenter({0, 1, 0});
                c.SetRadius(0.2f);
                c.SetHeight(3);
                c.SetDirection(2);
            },
            [](const CapsuleCollider& c, Fields& f) {
                f(c.center())(c.radius())(c.height())(c.direction());
            }),
        Case<MeshCollider>(
            [](MeshCollider& m, Part&) {
                // The mesh comes from Primitives and is compared by address, so the copy has to
                // share the geometry with its original.
                m.SetSharedMesh(Primitives::GetMesh(PrimitiveType::Cube));
                m.SetConvex(true);
            },
            [](const MeshCollider& m, Fields& f) { f(m.sharedMesh().get())(m.convex()); }),
        Case<BlobShadow>(
            [](BlobShadow& b, Part&) {
                b.maxDistance = 5;
                b.lift = 0.1f;
                // A mask of 6 has two bits set, 2 and 4, so a copy that kept just one of them
                // would read differently.
                b.groundMask = 6;
            },
            [](const BlobShadow& b, Fields& f) { f(b.maxDistance)(b.lift)(b.groundMask); }),
        Case<MeshFilter>(
            [](MeshFilter& m, Part&) { m.sharedMesh = Primitives::GetMesh(PrimitiveType::Sphere); },
            [](const MeshFilter& m, Fields& f) { f(m.sharedMesh.get()); }),
        Case<MeshRenderer>(
            [](MeshRenderer& r, Part&) {
                // Paint makes the material here, and its address in the description shows whether
                // the copy uses this very material. With a clone, a later change to the original's
                // material would no longer reach the copy.
                r.SetSharedMaterial(Paint("Ink"));
                r.sortingOrder = 2;
                r.castShadows = false;
            },
            [](const MeshRenderer& r, Fields& f) {
                f(r.sharedMaterial().get())(r.sortingOrder)(r.castShadows);
            }),
        Case<LineRenderer>(
            [](LineRenderer& l, Part&) {
                // Two points are enough: the count and the second point, read as 2 and 1,1,1, show
                // whether the list came across.
                l.SetPositions({{0, 0, 0}, {1, 1, 1}});
                l.startWidth = 0.3f;
                l.endWidth = 0.4f;
                l.startColor = {1, 0, 0, 1};
                l.endColor = {0, 1, 0, 1};
                l.useWorldSpace = false;
                l.loop = true;
                l.numCapVertices = 0;
            },
            [](const LineRenderer& l, Fields& f) {
                f(l.positionCount())(l.GetPosition(1))(l.startWidth)(l.endWidth)(l.startColor)(l.endColor)(
                    l.useWorldSpace)(l.loop)(l.numCapVertices);
            }),
        Case<TrailRenderer>(
            [](TrailRenderer& t, Part&) {
                t.time = 2;
                t.minVertexDistance = 0.5f;
                t.startWidth = 1;
                t.endWidth = 0.5f;
                t.startColor = {1, 0, 0, 1};
                t.endColor = {0, 0, 1, 1};
                t.emitting = false;
                t.sortingOrder = 4;
            },
            [](const TrailRenderer& t, Fields& f) {
                f(t.time)(t.minVertexDistance)(t.startWidth)(t.endWidth)(t.startColor)(t.endColor)(
                    t.emitting)(t.sortingOrder);
            }),
        Case<ParticleSystem>(
            [](ParticleSystem& p, Part&) {
                p.duration = 2;
                p.loop = true;
                p.playOnAwake = false;
                // The five ranges count up from 1 to 10, so their upper ends 2, 4, 6, 8 and 10
                // tell which range a value came from if two were mixed up.
                p.startLifetime = {1, 2};
                p.startSpeed = {3, 4};
                p.startSize = {5, 6};
                p.startRotation = {7, 8};
                p.rotationSpeed = {9, 10};
                p.startColors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
                p.gravityModifier = 1;
                p.drag = 2;
                p.simulationSpace = ParticleSystem::SimulationSpace::Local;
                p.maxParticles = 50;
                p.stopAction = ParticleSystem::StopAction::Destroy;
                p.rateOverTime = 0;
                p.bursts = {{0.5f, 7}};
                p.shape = ParticleSystem::Shape::Cone;
                p.radius = 1;
                p.angle = 10;
                p.boxSize = {2, 2, 2};
                p.fadeOut = false;
                p.endSizeMultiplier = 3;
                p.sprite = "Star";
                p.additive = true;
                p.lit = true;
            },
            [](const ParticleSystem& p, Fields& f) {
                // Ranges are passed by their ends, since Put has no arm for a type with min and
                // max.
                f(p.duration)(p.loop)(p.playOnAwake)(p.startLifetime.min)(p.startLifetime.max)(
                    p.startSpeed.max)(p.startSize.max)(p.startRotation.max)(p.rotationSpeed.max)(
                    p.startColors)(p.gravityModifier)(p.drag)(p.simulationSpace)(p.maxParticles)(
                    p.stopAction)(p.rateOverTime)(p.shape)(p.radius)(p.angle)(p.boxSize)(p.fadeOut)(
                    p.endSizeMultiplier)(p.sprite)(p.additive)(p.lit);
                // Put has no arm for a burst either, so time and count follow at the end of the
                // text. A copy without bursts would lack this closing pair.
                for (const auto& burst : p.bursts) f(burst.time)(burst.count);
            }),
        Case<TubeMesh>(
            [](TubeMesh& t, Part&) {
                t.SetPoints({{0, 0, 0}, {0, 1, 0}});
                t.SetRadius(0.3f);
                // The options are filled in a local value and handed over in one piece; what is
                // not set here keeps the default of TubeOptions.
                TubeOptions options;
                options.sides = 5;
                options.capRings = 0;
                options.capUv = {0.5f, 0.5f, 0.25f, 0.25f};
                t.SetOptions(options);
                // The setter takes no argument, so the row can only switch the flag on; it is read
                // back through dynamic().
                t.MarkDynamic();
            },
            [](const TubeMesh& t, Fields& f) {
                // The list of points reads "[0,0,0;0,1,0;]". The cap rectangle is described by x
                // and width, 0.5 and 0.25, one number from each of the two pairs it was given.
                f(t.points())(t.radius())(t.options().sides)(t.options().capRings)(t.options().capUv.x)(
                    t.options().capUv.width)(t.dynamic());
            }),
        Case<Camera>(
            [](Camera& c, Part&) {
                c.fieldOfView = 40;
                c.nearClipPlane = 1;
                c.farClipPlane = 50;
                c.orthographic = true;
                c.orthographicSize = 3;
                c.depth = 2;
                c.clearFlags = CameraClearFlags::SolidColor;
                c.backgroundColor = {1, 1, 1, 1};
                c.cullingMask = 5;
                c.rect = {0.1f, 0.2f, 0.5f, 0.25f};
            },
            [](const Camera& c, Fields& f) {
                // The view rectangle is passed as four numbers, because Put would take it for a
                // two-part vector from its x and y and leave out width and height. With 0.1, 0.2,
                // 0.5 and 0.25 no two of them can be exchanged unseen.
                f(c.fieldOfView)(c.nearClipPlane)(c.farClipPlane)(c.orthographic)(c.orthographicSize)(
                    c.depth)(c.clearFlags)(c.backgroundColor)(c.cullingMask)(c.rect.x)(c.rect.y)(
                    c.rect.width)(c.rect.height);
            }),
        Case<VirtualCamera>(
            [](VirtualCamera& v, Part& p) {
                // The two targets lie on different sides: follow has to move to the copied child,
                // lookAt has to go on pointing at the outside object. Their texts begin with
                // "in:Child" and "out:Outside".
                v.follow = &p.child.transform();
                v.lookAt = &p.outside.transform();
                v.priority = 20;
                v.followOffset = {1, 2, 3};
                // Zero has to be kept like other numbers: a copy that took 0 for "not set" and put
                // another value in its place would fail.
                v.damping = 0;
                v.fieldOfView = 30;
            },
            [](const VirtualCamera& v, Fields& f) {
                f(v.follow)(v.lookAt)(v.priority)(v.followOffset)(v.damping)(v.fieldOfView);
            }),
        Case<CameraBrain>([](CameraBrain& b, Part&) { b.blendTime = 2; },
                          [](const CameraBrain& b, Fields& f) { f(b.blendTime); }),
        Case<Light>(
            [](Light& l, Part&) {
                // type is not set but is described, so the copy has to keep the kind of light
                // along with its colour and intensity.
                l.color = {1, 0, 0, 1};
                l.intensity = 2;
            },
            [](const Light& l, Fields& f) { f(l.type)(l.color)(l.intensity); }),
        Case<Animator>(
            [](Animator& a, Part&) {
                a.speed = 2;
                a.keepStateOnDisable = true;
            },
            [](const Animator& a, Fields& f) {
                // The row assigns no controller. The last value is compared as present or absent,
                // so it tells whether copy and original agree on that, not which controller they
                // use.
                f(a.speed)(a.keepStateOnDisable)(a.controller() != nullptr);
            }),
        Case<NavMeshAgent>(
            [](NavMeshAgent& a, Part&) {
                // The numbers run from 1 to 7, one per property, so two that were mixed up in the
                // copy would show as digits out of order.
                a.speed = 1;
                a.angularSpeed = 2;
                a.acceleration = 3;
                a.stoppingDistance = 4;
                a.radius = 5;
                a.height = 6;
                a.baseOffset = 7;
                a.updatePosition = false;
                a.updateRotation = false;
            },
            [](const NavMeshAgent& a, Fields& f) {
                f(a.speed)(a.angularSpeed)(a.acceleration)(a.stoppingDistance)(a.radius)(a.height)(
                    a.baseOffset)(a.updatePosition)(a.updateRotation);
            }),
        Case<NavMeshSurface>(
            [](NavMeshSurface& s, Part&) {
                // Put cannot write the settings struct as a whole, so its fields are set and
                // described one by one. A field added to the struct is checked only once it is
                // named in both functions.
                s.settings.agentRadius = 1;
                s.settings.cellSize = 0.5f;
                s.settings.watershedRegions = true;
                s.settings.layerMask = 3;
                s.buildOnEnable = false;
            },
            [](const NavMeshSurface& s, Fields& f) {
                f(s.settings.agentRadius)(s.settings.cellSize)(s.settings.watershedRegions)(
                    s.settings.layerMask)(s.buildOnEnable);
            }),
        Case<TweenAnimation>(
            [](TweenAnimation& t, Part& p) {
                t.kind = TweenAnimation::Kind::PunchScale;
                // The target is the child, so the copy's animation has to act on the copied child
                // and leave the original's alone.
                t.target = &p.child.transform();
                t.endValue = {2, 2, 2};
                t.duration = 3;
                t.delay = 1;
                t.ease = Ease::InSine;
                // The negative count has to survive as it is; a copy that clamped it would read
                // something other than -1.
                t.loops = -1;
                t.loopType = LoopType::Yoyo;
                t.relative = true;
                t.playOnStart = true;
                t.realtime = true;
                t.vibrato = 3;
                t.elasticity = 0.5f;
                t.randomness = 45;
            },
            [](const TweenAnimation& t, Fields& f) {
                f(t.kind)(t.target)(t.endValue)(t.duration)(t.delay)(t.ease)(t.loops)(t.loopType)(t.relative)(
                    t.playOnStart)(t.realtime)(t.vibrato)(t.elasticity)(t.randomness);
            }),
        // Framework and services.
        Case<SqlManager>(
            [](SqlManager& s, Part&) {
                s.databaseName = "other.tmp";
                s.shippedDatabasePath = "/elsewhere/db.bytes";
            },
            [](const SqlManager& s, Fields& f) { f(s.databaseName)(s.shippedDatabasePath.string()); }),
        Case<DbManager>(
            [](DbManager& d, Part&) {
                d.minVersionToResetDB = 2;
                d.appVersion = "9.5";
            },
            [](const DbManager& d, Fields& f) { f(d.minVersionToResetDB)(d.appVersion); }),
        Case<AutoLocalizedText>(
            [](AutoLocalizedText& a, Part&) {
                a.isUppercase = true;
                a.args = std::vector<std::string>{"3"};
            },
            [](const AutoLocalizedText& a, Fields& f) {
                // An args without a value is described as an empty list and reads "[]", the
                // configured one reads "[3;]". An absent list and an empty one therefore look the
                // same in this text.
                f(a.isUppercase)(a.args.value_or(std::vector<std::string>{}));
            }),
        Case<ServicesManager>(
            [](ServicesManager& s, Part& p) {
                s.adsManager = p.On<MaxAdsManager>(p.child);
                // The listener body is empty because this row never raises the event. The
                // description holds the number of persistent listeners, which shows whether the
                // registration came across with the copy.
                s.onRemoteConfigFetched.AddPersistentListener<TargetFrameRate>(p.On<TargetFrameRate>(p.child),
                                                                               [](TargetFrameRate&) {});
                s.reinitWhenConnected = true;
                s.maxEmergencyTime = 9;
            },
            [](const ServicesManager& s, Fields& f) {
                f(s.adsManager)(s.onRemoteConfigFetched.persistentListenerCount())(s.reinitWhenConnected)(
                    s.maxEmergencyTime);
            }),
        Case<MaxAdsManager>(
            [](MaxAdsManager& m, Part&) {
                // The three ids are different letters, so an id that ended up in the field of
                // another ad kind would be noticed.
                m.interstitialAdUnitId = "i";
                m.rewardedAdUnitId = "r";
                m.bannerAdUnitId = "b";
                m.isDebugMode = true;
                m.timeBetweenInterstitials = 10;
                m.interstitialsFrequency = 2;
                m.interstitialsCanBeNulledByRewards = true;
                m.allowAds = false;
            },
            [](const MaxAdsManager& m, Fields& f) {
                f(m.interstitialAdUnitId)(m.rewardedAdUnitId)(m.bannerAdUnitId)(m.isDebugMode)(
                    m.timeBetweenInterstitials)(m.interstitialsFrequency)(
                    m.interstitialsCanBeNulledByRewards)(m.allowAds);
            }),
        Case<LoadingManager>(
            [](LoadingManager& l, Part& p) {
                // One bar lies on the root and one on the child, so the two Image references read
                // differently and cannot be taken for one another.
                l.bgBar = p.On<Image>(p.root);
                l.fillingBar = p.On<Image>(p.child);
            },
            [](const LoadingManager& l, Fields& f) { f(l.bgBar)(l.fillingBar); }),
        Case<LoaderHelper>([](LoaderHelper& l, Part& p) { l.panel = &p.child; },
                           [](const LoaderHelper& l, Fields& f) { f(l.panel); }),
        Case<TargetFrameRate>([](TargetFrameRate& t, Part&) { t.framesPerSecond = 30; },
                              [](const TargetFrameRate& t, Fields& f) { f(t.framesPerSecond); }),
        // The game.
        Case<LevelView>(
            [](LevelView& l, Part& p) {
                l.playerCannotGoBack = false;
                l.drawCharacter = false;
                l.drawWeapon = true;
                // The wave is built apart and put into levelWaves as a whole. Its spawn point is a
                // reference inside a struct inside a list, so this row shows that a reference
                // nested that deep is also moved to the copied child.
                EnemyWave wave;
                wave.className = "Wave 1";
                wave.spawnPoint = &p.child.transform();
                wave.startWithPreviousWave = true;
                l.levelWaves = {wave};
                l.playerTargets = {p.On<PlayerTarget>(p.child)};
                l.levelRewardMultiplier = 5;
                l.levelReward = 40;
                l.isKeepLoseLevel = false;
                l.weaponDamageMultiplier = 2;
            },
            [](const LevelView& l, Fields& f) {
                f(l.playerCannotGoBack)(l.drawCharacter)(l.drawWeapon)(l.playerTargets)(
                    l.levelRewardMultiplier)(l.levelReward)(l.isKeepLoseLevel)(l.weaponDamageMultiplier);
                // Put has no arm for EnemyWave, so its fields are passed one by one for each wave.
                // Of the squads only the number is compared.
                for (const EnemyWave& wave : l.levelWaves)
                    f(wave.className)(wave.spawnPoint)(wave.startWithPreviousWave)(wave.enemySquads.size());
            }),
        Case<BossLevelView>(
            [](BossLevelView& b, Part&) {
                b.bossLoot = "crown";
                b.levelReward = 99;
            },
            [](const BossLevelView& b, Fields& f) { f(b.bossLoot)(b.levelReward); }),
        Case<PlayerTarget>(
            [](PlayerTarget& t, Part& p) {
                // One effect object lies outside the hierarchy and one inside: the first has to
                // stay shared with the original, the second has to become the copy's own child.
                t.deathParticles = &p.outside;
                t.scoreParticles = &p.child;
                // The SimpleEndGame is put on the child just to give the event a listener; the
                // description holds only how many there are.
                t.OnPlayerTargetHit.AddPersistentListener<SimpleEndGame>(p.On<SimpleEndGame>(p.child),
                                                                         [](SimpleEndGame&) {});
            },
            [](const PlayerTarget& t, Fields& f) {
                f(t.deathParticles)(t.scoreParticles)(t.OnPlayerTargetHit.persistentListenerCount());
            }),
        Case<TargetController>(
            [](TargetController& t, Part& p) {
                t.waitTimeUntilDestroy = 2;
                t.showsTutorial = false;
                t.minDistanceToShowTutorial = 3;
                // A GameManager on the child is enough as a target for the reference; the row does
                // not set that manager up any further.
                t.gameManager = p.On<GameManager>(p.child);
                t.hittable = false;
                t.deathParticles = &p.child;
            },
            [](const TargetController& t, Fields& f) {
                f(t.waitTimeUntilDestroy)(t.showsTutorial)(t.minDistanceToShowTutorial)(t.gameManager)(
                    t.hittable)(t.deathParticles);
            }),
        Case<SimpleEndGame>([](SimpleEndGame& s, Part&) { s.delay = 2; },
                            [](const SimpleEndGame& s, Fields& f) { f(s.delay); }),
        Case<GameAudio>(
            [](GameAudio& a, Part& p) {
                // The manager is outside here, unlike in the TargetController row, so the copy has
                // to keep the same manager as its original.
                a.gameManager = p.On<GameManager>(p.outside);
                a.fullScratchSpeed = 5;
                a.scratchSilenceSeconds = 0.2f;
            },
            [](const GameAudio& a, Fields& f) { f(a.gameManager)(a.fullScratchSpeed)(a.scratchSilenceSeconds); }),
        Case<SoundCues>(
            [](SoundCues& c, Part&) {
                c.coinRunSeconds = 0.3f;
                c.coinRunSemitones = 7;
            },
            [](const SoundCues& c, Fields& f) { f(c.coinRunSeconds)(c.coinRunSemitones); }),
        Case<GameManager>(
            [](GameManager& g, Part& p) {
                g.progressBar = p.On<ProgressBarController>(p.child);
                g.mainCamera = p.On<Camera>(p.outside);
                // currentLevel and the single entry of levels are the same LevelView, as On
                // returns the one it has already added to the child. After copying, both have to
                // lead to the LevelView on the copied child.
                g.currentLevel = p.On<LevelView>(p.child);
                g.levels = {p.On<LevelView>(p.child)};
                // The time scales 2, 8 and 0.5 differ from each other, as do the indices 4, 3, 1
                // and 2 below, so a value copied into a neighbouring field would be noticed.
                g.originalTimeScale = 2;
                g.acceleratedTimeScale = 8;
                g.slowTimescale = 0.5f;
                g.currentFakeLevelIndex = 4;
                g.currentRealLevelIndex = 3;
                g.levelLoop = 1;
                g.currentLevelPrefabIndex = 2;
                g.cameraController = p.On<CameraController>(p.outside);
                g.bJoystick = p.On<QuenbyJoystick>(p.child);
                g.currentCoinCount = 15;
            },
            [](const GameManager& g, Fields& f) {
                // The order of the chain need not follow the order of the assignments, since this
                // one function describes both the original and the copy.
                f(g.cameraController)(g.bJoystick)(g.progressBar)(g.mainCamera)(g.currentLevel)(
                    g.levels)(g.originalTimeScale)(g.acceleratedTimeScale)(g.slowTimescale)(g.currentFakeLevelIndex)(
                    g.currentRealLevelIndex)(g.levelLoop)(g.currentLevelPrefabIndex)(g.currentCoinCount);
            }),
        Case<ProgressBarController>(
            [](ProgressBarController& b, Part& p) {
                b.personsCounter = p.On<Text>(p.child);
                b.lockedStarColor = {1, 0, 0, 1};
                b.reachedStarColor = {0, 1, 0, 1};
                b.requiredScore = 5;
                b.currentScore = 2;
                b.barFiller = p.On<Image>(p.child);
                b.fillerParent = p.On<RectTransform>(p.child);
                b.virusBackground = &p.outside;
                // A list with one image: the reference stands in brackets, and a copy with an
                // empty list would read "[]".
                b.stars = {p.On<Image>(p.child)};
            },
            [](const ProgressBarController& b, Fields& f) {
                f(b.personsCounter)(b.lockedStarColor)(b.reachedStarColor)(b.requiredScore)(b.currentScore)(
                    b.barFiller)(b.fillerParent)(b.virusBackground)(b.stars);
            }),
        Case<LevelsBarManager>(
            [](LevelsBarManager& l, Part& p) {
                l.completedLevelColor = {1, 0, 0, 1};
                l.currentLevelColor = {0, 0, 1, 1};
                // Each of the five lists gets one entry, at a slot of its own from 0 to 4. An
                // entry that moved to another slot changes the text even though it still names the
                // same object, because the slots before it are written too.
                l.levelTexts[2] = p.On<Text>(p.child);
                l.levelBubbles[1] = p.On<Image>(p.child);
                l.specialLevelIcons[0] = p.On<Image>(p.child);
                l.bonusLevelIcons[3] = p.On<Image>(p.child);
                l.bossLevelIcons[4] = p.On<Image>(p.child);
            },
            [](const LevelsBarManager& l, Fields& f) {
                f(l.completedLevelColor)(l.currentLevelColor)(l.levelTexts)(l.levelBubbles)(
                    l.specialLevelIcons)(l.bonusLevelIcons)(l.bossLevelIcons);
            }),
        Case<BridgeAnimation>(
            [](BridgeAnimation& b, Part&) {
                b.xMovement = 1;
                b.lerpFactor = 0.5f;
                b.minDistance = 0.1f;
                b.goToOriginal = true;
            },
            [](const BridgeAnimation& b, Fields& f) {
                f(b.xMovement)(b.lerpFactor)(b.minDistance)(b.goToOriginal);
            }),
        Case<BridgeController>([](BridgeController& b, Part&) { b.SetEnabled(false); },
                               [](const BridgeController&, Fields&) {}),
        Case<GuardedGate>(
            [](GuardedGate& g, Part& p) {
                g.opensAfterWave = 2;
                g.opensAfterKills = 5;
                g.sinkSeconds = 1;
                g.sinkDepth = 3;
                // bars and blocker both lead to the child but to different components there, a
                // transform and a box collider; the type name after the # keeps them apart.
                g.bars = &p.child.transform();
                g.blocker = p.On<engine::BoxCollider>(p.child);
                g.OnOpened.AddPersistentListener<SimpleEndGame>(p.On<SimpleEndGame>(p.child), [](SimpleEndGame&) {});
            },
            [](const GuardedGate& g, Fields& f) {
                f(g.opensAfterWave)(g.opensAfterKills)(g.sinkSeconds)(g.sinkDepth)(g.bars)(g.blocker)(
                    g.OnOpened.persistentListenerCount());
            }),
        Case<GlobalCollidersManager>(
            [](GlobalCollidersManager& g, Part& p) {
                // The lists hold the child, the outside object, and both. The boss list reads
                // "[in:Child;out:Outside;]", so within one list the first entry has to move to the
                // copy and the second has to stay.
                g.normalLevelColliders = {&p.child};
                g.bonusLevelColliders = {&p.outside};
                g.bossLevelColliders = {&p.child, &p.outside};
            },
            [](const GlobalCollidersManager& g, Fields& f) {
                f(g.normalLevelColliders)(g.bonusLevelColliders)(g.bossLevelColliders);
            }),
        Case<MaterialPlaceholder>(
            [](MaterialPlaceholder& m, Part&) { m.environments = {EnvironmentMaterials{{Paint("Grass")}}}; },
            [](const MaterialPlaceholder& m, Fields& f) {
                // Walks environments and their materials and writes the addresses in one run. The
                // configured object adds a single address, that of Grass, which the copy has to
                // share.
                for (const EnvironmentMaterials& environment : m.environments)
                    for (const MaterialPtr& material : environment.posibleMaterials) f(material.get());
            }),
        Case<LevelCaption>([](LevelCaption& l, Part&) { l.SetEnabled(false); },
                           [](const LevelCaption&, Fields&) {}),
        Case<DeveloperShortcuts>([](DeveloperShortcuts& d, Part&) { d.SetEnabled(false); },
                                 [](const DeveloperShortcuts&, Fields&) {}),
        Case<QuenbyCoin>([](QuenbyCoin& q, Part&) { q.SetEnabled(false); },
                         [](const QuenbyCoin&, Fields&) {}),
        // The draw screen and the creature.
        Case<DrawManager>(
            [](DrawManager& d, Part& p) {
                // Settings come first, then the references, then the state of a drawing in
                // progress; the three calls in the describe function follow about the same
                // grouping.
                d.strokeWidth = 0.05f;
                d.tubeWidth = 0.4f;
                d.drawLineDistance = 3;
                d.drawScale = 10;
                d.screenZDrawPosition = 4;
                d.vibrationInterval = 0.1f;
                d.inkLimit = 300;
                d.inkPerNode = 3;
                d.drawPanelSizeOnWeapon = 800;
                d.sphereCastRadius = 2;
                d.monsterApparitionDelay = 0.5f;
                d.weaponDrawOffset = 2;
                d.drawPanelColorOnWeaponDraw = {0.1f, 0.2f, 0.3f, 1};
                // Two calls of Paint give two addresses, so a copy with the character material in
                // the place of the line material would fail.
                d.characterMaterial = Paint("Character");
                d.lineMaterial = Paint("Line");
                d.straightLineSprite = Sprite::Get("Circle");
                d.bodyMakingContainer = &p.child.transform();
                d.modelContainer = &p.outside.transform();
                d.linePrefab = &p.outside;
                d.previewCam = &p.child;
                d.tutorialPanel = &p.child;
                d.levelText = &p.outside;
                d.drawPanelBackground = p.On<Image>(p.child);
                d.dotLineImage = p.On<Image>(p.child);
                d.goToRiggingButton = &p.child;
                d.goToDrawWeaponButton = &p.child;
                d.keepMonsterButton = &p.child;
                d.createAndStartPlayingButton = &p.child;
                d.joystickInputPanel = &p.outside;
                d.colorsPalette = &p.child;
                d.colorSelectionOutline = p.On<RectTransform>(p.child);
                d.eraseButton = &p.child;
                d.riggingPanel = &p.child;
                d.markerPrefab = &p.outside;
                d.markersCanvas = &p.child.transform();
                d.instructionsPanel = &p.child;
                d.vitruvianMan = &p.child;
                d.drawPanel = p.On<Image>(p.child);
                d.weaponDrawPanel = p.On<RectTransform>(p.child);
                d.premadeWeaponsPanel = &p.child;
                d.maskPanel = &p.child;
                d.topMask = &p.child;
                // The makers and managers are added to the child without settings, because the row
                // needs targets that exist. Had the references been left null, a lost one would
                // look the same as a kept one.
                d.weaponMaker = p.On<WeaponMaker>(p.child);
                d.riggingManager = p.On<RiggingManager>(p.child);
                d.characterMaker = p.On<CharacterMaker>(p.child);
                d.cam = p.On<Camera>(p.outside);
                // The phase, the chosen colour and the used ink change during play. The row
                // expects a copy to keep them too, so it carries on from its original's state
                // instead of starting over.
                d.currentGamePhase = GamePhase::RIGGING;
                d.currentSelectedColor = {1, 0, 0, 1};
                d.usedInk = 12;
            },
            [](const DrawManager& d, Fields& f) {
                // The calls on the same f go on with one text, so the values are compared as if
                // they stood in a single chain.
                f(d.strokeWidth)(d.tubeWidth)(d.drawLineDistance)(d.drawScale)(d.screenZDrawPosition)(
                    d.vibrationInterval)(d.inkLimit)(d.inkPerNode)(d.drawPanelSizeOnWeapon)(
                    d.sphereCastRadius)(d.monsterApparitionDelay)(d.weaponDrawOffset)(
                    d.drawPanelColorOnWeaponDraw)(d.characterMaterial.get())(d.lineMaterial.get())(
                    d.straightLineSprite.get());
                f(d.bodyMakingContainer)(d.modelContainer)(d.linePrefab)(d.previewCam)(d.tutorialPanel)(
                    d.levelText)(d.drawPanelBackground)(d.dotLineImage)(d.goToRiggingButton)(
                    d.goToDrawWeaponButton)(d.keepMonsterButton)(d.createAndStartPlayingButton)(
                    d.joystickInputPanel)(d.colorsPalette)(d.colorSelectionOutline)(d.eraseButton)(
                    d.riggingPanel)(d.markerPrefab)(d.markersCanvas)(d.instructionsPanel)(d.vitruvianMan)(
                    d.drawPanel)(d.weaponDrawPanel)(d.premadeWeaponsPanel)(d.maskPanel)(d.topMask)(
                    d.weaponMaker)(d.riggingManager)(d.characterMaker)(d.cam);
                f(d.currentGamePhase)(d.currentSelectedColor)(d.usedInk);
            }),
        Case<CharacterMaker>(
            [](CharacterMaker& c, Part& p) {
                c.tubeWidth = 0.5f;
                c.drawScale = 12;
                c.hasMonsterParts = true;
                // monsterParts and firstPart name the same MonsterBodyPart on the child, so both
                // have to lead to one component on the copied child.
                c.monsterParts = {p.On<MonsterBodyPart>(p.child)};
                c.mainBounds = Bounds({1, 2, 3}, {4, 5, 6});
                c.firstPart = p.On<MonsterBodyPart>(p.child);
                c.firstBoundsAssigned = true;
                c.initialOffset = {0, 1, 0};
                c.bodyPartIndex = 3;
            },
            [](const CharacterMaker& c, Fields& f) {
                // Put has no arm for Bounds, so center and extents are passed as two vectors.
                f(c.tubeWidth)(c.drawScale)(c.hasMonsterParts)(c.monsterParts)(c.mainBounds.center)(
                    c.mainBounds.extents)(c.firstPart)(c.firstBoundsAssigned)(c.initialOffset)(
                    c.bodyPartIndex);
            }),
        Case<MonsterBodyPart>(
            [](MonsterBodyPart& m, Part& p) {
                // The marker lies outside, so the copy has to refer to the same marker as its
                // original.
                m.asignedMarker = p.On<BodyMarker>(p.outside);
                m.assignedColor = {0.5f, 0.5f, 0, 1};
                m.bodyPart = BodyPart::TORSO;
                m.isFirstPart = true;
            },
            [](const MonsterBodyPart& m, Fields& f) {
                f(m.asignedMarker)(m.assignedColor)(m.bodyPart)(m.isFirstPart);
            }),
        Case<DrawPoint>([](DrawPoint& d, Part&) { d.bodyPart = BodyPart::HEAD; },
                        [](const DrawPoint& d, Fields& f) { f(d.bodyPart); }),
        Case<WeaponMaker>(
            [](WeaponMaker& w, Part& p) {
                w.drawManager = p.On<DrawManager>(p.outside);
                w.weaponInstantiationLocked = true;
                // current3DWeapon refers to a component on the child, currentWeapon to the child
                // itself. The first text ends in # and a type name, the second does not, which
                // tells a component reference from an object reference.
                w.current3DWeapon = p.On<Weapon>(p.child);
                w.currentWeapon = &p.child;
            },
            [](const WeaponMaker& w, Fields& f) {
                f(w.drawManager)(w.weaponInstantiationLocked)(w.current3DWeapon)(w.currentWeapon);
            }),
        Case<Projectile>(
            [](Projectile& pr, Part&) {
                // Copied like a setting: a copy of a projectile that has already hit something
                // starts with this flag set.
                pr.alreadyCollided = true;
                pr.isPiercingProjectile = true;
                pr.isThrown = true;
            },
            [](const Projectile& pr, Fields& f) {
                f(pr.alreadyCollided)(pr.isPiercingProjectile)(pr.isThrown);
            }),
        Case<Weapon>(
            [](Weapon& w, Part& p) {
                w.isPiercingProjectile = true;
                // These angles are compared as the three numbers given, 0,90,45, without the
                // conversion that the Transform row goes through.
                w.localRotationIngame = {0, 90, 45};
                w.scaleIngame = {2, 2, 2};
                w.impactDamage = 4;
                w.attackSpeed = 1.5f;
                w.drawReferencePoint = &p.child.transform();
            },
            [](const Weapon& w, Fields& f) {
                f(w.isPiercingProjectile)(w.localRotationIngame)(w.scaleIngame)(w.impactDamage)(
                    w.attackSpeed)(w.drawReferencePoint);
            }),
        Case<FiringWeapon>(
            [](FiringWeapon& w, Part& p) {
                w.impactDamage = 3;
                w.attackSpeed = 2;
                // The bullet prefab is outside, so a copied weapon has to go on using the same
                // prefab object, while the muzzle next to it has to be the copy's own child.
                w.bulletPrefab = &p.outside;
                w.muzzle = &p.child.transform();
            },
            [](const FiringWeapon& w, Fields& f) {
                f(w.impactDamage)(w.attackSpeed)(w.bulletPrefab)(w.muzzle);
            }),
        Case<ThrowableWeapon>(
            [](ThrowableWeapon& w, Part& p) {
                w.isThrown = true;
                w.scaleIngame = {1, 2, 3};
                w.impactParticles = &p.child;
                w.splitInThree = true;
            },
            [](const ThrowableWeapon& w, Fields& f) {
                f(w.isThrown)(w.scaleIngame)(w.impactParticles)(w.splitInThree);
            }),
        Case<WeaponCollect>([](WeaponCollect& w, Part& p) { w.weaponType = &p.outside; },
                            [](const WeaponCollect& w, Fields& f) { f(w.weaponType); }),
        Case<RiggingManager>(
            [](RiggingManager& r, Part& p) {
                // The four colours start with 0.1, 0.2, 0.3 and 0.4, so the first channel already
                // tells head, arms, legs and torso apart.
                r.headColor = {0.1f, 0.2f, 0.3f, 1};
                r.armsColor = {0.2f, 0.3f, 0.4f, 1};
                r.legsColor = {0.3f, 0.4f, 0.5f, 1};
                r.torsoColor = {0.4f, 0.5f, 0.6f, 1};
                r.characterMaker = p.On<CharacterMaker>(p.child);
                r.markerPrefab = p.On<BodyMarker>(p.outside);
                r.onRiggingTutorialShown.AddPersistentListener<UIManager>(p.On<UIManager>(p.child),
                                                                          [](UIManager&) {});
                r.tutorialPanel = &p.child;
                // markerPrefab above is a BodyMarker outside, while this list holds one on the
                // child: two references to one type that have to be treated differently because of
                // where they point.
                r.bodyMarkers = {p.On<BodyMarker>(p.child)};
                r.alreadyRigged = true;
            },
            [](const RiggingManager& r, Fields& f) {
                f(r.headColor)(r.armsColor)(r.legsColor)(r.torsoColor)(r.characterMaker)(r.markerPrefab)(
                    r.onRiggingTutorialShown.persistentListenerCount())(r.tutorialPanel)(r.bodyMarkers)(
                    r.alreadyRigged);
            }),
        Case<BodyMarker>(
            [](BodyMarker& b, Part& p) {
                b.isDragging = true;
                b.bodyPart = BodyPart::TORSO;
                b.markerColor = {0, 1, 1, 1};
                // Part and rigging manager are outside, so a copied marker still refers to the
                // ones its original had.
                b.relatedPart = p.On<MonsterBodyPart>(p.outside);
                b.lastColor = {1, 0, 1, 1};
                b.riggingManager = p.On<RiggingManager>(p.outside);
                // This component sits on the root, the object that holds the marker itself, so it
                // reads as "in:." and has to become the copy's own RectTransform.
                b.rect = p.On<RectTransform>(p.root);
            },
            [](const BodyMarker& b, Fields& f) {
                f(b.isDragging)(b.bodyPart)(b.markerColor)(b.relatedPart)(b.lastColor)(b.riggingManager)(
                    b.rect);
            }),
        Case<CharacterManager>(
            [](CharacterManager& c, Part& p) {
                c.invertControls = true;
                c.defenderPrefabs = {p.On<StickmanDefender>(p.outside)};
                c.modelingZone = &p.child.transform();
                c.spawnZone = &p.outside.transform();
                c.jumpAnimation = Ease::InOutSine;
                // Of the two current defenders one is on the child and one outside. The outside
                // one is also the entry in defenderPrefabs above, since On returns the same
                // component for the same object.
                c.currentDefender = p.On<StickmanDefender>(p.child);
                c.currentGroundDefender = p.On<StickmanDefender>(p.outside);
                c.speed = 7;
                c.landingScale = 2;
            },
            [](const CharacterManager& c, Fields& f) {
                f(c.invertControls)(c.defenderPrefabs)(c.modelingZone)(c.spawnZone)(c.jumpAnimation)(
                    c.currentDefender)(c.currentGroundDefender)(c.speed)(c.landingScale);
            }),
        Case<CharacterDataManager>(
            [](CharacterDataManager& c, Part& p) {
                c.characterTemplate = p.On<StickmanDefender>(p.outside);
                c.materials = {Paint("Ink"), Paint("Red")};
                c.weapons = {p.On<Weapon>(p.outside)};
                // The names read "[0;1;]" and "[0;]", so number and order of the entries are part
                // of the comparison.
                c.materialNames = {"0", "1"};
                c.weaponNames = {"0"};
            },
            [](const CharacterDataManager& c, Fields& f) {
                f(c.characterTemplate)(c.weapons)(c.materialNames)(c.weaponNames);
                // The materials are passed as addresses in list order, so the copy has to share
                // both of them and keep Ink before Red.
                for (const MaterialPtr& material : c.materials) f(material.get());
            }),
        Case<StickmanDefender>(
            [](StickmanDefender& s, Part& p) {
                s.attachPoints = {p.On<DrawPoint>(p.child)};
                s.currentProjectile = &p.outside;
                s.hasWeapon = true;
                s.showingAttachPoints = true;
                // Lists of components are described like single references, so attach point and
                // renderer read as "in:Child" with their type names, inside brackets.
                s.selfRenderers = {p.On<MeshRenderer>(p.child)};
            },
            [](const StickmanDefender& s, Fields& f) {
                f(s.attachPoints)(s.currentProjectile)(s.hasWeapon)(s.showingAttachPoints)(s.selfRenderers);
            }),
        // The fight.
        Case<Stickman>(
            [](Stickman& s, Part& p) {
                s.health = 7;
                s.healthBarController = p.On<HealthBarController>(p.child);
                s.regeneratesHealth = true;
                s.regainHealthPeriod = 2;
                s.regainHealthUnitDelay = 0.5f;
                s.attack = 3;
                s.attackCooldown = 2;
                s.deathParticles = &p.outside;
                s.deathScore = &p.child;
                s.invincible = true;
                s.targetColor = {0, 1, 0, 1};
                // The listener is a member function here instead of a lambda. It is registered and
                // not called; what the copy has to show is the same number of listeners.
                s.OnStickmanDeath.AddPersistentListener<DamagePanel>(p.On<DamagePanel>(p.child),
                                                                     &DamagePanel::ShowDamagePanel);
            },
            [](const Stickman& s, Fields& f) {
                f(s.health)(s.healthBarController)(s.regeneratesHealth)(
                    s.regainHealthPeriod)(s.regainHealthUnitDelay)(s.attack)(s.attackCooldown)(
                    s.deathParticles)(s.deathScore)(s.invincible)(s.targetColor)(
                    s.OnStickmanDeath.persistentListenerCount());
            }),
        Case<StickmanEnemy>(
            [](StickmanEnemy& e, Part& p) {
                e.health = 4;
                e.target = &p.outside;
                e.movesTowardsTarget = false;
                // On uses the body the root already has and adds one otherwise, so the row works
                // whether or not adding the enemy brings a Rigidbody along. The reference begins
                // with "in:." and has to lead to the copy's own body, or moving the copy would
                // push the original.
                e.rb = p.On<Rigidbody>(p.root);
                e.navMeshAgent = p.On<NavMeshAgent>(p.child);
                e.triggersWinLevelAfterDeath = true;
                e.repelForce = 50;
                e.makesHurtSequence = false;
                e.enemyActivationRadius = 12;
            },
            [](const StickmanEnemy& e, Fields& f) {
                f(e.health)(e.target)(e.movesTowardsTarget)(e.rb)(e.navMeshAgent)(
                    e.triggersWinLevelAfterDeath)(e.repelForce)(e.makesHurtSequence)(e.enemyActivationRadius);
            }),
        Case<StickmanEnemyAerial>(
            [](StickmanEnemyAerial& a, Part& p) {
                a.enemyTemplate = &p.outside;
                a.spawningEnemyPeriod = 2;
                a.spawningOffset = {0, 0, 2};
                a.loadingTime = 0.2f;
                a.squashLoadingScale = 0.5f;
                a.spawningParticles = p.On<ParticleSystem>(p.child);
                // Two waypoints read "[1,0,0;0,0,1;]", so their number and order both count.
                a.waypoints = {{1, 0, 0}, {0, 0, 1}};
                a.waypointsFromSpawn = true;
                a.detectionRadius = 3;
                a.maxEnemies = 2;
            },
            [](const StickmanEnemyAerial& a, Fields& f) {
                f(a.enemyTemplate)(a.spawningEnemyPeriod)(a.spawningOffset)(a.loadingTime)(
                    a.squashLoadingScale)(a.spawningParticles)(a.waypoints)(a.waypointsFromSpawn)(
                    a.detectionRadius)(a.maxEnemies);
            }),
        Case<StickmanEnemyBlob>(
            [](StickmanEnemyBlob& b, Part& p) {
                b.childEnemies = &p.outside;
                b.decreaseScale = 0.5f;
                b.spawningOffset = 1;
                b.multiplyParticles = &p.child;
                // Compared along with the settings, so a copy carries on from the step its
                // original had reached.
                b.currentBlobStep = 1;
            },
            [](const StickmanEnemyBlob& b, Fields& f) {
                f(b.childEnemies)(b.decreaseScale)(b.spawningOffset)(b.multiplyParticles)(b.currentBlobStep);
            }),
        Case<StickmanEnemyJumper>(
            [](StickmanEnemyJumper& j, Part& p) {
                j.jumpingForce = 5;
                j.randomDelayMax = 2;
                // The effect stays shared with the original, while the position below belongs to
                // the copy's child.
                j.jumpParticles = &p.outside;
                j.jumpParticlesPosition = &p.child.transform();
                j.loadingTime = 0.3f;
                j.jumpingTime = 0.4f;
                j.detectionRadius = 4;
                j.maxJumpDistance = 5;
                j.enemySquashSize = 0.2f;
            },
            [](const StickmanEnemyJumper& j, Fields& f) {
                f(j.jumpingForce)(j.randomDelayMax)(j.jumpParticles)(j.jumpParticlesPosition)(j.loadingTime)(
                    j.jumpingTime)(j.detectionRadius)(j.maxJumpDistance)(j.enemySquashSize);
            }),
        Case<StickmanEnemyPusher>(
            [](StickmanEnemyPusher& e, Part& p) {
                e.loadingColor = {0, 0, 1, 1};
                e.pushingPeriod = 2;
                e.impulseForce = 100;
                e.loadingTime = 0.4f;
                e.squashSize = 0.3f;
                e.loadingParticles = {p.On<ParticleSystem>(p.child)};
                e.explosionParticles = &p.outside;
                e.trailRenderer = p.On<TrailRenderer>(p.child);
                e.invincibleWhenLoading = true;
                e.stunnedParticles = p.On<ParticleSystem>(p.child);
                // Both entries are the same ParticleSystem, as On finds the first one again. The
                // list still reads as two entries, so a copy that merged them would be one short.
                e.fireParticles = {p.On<ParticleSystem>(p.child), p.On<ParticleSystem>(p.child)};
                e.detectionRadius = 7;
            },
            [](const StickmanEnemyPusher& e, Fields& f) {
                f(e.loadingColor)(e.pushingPeriod)(e.impulseForce)(e.loadingTime)(e.squashSize)(
                    e.loadingParticles)(e.explosionParticles)(e.trailRenderer)(e.invincibleWhenLoading)(
                    e.stunnedParticles)(e.fireParticles)(e.detectionRadius);
            }),
        Case<StickmanEnemyShooter>(
            [](StickmanEnemyShooter& s, Part& p) {
                s.impulseForce = 3;
                s.detectionRadius = 5;
                s.shootingCooldown = 0.5f;
                s.randomDelay = 0.1f;
                s.loadingColor = {1, 0, 0, 1};
                s.loadsBeforShooting = true;
                s.weapons = {p.On<SimpleShootingWeapon>(p.child)};
            },
            [](const StickmanEnemyShooter& s, Fields& f) {
                f(s.impulseForce)(s.detectionRadius)(s.shootingCooldown)(s.randomDelay)(s.loadingColor)(
                    s.loadsBeforShooting)(s.weapons);
            }),
        Case<StickmanEnemyAnimation>([](StickmanEnemyAnimation& a, Part&) { a.SetEnabled(false); },
                                     [](const StickmanEnemyAnimation&, Fields&) {}),
        Case<EnemyController>(
            [](EnemyController& e, Part& p) {
                e.currentEnemyStickmans = {p.On<StickmanEnemy>(p.child)};
                // This adds two default waves. Only their number is described, so the row checks
                // the length of the list and not the contents of a wave.
                e.currentEnemyWaves.resize(2);
                e.lateralOffset = 0.6f;
                e.frontalOffset = 2;
            },
            [](const EnemyController& e, Fields& f) {
                f(e.currentEnemyStickmans)(e.currentEnemyWaves.size())(e.lateralOffset)(e.frontalOffset);
            }),
        Case<AutomaticEnemySpawner>(
            [](AutomaticEnemySpawner& s, Part& p) {
                s.enemyTemplate = &p.outside;
                s.spawningEnemyPeriod = 2;
                s.maxEnemies = 3;
            },
            [](const AutomaticEnemySpawner& s, Fields& f) {
                f(s.enemyTemplate)(s.spawningEnemyPeriod)(s.maxEnemies);
            }),
        Case<DefenderController>(
            [](DefenderController& d, Part& p) {
                // The list mixes an inside and an outside object and has to keep its order, or the
                // index 1 below would name the other spawner after copying.
                d.defenderSpawners = {&p.child, &p.outside};
                d.defenderPrefabs = {&p.outside};
                d.currentSpawnerIndex = 1;
            },
            [](const DefenderController& d, Fields& f) {
                f(d.defenderSpawners)(d.defenderPrefabs)(d.currentSpawnerIndex);
            }),
        Case<KillerTrigger>(
            [](KillerTrigger& k, Part& p) {
                k.attack = 4;
                k.cooldown = 0.5f;
                k.stickmanParent = p.On<Stickman>(p.child);
            },
            [](const KillerTrigger& k, Fields& f) { f(k.attack)(k.cooldown)(k.stickmanParent); }),
        Case<ShootingWeapon>(
            [](ShootingWeapon& w, Part& p) {
                w.impulseForce = 4;
                // Projectile and target are the same outside object; neither may be exchanged for
                // something in the copy's hierarchy.
                w.projectile = &p.outside;
                w.target = &p.outside;
                w.detectionRadius = 3;
                w.shootingCooldown = 2;
                w.randomDelay = 0.1f;
                w.parentStickmanEnemy = p.On<StickmanEnemy>(p.child);
                w.shootParticles = p.On<ParticleSystem>(p.child);
                w.loadingColor = {0, 1, 0, 1};
                w.loadsBeforShooting = true;
            },
            [](const ShootingWeapon& w, Fields& f) {
                f(w.impulseForce)(w.projectile)(w.target)(w.detectionRadius)(w.shootingCooldown)(
                    w.randomDelay)(w.parentStickmanEnemy)(w.shootParticles)(w.loadingColor)(
                    w.loadsBeforShooting);
            }),
        Case<SimpleShootingWeapon>(
            [](SimpleShootingWeapon& w, Part& p) {
                w.projectile = &p.outside;
                w.shootParticles = p.On<ParticleSystem>(p.child);
                w.bulletBurst = 3;
                w.burstPeriod = 0.2f;
            },
            [](const SimpleShootingWeapon& w, Fields& f) {
                f(w.projectile)(w.shootParticles)(w.bulletBurst)(w.burstPeriod);
            }),
        Case<BulletController>(
            [](BulletController& b, Part& p) {
                b.bulletAttack = 2;
                // The enemy is outside, so a copied bullet still names the enemy of its original.
                b.stickmanEnemy = p.On<StickmanEnemy>(p.outside);
                b.delayedAutodestroy = 1;
                b.hitParticles = &p.child;
            },
            [](const BulletController& b, Fields& f) {
                f(b.bulletAttack)(b.stickmanEnemy)(b.delayedAutodestroy)(b.hitParticles);
            }),
        Case<WeaponBullet>(
            [](WeaponBullet& b, Part&) {
                b.isPiercingProjectile = true;
                b.isGrowingBullet = true;
            },
            [](const WeaponBullet& b, Fields& f) { f(b.isPiercingProjectile)(b.isGrowingBullet); }),
        Case<RadialExplosion>([](RadialExplosion& r, Part&) { r.SetEnabled(false); },
                              [](const RadialExplosion&, Fields&) {}),
        Case<CrateController>(
            [](CrateController& c, Part& p) {
                c.hitsToDestroy = 3;
                // The effect object is shared with the original, whereas the reward below is a
                // child and comes along with the copy.
                c.deathParticles = &p.outside;
                c.specialReward = &p.child;
                c.targetColor = {1, 0, 0, 1};
                c.blinkTime = 0.2f;
            },
            [](const CrateController& c, Fields& f) {
                f(c.hitsToDestroy)(c.deathParticles)(c.specialReward)(c.targetColor)(c.blinkTime);
            }),
        Case<MoneyBlock>(
            [](MoneyBlock& m, Part& p) {
                m.moneyParticles = &p.outside;
                m.apparitionProbability = 0.5f;
                m.probableObject = &p.child;
                m.localSpawningOffset = {0, 1, 0};
            },
            [](const MoneyBlock& m, Fields& f) {
                f(m.moneyParticles)(m.apparitionProbability)(m.probableObject)(m.localSpawningOffset);
            }),
        Case<CurrencyManager>(
            [](CurrencyManager& c, Part& p) {
                c.currencyText = p.On<Text>(p.child);
                c.currencyImage = p.On<Image>(p.outside);
                c.initialCurrency = 50;
                // A flag that changes in use is compared like a setting, so it has to be kept as
                // it stood at the time of copying.
                c.coinsAnimating = true;
            },
            [](const CurrencyManager& c, Fields& f) {
                f(c.currencyText)(c.currencyImage)(c.initialCurrency)(c.coinsAnimating);
            }),
        Case<OnDefenderEnterTrigger>([](OnDefenderEnterTrigger& t, Part&) { t.isFinishLine = true; },
                                     [](const OnDefenderEnterTrigger& t, Fields& f) { f(t.isFinishLine); }),
        Case<HealthBarController>(
            [](HealthBarController& h, Part& p) {
                // Current health differs from the maximum, 15 of 20, so a copy that started with
                // full health would fail.
                h.maxHealth = 20;
                h.currentHealth = 15;
                h.healthBarPivot = &p.child.transform();
                h.mainCamera = p.On<Camera>(p.outside);
            },
            [](const HealthBarController& h, Fields& f) {
                f(h.maxHealth)(h.currentHealth)(h.healthBarPivot)(h.mainCamera);
            }),
        Case<CameraController>(
            [](CameraController& c, Part& p) {
                // The followed character and the render camera stay the same objects as before;
                // the virtual camera and the limits sit on the child and have to become the copy's
                // own.
                c.targetCharacter = &p.outside.transform();
                c.playgroundCamera = p.On<VirtualCamera>(p.child);
                c.cameraLimits = p.On<BoxCollider>(p.child);
                c.backZOffset = 3;
                // Negative numbers in the offset and in lastZPos let a lost sign show.
                c.offset = {0, 2, -4};
                c.lastZPos = -5;
                c.cam = p.On<Camera>(p.outside);
                c.backBlockingEnabled = true;
            },
            [](const CameraController& c, Fields& f) {
                f(c.targetCharacter)(c.playgroundCamera)(c.cameraLimits)(c.backZOffset)(c.offset)(c.lastZPos)(
                    c.cam)(c.backBlockingEnabled);
            }),
        // The fight's screens.
        Case<HealthBarControllerUI>(
            [](HealthBarControllerUI& h, Part& p) {
                h.healthImage = p.On<Image>(p.child);
                h.maxHealth = 30;
                h.currentHealth = 10;
            },
            [](const HealthBarControllerUI& h, Fields& f) {
                f(h.healthImage)(h.maxHealth)(h.currentHealth);
            }),
        Case<DamagePanel>(
            [](DamagePanel& d, Part& p) {
                d.overlay = p.On<Image>(p.child);
                d.shownAlpha = 0.8f;
            },
            [](const DamagePanel& d, Fields& f) { f(d.overlay)(d.shownAlpha); }),
        Case<FxManager>(
            [](FxManager& x, Part& p) {
                // The effects are spread over the child and the outside object, so a copy that
                // moved all references inside, or left all of them on the original, would fail on
                // this row.
                x.confettiExplosion = p.On<ParticleSystem>(p.child);
                x.energyNova = &p.outside;
                x.reviveBeam = &p.child;
                x.explosion = &p.outside;
                x.confetiShower = &p.child;
                x.heartStream = p.On<ParticleSystem>(p.outside);
                x.coinPickup = &p.child;
                x.coinsBlast = &p.outside;
                x.cameraTransform = &p.outside.transform();
                x.coinBundles = {&p.child, &p.outside};
                x.coinsLastVibration = 0.5f;
                x.vibrationRate = 0.2f;
                x.quenbyCoinPrefab = &p.outside;
                x.coinBalance = p.On<CurrencyManager>(p.outside);
                x.spawningRadius = 120;
                x.initialDelay = 0.3f;
                x.delayIncrement = 0.02f;
                x.coinPrefab = &p.outside;
                x.totalCoins = 7;
                x.scaleMutliplier = 0.8f;
                x.coinPrefabMovement = Ease::InBack;
            },
            [](const FxManager& x, Fields& f) {
                f(x.confettiExplosion)(x.energyNova)(x.reviveBeam)(x.explosion)(x.confetiShower)(x.heartStream)(
                    x.coinPickup)(x.coinsBlast)(x.cameraTransform)(x.coinBundles)(x.coinsLastVibration)(
                    x.vibrationRate)(x.quenbyCoinPrefab)(x.coinBalance)(x.spawningRadius)(x.initialDelay)(x.delayIncrement)(
                    x.coinPrefab)(x.totalCoins)(x.scaleMutliplier)(x.coinPrefabMovement);
            }),
        Case<TutorialHelper>(
            [](TutorialHelper& t, Part& p) {
                t.gManager = p.On<GameManager>(p.outside);
                t.showsTutorial = false;
                t.minDistanceToShowTutorial = 6;
            },
            [](const TutorialHelper& t, Fields& f) { f(t.gManager)(t.showsTutorial)(t.minDistanceToShowTutorial); }),
        Case<ParticleTrail>(
            [](ParticleTrail& t, Part& p) {
                t.particleTrailTime = 2;
                t.particleDropPeriod = 0.3f;
                t.particlePrefab = &p.outside;
            },
            [](const ParticleTrail& t, Fields& f) { f(t.particleTrailTime)(t.particleDropPeriod)(t.particlePrefab); }),
        Case<QuenbyPointer>(
            [](QuenbyPointer& q, Part& p) {
                q.pivot = &p.outside.transform();
                q.speed = 50;
                q.range = 300;
            },
            [](const QuenbyPointer& q, Fields& f) { f(q.pivot)(q.speed)(q.range); }),
        Case<FeedbackManager>(
            [](FeedbackManager& m, Part& p) {
                // cleanedMessage and scoreLabel share the one Text on the child, rescuedMessage
                // has the one outside. The first two have to meet again on the copied child.
                m.cleanedMessage = p.On<Text>(p.child);
                m.rescuedMessage = p.On<Text>(p.outside);
                m.scoreLabel = p.On<Text>(p.child);
                m.mainCamera = p.On<Camera>(p.outside);
                m.scoreMessageOffset = {0, 2, 0};
            },
            [](const FeedbackManager& m, Fields& f) {
                f(m.cleanedMessage)(m.rescuedMessage)(m.scoreLabel)(m.mainCamera)(m.scoreMessageOffset);
            }),
        Case<ChestKey>(
            [](ChestKey& k, Part& p) {
                k.spawnParticles = &p.outside;
                // The sign has to be kept along with the number.
                k.spinSpeed = -45;
            },
            [](const ChestKey& k, Fields& f) { f(k.spawnParticles)(k.spinSpeed); }),
        Case<KeyPanelController>(
            [](KeyPanelController& k, Part& p) {
                k.keyPlaceholders = {&p.child, &p.outside};
                k.unlockedKeyPrefab = &p.child;
                k.currentKey = 2;
                k.apparitionEase = Ease::OutBounce;
                k.animationTime = 0.5f;
                k.flightTime = 0.9f;
                // The code is an ordinary string to this row, which stores no preference under it.
                k.playerPrefCode = "KeysShownElsewhere";
                k.keyAlreadyFound = true;
            },
            [](const KeyPanelController& k, Fields& f) {
                f(k.keyPlaceholders)(k.unlockedKeyPrefab)(k.currentKey)(k.apparitionEase)(k.animationTime)(
                    k.flightTime)(k.playerPrefCode)(k.keyAlreadyFound);
            }),
        Case<ChestItemUltimate>(
            [](ChestItemUltimate& c, Part& p) {
                // The image references below share the one Image that On keeps per object:
                // background, chest and skin icon on the child, lock and colour preview outside.
                c.backgroundBG = p.On<Image>(p.child);
                c.chestImage = p.On<Image>(p.child);
                c.lockImage = p.On<Image>(p.outside);
                c.rewardContent = &p.child;
                c.coinsPanel = &p.child;
                c.coinsAmountText = p.On<Text>(p.child);
                c.skinPanel = &p.outside;
                c.skinIcon = p.On<Image>(p.child);
                c.coinExplosion = p.On<ParticleSystem>(p.child);
                // The row expects the opened state to be copied, so a copy of an opened chest is
                // not closed again.
                c.chestOpened = true;
                c.colorPanelPreview = p.On<Image>(p.outside);
                c.buttonCurrency = 75;
                c.shakeRoot = p.On<RectTransform>(p.child);
            },
            [](const ChestItemUltimate& c, Fields& f) {
                f(c.backgroundBG)(c.chestImage)(c.lockImage)(c.rewardContent)(c.coinsPanel)(c.coinsAmountText)(
                    c.skinPanel)(c.skinIcon)(c.coinExplosion)(c.chestOpened)(c.colorPanelPreview)(
                    c.buttonCurrency)(c.shakeRoot);
            }),
        Case<ChestSystemUltimate>(
            [](ChestSystemUltimate& c, Part& p) {
                c.chestScreen = &p.child;
                c.currentKeysText = p.On<Text>(p.child);
                c.chestGridTransform = &p.child.transform();
                c.rvButton = &p.outside;
                c.noThanksButton = &p.child;
                c.noThanksText = p.On<Text>(p.outside);
                c.chestPrefab = p.On<ChestItemUltimate>(p.outside);
                c.effects = p.On<FxManager>(p.child);
                c.weaponShop = p.On<ShopModule>(p.child);
                c.colorShop = p.On<ColorShopModule>(p.outside);
                c.currentKeys = 2;
                c.rawTexture = &p.child;
                c.previewRawImage = p.On<Image>(p.child);
                c.newColorIndicator = &p.outside;
                c.debugOpenAtStart = true;
                // The two indices are 4 and 5, so one cannot stand in for the other unnoticed.
                c.chestIndex = 4;
                c.openingChestIndex = 5;
                c.maxHeartBeatSize = 1.2f;
                c.middleHeartBeatSize = 0.7f;
                c.heartBeatPartDuration = 0.3f;
                c.heartPartEase = Ease::OutCubic;
                c.heartBeatPeriod = 1.5f;
                c.apparitionCurve = Ease::OutElastic;
                c.apparitionTime = 0.9f;
                c.showNoThanks = true;
                c.targetLockedColor = {0.1f, 0.2f, 0.3f, 0.4f};
                c.targetOriginalColor = {0.9f, 0.8f, 0.1f, 1};
                // An empty entry between two images: the list reads an inside image, null and an
                // outside image. A copy that skipped the null would move the last image one place
                // forward and fail.
                c.keyImages = {p.On<Image>(p.child), nullptr, p.On<Image>(p.outside)};
                c.keysPanel = &p.outside;
                c.closePanelAlternativePosition = p.On<RectTransform>(p.child);
                // Coin amounts and item names are both held as strings, so the list reads
                // "[50;Weapon_Axe;]".
                c.currentPrizes = {"50", "Weapon_Axe"};
                c.bestPrizeIcon = p.On<Image>(p.outside);
                c.bestPrizeQuantityText = p.On<Text>(p.outside);
                c.previewPanel = &p.child;
                c.previewImage = p.On<Image>(p.child);
                c.previewCoins = p.On<Text>(p.child);
                // These flags change while the screen is in use. They are described like settings,
                // because the copy has to be in the same state as its original.
                c.chestsOpened = true;
                c.manualClose = true;
                c.bestPrizeTexture = p.On<Image>(p.outside);
                c.showingRewardedVideo = true;
                c.fallbackCoins = 40;
                c.prizeCoinsRadius = 90;
                c.prizeCoinsScale = 0.6f;
            },
            [](const ChestSystemUltimate& c, Fields& f) {
                // When this row fails, the two texts differ at the position of the lost value, so
                // count along this chain to find the field. A value set above but not passed here
                // would go unchecked.
                f(c.chestScreen)(c.currentKeysText)(c.chestGridTransform)(c.rvButton)(c.noThanksButton)(
                    c.noThanksText)(c.chestPrefab)(c.effects)(c.weaponShop)(c.colorShop)(c.currentKeys)(c.rawTexture)(c.previewRawImage)(
                    c.newColorIndicator)(c.debugOpenAtStart)(c.chestIndex)(c.openingChestIndex)(c.maxHeartBeatSize)(
                    c.middleHeartBeatSize)(c.heartBeatPartDuration)(c.heartPartEase)(c.heartBeatPeriod)(
                    c.apparitionCurve)(c.apparitionTime)(c.showNoThanks)(c.targetLockedColor)(
                    c.targetOriginalColor)(c.keyImages)(c.keysPanel)(c.closePanelAlternativePosition)(
                    c.currentPrizes)(c.bestPrizeIcon)(c.bestPrizeQuantityText)(c.previewPanel)(c.previewImage)(
                    c.previewCoins)(c.chestsOpened)(c.manualClose)(c.bestPrizeTexture)(c.showingRewardedVideo)(
                    c.fallbackCoins)(c.prizeCoinsRadius)(c.prizeCoinsScale);
            }),
        Case<ChestItem>(
            [](ChestItem& c, Part& p) {
                c.backgroundBG = p.On<Image>(p.child);
                c.rewardContent = &p.child;
                c.coinsPanel = &p.outside;
                c.coinsAmountText = p.On<Text>(p.child);
                c.skinPanel = &p.child;
                c.skinIcon = p.On<Image>(p.outside);
                c.coinExplosion = p.On<ParticleSystem>(p.child);
                // The Animator only has to exist as a target; its own values are covered by the
                // Animator row.
                c.chestAnimator = p.On<Animator>(p.child);
                c.videoButton = &p.outside;
                c.alreadyOpened = true;
                c.shakeRoot = p.On<RectTransform>(p.child);
            },
            [](const ChestItem& c, Fields& f) {
                f(c.backgroundBG)(c.rewardContent)(c.coinsPanel)(c.coinsAmountText)(c.skinPanel)(c.skinIcon)(
                    c.coinExplosion)(c.chestAnimator)(c.videoButton)(c.alreadyOpened)(c.shakeRoot);
            }),
        Case<ChestSystem>(
            [](ChestSystem& c, Part& p) {
                c.chestScreen = &p.child;
                c.weaponShop = p.On<ShopModule>(p.outside);
                c.colorShop = p.On<ColorShopModule>(p.child);
                c.currentKeysText = p.On<Text>(p.child);
                c.keyImage = p.On<Image>(p.outside);
                c.currentKeys = 1;
                c.currentPrizes = {"Color_Red", "20"};
                c.chestIndex = 3;
                c.openingChestIndex = 1;
                // Two chests, the child's first and the outside one second. currentSelectedChest
                // below is the first of them again, since On gives the same component back, so the
                // copy needs both to lead to its own chest.
                c.chests = {p.On<ChestItem>(p.child), p.On<ChestItem>(p.outside)};
                c.freeChestOpened = true;
                c.bestPrizeIcon = p.On<Image>(p.child);
                c.bestPrizeQuantityText = p.On<Text>(p.outside);
                c.previewPanel = &p.outside;
                c.previewImage = p.On<Image>(p.outside);
                c.previewCoins = p.On<Text>(p.child);
                c.rawTexture = &p.child;
                c.previewRawImage = p.On<Image>(p.child);
                c.prizeCollected = true;
                c.manualClose = true;
                c.debug = true;
                c.currentSelectedChest = p.On<ChestItem>(p.child);
                c.fallbackCoins = 30;
            },
            [](const ChestSystem& c, Fields& f) {
                f(c.chestScreen)(c.weaponShop)(c.colorShop)(c.currentKeysText)(c.keyImage)(c.currentKeys)(c.currentPrizes)(c.chestIndex)(
                    c.openingChestIndex)(c.chests)(c.freeChestOpened)(c.bestPrizeIcon)(c.bestPrizeQuantityText)(
                    c.previewPanel)(c.previewImage)(c.previewCoins)(c.rawTexture)(c.previewRawImage)(
                    c.prizeCollected)(c.manualClose)(c.debug)(c.currentSelectedChest)(c.fallbackCoins);
            }),
        Case<SaveMePopupController>(
            [](SaveMePopupController& s, Part& p) {
                s.countdownText = p.On<Text>(p.child);
                s.screens = p.On<UIManager>(p.outside);
                // A countdown in progress is copied at its present value and does not begin again.
                s.countdown = 3;
            },
            [](const SaveMePopupController& s, Fields& f) { f(s.countdownText)(s.screens)(s.countdown); }),
        Case<PreviewWindow>([](PreviewWindow& w, Part& p) { w.previewCamera = p.On<Camera>(p.child); },
                            [](const PreviewWindow& w, Fields& f) { f(w.previewCamera); }),
        Case<PauseControl>(
            [](PauseControl& c, Part& p) {
                c.pauseButton = p.On<Image>(p.child);
                c.pauseButtonPlayIcon = p.On<Image>(p.outside);
                c.hudRestartButton = &p.child;
                c.pausePanel = &p.outside;
            },
            [](const PauseControl& c, Fields& f) {
                f(c.pauseButton)(c.pauseButtonPlayIcon)(c.hudRestartButton)(c.pausePanel);
            }),
        Case<PlayHints>(
            [](PlayHints& h, Part& p) {
                h.fingerAnimation = &p.child;
                h.fingerTexTutorial = &p.outside;
                h.movementTutorial = &p.child;
                // The remembered scales are plain values, 2,2,2 and 0.5,0.5,1. A copy that
                // measured them anew from its own objects instead of taking them over could read
                // something else.
                h.originalTutoScale = {2, 2, 2};
                h.fingerTextScale = {0.5f, 0.5f, 1};
            },
            [](const PlayHints& h, Fields& f) {
                f(h.fingerAnimation)(h.fingerTexTutorial)(h.movementTutorial)(h.originalTutoScale)(
                    h.fingerTextScale);
            }),
        Case<SaveFailureBanner>([](SaveFailureBanner& b, Part& p) { b.banner = &p.child; },
                                [](const SaveFailureBanner& b, Fields& f) { f(b.banner); }),
        Case<Joystick>(
            [](Joystick& j, Part& p) {
                j.handle = p.On<RectTransform>(p.child);
                j.maxRadius = 90;
                j.deadZone = 0.2f;
                // The cast picks the overload of Move that takes a Vector2, as the bare name would
                // not say which one is meant. The function is registered and not called; the
                // description counts it.
                j.onValueChanged.AddPersistentListener<CharacterManager>(
                    p.On<CharacterManager>(p.child),
                    static_cast<void (CharacterManager::*)(Vector2)>(&CharacterManager::Move));
            },
            [](const Joystick& j, Fields& f) {
                f(j.handle)(j.maxRadius)(j.deadZone)(j.onValueChanged.persistentListenerCount());
            }),
        Case<Slider>(
            [](Slider& s, Part& p) {
                s.fill = p.On<Image>(p.child);
                // Set before the listener below is added, so SetMusicVolume is not run by this
                // row.
                s.SetValueWithoutNotify(0.3f);
                s.onValueChanged.AddPersistentListener<SettingsPanel>(p.On<SettingsPanel>(p.child),
                                                                      &SettingsPanel::SetMusicVolume);
            },
            [](const Slider& s, Fields& f) { f(s.fill)(s.value())(s.onValueChanged.persistentListenerCount()); }),
        Case<SettingsPanel>(
            [](SettingsPanel& s, Part& p) {
                s.panel = &p.child;
                // Paired controls are split over the two objects, music on the child and sound
                // outside, so a reference exchanged within a pair would be noticed.
                s.musicVolume = p.On<Slider>(p.child);
                s.soundVolume = p.On<Slider>(p.outside);
                s.musicSwitch = p.On<Text>(p.child);
                s.soundSwitch = p.On<Text>(p.outside);
                s.vibrationSwitch = p.On<Text>(p.child);
                s.languageName = p.On<Text>(p.outside);
                s.qualityButtons = {p.On<Image>(p.child), p.On<Image>(p.outside)};
                s.qualityProbeSeconds = 5;
                // The two limits differ, 0.03 and 0.05, so they cannot be exchanged unseen.
                s.mediumAboveFrameSeconds = 0.03f;
                s.lowAboveFrameSeconds = 0.05f;
            },
            [](const SettingsPanel& s, Fields& f) {
                f(s.panel)(s.musicVolume)(s.soundVolume)(s.musicSwitch)(s.soundSwitch)(s.vibrationSwitch)(
                    s.languageName)(s.qualityButtons)(s.qualityProbeSeconds)(s.mediumAboveFrameSeconds)(
                    s.lowAboveFrameSeconds);
            }),
        Case<QuenbyJoystick>(
            [](QuenbyJoystick& q, Part& p) {
                // Container and stick have to become the copy's own, while the camera below stays
                // shared with the original.
                q.jsContainer = p.On<Image>(p.child);
                q.joystick = p.On<Joystick>(p.child);
                q.camera = p.On<Camera>(p.outside);
                q.holdTime = 0.5f;
                q.defaultPosHeight = 4;
            },
            [](const QuenbyJoystick& q, Fields& f) {
                f(q.jsContainer)(q.joystick)(q.camera)(q.holdTime)(q.defaultPosHeight);
            }),
        Case<RatePrompt>(
            [](RatePrompt& r, Part& p) {
                r.promptPanel = &p.child;
                r.choiceCard = &p.outside;
                r.feedbackForm = p.On<FeedbackForm>(p.child);
                r.drawing = p.On<DrawManager>(p.outside);
                // With a shown level of 14, a minimum of 3 and due set, the component is described
                // in the middle of its use, and the copy has to be at the same point.
                r.shownLevel = 14;
                r.minLevel = 3;
                r.due = true;
            },
            [](const RatePrompt& r, Fields& f) {
                f(r.promptPanel)(r.choiceCard)(r.feedbackForm)(r.drawing)(r.shownLevel)(r.minLevel)(r.due);
            }),
        Case<FeedbackForm>(
            [](FeedbackForm& form, Part& p) {
                form.typedText = p.On<Text>(p.child);
                form.statusText = p.On<Text>(p.outside);
                // The listener is a RatePrompt outside, the other way round from the RatePrompt
                // row, where the form is on the child. The two rows do not depend on each other.
                form.onClosed.AddPersistentListener(p.On<RatePrompt>(p.outside), &RatePrompt::OnFeedbackClosed);
                form.hint = "Say it";
                // Hint and typed text are different strings, so one taken for the other in the
                // copy would be caught.
                form.typed = "GOOD";
                form.level = 9;
                form.sending = true;
            },
            [](const FeedbackForm& form, Fields& f) {
                f(form.typedText)(form.statusText)(form.onClosed.persistentListenerCount())(form.hint)(form.typed)(form.level)(form.sending);
            }),
        Case<DeveloperPanel>(
            [](DeveloperPanel& d, Part& p) {
                d.panel = &p.child;
                // The four texts form two pairs, level and draw mode on the child, hold time and
                // status outside, because On keeps one Text per object.
                d.levelText = p.On<Text>(p.child);
                d.holdTimeText = p.On<Text>(p.outside);
                d.statusText = p.On<Text>(p.outside);
                d.drawModeText = p.On<Text>(p.child);
            },
            [](const DeveloperPanel& d, Fields& f) {
                f(d.panel)(d.levelText)(d.holdTimeText)(d.statusText)(d.drawModeText);
            }),
        // Screens and the shop.
        Case<RewardMultiplierController>(
            [](RewardMultiplierController& r, Part& p) {
                r.multiplierText = p.On<Text>(p.child);
                r.multiplierTextGet = p.On<Text>(p.outside);
                r.rewardText = p.On<Text>(p.child);
                r.multiplierImage = p.On<Image>(p.child);
                r.multiplierShadow = p.On<Image>(p.outside);
                r.loaderIcon = p.On<Image>(p.child);
                r.videoIcon = p.On<Image>(p.child);
                r.upMultiplierPanel = p.On<Image>(p.outside);
                r.coins = &p.child;
                r.coinsMountain = &p.outside;
                r.alternativeTextGetTransform = p.On<RectTransform>(p.child);
                // The space at the end is written unchanged and followed by the separator, giving
                // two spaces before the 5. A copy that trimmed the string would have one.
                r.multiplierTextInit = "get ";
                r.rewardMultiplier = 5;
                r.reward = 40;
                r.coinPlaceholder = &p.child.transform();
                r.apparitionTime = 0.5f;
                r.apparitionFunction = engine::Ease::InCubic;
                r.opacityApparitionFunction = engine::Ease::Linear;
                r.heartBeatPeriod = 3;
                r.maxHeartBeatSize = 1.2f;
                r.middleHeartBeatSize = 0.7f;
                r.heartBeatPartDuration = 0.1f;
                r.heartPartEase = engine::Ease::InQuad;
                r.showingRewardedVideo = true;
                // The four colours in this row are red, green, blue and yellow, so a mix-up
                // between them would show.
                r.middleMultiplierColor = {1, 0, 0, 1};
                r.middleMutliplierShadowColor = {0, 1, 0, 1};
                r.targetTextTransform = p.On<RectTransform>(p.outside);
                r.multiplySprite = engine::Sprite::Get("Star");
                r.shynny = &p.child;
                r.colorDetails = {0, 0, 1, 1};
                r.largMultiplierVideoSpriteColor = {1, 1, 0, 1};
                r.rewardTextNewTransform = p.On<RectTransform>(p.child);
                r.screens = p.On<UIManager>(p.child);
            },
            [](const RewardMultiplierController& r, Fields& f) {
                f(r.multiplierText)(r.multiplierTextGet)(r.rewardText)(r.multiplierImage)(r.multiplierShadow)(
                    r.loaderIcon)(r.videoIcon)(r.upMultiplierPanel)(r.coins)(r.coinsMountain)(
                    r.alternativeTextGetTransform)(r.multiplierTextInit)(r.rewardMultiplier)(r.reward)(
                    r.coinPlaceholder)(r.apparitionTime)(r.apparitionFunction)(r.opacityApparitionFunction)(
                    r.heartBeatPeriod)(r.maxHeartBeatSize)(r.middleHeartBeatSize)(r.heartBeatPartDuration)(
                    r.heartPartEase)(r.showingRewardedVideo)(r.middleMultiplierColor)(
                    r.middleMutliplierShadowColor)(r.targetTextTransform)(r.multiplySprite.get())(r.shynny)(
                    r.colorDetails)(r.largMultiplierVideoSpriteColor)(r.rewardTextNewTransform)(r.screens);
            }),
        Case<NoThanksController>(
            [](NoThanksController& n, Part& p) {
                n.moneyText = p.On<Text>(p.child);
                n.totalMoney = 55;
                n.fadeTime = 0.7f;
                n.delay = 1.5f;
                n.coinPlaceholder = &p.outside.transform();
                n.button = p.On<Button>(p.child);
                n.screens = p.On<UIManager>(p.outside);
            },
            [](const NoThanksController& n, Fields& f) {
                f(n.moneyText)(n.totalMoney)(n.fadeTime)(n.delay)(n.coinPlaceholder)(n.button)(n.screens);
            }),
        Case<LootButtonController>(
            [](LootButtonController& l, Part& p) {
                l.totalMoney = 250;
                l.moneyPosition = &p.child.transform();
            },
            [](const LootButtonController& l, Fields& f) { f(l.totalMoney)(l.moneyPosition); }),
        Case<ShowUpAnimation>(
            [](ShowUpAnimation& s, Part& p) {
                // The two final positions differ only in y, 20 against 220, so it is that number
                // which tells the banner variant from the normal one in the text.
                s.initialPosition = {0, -900};
                s.finalPosition = {10, 20};
                s.finalPositionWithBanner = {10, 220};
                s.animCurve = engine::Ease::InOutSine;
                s.animTime = 1.25f;
                s.selfRect = p.On<RectTransform>(p.child);
                // The listener is a game object here and not a component. The lambda would switch
                // the child off, but the row does not raise the event, so the child keeps its
                // state.
                s.OnAnimationComplete.AddPersistentListener<GameObject>(
                    &p.child, [](GameObject& object) { object.SetActive(false); });
                s.startOnEnable = false;
                s.adjustTobanners = false;
                s.alreadyMoved = true;
            },
            [](const ShowUpAnimation& s, Fields& f) {
                f(s.initialPosition)(s.finalPosition)(s.finalPositionWithBanner)(s.animCurve)(s.animTime)(
                    s.selfRect)(s.OnAnimationComplete.persistentListenerCount())(s.startOnEnable)(
                    s.adjustTobanners)(s.alreadyMoved);
            }),
        Case<ButtonAnimation>(
            [](ButtonAnimation& b, Part& p) {
                // button is the child object and bg the Image on it, so both have to change over
                // to the copied child.
                b.button = &p.child;
                b.bg = p.On<Image>(p.child);
                b.finalColor = {1, 0, 0, 1};
                b.initialColor = {0, 0, 1, 1};
                b.isDisabled = true;
                b.animated = true;
                b.instantDisable = true;
                b.changeColor = false;
                b.initialScale = {2, 2, 1};
            },
            [](const ButtonAnimation& b, Fields& f) {
                f(b.button)(b.bg)(b.finalColor)(b.initialColor)(b.isDisabled)(b.animated)(b.instantDisable)(
                    b.changeColor)(b.initialScale);
            }),
        Case<UIManager>(
            [](UIManager& u, Part& p) {
                u.gameManager = p.On<GameManager>(p.outside);
                u.makeLevelTextDisappear = false;
                u.levelText = p.On<Text>(p.child);
                u.levelsProgressBar = &p.outside;
                u.bossLevelPanel = &p.child;
                u.backTappingPanel = &p.child;
                u.drawZoneCanvas = &p.child;
                u.drawZonePanel = p.On<RectTransform>(p.child);
                u.tintLimitPanel = &p.child;
                u.tintLimitFill = p.On<Image>(p.child);
                u.drawZoneToggle = &p.child;
                u.pauseControl = p.On<PauseControl>(p.outside);
                u.uiHealthBar = p.On<HealthBarControllerUI>(p.child);
                u.saveMePopUp = &p.outside;
                u.damagePanel = p.On<DamagePanel>(p.child);
                u.fxManager = p.On<FxManager>(p.outside);
                u.slideDownY = -300;
                // The slide scales 1.2 and 1.3, the move times 0.2 and 0.9 and the screen
                // positions 0.7 and 0.1 have similar names but different numbers, so an exchange
                // within a pair shows in the copy.
                u.levelTextSlideScale = 1.2f;
                u.levelsBarSlideScale = 1.3f;
                u.bossLevelPanelFinalScale = {2, 2, 1};
                u.bossLevelShowed = true;
                u.drawZoneHiddingEnabled = false;
                u.tapOutToogle = true;
                u.originalPosition = {10, 20};
                u.panelToogledOut = true;
                u.loadingScreen = p.On<Image>(p.child);
                u.backgroundFader = p.On<Image>(p.outside);
                u.winResultsPanel = &p.child;
                u.winHeader = p.On<RectTransform>(p.child);
                u.restartButton = &p.outside;
                u.loseResultsPanel = &p.child;
                u.loseHeader = p.On<RectTransform>(p.outside);
                u.rewardMultiplierButton = &p.child;
                u.rewardButton = &p.outside;
                u.sellButton = &p.child;
                // This is the root object itself and not a component on it, so it reads "in:."
                // with no type name after it.
                u.screenRoot = &p.root;
                u.coinPrefab = &p.outside;
                u.coinBalance = p.On<CurrencyManager>(p.child);
                u.coinPrefabMovement = engine::Ease::OutBounce;
                u.spawningRadius = 25;
                u.delayIncrement = 0.04f;
                u.minMoveTime = 0.2f;
                u.maxMoveTime = 0.9f;
                u.horizontalScreenPosition = 0.7f;
                u.verticalScreenPosition = 0.1f;
            },
            [](const UIManager& u, Fields& f) {
                // A field added to UIManager has to be set above and passed here by hand: the
                // coverage test asks for one row per type and does not look at the fields within a
                // row.
                f(u.gameManager)(u.makeLevelTextDisappear)(u.levelText)(u.levelsProgressBar)(u.bossLevelPanel)(
                    u.backTappingPanel)(u.drawZoneCanvas)(u.drawZonePanel)(u.tintLimitPanel)(u.tintLimitFill)(
                    u.drawZoneToggle)(u.pauseControl)(u.uiHealthBar)(u.saveMePopUp)(u.damagePanel)(u.fxManager)(
                    u.slideDownY)(u.levelTextSlideScale)(u.levelsBarSlideScale)(u.bossLevelPanelFinalScale)(
                    u.bossLevelShowed)(u.drawZoneHiddingEnabled)(u.tapOutToogle)(u.originalPosition)(
                    u.panelToogledOut)(u.loadingScreen)(u.backgroundFader)(u.winResultsPanel)(u.winHeader)(
                    u.restartButton)(u.loseResultsPanel)(u.loseHeader)(u.rewardMultiplierButton)(u.rewardButton)(
                    u.sellButton)(u.screenRoot)(u.coinPrefab)(u.coinBalance)(u.coinPrefabMovement)(u.spawningRadius)(u.delayIncrement)(
                    u.minMoveTime)(u.maxMoveTime)(u.horizontalScreenPosition)(u.verticalScreenPosition);
            }),
        Case<DrawBoard>(
            [](DrawBoard& d, Part& p) {
                d.board = &p.child;
                d.depth = 5;
            },
            [](const DrawBoard& d, Fields& f) { f(d.board)(d.depth); }),
        Case<DrawZoneTouchArea>([](DrawZoneTouchArea& d, Part&) { d.SetEnabled(false); },
                                [](const DrawZoneTouchArea&, Fields&) {}),
        Case<MarkerButton>([](MarkerButton& m, Part&) { m.bodyPart = BodyPart::LEFT_LEG; },
                           [](const MarkerButton& m, Fields& f) { f(m.bodyPart); }),
        Case<ShopButton>(
            [](ShopButton& b, Part& p) {
                b.itemName = "Sword";
                b.unlockMethod = game::Unlock_Type::CHEST;
                b.price = 120;
                b.videosToUnlock = 2;
                b.isLocked = false;
                b.lockImage = &p.child;
                b.priceText = p.On<Text>(p.child);
                b.selfShop = p.On<ShopModule>(p.outside);
                // One of the two videos asked for has been seen; a copy that began the count again
                // would read 0.
                b.seenVideos = 1;
                // The same word as the enum value above, but held as a string: the enum is written
                // as its number and this as text.
                b.unlockReasonText = "CHEST";
                b.notification = &p.child;
                b.newItemBadge = &p.outside;
                b.highlightLackOfMoneyAnimation = true;
            },
            [](const ShopButton& b, Fields& f) {
                f(b.itemName)(b.unlockMethod)(b.price)(b.videosToUnlock)(b.isLocked)(b.lockImage)(b.priceText)(
                    b.selfShop)(b.seenVideos)(b.unlockReasonText)(b.notification)(b.newItemBadge)(
                    b.highlightLackOfMoneyAnimation);
            }),
        Case<WeaponButton>(
            [](WeaponButton& b, Part& p) {
                b.itemName = "Bow";
                // The three button rows use CHEST, VIDEO and MONEY in turn, so the unlock method
                // is checked with more than one value.
                b.unlockMethod = game::Unlock_Type::VIDEO;
                b.videosToUnlock = 3;
                b.lockImage = &p.outside;
                b.selfShop = p.On<ShopModule>(p.child);
                // The prefab stays outside, so the copied button has to offer the same weapon
                // object as its original.
                b.weaponPrefab = p.On<Weapon>(p.outside);
            },
            [](const WeaponButton& b, Fields& f) {
                f(b.itemName)(b.unlockMethod)(b.videosToUnlock)(b.lockImage)(b.selfShop)(b.weaponPrefab);
            }),
        Case<ColorButton>(
            [](ColorButton& b, Part& p) {
                b.itemName = "Red";
                b.unlockMethod = game::Unlock_Type::MONEY;
                b.price = 150;
                b.selfShop = p.On<ColorShopModule>(p.outside);
                b.usePaintColor = true;
                b.paintColor = {1, 0, 0, 1};
                // The brush material is shared and compared by address; the paint prefab below is
                // the child and moves along with the copy.
                b.brushMaterial = Paint("Brush");
                b.paint3DPrefab = &p.child;
            },
            [](const ColorButton& b, Fields& f) {
                f(b.itemName)(b.unlockMethod)(b.price)(b.selfShop)(b.usePaintColor)(b.paintColor)(
                    b.brushMaterial.get())(b.paint3DPrefab);
            }),
        Case<OffersManager>(
            [](OffersManager& o, Part& p) {
                o.maxClients = 5;
                o.clientNumberLabel = p.On<Text>(p.child);
                o.offerAmountLabel = p.On<Text>(p.child);
                o.estimatedValueLabel = p.On<Text>(p.outside);
                o.nextOfferButton = p.On<Button>(p.child);
                o.offerPanel = p.On<RectTransform>(p.child);
                o.avatarFrame = p.On<Image>(p.child);
                // The state of a running round: turn 2 of 5, a value of 350 and an offer of 320,
                // four numbers that cannot be confused.
                o.currentClientTurn = 2;
                o.estimatedValue = 350;
                o.avatars = {Sprite::Get("Circle"), Sprite::Get("Star")};
                o.currentOffer = 320;
            },
            [](const OffersManager& o, Fields& f) {
                f(o.maxClients)(o.clientNumberLabel)(o.offerAmountLabel)(o.estimatedValueLabel)(
                    o.nextOfferButton)(o.offerPanel)(o.avatarFrame)(o.currentClientTurn)(o.estimatedValue)(
                    o.avatars)(o.currentOffer);
            }),
        Case<KeepOrLooseController>(
            [](KeepOrLooseController& k, Part& p) {
                k.progressPanel = &p.child;
                k.KeepOrLoosePanel = &p.child;
                k.getItButton = &p.child;
                k.noThanksButton = &p.outside;
                k.fillImage = p.On<Image>(p.child);
                k.backgroundImage = p.On<Image>(p.child);
                k.rewardImage = p.On<Image>(p.outside);
                k.increasePerLevel = 25;
                k.completionText = p.On<Text>(p.child);
                // 40 is no multiple of the 25 per level, so it cannot be mistaken for a value
                // counted up anew from 0.
                k.currentCompletion = 40;
                k.fillingTime = 0.05f;
                k.initialIncreaseDelay = 0.5f;
                k.fillCompleted = true;
                k.keepOrLooseAppearingEase = engine::Ease::OutQuad;
                k.buttonAppearingEase = engine::Ease::InQuad;
                k.noThanksDelay = 3;
                // The three apparition times are 0.2, 0.4 and 0.6, which tells the panel and the
                // two buttons apart.
                k.keepOrLooseApparitionTime = 0.2f;
                k.getItApparitionTime = 0.4f;
                k.noThanksApparitionTime = 0.6f;
                k.loaderImage = &p.child;
                k.showingRewardedVideo = true;
                k.currentItemIndex = 2;
                k.alreadyInitialized = true;
                // This is the Button on the same outside object that noThanksButton names, so one
                // text is "out:Outside" alone and the other adds a type name.
                k.noThanksButtonComponent = p.On<Button>(p.outside);
                k.screens = p.On<UIManager>(p.child);
                k.weaponShop = p.On<ShopModule>(p.outside);
            },
            [](const KeepOrLooseController& k, Fields& f) {
                f(k.progressPanel)(k.KeepOrLoosePanel)(k.getItButton)(k.noThanksButton)(k.fillImage)(
                    k.backgroundImage)(k.rewardImage)(k.increasePerLevel)(k.completionText)(k.currentCompletion)(
                    k.fillingTime)(k.initialIncreaseDelay)(k.fillCompleted)(k.keepOrLooseAppearingEase)(
                    k.buttonAppearingEase)(k.noThanksDelay)(k.keepOrLooseApparitionTime)(k.getItApparitionTime)(
                    k.noThanksApparitionTime)(k.loaderImage)(k.showingRewardedVideo)(k.currentItemIndex)(
                    k.alreadyInitialized)(k.noThanksButtonComponent)(k.screens)(k.weaponShop);
            }),
        Case<BossLootController>(
            [](BossLootController& b, Part& p) {
                b.itemIcon = p.On<Image>(p.child);
                b.getItButton = p.On<Button>(p.child);
                b.noThanksButton = p.On<Button>(p.outside);
                b.lootButton = p.On<LootButtonController>(p.child);
                b.screens = p.On<UIManager>(p.outside);
                b.weaponShop = p.On<ShopModule>(p.child);
                b.unlockingWeapon = p.On<WeaponButton>(p.outside);
                // Set together with a weapon above, since the row only fills fields to compare
                // them; none of its lines starts the looting.
                b.lootIsMoney = true;
                b.lootQuantityText = p.On<Text>(p.child);
                b.lootingReward = 250;
            },
            [](const BossLootController& b, Fields& f) {
                f(b.itemIcon)(b.getItButton)(b.noThanksButton)(b.lootButton)(b.screens)(b.weaponShop)(b.unlockingWeapon)(
                    b.lootIsMoney)(b.lootQuantityText)(b.lootingReward);
            }),
        Case<ShopModule>(
            [](ShopModule& s, Part&) {
                s.lockedSprite = Sprite::Get("Circle");
                s.unlockedSprite = Sprite::Get("Circle");
                s.videoSprite = Sprite::Get("Circle");
                // Compared together with the sprites, so the copy has to keep the focus state as
                // well.
                s.buttonFocused = true;
            },
            [](const ShopModule& s, Fields& f) {
                f(s.lockedSprite.get())(s.unlockedSprite.get())(s.videoSprite.get())(s.buttonFocused);
            }),
        Case<ColorShopModule>(
            [](ColorShopModule& s, Part&) {
                s.lockedSprite = Sprite::Get("Circle");
                s.buttonFocused = true;
                s.colorFocused = true;
            },
            [](const ColorShopModule& s, Fields& f) {
                f(s.lockedSprite.get())(s.buttonFocused)(s.colorFocused);
            }),
    };
}

namespace {
using game::ComponentCopies;

// Components that tests declare for their own use stand in the same list of registered types.
// Their path contains "tests/", as in tests/support/Probe.h, and they need no row.
bool DeclaredInTests(const detail::ComponentType& type) {
    return std::string_view(type.declaredIn).find("tests/") != std::string_view::npos;
}

// Compares the table with the registered component types in both directions: a registered type
// needs a row, and a row needs a registered type. It reads only the type of each row and calls
// none of its functions, so it configures and copies nothing.
TEST(ComponentCopies, EveryComponentTypeHasARow) {
    // Counts the rows per type, so a second row for one type leaves a 2 that the last loop
    // reports.
    std::map<std::type_index, int> rows;
    for (const Row& row : ComponentCopies::Table()) ++rows[row.type];
    std::map<std::type_index, const char*> registered;
    for (const detail::ComponentType& type : detail::RegisteredComponentTypes()) {
        // Left out of registered as well, so a row for a component declared in tests would fail in
        // the second loop.
        if (DeclaredInTests(type)) continue;
        registered.emplace(*type.type, type.name);
        // An EXPECT lets the loop go on, so one run names every type that has no row.
        EXPECT_EQ(rows.count(*type.type), 1u) << type.name << " (" << type.declaredIn
                                              << ") has no row: add one that configures it and says what "
                                              << "a copy keeps";
    }
    // The reverse check. It prints the name from the type information, as a type that was not
    // registered has no other name at hand.
    for (const auto& [type, count] : rows) {
        EXPECT_EQ(count, 1) << type.name() << " has more than one row";
        EXPECT_EQ(registered.count(type), 1u)
            << type.name() << " has a row but its ENGINE_COMPONENT did not register it";
    }
}

// Takes each row through the same steps: configure, describe, check against a default object,
// copy, describe the copy, compare. Equal texts mean that the values are kept, that references
// into the hierarchy lead into the copy and that outside references still lead outside.
TEST(ComponentCopies, ACopyKeepsWhatItsOriginalWasConfiguredWith) {
    TestWorld test;
    // Originals and default objects are created in the templates scene; the copies go to the shelf
    // instead.
    Scene& templates = test.world().templates();
    // Made once and never parented to a root, so it counts as outside for each row.
    GameObject* outside = GameObject::Create("Outside");
    // Copies go under an inactive parent so that no lifecycle hook runs on them.
    GameObject* shelf = GameObject::Create("Shelf");
    // Switched off before the first copy is attached, since a copy under an active parent could
    // become active at once.
    shelf->SetActive(false);
    for (Row& row : ComponentCopies::Table()) {
        GameObject* root = GameObject::Create("Root", templates);
        GameObject* child = GameObject::Create("Child", templates);
        // Without this link the climb in Where would not get from the child to the root, the child
        // would read "out:Child" and would not be part of what is copied.
        child->transform().SetParent(&root->transform(), false);
        Part part{*root, *child, *outside};
        row.configure(*root, part);
        // Taken before the copy is made, so a change that copying caused in the original could not
        // hide in the comparison.
        const std::string original = row.describe(*root);

        // The row must set values a default component does not have, or it would check nothing.
        GameObject* fresh = GameObject::Create("Fresh", templates);
        // The new object serves as root and child at once, because add only puts the component on
        // the object it is given.
        Part freshPart{*fresh, *fresh, *outside};
        row.add(*fresh, freshPart);
        // The whole texts are compared, so one value that differs from the default is enough here.
        // Choose a non-default value for each field you add, or a copy that drops this field would
        // go unnoticed.
        EXPECT_NE(row.describe(*fresh), original) << row.type.name() << ": the row configures no value";

        // The shelf is passed as parent in the same call, so there is no moment at which the copy
        // stands on its own and active.
        GameObject* copy = Instantiate(*root, &shelf->transform(), false);
        // A mismatch prints both texts and the type, and the loop goes on with the next row.
        EXPECT_EQ(row.describe(*copy), original) << row.type.name();
        // Original and default object are given up before the next row. The copy stays on the
        // shelf, and outside is kept because later rows refer to it again.
        Destroy(root);
        Destroy(fresh);
    }
}

}  // namespace
