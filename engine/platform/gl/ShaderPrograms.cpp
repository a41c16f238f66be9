/*
 * Holds the renderer's GLSL sources and builds them into four programs. The constructor calls
 * Program for each pair; that compiles both stages through Compile, which first adapts the text
 * with ForThisGl, and then links them. Failures do not throw: they are logged and clear the shared
 * `linked` flag, so the flag must be read after construction. The attribute locations in the
 * sources are a contract with the code that fills the vertex buffers; ScenePass.cpp repeats the
 * mesh shader's 2, 6 and 9 as constants.
 */
#include "engine/platform/gl/ShaderPrograms.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

// One instance per drawn object: its model and normal matrices and its colour.
const char* const kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
flat out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProj * world;
})";

// uSilhouette: with alpha above 0, every instance is drawn flat in it.
const char* const kMeshFs = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
flat in vec4 vColor;
uniform vec4 uSilhouette;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform float uGrid;
out vec4 fragColor;
void main() {
    if (uSilhouette.a > 0.0) {
        fragColor = vec4(min(uSilhouette.rgb, vec3(1.0)), uSilhouette.a);
        return;
    }
    vec3 base = vColor.rgb;
    if (uGrid > 0.0) {
        vec2 cell = abs(fract(vWorld.xz / uGrid + 0.5) - 0.5) * uGrid;
        float line = 1.0 - smoothstep(0.0, 0.035 * uGrid, min(cell.x, cell.y));
        base *= 1.0 - 0.07 * line;
    }
    vec3 color = base;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (dot(n, uEye - vWorld) < 0.0) n = -n;
        float diffuse = max(dot(n, -uLightDir), 0.0);
        // Soft sky fill from above, so shaded sides are not flat.
        float sky = 0.5 + 0.5 * n.y;
        color = base * (uAmbient * (0.75 + 0.25 * sky) + uLightColor * diffuse * 0.6);
    }
    fragColor = vec4(min(color, vec3(1.0)), vColor.a);
})";

// One triangle covers the screen without any vertex buffer: ids 0, 1 and 2 give clip positions
// (-1, -1), (3, -1) and (-1, 3), and the parts outside the screen are clipped away. The depth of
// 0.9999 lies just inside the far plane.
const char* const kSkyVs = R"(#version 330 core
out float vY;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vY = p.y * 0.5;
    gl_Position = vec4(p * 2.0 - 1.0, 0.9999, 1.0);
})";

const char* const kSkyFs = R"(#version 330 core
in float vY;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() { fragColor = mix(uBottom, uTop, clamp(vY, 0.0, 1.0)); })";

// Positions arrive in world space: there is no model matrix, only the camera's.
const char* const kEffectVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// Almost invisible fragments are dropped: an alpha of 1/255, about 0.0039, goes and 2/255 stays.
const char* const kEffectFs = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTex, vUv);
    if (fragColor.a < 0.004) discard;
})";

// Positions are pixels from the bottom-left corner, with no vertical flip: on an 800 × 600 screen
// (0, 0) becomes (-1, -1) and (400, 300) becomes (0, 0).
const char* const kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aParam;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec3 vParam;
void main() {
    vUv = aUv;
    vColor = aColor;
    vParam = aParam;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// aParam.x: 0 = RGBA texture, 1 = distance-field glyph of the font atlas; y = edge; z = anti-aliasing half
// width.
const char* const kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vParam;
uniform sampler2D uTex;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    if (vParam.x < 0.5) {
        fragColor = vColor * texture(uTex, vUv);
    } else {
        float d = texture(uFont, vUv).r;
        float a = smoothstep(vParam.y - vParam.z, vParam.y + vParam.z, d);
        fragColor = vec4(vColor.rgb, vColor.a * a);
    }
    if (fragColor.a < 0.002) discard;
})";

// The sources are GLSL 3.30; WebGL 2 takes the same text under GLSL ES 3.00's version line and default
// precisions.
std::string ForThisGl(const char* source) {
    // Must match the sources' first line exactly, line break included; a source that starts
    // otherwise is passed on unchanged and keeps its desktop version line.
    constexpr std::string_view kDesktop = "#version 330 core\n";
    std::string text = source;
    // INKGUARD_GLES is defined as 0 or 1 in both builds, so a plain `if` works and both branches
    // are compiled. The precision lines are needed because GLSL ES gives fragment shaders no
    // default precision for floats.
    if (INKGUARD_GLES && text.starts_with(kDesktop))
        text.replace(0, kDesktop.size(), "#version 300 es\nprecision highp float;\nprecision highp int;\n");
    return text;
}

// Returns the shader object even when compiling failed, and the caller must delete it. `linked` is
// only ever cleared here, so a later success cannot hide an earlier failure.
GLuint Compile(GLenum type, const char* source, bool& linked) {
    GLuint shader = glCreateShader(type);
    const std::string text = ForThisGl(source);
    const char* data = text.c_str();
    // GL copies the source during this call, so `text` may go out of scope afterwards. The null
    // length means the string ends at its zero byte.
    glShaderSource(shader, 1, &data, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to fit and still ends in a zero byte.
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("GL shader: ") + log);
        linked = false;
    }
    return shader;
}

GLuint Program(const char* vs, const char* fs, bool& linked) {
    GLuint program = glCreateProgram();
    // Both stages are compiled even if the first fails, so one start reports the errors of both.
    GLuint v = Compile(GL_VERTEX_SHADER, vs, linked), f = Compile(GL_FRAGMENT_SHADER, fs, linked);
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; it goes when the program is deleted, so
    // the program's destruction frees everything.
    glDeleteShader(v);
    glDeleteShader(f);
    // A stage that did not compile makes the link fail too, so one mistake can log both a shader
    // and a program message.
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string("GL program: ") + log);
        linked = false;
    }
    return program;
}

}  // namespace

// Needs a current GL context. The programs take `linked` by reference while the members are still
// being initialised, in the order they are declared; were the flag declared after them, its
// initial `true` would wipe out a recorded failure.
ShaderPrograms::ShaderPrograms()
    : mesh(Program(kMeshVs, kMeshFs, linked)),
      sky(Program(kSkyVs, kSkyFs, linked)),
      effect(Program(kEffectVs, kEffectFs, linked)),
      ui(Program(kUiVs, kUiFs, linked)) {}

// Needs the same context to be current. Programs that failed to link are objects as well, and are
// deleted here too.
ShaderPrograms::~ShaderPrograms() {
    glDeleteProgram(mesh);
    glDeleteProgram(sky);
    glDeleteProgram(effect);
    glDeleteProgram(ui);
}

}  // namespace engine::gl
