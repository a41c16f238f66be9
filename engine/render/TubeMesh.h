#pragma once
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Mesh.h"

namespace engine {

// A rectangle in texture space.
struct UvRect {
    float x = 0, y = 0, width = 1, height = 1;
};

struct TubeOptions {
    int sides = 8;     // edges around the tube, 3..64
    int capRings = 3;  // rings from the rim to the tip of each rounded cap; 0 makes flat caps
    UvRect capUv;      // where the caps take their texture; the body maps u around, v along [0, 1]
};

// Builds a closed tube along a polyline: rounded caps, outward normals, bounds. The ring frames are
// carried along the line by parallel transport (double reflection), so the tube does not twist; repeated
// points are skipped, and a single distinct point gives a sphere. Fast enough to rebuild every frame
// while a stroke grows.
//
// As a component it keeps the points and settings, and builds the mesh of its object's MeshFilter when
// they changed (at the latest in LateUpdate; `mesh()` builds at once).
class TubeMesh : public Behaviour {
public:
    ENGINE_COMPONENT(TubeMesh)

    static void Build(Mesh& mesh, std::span<const Vector3> points, float radius,
                      const TubeOptions& options = {});

    void SetPoints(std::vector<Vector3> points);
    const std::vector<Vector3>& points() const { return points_; }
    void SetRadius(float radius);  // world units of the object's local space, > 0
    float radius() const { return radius_; }
    void SetCapRect(UvRect rect);
    void SetOptions(const TubeOptions& options);
    const TubeOptions& options() const { return options_; }
    // Marks the mesh as changing often (a hint to renderers that upload it).
    void MarkDynamic() { dynamic_ = true; }
    bool dynamic() const { return dynamic_; }

    // The generated mesh (the one in the object's MeshFilter, added if missing), rebuilt if out of date.
    MeshPtr mesh();

    void LateUpdate() override;

private:
    void Rebuild();

    std::vector<Vector3> points_;
    float radius_ = 0.1f;
    TubeOptions options_;
    bool dynamic_ = false;
    bool dirty_ = true;
};

}  // namespace engine
