#pragma once
// Private to the navigation implementation: never include from a header outside engine/nav/detail.
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/NavGeometry.h"

class dtNavMesh;

namespace engine::detail {

// The flag of walkable polygons, the only one the query filter includes.
constexpr unsigned short kWalkableFlag = 1;

// Cuts a Detour mesh from `geometry` with Recast and sets `polygons` to its polygon count: the mesh's
// data, empty with a warning logged when the geometry gives no walkable area.
std::vector<unsigned char> BuildNavMeshData(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                                            int& polygons);
// A mesh of its own made from such data; null when it cannot be. The caller frees it (dtFreeNavMesh).
dtNavMesh* MeshFromData(const std::vector<unsigned char>& data);

}  // namespace engine::detail
