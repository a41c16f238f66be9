/*
 * Captures the rendered frame by having the backend write a PNG and decoding that file again with
 * stb_image, whose implementation is compiled privately into this source.
 */
#include "support/Screenshot.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "engine/platform/SdlGlBackend.h"

namespace testsupport {

Pixels Screenshot(engine::SdlGlBackend& backend, const std::string& path) {
    Pixels png;
    const bool saved = backend.SaveScreenshot(path);
    backend.Present();
    int channels = 0;
    // The final 4 forces RGBA whatever channels the PNG holds, matching the w * h * 4 bytes copied
    // below.
    uint8_t* data = saved ? stbi_load(path.c_str(), &png.w, &png.h, &channels, 4) : nullptr;
    if (!data) return {};
    png.rgba.assign(data, data + static_cast<size_t>(png.w) * png.h * 4);
    stbi_image_free(data);
    return png;
}

}  // namespace testsupport
