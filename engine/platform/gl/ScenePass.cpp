#include "engine/platform/gl/ScenePass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/gl/MeshCache.h"
#include "engine/platform/gl/ShaderPrograms.h"
#include "engine/render/DrawList.h"

namespace engine::gl {

ScenePass::ScenePass() { glGenVertexArrays(1, &emptyVao_); }

ScenePass::~ScenePass() { glDeleteVertexArrays(1, &emptyVao_); }

int ScenePass::Draw(const SceneDrawList& scene, const CameraDrawList& view, const Matrix4& viewProjection,
                    const ShaderPrograms& programs, MeshCache& meshes) {
    int drawCalls = 0;
    glClear(GL_DEPTH_BUFFER_BIT);
    if (view.clearFlags == 0) {  // sky gradient
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glUseProgram(programs.sky);
        glUniform4fv(glGetUniformLocation(programs.sky, "uTop"), 1, &scene.skyTop.r);
        glUniform4fv(glGetUniformLocation(programs.sky, "uBottom"), 1, &scene.skyBottom.r);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls;
    } else if (view.clearFlags == 1) {
        glClearColor(view.background.r, view.background.g, view.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    const GLuint p = programs.mesh;
    glUseProgram(p);
    glUniformMatrix4fv(glGetUniformLocation(p, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(glGetUniformLocation(p, "uLightDir"), 1, glm::value_ptr(Normalized(scene.lightDirection)));
    glUniform3f(glGetUniformLocation(p, "uLightColor"), scene.lightColor.r, scene.lightColor.g,
                scene.lightColor.b);
    glUniform3f(glGetUniformLocation(p, "uAmbient"), scene.ambient.r, scene.ambient.g, scene.ambient.b);
    glUniform3fv(glGetUniformLocation(p, "uEye"), 1, glm::value_ptr(view.position));
    const GLint modelLoc = glGetUniformLocation(p, "uModel"),
                normalLoc = glGetUniformLocation(p, "uNormalMatrix");
    const GLint colorLoc = glGetUniformLocation(p, "uColor"), litLoc = glGetUniformLocation(p, "uLit");
    const GLint gridLoc = glGetUniformLocation(p, "uGrid");
    auto drawMesh = [&](const MeshDraw& draw) {
        const GpuMesh& gpu = meshes.Upload(draw);
        if (gpu.count == 0) return;
        glUniformMatrix4fv(modelLoc, 1, GL_FALSE, glm::value_ptr(draw.model));
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
        glUniformMatrix3fv(normalLoc, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(colorLoc, 1, &draw.color.r);
        glUniform1i(litLoc, draw.lit ? 1 : 0);
        glUniform1f(gridLoc, draw.grid);
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.count, GL_UNSIGNED_INT, nullptr);
        ++drawCalls;
    };
    glDisable(GL_BLEND);
    const auto seenThrough = [](const MeshDraw& draw) { return draw.occludedColor.a > 0; };
    for (const MeshDraw& draw : view.opaque)
        if (!seenThrough(draw)) drawMesh(draw);
    // Silhouettes where the world hides them, before their own draws: those then cover the silhouettes
    // where they are in sight, so a limb behind the body never tints the body.
    bool anySilhouette = false;
    for (const MeshDraw& draw : view.opaque) anySilhouette = anySilhouette || seenThrough(draw);
    if (anySilhouette) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_GREATER);
        for (const MeshDraw& draw : view.opaque) {
            if (!seenThrough(draw)) continue;
            MeshDraw silhouette = draw;
            silhouette.color = draw.occludedColor;
            silhouette.lit = false;
            silhouette.grid = 0;
            drawMesh(silhouette);
        }
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        for (const MeshDraw& draw : view.opaque)
            if (seenThrough(draw)) drawMesh(draw);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const MeshDraw& draw : view.transparent) drawMesh(draw);
    return drawCalls;
}

}  // namespace engine::gl
