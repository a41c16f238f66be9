#pragma once
// Private to the navigation implementation: never include from a header outside engine/nav/detail.
#include <cstdint>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/NavGeometry.h"

namespace engine::detail {

// Meshes cut before in this world, by the geometry and settings they were cut from: a level template
// instantiated again brings the same colliders, so its mesh is cut once; a level whose file changed
// brings other geometry, and is cut anew.
class NavMeshCache {
public:
    // The data cut from exactly this geometry with these settings, or null.
    const std::vector<unsigned char>* Find(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                                           int& polygons) const;
    void Add(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
             std::vector<unsigned char> data, int polygons);

private:
    struct Entry {
        uint64_t hash = 0;
        NavGeometry geometry;
        NavMeshBuildSettings settings;
        std::vector<unsigned char> data;
        int polygons = 0;
    };
    // More than a session's level templates; the oldest goes first.
    static constexpr size_t kMaxEntries = 64;
    std::vector<Entry> entries_;
};

}  // namespace engine::detail
