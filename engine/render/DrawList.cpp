/*
 * Gathers what the renderer needs for a frame from the world's registry into a plain list per
 * camera. For each camera in depth order, renderers and particle systems pass the layer mask;
 * meshes become draws, and lines, trails and particles become triangle batches already in world
 * space. The translucent lists are then sorted far to near and handed to the grouping functions,
 * which fill the runs that drawCalls later counts. The output is reused between frames, so each
 * field has to be reset or overwritten here.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBatching.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Whether a world box may be seen through view-projection `m` (conservative: tests the box against the
// six clip planes).
bool MayBeVisible(const Matrix4& m, const Bounds& b) {
    // GLM stores columns, so transposing makes t[0] to t[3] the rows of the matrix. A point is
    // inside when -w <= x <= w, and likewise for y and z, which gives row 3 plus or minus each
    // other row.
    const glm::mat4 t = glm::transpose(m);
    const glm::vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                 t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (const glm::vec4& p : planes) {
        const Vector3 n(p);
        // The box's reach along the plane normal. The box is rejected only if even its farthest
        // corner lies outside. The planes need no normalising, as just the sign of the sum
        // matters.
        const float r = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + p.w + r < 0) return false;
    }
    return true;
}

struct RibbonPoint {
    Vector3 position;
    float width;
    Color color;
};

// A camera-facing strip through the points, with round caps of `capSegments` per half circle.
void AddRibbon(EffectBatch& batch, const std::vector<RibbonPoint>& points, Vector3 eye, int capSegments) {
    const size_t n = points.size();
    if (n < 2) return;
    // Indices count from here, so a ribbon can be added to a batch that already holds vertices.
    const uint32_t base = static_cast<uint32_t>(batch.vertices.size());
    for (size_t i = 0; i < n; ++i) {
        // The tangent spans both neighbours; at either end the point stands in for the missing
        // one.
        const Vector3 prev = points[i == 0 ? 0 : i - 1].position,
                      next = points[i + 1 < n ? i + 1 : n - 1].position;
        Vector3 tangent = Normalized(next - prev);
        Vector3 side = Normalized(glm::cross(tangent, eye - points[i].position));
        // No sideways direction exists when the neighbours coincide or the strip runs straight at
        // the eye. A fixed one keeps the vertices finite.
        if (side == vec3::zero) side = vec3::right;
        const float v = static_cast<float>(i) / static_cast<float>(n - 1);
        batch.vertices.push_back(
            {points[i].position - side * points[i].width * 0.5f, points[i].color, {0, v}});
        batch.vertices.push_back(
            {points[i].position + side * points[i].width * 0.5f, points[i].color, {1, v}});
    }
    // Each point owns two vertices, left then right, and each gap makes two triangles. With base
    // 0, the gap after point 1 starts at a = 2 and uses 2 3 4 and 3 5 4.
    for (uint32_t i = 0; i + 1 < n; ++i) {
        const uint32_t a = base + i * 2;
        batch.indices.insert(batch.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    if (capSegments <= 0) return;
    // Each end gets a full disc facing the eye, a fan around a centre vertex. With capSegments 4
    // it has 10 rim vertices and 10 triangles; the modulo joins the last one back to the first.
    for (size_t end : {size_t(0), n - 1}) {
        const RibbonPoint& p = points[end];
        const Vector3 toEye = Normalized(eye - p.position);
        Vector3 u = Normalized(glm::cross(toEye, vec3::up));
        if (u == vec3::zero) u = vec3::right;
        const Vector3 w = glm::cross(toEye, u);
        const uint32_t center = static_cast<uint32_t>(batch.vertices.size());
        batch.vertices.push_back({p.position, p.color, {0.5f, 0.5f}});
        const int segments = capSegments * 2 + 2;
        for (int k = 0; k < segments; ++k) {
            const float a = 6.2831853f * k / segments;
            batch.vertices.push_back(
                {p.position + (u * std::cos(a) + w * std::sin(a)) * p.width * 0.5f, p.color, {0.5f, 0.5f}});
        }
        for (int k = 0; k < segments; ++k)
            batch.indices.insert(
                batch.indices.end(),
                {center, center + 1 + k, center + 1 + static_cast<uint32_t>((k + 1) % segments)});
    }
}

void AddParticles(CameraDrawList& view, const ParticleSystem& system) {
    if (system.particles().empty()) return;
    EffectBatch batch;
    batch.sprite = system.sprite;
    batch.additive = system.additive;
    batch.object = &system.gameObject();
    // The first two columns of the inverse view matrix are the camera's right and up in world
    // space, so quads built on them face the screen. The view matrix must therefore be set before
    // this is called.
    const Matrix4 invView = glm::inverse(view.view);
    const Vector3 right = Vector3(invView[0]), up = Vector3(invView[1]);
    for (const auto& p : system.particles()) {
        const Vector3 center = system.WorldPosition(p);
        const float half = system.SizeOf(p) * 0.5f;
        // Half the size turned by the particle's rotation in degrees. At 0 the half axes are right
        // and up; at 90 they are up and minus right.
        const float r = glm::radians(p.rotation), c = std::cos(r) * half, s = std::sin(r) * half;
        const Vector3 ax = right * c + up * s, ay = -right * s + up * c;
        const Color color = system.ColorOf(p);
        const uint32_t base = static_cast<uint32_t>(batch.vertices.size());
        batch.vertices.push_back({center - ax - ay, color, {0, 0}});
        batch.vertices.push_back({center + ax - ay, color, {1, 0}});
        batch.vertices.push_back({center + ax + ay, color, {1, 1}});
        batch.vertices.push_back({center - ax + ay, color, {0, 1}});
        batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The whole system sorts by its own position, not by its particles, which stay in the order
    // the system holds them.
    batch.viewDepth = Vector3(view.view * Vector4(system.transform().position(), 1)).z;
    view.effects.push_back(std::move(batch));
}

}  // namespace

int SceneDrawList::drawCalls() const {
    int calls = 0;
    for (const auto& c : cameras) {
        // Clear flag 0 is Skybox, which costs a draw of its own; each run and each effect batch
        // adds one more.
        calls += (c.clearFlags == 0 ? 1 : 0) + static_cast<int>(c.opaqueRuns.size() + c.transparentRuns.size() + c.effects.size());
        // A visible occluded colour adds a second call for the run. The first draw can speak for
        // the others because GroupOpaque puts only draws of equal occluded colour in one run.
        for (const MeshRun& run : c.opaqueRuns) calls += c.opaque[run.first].occludedColor.a > 0 ? 1 : 0;
    }
    return calls;
}

void BuildSceneDrawList(SceneDrawList& out) {
    // Summed over the cameras, so a mesh outside two views counts twice.
    out.culled = 0;
    size_t used = 0;  // cameras kept from the last frame are refilled: their lists keep their storage
    auto& registry = World::Current().GetSystem<RenderRegistry>();
    out.ambient = registry.settings.ambientLight;
    out.skyTop = registry.settings.skyTop;
    out.skyBottom = registry.settings.skyBottom;
    out.antialiasing = registry.settings.antialiasing;
    out.batchDraws = registry.settings.batchDraws;
    // Stays black when there is no light; otherwise the first registered light sets it, and the
    // rest are ignored.
    out.lightColor = Color(0, 0, 0, 1);
    for (Light* light : registry.lights()) {
        out.lightDirection = light->transform().forward();
        out.lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                          light->color.b * light->intensity, 1};
        break;
    }

    // Sorted as a copy, so the registry keeps its own order. The stable sort leaves cameras of
    // equal depth in that order from frame to frame.
    std::vector<Camera*> cameras = registry.cameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameras) {
        const ViewportRect rect = camera->clippedRect();
        if (rect.width <= 0 || rect.height <= 0) continue;
        // Grows before the reference below is taken. Growing can move the elements, so that
        // reference must not be kept into the next pass of the loop.
        if (used == out.cameras.size()) out.cameras.emplace_back();
        CameraDrawList& view = out.cameras[used++];
        // The run lists are not cleared here because the grouping functions do so themselves.
        view.opaque.clear();
        view.transparent.clear();
        view.effects.clear();
        view.viewportRect = {rect.x, rect.y, rect.width, rect.height};
        view.camera = camera;
        view.view = camera->worldToCameraMatrix();
        view.projection = camera->projectionMatrix();
        view.position = camera->transform().position();
        view.clearFlags = static_cast<int>(camera->clearFlags);
        view.background = camera->backgroundColor;
        const Matrix4 viewProjection = view.projection * view.view;

        for (Renderer* renderer : registry.renderers()) {
            const GameObject& object = renderer->gameObject();
            // Masking the layer keeps the shift within 0 to 31; layer 33 would be treated as layer
            // 1.
            if (!(camera->cullingMask & (1 << (object.layer & 31)))) continue;
            if (dynamic_cast<MeshRenderer*>(renderer)) {
                auto* filter = object.GetComponent<MeshFilter>();
                if (!filter || !filter->sharedMesh || filter->sharedMesh->triangles().empty()) continue;
                const Matrix4& model = object.transform().localToWorldMatrix();
                if (!MayBeVisible(viewProjection, TransformBounds(filter->sharedMesh->bounds(), model))) {
                    ++out.culled;
                    continue;
                }
                // Starts from MeshDraw's defaults, which remain in use for colour, lighting and
                // grid when the renderer has no material.
                MeshDraw draw;
                draw.mesh = filter->sharedMesh.get();
                draw.meshRef = filter->sharedMesh.ptr();
                draw.model = model;
                draw.renderer = renderer;
                if (MaterialPtr m = renderer->sharedMaterial()) {
                    draw.color = m->tint();
                    draw.lit = m->lit;
                    draw.grid = m->GetFloat("_GridSize");
                }
                // Column 3 of the model matrix is the object's origin, so meshes sort by their
                // origin rather than by the centre of their bounds.
                draw.viewDepth = Vector3(view.view * model[3]).z;
                // The tint's alpha alone picks the list below: under 0.999 the draw is transparent
                // and gets sorted, otherwise it is opaque.
                draw.occludedColor = renderer->occludedColor;
                (draw.color.a < 0.999f ? view.transparent : view.opaque).push_back(draw);
            } else if (auto* line = dynamic_cast<LineRenderer*>(renderer)) {
                if (line->positionCount() < 2) continue;
                EffectBatch batch;
                batch.object = &object;
                const Bounds bounds = line->shape().Build(*line, view.position, batch);
                batch.viewDepth = Vector3(view.view * Vector4(bounds.center, 1)).z;
                view.effects.push_back(std::move(batch));
            } else if (auto* trail = dynamic_cast<TrailRenderer*>(renderer)) {
                const auto& pts = trail->points();
                if (pts.empty()) continue;
                const Color tint = trail->sharedMaterial() ? trail->sharedMaterial()->tint() : Color::White();
                std::vector<RibbonPoint> points;
                // From the object (start) back to the oldest point (end).
                points.push_back(
                    {trail->transform().position(), trail->startWidth, Multiply(trail->startColor, tint)});
                for (auto it = pts.rbegin(); it != pts.rend(); ++it) {
                    // The point's age as a share of the trail's lifetime: 0.5 seconds old with a
                    // time of 2 gives 0.25, a quarter of the way from start to end width and
                    // colour. The clamp holds points past their time at the end values.
                    const float t =
                        std::clamp(static_cast<float>((trail->now() - it->birth) / trail->time), 0.0f, 1.0f);
                    points.push_back({it->position, Lerp(trail->startWidth, trail->endWidth, t),
                                      Multiply(Color::Lerp(trail->startColor, trail->endColor, t), tint)});
                }
                EffectBatch batch;
                batch.object = &object;
                AddRibbon(batch, points, view.position, 0);
                batch.viewDepth = Vector3(view.view * Vector4(trail->transform().position(), 1)).z;
                if (!batch.indices.empty()) view.effects.push_back(std::move(batch));
            }
        }
        for (ParticleSystem* system : registry.particleSystems()) {
            if (!(camera->cullingMask & (1 << (system->gameObject().layer & 31)))) continue;
            AddParticles(view, *system);
        }
        // Depth grows along the camera's forward, so larger is farther. Both sorts must precede
        // the grouping below, which relies on this order, and being stable they keep equal depths
        // from swapping between frames.
        auto farFirst = [](const auto& a, const auto& b) { return a.viewDepth > b.viewDepth; };
        std::stable_sort(view.transparent.begin(), view.transparent.end(), farFirst);
        std::stable_sort(view.effects.begin(), view.effects.end(), farFirst);
        const bool batch = registry.settings.batchDraws;
        GroupOpaque(view.opaque, view.opaqueRuns, batch);
        GroupTransparent(view.transparent, view.transparentRuns, viewProjection, batch);
        if (batch) MergeEffects(view.effects);
    }
    // Drops entries left from a frame that had more cameras, whose stale draws would otherwise be
    // rendered and counted.
    out.cameras.resize(used);
}

}  // namespace engine
