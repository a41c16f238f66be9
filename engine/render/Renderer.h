#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

// Base of everything drawn in 3D. `sharedMaterials` are shared with other renderers; `material()` gives
// this renderer its own copy on first use (named after the shared one + " (Instance)") and returns it
// from then on. A copy of the renderer (Instantiate) shares the materials and makes its own instance again.
class Renderer : public Component {
public:
    Renderer() = default;
    ~Renderer() override;

    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front().material; }
    void SetSharedMaterial(MaterialPtr material);
    std::vector<MaterialPtr> sharedMaterials() const;
    void SetSharedMaterials(std::vector<MaterialPtr> materials);

    // This renderer's own first material (made on first use; null when it has no material).
    MaterialPtr material();
    // All of this renderer's own materials (each made on first use).
    std::vector<MaterialPtr> materials();
    // Sets the first material as this renderer's own (material() returns it without copying).
    void SetMaterial(MaterialPtr material);

    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;

    int sortingOrder = 0;     // among transparent draws: larger draws later
    bool castShadows = true;  // a blob shadow under characters is the game's; this only hints the backend
    // Drawn flat in this colour wherever something nearer hides the renderer (a silhouette through
    // walls and crowds); alpha 0: never.
    Color occludedColor{0, 0, 0, 0};

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Slot {
        MaterialPtr material;
        NotCopied<bool> owned;  // `material` is this renderer's own instance (a copy makes its own again)
    };
    MaterialPtr Own(Slot& slot);
    std::vector<Slot> materials_;
    NotCopied<bool> registered_;
};

}  // namespace engine
