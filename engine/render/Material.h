#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// Surface look: named colour and float properties. A property exists once it has been set; a new material
// has "_Color". The drawn tint is "_Color", or "_MainColor" when the material has no "_Color"; a tint
// with alpha below 1 is drawn transparent. Materials are shared through `MaterialPtr`; a copy is a new
// material (a new object) with the same name and values.
class Material : public Object {
public:
    explicit Material(std::string name = "Material", Color color = Color::White());
    Material(const Material& other) = default;

    bool HasProperty(std::string_view property) const;
    // A missing colour reads as opaque black and a missing float as 0, as the reference engine does.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);

    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }

    // The colour the renderer draws with, and whether it blends.
    Color tint() const;
    bool transparent() const { return tint().a < 0.999f; }

    // Lit by the scene's lights, or flat colour (markers, effects).
    bool lit = true;
    // Larger draws later among transparent draws of the same distance; 0 default.
    int renderQueueOffset = 0;

    const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }

private:
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(std::string name, Color color = Color::White()) {
    return std::make_shared<Material>(std::move(name), color);
}
// A copy named after the original + "(Clone)".
MaterialPtr Instantiate(const MaterialPtr& original);

}  // namespace engine
