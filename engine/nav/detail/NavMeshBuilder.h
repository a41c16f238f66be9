#pragma once
// Private to the navigation implementation: never include from a header outside engine/nav/detail.
#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/NavGeometry.h"

class dtNavMesh;

namespace engine::detail {

// The flag of walkable polygons, the only one the query filter includes.
constexpr unsigned short kWalkableFlag = 1;

// Cuts a Detour mesh from `geometry` with Recast and sets `polygons` to its polygon count. Null, with a
// warning logged, when the geometry gives no walkable area. The caller frees the mesh (dtFreeNavMesh).
dtNavMesh* BuildNavMesh(const NavGeometry& geometry, const NavMeshBuildSettings& settings, int& polygons);

}  // namespace engine::detail
