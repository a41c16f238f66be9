#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SdlGlBackend;
}

namespace testsupport {

struct Pixels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // (x, y) from the top left, as in the PNG.
    engine::Color At(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
};

// The frame just rendered, written to a PNG at `path`, presented, and read back (empty when either
// step failed).
Pixels Screenshot(engine::SdlGlBackend& backend, const std::string& path);

}  // namespace testsupport
