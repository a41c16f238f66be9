/*
 * Reads the back buffer into memory and writes it as an opaque PNG. It has to run before the
 * buffers are swapped, since a swap leaves the back buffer's contents undefined.
 */
#include "engine/platform/GlRenderer.h"

#include <cstdint>
#include <vector>

#include "engine/platform/gl/Gl.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/core/Log.h"

namespace engine {

bool GlRenderer::SavePng(const std::string& path, int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // Rows come without padding, as the buffer size and the stride of width * 4 expect.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Blending may leave any alpha in the framebuffer; 255 keeps the picture from showing through.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // GL rows run bottom-up; PNG rows top-down.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4);
    if (!ok) Log::Error("Couldn't write the screenshot " + path);
    return ok != 0;
}

}  // namespace engine
