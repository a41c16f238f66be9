#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional };

// A light shining along its transform's forward. The renderer uses the first active directional light.
class Light final : public Component {
public:
    ENGINE_COMPONENT(Light)
    Light() = default;
    Light(const Light&) = default;
    ~Light() override;

    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;  // multiplies colour; 0..8

    void OnEnable() override;
    void OnDisable() override;

private:
    NotCopied<bool> registered_;
};

}  // namespace engine
