#pragma once
#include "engine/platform/gl/Gl.h"

// Private to the GL renderer: only engine/platform sources include the headers in this folder.
namespace engine::gl {

// The renderer's GLSL 3.30 programs. A compile or link failure is logged and clears `linked`.
struct ShaderPrograms {
    bool linked = true;  // first, so that it is set before the programs are built
    GLuint mesh = 0;    // meshes, lit or flat, with an optional floor grid
    GLuint sky = 0;     // full-screen vertical gradient
    GLuint effect = 0;  // lines, trails and particles: coloured, textured triangles
    GLuint ui = 0;      // UI quads: RGBA sprites and distance-field glyphs

    ShaderPrograms();
    ~ShaderPrograms();
    ShaderPrograms(const ShaderPrograms&) = delete;
    ShaderPrograms& operator=(const ShaderPrograms&) = delete;
};

}  // namespace engine::gl
