/*
 * Draws a camera's effect batches in list order, one indexed draw for each batch that has indices.
 * The constructor stores the vertex layout in a vertex array; Draw sets the program, matrix and
 * texture unit once, then changes texture, blend and buffer contents for each batch. Without
 * effects it returns before touching any GL state.
 */
#include "engine/platform/gl/EffectPass.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/gl/TextureCache.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Sprite.h"

namespace engine::gl {

EffectPass::EffectPass() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Unlike the array buffer, the index buffer binding is stored in the vertex array, so Draw
    // gets it back by binding vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    // Each attribute pointer remembers the buffer bound at this moment, so vbo_ must already be
    // bound. Locations 0, 1 and 2 have to agree with the shader's inputs.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, uv)));
    glBindVertexArray(0);
}

EffectPass::~EffectPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

int EffectPass::Draw(const CameraDrawList& view, const Matrix4& viewProjection, GLuint program,
                     TextureCache& textures) {
    if (view.effects.empty()) return 0;
    int drawCalls = 0;
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    // The sampler is given unit 0, the unit activated on the next line for the batches' textures.
    glUniform1i(glGetUniformLocation(program, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // The array-buffer binding is not part of the vertex array's state: bind it, or the upload below would
    // overwrite whichever mesh buffer was bound last.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (const EffectBatch& batch : view.effects) {
        if (batch.indices.empty()) continue;
        const Sprite* sprite = batch.sprite.empty() ? nullptr : Sprite::Get(batch.sprite).get();
        glBindTexture(GL_TEXTURE_2D, textures.ForSprite(sprite));
        // Both blends weight the source by its alpha; additive keeps the whole background. White
        // at alpha 0.25 over 0.5 gives 0.75 when additive and 0.625 otherwise.
        glBlendFunc(GL_SRC_ALPHA, batch.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        // Allocates the storage anew for each batch, so earlier draws keep the data they were
        // issued with.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(EffectVertex)),
                     batch.vertices.data(), GL_STREAM_DRAW);
        // Four bytes for each index, matching GL_UNSIGNED_INT in the draw call.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * 4),
                     batch.indices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT, nullptr);
        ++drawCalls;
    }
    return drawCalls;
}

}  // namespace engine::gl
