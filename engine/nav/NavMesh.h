#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// How the navigation mesh is cut from the level's geometry. Units are world units (metres) and degrees.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;     // > 0: walkable area keeps this far from walls and edges
    float agentHeight = 2.0f;     // > 0: clearance needed under overhangs
    float agentMaxClimb = 0.4f;   // >= 0: highest step walked up
    float agentMaxSlope = 45.0f;  // 0..90 degrees
    float cellSize = 0.2f;        // > 0: horizontal voxel size; smaller is finer and slower
    float cellHeight = 0.1f;      // > 0: vertical voxel size
    float minRegionArea = 1.0f;   // square metres: smaller islands are dropped
    // Watershed regions give fewer, better-shaped polygons at about twice the build time of the default.
    bool watershedRegions = false;
    uint32_t layerMask = 0xffffffffu;  // layers of the colliders that count

    bool operator==(const NavMeshBuildSettings&) const = default;
};

struct NavMeshHit {
    Vector3 position{0};
    float distance = 0;
    bool hit = false;
};

// The navigation mesh of the current world: one at a time, built from the colliders of a level.
//
// Build takes every enabled, non-trigger BoxCollider and MeshCollider on an active object under `root`
// (or in all live scenes when root is null) whose layer is in the mask and that moves with no Rigidbody:
// floors become walkable where they face up, walls and crates become obstacles. The mesh belongs to the
// scene of `root` (or the active scene) and is freed when that scene unloads. Building again replaces it;
// agents are placed on the new mesh at their next update. The build's grid is bounded (about a million
// cells): larger geometry is cut with cells up to four times `cellSize`, and geometry larger still gets
// no mesh; both are logged as warnings.
class NavMesh {
public:
    static bool Build(GameObject* root = nullptr, const NavMeshBuildSettings& settings = {});
    static void Clear();
    static bool HasMesh();
    // Nearest mesh point within maxDistance (metres) of `position`.
    static bool SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance);
    static int polygonCount();
    static double lastBuildMilliseconds();
};

}  // namespace engine
