#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct EffectBatch;
struct MeshDraw;
struct MeshRun;

// Orders a camera's draws into runs that one call each can make (see `DrawnTogether`). Without
// `batch`, every draw is a run of its own and keeps its place.

// Opaque draws may be drawn in any order the depth test allows: each run goes where its first draw
// stood, its draws in their own order.
void GroupOpaque(std::vector<MeshDraw>& draws, std::vector<MeshRun>& runs, bool batch);
// Transparent draws come far to near; one moves back to an earlier run of its kind only past draws
// whose screen boxes it does not touch, so every pixel blends in the same order as before.
void GroupTransparent(std::vector<MeshDraw>& draws, std::vector<MeshRun>& runs,
                      const Matrix4& viewProjection, bool batch);
// Neighbouring effect batches of one sprite and blend become one.
void MergeEffects(std::vector<EffectBatch>& effects);

}  // namespace engine
