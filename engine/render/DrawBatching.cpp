/*
 * Reorders draws so that those sharing a look become contiguous, and describes each stretch as a
 * run of first index and count. Opaque draws are grouped freely by look, while transparent ones
 * are moved only where their screen boxes show that the blending order is kept. Effects are merged
 * just with their direct neighbour. The transparent and effect functions keep the order they are
 * given, so sorting has to come first.
 */
#include "engine/render/DrawBatching.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// A box on the screen, in normalised device coordinates.
struct ScreenBox {
    Vector2 min{0}, max{0};
    // Boxes that merely touch count as overlapping, which errs towards keeping the order.
    bool Overlaps(const ScreenBox& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    void Encapsulate(const ScreenBox& o) {
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }
};

// Where the draw may cover the screen; all of it when the box reaches behind the eye.
ScreenBox ScreenBoxOf(const MeshDraw& draw, const Matrix4& viewProjection) {
    const Bounds world = TransformBounds(draw.mesh->bounds(), draw.model);
    // Starts inside out, so the first corner sets both limits.
    ScreenBox box{Vector2(1e30f), Vector2(-1e30f)};
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        const Vector4 clip = viewProjection * Vector4(world.center + sign * world.extents, 1);
        // Dividing by a w near or below zero would give a meaningless or mirrored position, so the
        // box becomes unbounded and overlaps everything.
        if (clip.w <= 1e-4f) return {Vector2(-1e30f), Vector2(1e30f)};
        const Vector2 ndc = Vector2(clip) / clip.w;
        box.min = glm::min(box.min, ndc);
        box.max = glm::max(box.max, ndc);
    }
    return box;
}

// What the draws of one run share.
struct Look {
    // Tint and model matrix are left out on purpose of the comparison: draws in one run may differ
    // in them. Meshes are compared by address.
    const Mesh* mesh;
    bool lit;
    float grid;
    Color occludedColor;
    bool operator==(const Look& o) const {
        return mesh == o.mesh && lit == o.lit && grid == o.grid && occludedColor.r == o.occludedColor.r &&
               occludedColor.g == o.occludedColor.g && occludedColor.b == o.occludedColor.b &&
               occludedColor.a == o.occludedColor.a;
    }
};

Look LookOf(const MeshDraw& d) { return {d.mesh, d.lit, d.grid, d.occludedColor}; }

void OneRunEach(size_t count, std::vector<MeshRun>& runs) {
    runs.clear();
    for (size_t i = 0; i < count; ++i) runs.push_back({i, 1});
}

}  // namespace

bool DrawnTogether(const MeshDraw& a, const MeshDraw& b) { return LookOf(a) == LookOf(b); }

void GroupOpaque(std::vector<MeshDraw>& draws, std::vector<MeshRun>& runs, bool batch) {
    // With looks A B A C B the runs are numbered 0 1 0 2 1, the counts are 2 2 1 and the first
    // indices 0 2 4. The places become 0 2 1 4 3, giving A A B B C.
    if (!batch) return OneRunEach(draws.size(), runs);
    // Each draw's run, the runs numbered by their first draw (their looks side by side, for a quick
    // search).
    std::vector<uint32_t> runOf(draws.size());
    std::vector<Look> looks;
    runs.clear();
    for (size_t i = 0; i < draws.size(); ++i) {
        const Look look = LookOf(draws[i]);
        size_t run = 0;
        while (run < looks.size() && !(looks[run] == look)) ++run;
        if (run == looks.size()) {
            looks.push_back(look);
            runs.push_back({0, 0});
        }
        runOf[i] = static_cast<uint32_t>(run);
        ++runs[run].count;
    }
    for (size_t run = 1; run < runs.size(); ++run) runs[run].first = runs[run - 1].first + runs[run - 1].count;
    // Each draw's place, then the draws swapped along the cycles of that permutation (no second list).
    std::vector<size_t> next(runs.size());
    for (size_t run = 0; run < runs.size(); ++run) next[run] = runs[run].first;
    // The same array is reused: each entry is read as a run number and then overwritten with the
    // draw's final index.
    std::vector<uint32_t>& place = runOf;
    for (uint32_t& p : place) p = static_cast<uint32_t>(next[p]++);
    for (size_t i = 0; i < draws.size(); ++i)
        while (place[i] != i) {
            // Each swap puts the draw from i into its final place and brings another to i, so the
            // loop ends once i holds its own draw.
            std::swap(draws[i], draws[place[i]]);
            std::swap(place[i], place[place[i]]);
        }
}

void GroupTransparent(std::vector<MeshDraw>& draws, std::vector<MeshRun>& runs,
                      const Matrix4& viewProjection, bool batch) {
    if (!batch) return OneRunEach(draws.size(), runs);
    // How far back a draw looks for its kind: enough for the few kinds a crowd shows between neighbours.
    constexpr size_t kLookBack = 16;
    struct Group {
        std::vector<MeshDraw> draws;
        ScreenBox box;
    };
    std::vector<Group> groups;
    for (MeshDraw& draw : draws) {
        const ScreenBox box = ScreenBoxOf(draw, viewProjection);
        Group* home = nullptr;
        // Searches from the newest group backwards. The look is tested before the overlap because
        // joining a group appends behind its members, which keeps their order; passing over a
        // group it overlaps would not. For A1, B, A2, the last joins A1 only if its box misses B.
        for (size_t back = 0; back < std::min(kLookBack, groups.size()); ++back) {
            Group& candidate = groups[groups.size() - 1 - back];
            if (DrawnTogether(candidate.draws[0], draw)) {
                home = &candidate;
                break;
            }
            if (candidate.box.Overlaps(box)) break;
        }
        if (!home) home = &groups.emplace_back(Group{{}, box});
        // The group's box is the union of its members' boxes. It may cover empty space and stop a
        // later draw early, but it cannot miss an overlap.
        home->box.Encapsulate(box);
        home->draws.push_back(std::move(draw));
    }
    draws.clear();
    runs.clear();
    for (Group& group : groups) {
        runs.push_back({draws.size(), group.draws.size()});
        std::move(group.draws.begin(), group.draws.end(), std::back_inserter(draws));
    }
}

void MergeEffects(std::vector<EffectBatch>& effects) {
    size_t kept = 0;
    for (size_t i = 0; i < effects.size(); ++i) {
        EffectBatch& batch = effects[i];
        if (kept > 0) {
            EffectBatch& last = effects[kept - 1];
            if (last.sprite == batch.sprite && last.additive == batch.additive) {
                // Appended indices are shifted past the vertices already there: with 4 present, 0
                // 1 2 become 4 5 6. The merged batch keeps the object and depth of its first part.
                const uint32_t base = static_cast<uint32_t>(last.vertices.size());
                last.vertices.insert(last.vertices.end(), batch.vertices.begin(), batch.vertices.end());
                for (uint32_t index : batch.indices) last.indices.push_back(base + index);
                continue;
            }
        }
        // Skips moving a batch onto itself, which could leave its vectors empty.
        if (kept != i) effects[kept] = std::move(batch);
        ++kept;
    }
    effects.resize(kept);
}

}  // namespace engine
