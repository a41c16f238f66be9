/*
 * Keeps finished mesh data in insertion order and finds it again by a linear search over hash,
 * settings and full geometry.
 */
#include "engine/nav/detail/NavMeshCache.h"

namespace engine::detail {

namespace {
// FNV-1a over the geometry's bytes: a quick first test before the full comparison.
uint64_t Hash(const NavGeometry& geometry) {
    uint64_t hash = 1469598103934665603ull;
    auto add = [&](const void* bytes, size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    };
    // Hashes raw bytes, so 0.0 and -0.0 differ here though they compare equal; such a pair merely
    // misses.
    add(geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
    add(geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
    return hash;
}
}  // namespace

const std::vector<unsigned char>* NavMeshCache::Find(const NavGeometry& geometry,
                                                     const NavMeshBuildSettings& settings,
                                                     int& polygons) const {
    const uint64_t hash = Hash(geometry);
    for (const Entry& e : entries_) {
        if (e.hash != hash || !(e.settings == settings) || e.geometry.vertices != geometry.vertices ||
            e.geometry.triangles != geometry.triangles)
            continue;
        polygons = e.polygons;
        // Points into entries_, so it holds only until the next Add, which may erase or
        // reallocate.
        return &e.data;
    }
    return nullptr;
}

void NavMeshCache::Add(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                       std::vector<unsigned char> data, int polygons) {
    // Evicts by age of insertion: a hit in Find does not renew an entry.
    if (entries_.size() >= kMaxEntries) entries_.erase(entries_.begin());
    entries_.push_back({Hash(geometry), geometry, settings, std::move(data), polygons});
}

}  // namespace engine::detail
