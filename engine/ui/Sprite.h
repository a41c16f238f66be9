#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A picture for UI images, drawn by code (no image files): an RGBA bitmap, white where the shape is so that
// the image's colour tints it. `border` (pixels: left, bottom, right, top) is the part that keeps its size
// when a sliced image stretches.
class Sprite {
public:
    std::string name;
    int width = 0, height = 0;
    Vector4 border{0};

    // Rasterised on first use, so headless runs never pay for pictures they do not draw.
    const std::vector<uint8_t>& pixels() const;
    uint64_t id() const { return id_; }

    using Painter = void (*)(std::vector<uint8_t>& rgba, int width, int height);
    Sprite(std::string name, int width, int height, Painter painter, Vector4 border = Vector4(0));

    // Pictures by name: the engine's own ("Square", "Circle", "Dot", "RoundedRect", "Pill", "Ring", "Star",
    // "Triangle", "Play", "Arrow", "Check", "Cross", "Gradient", "DottedLine", "StraightLine") and those the
    // game registered. One sprite per name, shared; unknown names give null.
    static std::shared_ptr<Sprite> Get(std::string_view name);
    // Makes a picture known by name (painted on first use); registering the same picture again is harmless.
    // False, and nothing changes, for an empty name, a size below 1 pixel, a null painter or a name that
    // another picture holds.
    [[nodiscard]] static bool Register(std::string name, int width, int height, Painter painter,
                                       Vector4 border = Vector4(0));

private:
    Painter painter_;
    mutable std::vector<uint8_t> pixels_;
    uint64_t id_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
