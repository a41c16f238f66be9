/*
 * Draws one camera's meshes with instancing. Draw clears, paints the background, sets the uniforms
 * shared by the camera's meshes and has UploadInstances pack every draw's matrices and colour into
 * one buffer; DrawRun then issues one call per run, reading its slice of that buffer. Opaque runs
 * come first, then silhouettes of the marked ones and those runs themselves, then the transparent
 * runs. The order matters, because each stage tests against the depth left by the ones before it.
 */
#include "engine/platform/gl/ScenePass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/gl/MeshCache.h"
#include "engine/platform/gl/ShaderPrograms.h"
#include "engine/render/DrawList.h"

namespace engine::gl {
namespace {

// Per instance: the model matrix (16 floats), the normal matrix (9) and the colour (4).
constexpr size_t kInstanceFloats = 29;
// 29 floats of 4 bytes: 116 bytes from one instance to the next.
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);
// The mesh shader's attribute locations.
constexpr GLuint kModelLocation = 2, kNormalMatrixLocation = 6, kColorLocation = 9;

// The order written here is the layout BindInstances reads: model at floats 0 to 15, normal matrix
// at 16 to 24, colour at 25 to 28. Change both together.
void AppendInstance(std::vector<float>& out, const MeshDraw& draw) {
    const float* model = glm::value_ptr(draw.model);
    out.insert(out.end(), model, model + 16);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
    // scale of (2, 1, 1) becomes (0.5, 1, 1).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
    const float* normal = glm::value_ptr(normalMatrix);
    out.insert(out.end(), normal, normal + 9);
    out.insert(out.end(), {draw.color.r, draw.color.g, draw.color.b, draw.color.a});
}

// Points the bound vertex array's instance attributes at the buffer from instance `first` on.
void BindInstances(size_t first) {
    // The starting instance is put into the attribute pointers, since neither GL 3.3 core nor ES
    // 3.0 has a draw call that takes a base instance. Instance 3 starts at byte 348.
    const size_t base = first * kInstanceStride;
    auto attribute = [&](GLuint location, GLint size, size_t floatOffset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<void*>(base + floatOffset * sizeof(float)));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    };
    // A matrix attribute takes one location per column: the model uses 2 to 5, the normal matrix 6
    // to 8.
    for (GLuint column = 0; column < 4; ++column) attribute(kModelLocation + column, 4, column * 4);
    for (GLuint column = 0; column < 3; ++column) attribute(kNormalMatrixLocation + column, 3, 16 + column * 3);
    attribute(kColorLocation, 4, 25);
}

}  // namespace

ScenePass::ScenePass() {
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceVbo_);
}

ScenePass::~ScenePass() {
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteBuffers(1, &instanceVbo_);
}

void ScenePass::UploadInstances(const CameraDrawList& view) {
    instances_.clear();
    instances_.reserve((view.opaque.size() + view.transparent.size()) * kInstanceFloats);
    for (const MeshDraw& draw : view.opaque) AppendInstance(instances_, draw);
    for (const MeshDraw& draw : view.transparent) AppendInstance(instances_, draw);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Giving the buffer new storage for each camera lets the driver keep the old contents for
    // draws still in flight.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                 instances_.data(), GL_STREAM_DRAW);
}

int ScenePass::DrawRun(const std::vector<MeshDraw>& draws, const MeshRun& run, size_t firstInstance,
                       MeshCache& meshes) {
    // The first draw supplies the mesh for the whole run, so a run must not mix meshes.
    const GpuMesh& gpu = meshes.Upload(draws[run.first]);
    if (gpu.count == 0) return 0;
    glBindVertexArray(gpu.vao);
    // The array-buffer binding is not part of the vertex array's state; the pointers below capture it.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // `run.first` counts within its own list and `firstInstance` is where that list begins: with
    // 10 opaque draws, a transparent run at 2 reads from instance 12. The pointers are set for
    // every run because they live in the mesh's vertex array, which other runs of that mesh reuse.
    BindInstances(firstInstance + run.first);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(run.count));
    return 1;
}

int ScenePass::Draw(const SceneDrawList& scene, const CameraDrawList& view, const Matrix4& viewProjection,
                    const ShaderPrograms& programs, MeshCache& meshes) {
    int drawCalls = 0;
    // glClear obeys the depth mask, which the transparent stage below turns off, so depth writes
    // must be on when Draw is entered.
    glClear(GL_DEPTH_BUFFER_BIT);
    // Flags other than 0 and 1 clear depth only and draw over the colours already there.
    if (view.clearFlags == 0) {  // sky gradient
        // With the depth test off nothing is written to depth either, so the sky stays behind
        // everything.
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
    if (view.opaque.empty() && view.transparent.empty()) return drawCalls;

    const GLuint p = programs.mesh;
    glUseProgram(p);
    glUniformMatrix4fv(glGetUniformLocation(p, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The shader uses this direction in a dot product without normalizing it.
    glUniform3fv(glGetUniformLocation(p, "uLightDir"), 1, glm::value_ptr(Normalized(scene.lightDirection)));
    glUniform3f(glGetUniformLocation(p, "uLightColor"), scene.lightColor.r, scene.lightColor.g,
                scene.lightColor.b);
    glUniform3f(glGetUniformLocation(p, "uAmbient"), scene.ambient.r, scene.ambient.g, scene.ambient.b);
    glUniform3fv(glGetUniformLocation(p, "uEye"), 1, glm::value_ptr(view.position));
    const GLint litLoc = glGetUniformLocation(p, "uLit"), gridLoc = glGetUniformLocation(p, "uGrid");
    const GLint silhouetteLoc = glGetUniformLocation(p, "uSilhouette");
    UploadInstances(view);
    const size_t transparentBase = view.opaque.size();

    // Lit, grid and silhouette colour are uniforms taken from the run's first draw, so all draws
    // in a run must agree on them; matrices and colour may differ by instance.
    auto drawLook = [&](const std::vector<MeshDraw>& draws, const MeshRun& run, size_t base, bool silhouette) {
        const MeshDraw& first = draws[run.first];
        // Uniforms keep their value between draws, so zero alpha is sent each time to switch the
        // silhouette branch off.
        const Color flat = silhouette ? first.occludedColor : Color(0, 0, 0, 0);
        glUniform4fv(silhouetteLoc, 1, &flat.r);
        glUniform1i(litLoc, first.lit ? 1 : 0);
        glUniform1f(gridLoc, first.grid);
        drawCalls += DrawRun(draws, run, base, meshes);
    };
    const auto seenThrough = [&](const MeshRun& run) { return view.opaque[run.first].occludedColor.a > 0; };
    glDisable(GL_BLEND);
    for (const MeshRun& run : view.opaqueRuns)
        if (!seenThrough(run)) drawLook(view.opaque, run, 0, false);
    // Silhouettes where the world hides them, before their own draws: those then cover the silhouettes
    // where they are in sight, so a limb behind the body never tints the body.
    bool anySilhouette = false;
    for (const MeshRun& run : view.opaqueRuns) anySilhouette = anySilhouette || seenThrough(run);
    if (anySilhouette) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // GREATER passes only where something nearer is already drawn, which is why the other
        // opaque runs go first. Depth writes are off so that the hidden shape does not replace the
        // depth of what covers it.
        glDepthFunc(GL_GREATER);
        for (const MeshRun& run : view.opaqueRuns)
            if (seenThrough(run)) drawLook(view.opaque, run, 0, true);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        for (const MeshRun& run : view.opaqueRuns)
            if (seenThrough(run)) drawLook(view.opaque, run, 0, false);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent meshes are still hidden by opaque ones, but do not hide each other; they blend
    // in the order of their runs.
    glDepthMask(GL_FALSE);
    for (const MeshRun& run : view.transparentRuns) drawLook(view.transparent, run, transparentBase, false);
    return drawCalls;
}

}  // namespace engine::gl
