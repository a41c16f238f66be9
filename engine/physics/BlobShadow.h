#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"

namespace engine {

// Keeps a flat shadow (this object, a child of the one it shades) on the ground: each LateUpdate it moves to
// the first surface below its parent, shrinks as the parent rises above it, and hides its renderer while
// there is no surface within `maxDistance` (a figure held in the air, a fall off the course). It casts
// again only when its parent rose or sank, or moved where the main camera sees it: a shadow out of
// sight slides along with its parent. The ray reads the last physics step, leaving the simulation alone.
class BlobShadow final : public Behaviour {
public:
    ENGINE_COMPONENT(BlobShadow)

    float maxDistance = 3.0f;       // metres below the parent's origin that the shadow still reaches
    float lift = 0.012f;            // metres above the surface, against depth fighting
    uint32_t groundMask = 1u << 0;  // layers that catch the shadow: the course ("Default")

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool NeedsCast(Vector3 from) const;

    Vector3 fullScale_{0};         // the local scale on the ground
    NotCopied<bool> grounded_;     // the last cast found a surface
    NotCopied<Vector3> castFrom_;  // the parent's position at that cast
};

}  // namespace engine
