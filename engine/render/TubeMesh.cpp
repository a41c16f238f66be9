/*
 * Turns a polyline into a tube mesh with capped ends, and keeps a component's mesh in step with
 * its points, radius and options. Build drops duplicate points, sizes the arrays exactly, then
 * walks the line once, carrying a cross-section frame from point to point, while Writer emits a
 * ring per point, a band per gap and finally two caps. The setters only mark the tube dirty, so a
 * series of changes costs one rebuild, made in LateUpdate or earlier if mesh() is called.
 */
#include "engine/render/TubeMesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {
namespace {

constexpr int kMaxSides = 64;
// Consecutive points closer than this (local units) count as one.
constexpr float kDuplicateDistanceSquared = 1e-12f;

// Crosses t with the axis along which t is smallest, so a unit t is never parallel to it and the
// product cannot vanish. For (0, 0, 1) that is the x axis, and the result is (0, 1, 0).
Vector3 AnyPerpendicular(Vector3 t) {
    const Vector3 a = glm::abs(t);
    const Vector3 axis = a.x <= a.y && a.x <= a.z ? vec3::right : (a.y <= a.z ? vec3::up : vec3::forward);
    return glm::normalize(glm::cross(t, axis));
}

// The cross-section at one point. The three directions must be unit length and mutually
// perpendicular, or the rings come out as ellipses and their normals lose unit length.
struct Frame {
    Vector3 point, tangent, normal, binormal;
};

// Writes vertices and indices in order through raw cursors into arrays sized in advance.
struct Writer {
    Vector3* positions;
    Vector3* normals;
    glm::vec2* uvs;
    uint32_t* indices;
    // The extra entry is for the repeated seam vertex; sides must not exceed kMaxSides, which
    // Build ensures by clamping.
    float cosines[kMaxSides + 1];
    float sines[kMaxSides + 1];
    float us[kMaxSides + 1];
    int sides;
    float radius;

    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        indices[0] = a;
        indices[1] = b;
        indices[2] = c;
        indices += 3;
    }
    void Vertex(Vector3 position, Vector3 normal, glm::vec2 uv) {
        *positions++ = position;
        *normals++ = normal;
        *uvs++ = uv;
    }
    void Ring(const Frame& f, float v) {
        const Vector3 nr = f.normal * radius, br = f.binormal * radius;
        for (int k = 0; k <= sides; ++k) {
            const float c = cosines[k], s = sines[k];
            Vertex(f.point + nr * c + br * s, f.normal * c + f.binormal * s, {us[k], v});
        }
    }
    // Quads between two rings of sides + 1 vertices; `forward` when the second ring lies towards the
    // frame's tangent, which decides the clockwise-outward winding.
    void Band(uint32_t first, uint32_t second, bool forward) {
        for (int k = 0; k < sides; ++k) {
            // With 3 sides and rings starting at 0 and 4, k = 0 gives a = 0, b = 1, c = 4, d = 5.
            const uint32_t a = first + k, b = a + 1, c = second + k, d = c + 1;
            if (forward) {
                Triangle(a, b, c);
                Triangle(b, d, c);
            } else {
                Triangle(a, c, b);
                Triangle(b, c, d);
            }
        }
    }
    // A rounded (or flat) cap over the end ring of `frame`, bulging along `axis`; returns the next vertex.
    uint32_t Cap(const Frame& f, Vector3 axis, int rings, bool flat, const UvRect& uv, uint32_t first,
                 bool forward) {
        const int ring = sides + 1;
        // Ring 0 repeats the positions of the tube's end ring, because the cap needs its own UVs
        // and, when flat, its own normals. Later rings climb towards the axis but stop short of 90
        // degrees, where the single tip vertex takes over: 4 rings sit at 0, 22.5, 45 and 67.5
        // degrees.
        for (int j = 0; j < rings; ++j) {
            const float phi = 0.5f * std::numbers::pi_v<float> * j / rings;
            const float c = std::cos(phi), s = std::sin(phi);
            const uint32_t base = first + j * ring;
            for (int k = 0; k <= sides; ++k) {
                const Vector3 dir = f.normal * cosines[k] + f.binormal * sines[k];
                const Vector3 n = dir * c + axis * s;
                // A flat cap comes with one ring, where s is 0, so only the normal needs
                // switching. The UVs project the cap onto a disc inscribed in the rectangle, with
                // the tip at its centre.
                Vertex(f.point + radius * n, flat ? axis : n,
                       {uv.x + uv.width * (0.5f + 0.5f * c * cosines[k]),
                        uv.y + uv.height * (0.5f + 0.5f * c * sines[k])});
            }
            if (j > 0) Band(base - ring, base, forward);
        }
        const uint32_t tip = first + rings * ring;
        Vertex(f.point + (flat ? 0.0f : radius) * axis, axis,
               {uv.x + 0.5f * uv.width, uv.y + 0.5f * uv.height});
        const uint32_t last = tip - ring;
        for (int k = 0; k < sides; ++k) {
            if (forward)
                Triangle(last + k, last + k + 1, tip);
            else
                Triangle(last + k, tip, last + k + 1);
        }
        return tip + 1;
    }
};

}  // namespace

// No points clear the mesh. A single distinct point has no direction, so it gets two caps back to
// back along vec3::forward: a ball when they are rounded.
void TubeMesh::Build(Mesh& mesh, std::span<const Vector3> input, float radius, const TubeOptions& options) {
    thread_local std::vector<Vector3> points;
    thread_local std::vector<float> distances;  // arc length at each point
    points.clear();
    distances.clear();
    for (const Vector3& p : input) {
        if (!points.empty()) {
            const Vector3 d = p - points.back();
            const float squared = glm::dot(d, d);
            // Measured from the last point kept, not the previous input, so a run of tiny steps
            // still adds up to a new point. Dropping duplicates also keeps the divisions by step
            // length further down away from zero.
            if (squared <= kDuplicateDistanceSquared) continue;
            distances.push_back(distances.back() + std::sqrt(squared));
        } else {
            distances.push_back(0);
        }
        points.push_back(p);
    }
    if (points.empty()) {
        mesh.Clear();
        return;
    }

    const int sides = std::clamp(options.sides, 3, kMaxSides);
    const bool flat = options.capRings <= 0;
    const int rings = flat ? 1 : options.capRings;
    const int ring = sides + 1;  // the seam vertex is repeated so that u runs 0..1
    const size_t n = points.size();
    const size_t capVertices = static_cast<size_t>(rings) * ring + 1;
    // These counts must match exactly what Ring, Band and Cap write through the raw cursors; the
    // assert at the end compares them. Two points, 3 sides and one cap ring give 2 * 4 + 2 * 5 =
    // 18 vertices and 6 + 2 * 3 = 12 triangles.
    const size_t vertexCount = n * ring + 2 * capVertices;
    const size_t triangleCount =
        (n - 1) * sides * 2 + 2 * (static_cast<size_t>(rings - 1) * sides * 2 + sides);

    // Scratch that trades places with the mesh's arrays, so a stroke rebuilt every frame reuses last
    // frame's storage: no allocation, and resizing only initialises the few elements it grew by.
    thread_local std::vector<Vector3> positions, normals;
    thread_local std::vector<glm::vec2> uvs;
    thread_local std::vector<uint32_t> indices;
    positions.resize(vertexCount);
    normals.resize(vertexCount);
    uvs.resize(vertexCount);
    indices.resize(triangleCount * 3);

    Writer w{positions.data(), normals.data(), uvs.data(), indices.data(), {}, {}, {}, sides, radius};
    for (int k = 0; k <= sides; ++k) {
        // The modulo gives the seam vertex angle 0 again, so it lands exactly on vertex 0 and
        // leaves no crack, while its u is 1 instead of 0.
        const float a = 2 * std::numbers::pi_v<float> * (k % sides) / sides;
        w.cosines[k] = std::cos(a);
        w.sines[k] = std::sin(a);
        w.us[k] = static_cast<float>(k) / sides;
    }

    const float length = distances.back();
    Frame first{}, f{};
    f.tangent = n > 1 ? glm::normalize(points[1] - points[0]) : vec3::forward;
    f.normal = AnyPerpendicular(f.tangent);
    Vector3 incoming = f.tangent;
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = points[i];
        if (i > 0) {
            const Vector3 step = p - points[i - 1];
            incoming = step / (distances[i] - distances[i - 1]);
            Vector3 t = incoming;
            if (i + 1 < n) {
                // At an inner point the tangent halves the turn between the two segments: going
                // along +x and then +y gives about (0.71, 0.71, 0).
                const Vector3 sum = incoming + glm::normalize(points[i + 1] - p);
                const float l = glm::length(sum);
                if (l > 1e-3f) t = sum / l;  // else the line turns back on itself: keep the incoming way
            }
            // Double reflection: the rotation-minimising frame carried from the previous point.
            const float c1 = glm::dot(step, step);
            // The first reflection, across the plane perpendicular to the step, carries the normal
            // and tangent over to the new point. c1 is not zero because duplicates are gone.
            const Vector3 rL = f.normal - (2 / c1) * glm::dot(step, f.normal) * step;
            const Vector3 tL = f.tangent - (2 / c1) * glm::dot(step, f.tangent) * step;
            // The second reflection is the one that takes tL onto the new tangent t, applied to
            // the normal. On a straight run tL is -t, so v2 is 2t, perpendicular to the normal,
            // which passes through unchanged. If tL already equals t, c2 is near zero and the step
            // is skipped.
            const Vector3 v2 = t - tL;
            const float c2 = glm::dot(v2, v2);
            Vector3 r = c2 > 1e-12f ? rL - (2 / c2) * glm::dot(v2, rL) * v2 : rL;
            r -= glm::dot(r, t) * t;  // rounding drift
            const float rl = glm::length(r);
            f.normal = rl > 1e-6f ? r / rl : AnyPerpendicular(t);
            f.tangent = t;
        }
        f.point = p;
        f.binormal = glm::cross(f.tangent, f.normal);
        // Kept for the start cap, which is written after the loop has moved f on to the far end.
        if (i == 0) first = f;
        const size_t base = i * ring;
        w.Ring(f, length > 0 ? distances[i] / length : 0.0f);
        if (i > 0) w.Band(static_cast<uint32_t>(base - ring), static_cast<uint32_t>(base), true);
    }

    uint32_t next = static_cast<uint32_t>(n * ring);
    // Caps follow all the rings in the vertex array, and each call returns where the next may
    // start. This one bulges against the tangent, so its winding is reversed.
    next = w.Cap(first, -first.tangent, rings, flat, options.capUv, next, false);
    w.Cap(f, f.tangent, rings, flat, options.capUv, next, true);
    assert(w.positions == positions.data() + vertexCount && w.indices == indices.data() + indices.size());

    mesh.SwapArrays(positions, normals, uvs, indices);
}

void TubeMesh::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    dirty_ = true;
}

void TubeMesh::SetRadius(float radius) {
    radius_ = radius;
    dirty_ = true;
}

void TubeMesh::SetCapRect(UvRect rect) {
    options_.capUv = rect;
    dirty_ = true;
}

void TubeMesh::SetOptions(const TubeOptions& options) {
    options_ = options;
    dirty_ = true;
}

MeshPtr TubeMesh::mesh() {
    // Rebuilding first means a caller never gets a mesh that lags behind the setters. The result
    // is null if the object has no MeshFilter or the filter holds no mesh.
    if (dirty_) Rebuild();
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh : nullptr;
}

void TubeMesh::LateUpdate() {
    if (dirty_) Rebuild();
}

void TubeMesh::Rebuild() {
    dirty_ = false;
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) filter = gameObject().AddComponent<MeshFilter>();
    // A shared mesh is never edited: the tube gets its own.
    if (!filter->sharedMesh || filter->sharedMesh->shared) {
        filter->sharedMesh = std::make_shared<Mesh>();
        filter->sharedMesh->name = "Tube";
    }
    // Writes into the same Mesh object each time, so a pointer obtained from mesh() shows later
    // changes for as long as the filter keeps that mesh.
    Build(*filter->sharedMesh, points_, radius_, options_);
}

}  // namespace engine
