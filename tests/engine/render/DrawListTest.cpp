/*
 * Checks what the draw list builders make of a world: mesh draws, runs and effects for each
 * camera, and an ordered list of widgets for the UI. The tests share one pattern: make a world,
 * put objects in it, build the list, then change the objects and build into the same list again.
 * The step matters where particles or trails are involved, since they emit and record while the
 * world advances, not while the list is built. The particle and trail tests look at the components
 * directly, without a draw list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// A world with one camera at z -10 that looks along +z, so an object at z 0 is in view and one at
// z -20 is behind it. The world is a member and so exists before the constructor body runs, which
// creates the camera in it.
struct Scene3D {
    World world;
    Camera* camera;
    Scene3D() {
        auto* object = GameObject::Create("Camera");
        object->transform().SetPosition({0, 0, -10});
        camera = object->AddComponent<Camera>();
    }
    // The shape is a single triangle, the lower right half of a unit square, not a box. Each call
    // makes a mesh and a material of its own. The alpha of the colour decides which list the
    // object lands in: 1 for opaque, below 1 for transparent.
    GameObject* Box(const char* name, Vector3 position, Color color) {
        auto* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}});
        mesh->SetTriangles({0, 1, 2});
        object->AddComponent<MeshFilter>()->sharedMesh = mesh;
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(MakeMaterial(name, color));
        return object;
    }
    // Goes from the draw back to its renderer and compares objects by address, so equal names
    // cannot confuse it.
    static bool Has(const std::vector<MeshDraw>& draws, const GameObject* object) {
        return std::any_of(draws.begin(), draws.end(),
                           [&](const MeshDraw& d) { return &d.renderer->gameObject() == object; });
    }
};

// Four objects are hidden, each for another reason: inactive itself, under an inactive parent,
// with a disabled renderer, and out of the camera's view. None may show up in either list.
TEST(SceneDrawList, OnlyActiveEnabledVisibleRenderersAreDrawn) {
    Scene3D s;
    auto* shown = s.Box("Shown", {0, 0, 0}, {1, 0, 0, 1});
    auto* glass = s.Box("Glass", {0, 0, 2}, {1, 1, 1, 0.5f});
    auto* near = s.Box("NearGlass", {0, 0, -2}, {1, 1, 1, 0.5f});
    auto* off = s.Box("Off", {1, 0, 0}, {0, 1, 0, 1});
    auto* parent = GameObject::Create("Parent");
    auto* child = s.Box("Child", {2, 0, 0}, {0, 1, 0, 1});
    child->transform().SetParent(&parent->transform());
    auto* disabled = s.Box("Disabled", {-1, 0, 0}, {0, 1, 0, 1});
    auto* behind = s.Box("Behind", {0, 0, -20}, {0, 1, 0, 1});
    off->SetActive(false);
    parent->SetActive(false);
    disabled->GetComponent<MeshRenderer>()->SetEnabled(false);

    SceneDrawList list;
    BuildSceneDrawList(list);
    ASSERT_EQ(list.cameras.size(), 1u);
    const CameraDrawList& view = list.cameras[0];
    EXPECT_TRUE(Scene3D::Has(view.opaque, shown));
    for (const GameObject* hidden : {off, child, disabled, behind}) {
        EXPECT_FALSE(Scene3D::Has(view.opaque, hidden)) << hidden->name;
        EXPECT_FALSE(Scene3D::Has(view.transparent, hidden)) << hidden->name;
    }
    // Culling counts only what would have been drawn but is out of view; the inactive and disabled
    // objects are left out before that, or this would be 4.
    EXPECT_EQ(list.culled, 1);  // the one behind the camera
    // Alpha below 1 goes to the transparent list, far to near.
    ASSERT_EQ(view.transparent.size(), 2u);
    // From the camera at z -10 the glass at z 2 is 12 away and the one at z -2 is 8 away, so the
    // first is blended first.
    EXPECT_EQ(&view.transparent[0].renderer->gameObject(), glass);
    EXPECT_EQ(&view.transparent[1].renderer->gameObject(), near);

    // Re-activating brings them back.
    parent->SetActive(true);
    BuildSceneDrawList(list);
    EXPECT_TRUE(Scene3D::Has(list.cameras[0].opaque, child));
    // A material instance's colour is what is drawn.
    shown->GetComponent<MeshRenderer>()->material()->SetColor({0, 0, 1, 1});
    BuildSceneDrawList(list);
    auto it = std::find_if(list.cameras[0].opaque.begin(), list.cameras[0].opaque.end(),
                           [&](const MeshDraw& d) { return &d.renderer->gameObject() == shown; });
    // Stops the test here when the draw is missing, because the next line dereferences the
    // iterator.
    ASSERT_NE(it, list.cameras[0].opaque.end());
    EXPECT_EQ(it->color, Color(0, 0, 1, 1));
}

// Draws of one mesh and look make one run whatever their colours, where the first of them stood; another
// mesh, light, grid or silhouette starts another. A transparent draw joins an earlier run of its kind only
// past draws it does not overlap on the screen, so each pixel still blends far to near. Unbatched, every
// draw is a run of its own, in registration order.
TEST(SceneDrawList, RunsGroupDrawsOfOneMeshAndKeepTheBlendOrder) {
    Scene3D s;
    auto triangle = std::make_shared<Mesh>(), other = std::make_shared<Mesh>();
    // The two meshes hold equal triangles but are separate objects. They must still end up in
    // separate runs, so it is the mesh object that counts and not its contents.
    for (const auto& mesh : {triangle, other}) {
        mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}});
        mesh->SetTriangles({0, 1, 2});
    }
    // Each object gets its own material even where the mesh is shared, so a run has to form across
    // different materials that look alike apart from colour. The renderer is returned so that a
    // caller can change one trait of the look.
    auto add = [&](const char* name, Vector3 position, Color color, const MeshPtr& mesh) {
        auto* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<MeshFilter>()->sharedMesh = mesh;
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(MakeMaterial(name, color));
        return renderer;
    };
    // The opaque row stands 0.5 apart with triangles 1 wide, so neighbours overlap on the screen.
    // Blue still joins the run of Red past the others: opaque draws may be reordered freely.
    add("Red", {-1.5f, 2, 10}, {1, 0, 0, 1}, triangle);
    add("Other", {-1.0f, 2, 10}, {1, 0, 0, 1}, other);
    add("Green", {-0.5f, 2, 10}, {0, 1, 0, 1}, triangle);
    add("Flat", {0.0f, 2, 10}, {0, 1, 0, 1}, triangle)->sharedMaterial()->lit = false;
    add("Gridded", {0.5f, 2, 10}, {0, 1, 0, 1}, triangle)->sharedMaterial()->SetFloat("_GridSize", 1);
    // The occluded colour costs a draw call of its own on top of the run, the lone 1 between the
    // run counts below.
    add("SeenThrough", {1.0f, 2, 10}, {0, 1, 0, 1}, triangle)->occludedColor = {0, 0, 1, 0.5f};
    add("Blue", {1.5f, 2, 10}, {0, 0, 1, 1}, triangle);
    // Far to near: two of a kind on the left with another mesh on the right between them, then one of
    // that other mesh on the left (it follows the right one), and one of the first kind in front of it,
    // which may not move back past it.
    add("GlassFar", {-1.2f, 0, 6}, {1, 1, 1, 0.5f}, triangle);
    add("RightPane", {1.2f, 0, 5}, {1, 1, 1, 0.5f}, other);
    // Next in depth after RightPane, but that one lies wholly on the other side of the screen, so
    // this draw can move ahead of it into the run of GlassFar.
    add("GlassMid", {-1.2f, 0, 4}, {1, 0, 1, 0.5f}, triangle);
    add("Cover", {-1.2f, 0, 3}, {1, 1, 1, 0.5f}, other);
    // Joining the run of GlassFar would draw this before Cover, which is farther away and overlaps
    // it, and the blend would be wrong. It has to open a third run.
    add("GlassNear", {-1.2f, 0, 2}, {1, 1, 1, 0.5f}, triangle);

    // Spells out each run as the names in its slice of the draws, from first up to but not
    // including first + count. Comparing the nested lists checks the grouping, the order of the
    // runs and the order inside them at once.
    auto names = [](const std::vector<MeshDraw>& draws, const std::vector<MeshRun>& runs) {
        std::vector<std::vector<std::string>> out;
        for (const MeshRun& run : runs) {
            auto& names = out.emplace_back();
            for (size_t i = run.first; i < run.first + run.count; ++i)
                names.push_back(draws[i].renderer->gameObject().name);
        }
        return out;
    };
    using Runs = std::vector<std::vector<std::string>>;
    SceneDrawList list;
    BuildSceneDrawList(list);
    const CameraDrawList& view = list.cameras[0];
    EXPECT_EQ(names(view.opaque, view.opaqueRuns),
              (Runs{{"Red", "Green", "Blue"}, {"Other"}, {"Flat"}, {"Gridded"}, {"SeenThrough"}}));
    EXPECT_EQ(names(view.transparent, view.transparentRuns),
              (Runs{{"GlassFar", "GlassMid"}, {"RightPane", "Cover"}, {"GlassNear"}}));
    EXPECT_EQ(list.drawCalls(), 1 + 5 + 1 + 3) << "the sky, the runs and the silhouette's own";

    RenderSettings::current().batchDraws = false;
    BuildSceneDrawList(list);
    EXPECT_EQ(names(view.opaque, view.opaqueRuns),
              (Runs{{"Red"}, {"Other"}, {"Green"}, {"Flat"}, {"Gridded"}, {"SeenThrough"}, {"Blue"}}));
    // These five were created from far to near, so here the blend order and the creation order are
    // the same.
    EXPECT_EQ(names(view.transparent, view.transparentRuns),
              (Runs{{"GlassFar"}, {"RightPane"}, {"GlassMid"}, {"Cover"}, {"GlassNear"}}));
    // 14 calls against 10 with batching; the sky and the silhouette cost the same either way.
    EXPECT_EQ(list.drawCalls(), 1 + 7 + 1 + 5);
}

// Both kinds of effect have to arrive as plain indexed triangles, one batch for each object, and
// vanish again when their objects are switched off.
TEST(SceneDrawList, LinesAndParticlesBecomeCameraFacingGeometry) {
    Scene3D s;
    auto* stroke = GameObject::Create("Stroke");
    auto* line = stroke->AddComponent<LineRenderer>();
    line->SetPositions({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    line->startWidth = 0.2f;
    line->endWidth = 0.1f;
    auto* fx = GameObject::Create("Confetti");
    auto* system = fx->AddComponent<ParticleSystem>();
    system->duration = 2.5f;
    system->bursts = {{0, 120}};
    system->Play();
    // The burst comes out when the world steps; without this the system would have no particles to
    // build from.
    s.world.Step(1.0f / 60);
    EXPECT_GT(system->particleCount(), 100);

    SceneDrawList list;
    BuildSceneDrawList(list);
    const auto& effects = list.cameras[0].effects;
    // One batch for the stroke and one for the confetti. Which comes first is not assumed: the
    // ribbon is picked out below by its object.
    ASSERT_EQ(effects.size(), 2u);
    for (const EffectBatch& batch : effects) {
        EXPECT_FALSE(batch.indices.empty());
        // The indices are read in threes, and each must name a vertex of its own batch.
        EXPECT_EQ(batch.indices.size() % 3, 0u);
        for (uint32_t i : batch.indices) ASSERT_LT(i, batch.vertices.size());
    }
    // The ribbon is as wide as asked at its start: the first two vertices straddle the first point.
    const EffectBatch& ribbon = effects[0].object == stroke ? effects[0] : effects[1];
    EXPECT_NEAR(glm::length(ribbon.vertices[0].position - ribbon.vertices[1].position), 0.2f, 1e-4f);

    fx->SetActive(false);
    stroke->SetActive(false);
    // Building into a used list has to drop the batches of the build before.
    BuildSceneDrawList(list);
    EXPECT_TRUE(list.cameras[0].effects.empty());
}

TEST(SceneDrawList, CamerasCarryTheirRectAndOneWithNoRectIsLeftOut) {
    Scene3D s;
    auto* preview = GameObject::Create("Preview")->AddComponent<Camera>();
    // The greater depth sorts this camera after the one of the scene, which makes it index 1
    // below.
    preview->depth = 1;
    preview->rect = {0.6f, 0.1f, 0.3f, 0.2f};
    SceneDrawList list;
    BuildSceneDrawList(list);
    ASSERT_EQ(list.cameras.size(), 2u);
    EXPECT_EQ(list.cameras[0].viewportRect, Vector4(0, 0, 1, 1));
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(list.cameras[1].viewportRect[i], Vector4(0.6f, 0.1f, 0.3f, 0.2f)[i], 1e-6f);
    // The rect starts at x 1.2, beyond the right edge at 1, so no part of it is left and the
    // camera gets no entry at all instead of an empty one.
    preview->rect = {1.2f, 0, 0.3f, 0.2f};  // wholly off the screen
    BuildSceneDrawList(list);
    EXPECT_EQ(list.cameras.size(), 1u);
}

// The strip a line's kept shape gives, frame after frame of appended, rewritten and moved points, is the
// one built from nothing.
TEST(SceneDrawList, AKeptLineShapeDrawsWhatAFreshBuildDraws) {
    Scene3D s;
    auto* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({0.5f, -0.2f, 2});
    auto* line = holder->AddComponent<LineRenderer>();
    // The points are relative to the holder, so moving the holder has to move the strip although
    // no point changes.
    line->useWorldSpace = false;
    line->startWidth = 0.03f;
    line->endWidth = 0.015f;
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 0.5f};
    line->SetPositions({Vector3(0)});
    Vector3 eye{0, 0, -10};
    // Builds the strip twice, once with the shape the line keeps between calls and once with a new
    // one that has no past. Values are compared exactly, so reuse may not even drift by rounding.
    // The eye is captured by reference, so a later change to it counts. A failed ASSERT leaves
    // only this lambda, not the test; the size check keeps the loop within both vertex lists.
    auto expectSameAsFresh = [&](const char* step) {
        EffectBatch kept, fresh;
        const Bounds bounds = line->shape().Build(*line, eye, kept);
        LineShape{}.Build(*line, eye, fresh);
        ASSERT_EQ(kept.vertices.size(), fresh.vertices.size()) << step;
        for (size_t i = 0; i < kept.vertices.size(); ++i) {
            ASSERT_EQ(kept.vertices[i].position, fresh.vertices[i].position) << step << " vertex " << i;
            ASSERT_EQ(kept.vertices[i].color, fresh.vertices[i].color) << step << " vertex " << i;
            ASSERT_EQ(kept.vertices[i].uv, fresh.vertices[i].uv) << step << " vertex " << i;
        }
        ASSERT_EQ(kept.indices, fresh.indices) << step;
        ASSERT_EQ(bounds.center, line->bounds().center) << step;
        ASSERT_EQ(bounds.extents, line->bounds().extents) << step;
    };
    for (int i = 1; i <= 40; ++i) {  // as a stroke grows: one point a frame
        // The count grows first so that index i exists when it is set. The former last point
        // becomes an inner one, so the old end of the strip cannot simply be kept.
        line->SetPositionCount(i + 1);
        line->SetPosition(i, {0.05f * i, 0.3f * std::sin(0.4f * i), 0.01f * i});
        expectSameAsFresh("appended");
    }
    line->SetPosition(7, {2, 2, 0});
    expectSameAsFresh("a middle point moved");
    // A plain assignment to a field, with no setter to tell the kept shape; the next build has to
    // notice it by itself.
    line->endColor = line->startColor;
    expectSameAsFresh("one colour");
    holder->transform().SetPosition({0, 1, 2});
    expectSameAsFresh("the object moved");
    // The strip faces the eye, so a new eye position changes the geometry while the line stays as
    // it was.
    eye = {1, 2, -8};
    expectSameAsFresh("another eye");
    // Down from 41 points to 12; nothing of the longer strip may remain.
    line->SetPositionCount(12);
    expectSameAsFresh("shortened");
    line->loop = true;
    expectSameAsFresh("closed into a loop");
    // The new point goes between the old last point and the first, so the closing piece has to be
    // built anew too.
    line->SetPositionCount(13);
    line->SetPosition(12, {-1, 0, 0});
    expectSameAsFresh("a loop grown");
    // The loop flag is still on, so this also covers a closed line of only two points.
    line->SetPositions({{0, 0, 0}, {1, 0, 0}});
    expectSameAsFresh("all points replaced");
}

TEST(ParticleSystem, BurstsEmitOnceAndEffectsEnd) {
    World world;
    auto* system = GameObject::Create("Coins")->AddComponent<ParticleSystem>();
    system->duration = 0.2f;
    system->startLifetime = {0.8f, 1.2f};  // seconds
    // With no steady rate the burst is the only source, which makes the exact count of 14
    // possible.
    system->rateOverTime = 0;
    system->bursts = {{0, 14}};
    system->Play();
    world.Step(1.0f / 60);
    EXPECT_EQ(system->particleCount(), 14);
    // About 0.52 s in, the 0.2 s of emission are over but the shortest lifetime, 0.8 s, is not:
    // the system has stopped emitting while its particles live on.
    world.Advance(0.5f);
    EXPECT_LE(system->particleCount(), 14);
    EXPECT_FALSE(system->isEmitting());
    // At about 2.5 s even a particle that lives 1.2 s is gone, and only then does the system count
    // as no longer playing.
    world.Advance(2.0f);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
    // Stop with clear empties at once.
    system->Play();
    world.Step(1.0f / 60);
    system->Stop(true, true);
    EXPECT_EQ(system->particleCount(), 0);

    // An effect spawned from a template can remove itself when done.
    auto* spark = GameObject::Create("Spark");
    auto* sparkSystem = spark->AddComponent<ParticleSystem>();
    sparkSystem->duration = 0.2f;
    sparkSystem->startLifetime = {0.3f, 0.6f};
    sparkSystem->rateOverTime = 0;
    sparkSystem->bursts = {{0, 16}};
    sparkSystem->stopAction = ParticleSystem::StopAction::Destroy;
    // The Ref turns false once the object is destroyed. The raw pointers to the spark must not be
    // used after that.
    Ref<GameObject> sparkRef(spark);
    // Emission is ending, but particles live at least 0.3 s, so the object may not remove itself
    // yet. The next advance brings the total to 1.2 s, past the latest possible end at 0.2 + 0.6 =
    // 0.8 s.
    world.Advance(0.2f);
    EXPECT_TRUE(sparkRef);
    world.Advance(1.0f);
    EXPECT_FALSE(sparkRef);
}

// Where the particles of three effects (the second a copy of the first) are after a frame, in a fresh world
// whose run has `seed`; also what the game's random source gives next.
struct EffectRun {
    // Effect after effect, five particles each, so indices 0, 5 and 10 start a new effect.
    std::vector<Vector3> positions;
    uint64_t nextGameRandom = 0;
};
// The seed is set before the world is made, so anything the world draws from the random source
// follows from it. Without effects the same world is made but nothing is created or stepped, which
// gives the value the random source would have had if effects never touched it.
EffectRun RunEffects(uint64_t seed, bool withEffects = true) {
    Random::InitState(seed);
    World world;
    EffectRun run;
    if (withEffects) {
        auto* first = GameObject::Create("Puff")->AddComponent<ParticleSystem>();
        first->bursts = {{0, 5}};
        Instantiate(first->gameObject());
        GameObject::Create("Other")->AddComponent<ParticleSystem>()->bursts = {{0, 5}};
        world.Step(1.0f / 60);
        for (const ParticleSystem* system : FindObjectsOfType<ParticleSystem>())
            for (const auto& p : system->particles()) run.positions.push_back(system->WorldPosition(p));
    }
    // Taken last, so a draw from the game's random source by an effect would shift this value.
    run.nextGameRandom = Random::NextBits();
    return run;
}

TEST(ParticleSystem, EffectsFollowTheRunsSeedInEveryWorldAndLeaveTheGamesRandomAlone) {
    const EffectRun first = RunEffects(7);
    // Three effects with a burst of five; the check also guards the indices used below.
    ASSERT_EQ(first.positions.size(), 15u);
    // Effects differ from each other, copies included.
    EXPECT_NE(first.positions[0], first.positions[5]);
    EXPECT_NE(first.positions[0], first.positions[10]);
    // A later world of a run with the same seed shows the same effects, whatever came before.
    EXPECT_EQ(RunEffects(7).positions, first.positions);
    EXPECT_NE(RunEffects(8).positions, first.positions);
    // The run without effects gives the same next value, so creating, copying and stepping them
    // used up none of the game's random numbers.
    EXPECT_EQ(RunEffects(7, false).nextGameRandom, first.nextGameRandom);
}

TEST(UiDrawList, InactiveTransparentAndZeroAlphaGroupsAreNotDrawn) {
    World world;
    auto* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    // A null parent puts the widget directly under the canvas. Siblings keep the order of these
    // calls, and that is the order they are drawn in.
    auto widget = [&](const char* name, Transform* parent) {
        auto* o = GameObject::Create(name);
        o->transform().SetParent(parent ? parent : &root->transform(), false);
        o->AddComponent<RectTransform>();
        o->AddComponent<Image>();
        return o;
    };
    auto* back = widget("Back", nullptr);
    auto* front = widget("Front", nullptr);
    auto* panel = widget("Panel", nullptr);
    auto* inPanel = widget("InPanel", &panel->transform());
    auto* clear = widget("Clear", nullptr);
    clear->GetComponent<Image>()->color.a = 0;
    UiDrawList list;
    BuildUiDrawList(list);
    // Reads the list as it stands at the call, so it has to follow a new build to show a change.
    auto order = [&] {
        std::vector<const GameObject*> objects;
        for (const UiDraw& d : list.items) objects.push_back(d.object);
        return objects;
    };
    // A parent comes before its children, so they are painted over it. The widget with alpha 0 is
    // missing although it is active and enabled.
    EXPECT_EQ(order(), (std::vector<const GameObject*>{back, front, panel, inPanel}));
    panel->SetActive(false);
    back->GetComponent<Image>()->SetEnabled(false);
    BuildUiDrawList(list);
    EXPECT_EQ(order(), (std::vector<const GameObject*>{front}));
    panel->SetActive(true);
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    BuildUiDrawList(list);
    // Front, Panel and InPanel; Back stays disabled from before. Index 2 is therefore the child,
    // which has no group of its own.
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_FLOAT_EQ(list.items[2].color.a, 0.5f);  // the group's alpha reaches its children
    panel->GetComponent<CanvasGroup>()->alpha = 0;
    BuildUiDrawList(list);
    EXPECT_EQ(order(), (std::vector<const GameObject*>{front}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Points are added as the object moves and dropped by age, so the count depends on both distance
// and time.
TEST(TrailRenderer, RecordsTheMovingObjectAndForgetsOldPoints) {
    World world;
    auto* object = GameObject::Create("Dasher");
    auto* trail = object->AddComponent<TrailRenderer>();
    trail->time = 0.2f;
    trail->minVertexDistance = 0.1f;
    // Each move of 0.5 exceeds the minimum distance of 0.1, and the place at x 0 counts as well,
    // which gives 6 points. The six frames take 0.1 s, less than the 0.2 s a point is kept, so
    // none has expired yet.
    for (int i = 0; i < 6; ++i) {
        object->transform().SetPosition({i * 0.5f, 0, 0});
        world.Step(1.0f / 60);
    }
    EXPECT_EQ(trail->positionCount(), 6);
    world.Step(1.0f / 60);  // standing still adds nothing
    EXPECT_EQ(trail->positionCount(), 6);
    world.Advance(0.3f);
    // The old points have expired, but while the trail is emitting one for the object's present
    // place may remain. Only with emitting off does the count have to reach 0.
    EXPECT_LE(trail->positionCount(), 1);
    trail->emitting = false;
    world.Advance(0.3f);
    EXPECT_EQ(trail->positionCount(), 0);
    // A copy starts empty.
    trail->emitting = true;
    // Moves and steps the original so that it records a point before it is copied; the copy must
    // not take that over.
    object->transform().SetPosition({9, 0, 0});
    world.Step(1.0f / 60);
    EXPECT_EQ(Instantiate(*object)->GetComponent<TrailRenderer>()->positionCount(), 0);
}

}  // namespace
}  // namespace engine
