#pragma once
#include "engine/core/Component.h"
#include "engine/render/MeshSlot.h"

namespace engine {

// Holds the mesh of its object (a copy's own copy when the mesh was built at run time: see MeshSlot).
class MeshFilter : public Component {
public:
    ENGINE_COMPONENT(MeshFilter)

    MeshSlot sharedMesh;
};

}  // namespace engine
