/*
 * Generates the six built-in meshes from formulas and hands them out, with a default material, as
 * objects shared by the whole process. Shapes feed positions, normals and UVs through Grid or Disc
 * into a MeshBuilder, which settles each triangle's winding from the normals, so shape code need
 * not care about vertex order. Finish then moves the arrays into a Mesh marked shared. The lookups
 * index fixed arrays by enum value, so PrimitiveType, the mesh list and the name list must keep
 * the same order.
 */
#include "engine/render/Primitives.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Collects vertices and triangles; every triangle is wound so that it faces the way its vertices'
// normals point (clockwise seen from outside, the convention of Mesh::RecalculateNormals).
struct MeshBuilder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> triangles;

    uint32_t Add(Vector3 position, Vector3 normal, glm::vec2 uv) {
        vertices.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The test uses a small threshold rather than zero because sin(kPi) in float is not
        // exactly 0, so the vertices of the sphere's bottom row do not quite coincide.
        if (glm::dot(face, face) < 1e-14f) return;  // collapsed at a pole
        // The three vertices must already be in the builder with their normals, whose sum stands
        // for the outward direction. On the plane, (-5, 0, -5), (-4, 0, -5), (-4, 0, -4) gives the
        // face (0, -1, 0), against the upward normals, so b and c trade places.
        if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // a-b-c-d around the quad
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves the arrays out, so the builder is spent afterwards. The shared flag is what makes
    // TubeMesh::Rebuild replace such a mesh instead of writing into it.
    MeshPtr Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name;
        mesh->shared = true;
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// A grid of (rows + 1) × (columns + 1) vertices from `at(row, column)`; columns wrap with a seam copy.
template <class At>
void Grid(MeshBuilder& b, int rows, int columns, At at) {
    // Indices start after whatever the builder already holds, which lets the cube put six grids
    // into one mesh.
    const auto first = static_cast<uint32_t>(b.vertices.size());
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= columns; ++j) {
            auto [position, normal, uv] = at(i, j);
            b.Add(position, normal, uv);
        }
    // A row holds one vertex more than it has columns: with 24 columns, the vertex below first is
    // first + 25.
    const auto stride = static_cast<uint32_t>(columns + 1);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            const uint32_t a = first + i * stride + j;
            b.Quad(a, a + 1, a + 1 + stride, a + stride);
        }
}

struct GridVertex {
    Vector3 position;
    Vector3 normal;
    glm::vec2 uv;
};

constexpr int kSegments = 24;  // around the round shapes
constexpr int kRings = 16;     // pole to pole on the sphere

MeshPtr MakeSphere() {
    MeshBuilder b;
    Grid(b, kRings, kSegments, [](int i, int j) {
        const float theta = kPi * i / kRings, phi = 2 * kPi * j / kSegments;
        const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        return GridVertex{n * 0.5f, n, {float(j) / kSegments, 1 - float(i) / kRings}};
    });
    return b.Finish("Sphere");
}

// Two hemispheres of radius 0.5 centred at y = ±0.5 joined by the cylinder between them.
MeshPtr MakeCapsule() {
    MeshBuilder b;
    constexpr int half = kRings / 2;
    // One row more than the sphere, because the equator (latitude 8) is emitted twice: row 8 is
    // shifted up and row 9 down, and the quads between them become the cylinder wall.
    Grid(b, kRings + 1, kSegments, [](int i, int j) {
        // Rows 0..half form the top hemisphere, rows half+1..kRings+1 the bottom one.
        const int latitude = i <= half ? i : i - 1;
        const float theta = kPi * latitude / kRings, phi = 2 * kPi * j / kSegments;
        const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        const Vector3 p = n * 0.5f + Vector3(0, i <= half ? 0.5f : -0.5f, 0);
        // Here v follows height instead of latitude: p.y runs from 1 down to -1, so the straight
        // wall covers v from 0.75 to 0.25.
        return GridVertex{p, n, {float(j) / kSegments, (p.y + 1) * 0.5f}};
    });
    return b.Finish("Capsule");
}

// The rim gets vertices of its own, since a cap needs a flat normal where the cylinder wall has a
// radial one. There is no seam copy; the modulo closes the fan by joining rim vertex 23 to rim
// vertex 0.
void Disc(MeshBuilder& b, float y, Vector3 normal) {
    const uint32_t centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    for (int j = 0; j < kSegments; ++j) {
        const float phi = 2 * kPi * j / kSegments;
        b.Add({0.5f * std::cos(phi), y, 0.5f * std::sin(phi)}, normal,
              {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
    }
    for (int j = 0; j < kSegments; ++j) b.Triangle(centre, centre + 1 + j, centre + 1 + (j + 1) % kSegments);
}

MeshPtr MakeCylinder() {
    MeshBuilder b;
    Grid(b, 1, kSegments, [](int i, int j) {
        const float phi = 2 * kPi * j / kSegments;
        const Vector3 n(std::cos(phi), 0, std::sin(phi));
        return GridVertex{
            n * 0.5f + Vector3(0, i == 0 ? 1.0f : -1.0f, 0), n, {float(j) / kSegments, 1.0f - i}};
    });
    Disc(b, 1, vec3::up);
    Disc(b, -1, vec3::down);
    return b.Finish("Cylinder");
}

MeshPtr MakeCube() {
    MeshBuilder b;
    const std::array<Vector3, 6> faces{vec3::right, vec3::left,    vec3::up,
                                       vec3::down,  vec3::forward, vec3::back};
    for (const Vector3& n : faces) {
        // Two axes across the face, any orientation: the builder winds the triangles outward.
        const Vector3 u = std::abs(n.y) > 0.5f ? vec3::right : vec3::up;
        const Vector3 v = glm::cross(n, u);
        // Every face has its own four vertices, which keeps the normals flat and the edges hard.
        // Indices 0 and 1 map to -1 and +1 along u and v, so the corners lie at 0.5 * (n ± u ± v).
        Grid(b, 1, 1, [&](int i, int j) {
            return GridVertex{0.5f * (n + (2.0f * j - 1) * u + (2.0f * i - 1) * v), n, {float(j), float(i)}};
        });
    }
    return b.Finish("Cube");
}

MeshPtr MakePlane() {
    MeshBuilder b;
    const int cells = 10;
    Grid(b, cells, cells, [](int i, int j) {
        // Eleven vertices a side, one unit apart, from -5 to 5.
        const float x = -5.0f + j, z = -5.0f + i;
        return GridVertex{{x, 0, z}, vec3::up, {float(j) / cells, float(i) / cells}};
    });
    return b.Finish("Plane");
}

MeshPtr MakeQuad() {
    MeshBuilder b;
    Grid(b, 1, 1, [](int i, int j) {
        return GridVertex{{j - 0.5f, i - 0.5f, 0}, vec3::back, {float(j), float(i)}};
    });
    return b.Finish("Quad");
}

}  // namespace

MeshPtr Primitives::GetMesh(PrimitiveType type) {
    // Built once per process: shared meshes are never edited, so every world may use them.
    static const std::array<MeshPtr, 6> meshes{MakeSphere(), MakeCapsule(), MakeCylinder(),
                                               MakeCube(),   MakePlane(),   MakeQuad()};
    return meshes[static_cast<size_t>(type)];
}

MaterialPtr Primitives::DefaultMaterial() {
    static const MaterialPtr material = MakeMaterial("Default-Material", Color::White());
    return material;
}

const char* Primitives::Name(PrimitiveType type) {
    static constexpr std::array<const char*, 6> names{"Sphere", "Capsule", "Cylinder",
                                                      "Cube",   "Plane",   "Quad"};
    return names[static_cast<size_t>(type)];
}

}  // namespace engine
