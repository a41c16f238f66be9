/*
 * Draws a frame's UI in two stages. First the draw list and the overlays are turned into vertices
 * in the batch, which may create textures and upload the font; then the GL state is set, the
 * vertices go up in one buffer, and each run becomes one draw call. The building has to finish
 * first, because it rebinds textures on whichever unit is active.
 */
#include "engine/platform/gl/UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/gl/TextureCache.h"
#include "engine/platform/gl/UiGeometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace engine::gl {

UiPass::UiPass() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The offsets follow UiVertex: position at byte 0, texture coordinates at 8, tint at 16, and
    // mode, edge and soft at 32, 44 bytes in all. A change to that struct must be matched here and
    // in the shader's attribute locations.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(16));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(32));
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

void UiPass::AddOverlays(const UiDrawList& ui, float pulse, float w, float h, const TextureArea& white) {
    // The last item's clip would otherwise still apply and cut the overlays.
    batch_.SetClip(false, {});
    const glm::mat3 identity(1.0f);
    if (ui.fade.a > 0.002f) batch_.Quad(white, identity, {0, 0}, {w, h}, {0, 0}, {1, 1}, ui.fade);
    if (pulse > 0.01f) {
        // The ring is 2.5% of the shorter side: 27 pixels on a 1080 by 1920 screen.
        const float t = std::min(w, h) * 0.025f;
        const Color c{1, 0.92f, 0.6f, 0.75f * pulse};  // drawn over fades too
        batch_.Quad(white, identity, {0, 0}, {w, t}, {0, 0}, {1, 1}, c);
        batch_.Quad(white, identity, {0, h - t}, {w, h}, {0, 0}, {1, 1}, c);
        // The side strips stop short of the top and bottom ones, since overlapping translucent
        // corners would blend twice and look brighter.
        batch_.Quad(white, identity, {0, t}, {t, h - t}, {0, 0}, {1, 1}, c);
        batch_.Quad(white, identity, {w - t, t}, {w, h - t}, {0, 0}, {1, 1}, c);
    }
}

int UiPass::Draw(const UiDrawList& ui, float pulse, int width, int height, GLuint program,
                 TextureCache& textures, bool atlas) {
    auto picture = [&](const Sprite* sprite) {
        return atlas ? textures.ForUi(sprite) : TextureArea{textures.ForSprite(sprite)};
    };
    batch_.Clear();
    for (const UiDraw& d : ui.items) {
        batch_.SetClip(d.clipped, d.clip);
        if (auto* image = dynamic_cast<const Image*>(d.graphic))
            AddImage(batch_, d, *image, picture(image->sprite.get()));
        else if (auto* text = dynamic_cast<const Text*>(d.graphic))
            AddText(batch_, d, *text, font_, textures);
    }
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    AddOverlays(ui, pulse, w, h, picture(nullptr));

    int drawCalls = 0;
    if (!batch_.empty()) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage builds up in the target: 0.5 over 0.5 gives
        // 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program);
        glUniform2f(glGetUniformLocation(program, "uScreen"), w, h);
        glUniform1i(glGetUniformLocation(program, "uTex"), 0);
        glUniform1i(glGetUniformLocation(program, "uFont"), 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, textures.font());
        // Unit 0 must be active again before the loop, or the run textures would replace the font
        // on unit 1.
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const auto& vertices = batch_.vertices();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        for (const UiBatch::Run& run : batch_.runs()) {
            if (run.clipped) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(std::floor(run.clip.x)),
                          static_cast<GLint>(std::floor(run.clip.y)),
                          static_cast<GLsizei>(std::ceil(run.clip.width)),
                          static_cast<GLsizei>(std::ceil(run.clip.height)));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            // The kGlyphs value is a marker, not a picture to sample, so such a run gets the white
            // texture on unit 0.
            glBindTexture(GL_TEXTURE_2D, run.texture == UiBatch::kGlyphs ? textures.white() : run.texture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
            ++drawCalls;
        }
    }
    // Done even when nothing was drawn, so that a clip from the last run does not cut whatever is
    // rendered next.
    glDisable(GL_SCISSOR_TEST);
    return drawCalls;
}

}  // namespace engine::gl
