/*
 * Turns one frame's draw lists into GL calls. Draw clears the whole target, lets each camera run
 * its scene pass and then its effects inside its own rect, and lays the UI over the full screen
 * last. The passes share the programs and caches held in Impl, and their draw calls add up to the
 * count reported for the frame.
 */
#include "engine/platform/GlRenderer.h"

#include "engine/platform/gl/Gl.h"

#include <cmath>

#include "engine/platform/gl/EffectPass.h"
#include "engine/platform/gl/MeshCache.h"
#include "engine/platform/gl/ScenePass.h"
#include "engine/platform/gl/ShaderPrograms.h"
#include "engine/platform/gl/TextureCache.h"
#include "engine/platform/gl/UiPass.h"
#include "engine/render/DrawList.h"

namespace engine {

struct GlRenderer::Impl {
    gl::ShaderPrograms programs;
    gl::MeshCache meshes;
    gl::ScenePass scene;
    gl::EffectPass effects;
    gl::UiPass ui;
    gl::TextureCache textures;
    bool ok = false;
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {
    impl_->ok = impl_->programs.linked && glGetError() == GL_NO_ERROR;
}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
GlRenderer::~GlRenderer() = default;

bool GlRenderer::ok() const { return impl_->ok; }

void GlRenderer::Draw(const SceneDrawList& scene, const UiDrawList& ui, int width, int height) {
    Impl& g = *impl_;
    int drawCalls = 0;
    glViewport(0, 0, width, height);
#if !INKGUARD_GLES
    if (scene.antialiasing) glEnable(GL_MULTISAMPLE);
    else glDisable(GL_MULTISAMPLE);
#endif
    glDisable(GL_CULL_FACE);
    // glClear leaves depth untouched while depth writes are masked, so they are switched on first.
    glDepthMask(GL_TRUE);
    glClearColor(scene.skyBottom.r, scene.skyBottom.g, scene.skyBottom.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Each camera draws, clears its depth and paints its background only inside its own rect.
    glEnable(GL_SCISSOR_TEST);
    for (const CameraDrawList& view : scene.cameras) {
        const Vector4 r = view.viewportRect;
        const GLint x = static_cast<GLint>(std::lround(r.x * width)),
                    y = static_cast<GLint>(std::lround(r.y * height));
        // The size is the difference of two rounded edges, so neighbouring views meet without gap
        // or overlap: at width 1001, halves start at 0 and 501 and are 501 and 500 wide.
        const GLsizei w = static_cast<GLsizei>(std::lround((r.x + r.z) * width)) - x,
                      h = static_cast<GLsizei>(std::lround((r.y + r.w) * height)) - y;
        if (w <= 0 || h <= 0) continue;
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        const Matrix4 viewProjection = view.projection * view.view;
        drawCalls += g.scene.Draw(scene, view, viewProjection, g.programs, g.meshes);
        drawCalls += g.effects.Draw(view, viewProjection, g.programs.effect, g.textures);
        // The next camera's depth clear needs depth writes on, whatever state the effects left.
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    drawCalls += g.ui.Draw(ui, pulse_, width, height, g.programs.ui, g.textures, scene.batchDraws);

    glBindVertexArray(0);
    g.meshes.ReleaseDead();
    lastDrawCalls_ = drawCalls;
}

}  // namespace engine
