#pragma once
#include "engine/core/Behaviour.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// Put on a level's root: builds the navigation mesh from the colliders under it (see NavMesh::Build).
// With buildOnEnable it builds when it is first enabled, so a level instantiated into the scene has its
// mesh before its first frame; BuildNavMesh rebuilds it after the geometry changed.
class NavMeshSurface : public Behaviour {
public:
    ENGINE_COMPONENT(NavMeshSurface)
    NavMeshBuildSettings settings;
    bool buildOnEnable = true;

    bool BuildNavMesh();
    void OnEnable() override;

private:
    bool built_ = false;
};

}  // namespace engine
