#pragma once
// Shape checks shared by the primitive and tube tests.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>

#include "engine/render/Mesh.h"

namespace engine::testing {

// Vertices at the same place (seams, cap rims) count as one: ids by position rounded to 1e-4.
inline std::vector<int> WeldedIds(const Mesh& mesh) {
    std::map<std::tuple<long, long, long>, int> ids;
    std::vector<int> out;
    for (const Vector3& v : mesh.vertices()) {
        auto key = std::make_tuple(std::lround(v.x * 1e4), std::lround(v.y * 1e4), std::lround(v.z * 1e4));
        out.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
    }
    return out;
}

// Closed and consistently wound: every directed edge appears exactly once and its reverse exactly once.
inline ::testing::AssertionResult IsClosedSurface(const Mesh& mesh) {
    const std::vector<int> id = WeldedIds(mesh);
    std::map<std::pair<int, int>, int> directed;
    const auto& t = mesh.triangles();
    if (t.empty()) return ::testing::AssertionFailure() << "no triangles";
    for (size_t i = 0; i < t.size(); i += 3) {
        const int a = id[t[i]], b = id[t[i + 1]], c = id[t[i + 2]];
        if (a == b || b == c || a == c)
            return ::testing::AssertionFailure() << "degenerate triangle " << i / 3;
        ++directed[{a, b}];
        ++directed[{b, c}];
        ++directed[{c, a}];
    }
    for (const auto& [edge, count] : directed) {
        auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1)
            return ::testing::AssertionFailure()
                   << "edge " << edge.first << "-" << edge.second << " used " << count << " times, reverse "
                   << (reverse == directed.end() ? 0 : reverse->second);
    }
    return ::testing::AssertionSuccess();
}

// Every triangle faces the way its vertex normals point (clockwise front faces, as RecalculateNormals
// assumes), and the normals are unit length.
inline ::testing::AssertionResult WindingMatchesNormals(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& t = mesh.triangles();
    if (n.size() != v.size()) return ::testing::AssertionFailure() << "normal count " << n.size();
    for (const Vector3& normal : n)
        if (std::abs(glm::length(normal) - 1) > 1e-3f)
            return ::testing::AssertionFailure() << "normal not unit";
    for (size_t i = 0; i < t.size(); i += 3) {
        const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        if (glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0)
            return ::testing::AssertionFailure() << "triangle " << i / 3 << " faces against its normals";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
