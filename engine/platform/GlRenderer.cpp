#include "engine/platform/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/FontAtlas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

const char* const kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProj * world;
})";

const char* const kMeshFs = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform float uGrid;
out vec4 fragColor;
void main() {
    vec3 base = uColor.rgb;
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
    fragColor = vec4(min(color, vec3(1.0)), uColor.a);
})";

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

const char* const kEffectFs = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTex, vUv);
    if (fragColor.a < 0.004) discard;
})";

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

// aParam.x: 0 = RGBA texture, 1 = distance-field glyph; y = edge; z = anti-aliasing half width.
const char* const kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vParam;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    if (vParam.x < 0.5) {
        fragColor = vColor * texture(uTex, vUv);
    } else {
        float d = texture(uTex, vUv).r;
        float a = smoothstep(vParam.y - vParam.z, vParam.y + vParam.z, d);
        fragColor = vec4(vColor.rgb, vColor.a * a);
    }
    if (fragColor.a < 0.002) discard;
})";

GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("GL shader: ") + log);
    }
    return shader;
}

GLuint Program(const char* vs, const char* fs) {
    GLuint program = glCreateProgram();
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string("GL program: ") + log);
    }
    return program;
}

struct UiVertex {
    float x, y, u, v;
    float r, g, b, a;
    float mode, edge, soft;
};

struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    uint64_t version = ~0ull;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
};

Vector2 Apply(const glm::mat3& m, Vector2 p) { return Vector2(m * glm::vec3(p, 1.0f)); }

}  // namespace

struct GlRenderer::Impl {
    GLuint meshProgram = 0, skyProgram = 0, effectProgram = 0, uiProgram = 0;
    GLuint emptyVao = 0;
    GLuint effectVao = 0, effectVbo = 0, effectIbo = 0;
    GLuint uiVao = 0, uiVbo = 0;
    GLuint whiteTexture = 0, fontTexture = 0;
    uint64_t fontVersion = ~0ull;
    FontAtlas font;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<uint64_t, GLuint> spriteTextures;
    int drawCalls = 0;

    // UI batch: vertices and the texture runs over them.
    std::vector<UiVertex> ui;
    struct Run {
        GLuint texture;
        size_t first, count;
        bool clipped;
        Rect clip;
    };
    bool clipOn = false;  // clip of the widget being added
    Rect clipRect;
    std::vector<Run> runs;

    bool ok = false;

    GLuint SpriteTexture(const Sprite* sprite) {
        if (!sprite) return whiteTexture;
        auto it = spriteTextures.find(sprite->id());
        if (it != spriteTextures.end()) return it->second;
        GLuint texture;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->width, sprite->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     sprite->pixels().data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        spriteTextures[sprite->id()] = texture;
        return texture;
    }

    GpuMesh& Upload(const MeshDraw& draw) {
        GpuMesh& gpu = meshes[draw.mesh];
        auto owner = gpu.owner.lock();
        if (owner.get() == draw.mesh && gpu.version == draw.mesh->version()) return gpu;
        if (!gpu.vao) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vbo);
            glGenBuffers(1, &gpu.ibo);
        }
        gpu.owner = draw.meshRef;
        gpu.version = draw.mesh->version();
        const Mesh& m = *draw.mesh;
        const auto& v = m.vertices();
        const auto& n = m.normals();
        std::vector<float> data;
        data.reserve(v.size() * 6);
        for (size_t i = 0; i < v.size(); ++i) {
            const Vector3 normal = i < n.size() ? n[i] : Vector3(0, 1, 0);
            data.insert(data.end(), {v[i].x, v[i].y, v[i].z, normal.x, normal.y, normal.z});
        }
        std::vector<uint32_t> indices;
        indices.reserve(m.triangles().size());
        for (uint32_t index : m.triangles())
            if (index < v.size()) indices.push_back(index);
        indices.resize(indices.size() / 3 * 3);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
        gpu.count = static_cast<GLsizei>(indices.size());
        return gpu;
    }

    void ReleaseDeadMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.owner.expired()) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // --- UI geometry -------------------------------------------------------------------------------
    void Quad(GLuint texture, const glm::mat3& m, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, Color c,
              float mode = 0, float edge = 0, float soft = 0) {
        const Vector2 corners[4] = {Apply(m, p0), Apply(m, {p1.x, p0.y}), Apply(m, p1),
                                    Apply(m, {p0.x, p1.y})};
        const Vector2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
        const int order[6] = {0, 1, 2, 0, 2, 3};
        Begin(texture);
        for (int k : order)
            ui.push_back(
                {corners[k].x, corners[k].y, uvs[k].x, uvs[k].y, c.r, c.g, c.b, c.a, mode, edge, soft});
        runs.back().count += 6;
    }
    void Triangle(GLuint texture, const glm::mat3& m, const Vector2 p[3], const Vector2 uv[3], Color c) {
        Begin(texture);
        for (int k = 0; k < 3; ++k) {
            const Vector2 s = Apply(m, p[k]);
            ui.push_back({s.x, s.y, uv[k].x, uv[k].y, c.r, c.g, c.b, c.a, 0, 0, 0});
        }
        runs.back().count += 3;
    }
    void Begin(GLuint texture) {
        auto sameClip = [&](const Run& r) {
            return r.clipped == clipOn &&
                   (!clipOn || (r.clip.x == clipRect.x && r.clip.y == clipRect.y &&
                                r.clip.width == clipRect.width && r.clip.height == clipRect.height));
        };
        if (runs.empty() || runs.back().texture != texture || !sameClip(runs.back()))
            runs.push_back({texture, ui.size(), 0, clipOn, clipRect});
    }

    void AddImage(const UiDraw& d, const Image& image) {
        const Sprite* sprite = image.sprite.get();
        const GLuint texture = SpriteTexture(sprite);
        Rect r = d.rect;
        if (image.preserveAspect && sprite && sprite->height > 0 && r.height > 0) {
            const float aspect = static_cast<float>(sprite->width) / sprite->height;
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r = {r.center().x - w / 2, r.y, w, r.height};
            } else {
                const float h = r.width / aspect;
                r = {r.x, r.center().y - h / 2, r.width, h};
            }
        }
        if (image.type == Image::Type::Sliced && sprite && glm::length(sprite->border) > 0) {
            const Vector4 b = sprite->border;
            float left = b.x, bottom = b.y, right = b.z, top = b.w;
            const float sx = std::min(1.0f, r.width / std::max(1.0f, left + right));
            const float sy = std::min(1.0f, r.height / std::max(1.0f, bottom + top));
            const float s = std::min(sx, sy);
            left *= s, right *= s, bottom *= s, top *= s;
            const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
            const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
            const float us[4] = {0, b.x / sprite->width, 1 - b.z / sprite->width, 1};
            const float vs[4] = {0, b.y / sprite->height, 1 - b.w / sprite->height, 1};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                        Quad(texture, d.toScreen, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                             {us[i + 1], vs[j + 1]}, d.color);
            return;
        }
        if (image.type != Image::Type::Filled || image.fillAmount() >= 1.0f) {
            Quad(texture, d.toScreen, r.min(), r.max(), {0, 0}, {1, 1}, d.color);
            return;
        }
        const float fill = image.fillAmount();
        if (fill <= 0) return;
        switch (image.fillMethod) {
            case Image::FillMethod::Horizontal: {
                const bool fromRight = image.fillOrigin == 1;
                const float x0 = fromRight ? r.xMax() - r.width * fill : r.x;
                const float u0 = fromRight ? 1 - fill : 0;
                Quad(texture, d.toScreen, {x0, r.y}, {x0 + r.width * fill, r.yMax()}, {u0, 0}, {u0 + fill, 1},
                     d.color);
                break;
            }
            case Image::FillMethod::Vertical: {
                const bool fromTop = image.fillOrigin == 1;
                const float y0 = fromTop ? r.yMax() - r.height * fill : r.y;
                const float v0 = fromTop ? 1 - fill : 0;
                Quad(texture, d.toScreen, {r.x, y0}, {r.xMax(), y0 + r.height * fill}, {0, v0},
                     {1, v0 + fill}, d.color);
                break;
            }
            default:
                AddRadial(texture, d, r, image, fill);
                break;
        }
    }

    void AddRadial(GLuint texture, const UiDraw& d, const Rect& r, const Image& image, float fill) {
        // Angles in degrees, counter-clockwise from +x (y up). A clockwise fill sweeps with decreasing angle.
        const int origin = image.fillOrigin & 3;
        const bool clockwise = image.fillClockwise;
        Vector2 center;
        float a0;
        float sweep;
        if (image.fillMethod == Image::FillMethod::Radial360) {
            const float starts[4] = {270, 0, 90, 180};  // bottom, right, top, left
            center = r.center();
            sweep = 360;
            a0 = starts[origin];
        } else {
            float lo;  // the arc covers [lo, lo + sweep]
            if (image.fillMethod == Image::FillMethod::Radial180) {
                const Vector2 centers[4] = {{r.center().x, r.y},
                                            {r.x, r.center().y},
                                            {r.center().x, r.yMax()},
                                            {r.xMax(), r.center().y}};  // bottom, left, top, right edge
                const float los[4] = {0, 270, 180, 90};
                center = centers[origin];
                lo = los[origin];
                sweep = 180;
            } else {
                const Vector2 corners[4] = {
                    {r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
                const float los[4] = {0, 270, 180, 90};  // bottom-left, top-left, top-right, bottom-right
                center = corners[origin];
                lo = los[origin];
                sweep = 90;
            }
            a0 = clockwise ? lo + sweep : lo;
        }
        const float direction = clockwise ? -1.0f : 1.0f;
        const float total = sweep * fill;
        const int steps = std::max(2, static_cast<int>(std::ceil(total / 4.0f)));
        auto boundary = [&](float degrees) {
            const Vector2 dir{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
            float t = 1e9f;
            if (dir.x > 1e-6f) t = std::min(t, (r.xMax() - center.x) / dir.x);
            if (dir.x < -1e-6f) t = std::min(t, (r.x - center.x) / dir.x);
            if (dir.y > 1e-6f) t = std::min(t, (r.yMax() - center.y) / dir.y);
            if (dir.y < -1e-6f) t = std::min(t, (r.y - center.y) / dir.y);
            return center + dir * std::max(0.0f, t);
        };
        auto uvOf = [&](Vector2 p) { return Vector2((p.x - r.x) / r.width, (p.y - r.y) / r.height); };
        Vector2 previous = boundary(a0);
        for (int k = 1; k <= steps; ++k) {
            const Vector2 next = boundary(a0 + direction * total * k / steps);
            const Vector2 p[3] = {center, previous, next};
            const Vector2 uv[3] = {uvOf(center), uvOf(previous), uvOf(next)};
            Triangle(texture, d.toScreen, p, uv, d.color);
            previous = next;
        }
    }

    struct LaidGlyph {
        const FontAtlas::Glyph* glyph;
        float x, baseline;
    };

    void AddText(const UiDraw& d, const Text& text) {
        if (text.text.empty() || !font.loaded()) return;
        const float scale = text.fontSize / FontAtlas::kBakePixels;  // canvas units per bake pixel
        const float lineHeight = (font.ascent() - font.descent()) * scale * text.lineSpacing;
        const std::vector<uint32_t> codepoints = FontAtlas::DecodeUtf8(text.text);

        // Greedy wrap: break at spaces, or anywhere between wide (CJK) characters, or mid-word when needed.
        std::vector<std::vector<uint32_t>> lines(1);
        std::vector<float> widths(1, 0.0f);
        auto advanceOf = [&](uint32_t cp) { return font.Get(cp, text.bold).advance * scale; };
        // A rectangle with no width (a label placed by its anchor only) does not wrap.
        const float maxWidth = text.wrap && d.rect.width > 1.0f ? d.rect.width : 1e30f;
        size_t lastBreak = std::string::npos;
        for (uint32_t cp : codepoints) {
            if (cp == '\n') {
                lines.emplace_back();
                widths.push_back(0);
                lastBreak = std::string::npos;
                continue;
            }
            auto& line = lines.back();
            const float adv = advanceOf(cp);
            if (widths.back() + adv > maxWidth && !line.empty() && cp != ' ') {
                std::vector<uint32_t> carry;
                if (lastBreak != std::string::npos && lastBreak < line.size()) {
                    carry.assign(line.begin() + static_cast<std::ptrdiff_t>(lastBreak), line.end());
                    line.resize(lastBreak);
                }
                while (!line.empty() && line.back() == ' ') line.pop_back();
                float w = 0;
                for (uint32_t c : line) w += advanceOf(c);
                widths.back() = w;
                while (!carry.empty() && carry.front() == ' ') carry.erase(carry.begin());
                lines.push_back(carry);
                float cw = 0;
                for (uint32_t c : carry) cw += advanceOf(c);
                widths.push_back(cw);
                lastBreak = std::string::npos;
            }
            lines.back().push_back(cp);
            widths.back() += adv;
            if (cp == ' ')
                lastBreak = lines.back().size();
            else if (cp >= 0x2E80)
                lastBreak = lines.back().size();
        }

        const int alignment = static_cast<int>(text.alignment);
        const int column = alignment % 3, row = alignment / 3;
        const float block = lineHeight * static_cast<float>(lines.size());
        const Rect& r = d.rect;
        float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + block / 2 : r.y + block;
        // Centre the glyphs' visible height in the line box.
        const float ascentScaled = font.ascent() * scale;
        const float lineGap = lineHeight - (font.ascent() - font.descent()) * scale;

        std::vector<LaidGlyph> laid;
        for (size_t i = 0; i < lines.size(); ++i) {
            float x = column == 0 ? r.x : column == 1 ? r.center().x - widths[i] / 2 : r.xMax() - widths[i];
            const float baseline = top - lineGap / 2 - ascentScaled - lineHeight * static_cast<float>(i);
            uint32_t previous = 0;
            for (uint32_t cp : lines[i]) {
                if (previous) x += font.Kerning(previous, cp, text.bold) * scale;
                const FontAtlas::Glyph& g = font.Get(cp, text.bold);
                laid.push_back({&g, x, baseline});
                x += g.advance * scale;
                previous = cp;
            }
        }
        UploadFont();

        // Anti-aliasing width in distance units: one screen pixel of the glyph's distance field.
        const float pixelsPerUnit = std::sqrt(std::abs(glm::determinant(glm::mat2(d.toScreen))));
        const float bakePixelsPerScreenPixel = 1.0f / std::max(1e-3f, scale * pixelsPerUnit);
        const float distancePerBakePixel = (128.0f / FontAtlas::kPadding) / 255.0f;
        const float soft = std::clamp(0.5f * distancePerBakePixel * bakePixelsPerScreenPixel, 0.01f, 0.25f);
        auto emit = [&](Vector2 offset, Color color, float edge) {
            for (const LaidGlyph& lg : laid) {
                const FontAtlas::Glyph& g = *lg.glyph;
                if (g.x1 <= g.x0) continue;
                const Vector2 p0{lg.x + g.x0 * scale + offset.x, lg.baseline + g.y0 * scale + offset.y};
                const Vector2 p1{lg.x + g.x1 * scale + offset.x, lg.baseline + g.y1 * scale + offset.y};
                Quad(fontTexture, d.toScreen, p0, p1, {g.u0, g.v1}, {g.u1, g.v0}, color, 1, edge, soft);
            }
        };
        const float alpha = d.color.a;
        auto withAlpha = [&](Color c) { return Color(c.r, c.g, c.b, c.a * alpha); };
        if (text.shadow)
            emit(text.shadowOffset, withAlpha(text.shadowColor),
                 0.5f - (text.outline ? text.outlineWidth / scale * distancePerBakePixel : 0));
        if (text.outline) {
            const float edge = std::max(0.05f, 0.5f - text.outlineWidth / scale * distancePerBakePixel);
            emit({0, 0}, withAlpha(text.outlineColor), edge);
        }
        emit({0, 0}, d.color, 0.5f);
    }

    void UploadFont() {
        if (fontVersion == font.version()) return;
        fontVersion = font.version();
        glBindTexture(GL_TEXTURE_2D, fontTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED,
                     GL_UNSIGNED_BYTE, font.pixels().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {
    Impl& g = *impl_;
    g.meshProgram = Program(kMeshVs, kMeshFs);
    g.skyProgram = Program(kSkyVs, kSkyFs);
    g.effectProgram = Program(kEffectVs, kEffectFs);
    g.uiProgram = Program(kUiVs, kUiFs);
    glGenVertexArrays(1, &g.emptyVao);

    glGenVertexArrays(1, &g.effectVao);
    glGenBuffers(1, &g.effectVbo);
    glGenBuffers(1, &g.effectIbo);
    glBindVertexArray(g.effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.effectVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.effectIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, uv)));

    glGenVertexArrays(1, &g.uiVao);
    glGenBuffers(1, &g.uiVbo);
    glBindVertexArray(g.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(16));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(32));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &g.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, g.whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &g.fontTexture);
    glBindTexture(GL_TEXTURE_2D, g.fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.ok = glGetError() == GL_NO_ERROR;
}

GlRenderer::~GlRenderer() {
    Impl& g = *impl_;
    for (auto& [mesh, gpu] : g.meshes) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ibo);
    }
    for (auto& [id, texture] : g.spriteTextures) glDeleteTextures(1, &texture);
    glDeleteTextures(1, &g.whiteTexture);
    glDeleteTextures(1, &g.fontTexture);
    glDeleteVertexArrays(1, &g.emptyVao);
    glDeleteVertexArrays(1, &g.effectVao);
    glDeleteVertexArrays(1, &g.uiVao);
    glDeleteBuffers(1, &g.effectVbo);
    glDeleteBuffers(1, &g.effectIbo);
    glDeleteBuffers(1, &g.uiVbo);
    glDeleteProgram(g.meshProgram);
    glDeleteProgram(g.skyProgram);
    glDeleteProgram(g.effectProgram);
    glDeleteProgram(g.uiProgram);
}

bool GlRenderer::ok() const { return impl_->ok; }

void GlRenderer::Draw(const SceneDrawList& scene, const UiDrawList& ui, int width, int height) {
    Impl& g = *impl_;
    g.drawCalls = 0;
    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glClearColor(scene.skyBottom.r, scene.skyBottom.g, scene.skyBottom.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (const CameraDrawList& view : scene.cameras) {
        glClear(GL_DEPTH_BUFFER_BIT);
        if (view.clearFlags == 0) {  // sky gradient
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glUseProgram(g.skyProgram);
            glUniform4fv(glGetUniformLocation(g.skyProgram, "uTop"), 1, &scene.skyTop.r);
            glUniform4fv(glGetUniformLocation(g.skyProgram, "uBottom"), 1, &scene.skyBottom.r);
            glBindVertexArray(g.emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++g.drawCalls;
        } else if (view.clearFlags == 1) {
            glClearColor(view.background.r, view.background.g, view.background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        const Matrix4 viewProjection = view.projection * view.view;

        glUseProgram(g.meshProgram);
        const GLuint p = g.meshProgram;
        glUniformMatrix4fv(glGetUniformLocation(p, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(glGetUniformLocation(p, "uLightDir"), 1,
                     glm::value_ptr(Normalized(scene.lightDirection)));
        glUniform3f(glGetUniformLocation(p, "uLightColor"), scene.lightColor.r, scene.lightColor.g,
                    scene.lightColor.b);
        glUniform3f(glGetUniformLocation(p, "uAmbient"), scene.ambient.r, scene.ambient.g, scene.ambient.b);
        glUniform3fv(glGetUniformLocation(p, "uEye"), 1, glm::value_ptr(view.position));
        const GLint modelLoc = glGetUniformLocation(p, "uModel"),
                    normalLoc = glGetUniformLocation(p, "uNormalMatrix");
        const GLint colorLoc = glGetUniformLocation(p, "uColor"), litLoc = glGetUniformLocation(p, "uLit");
        const GLint gridLoc = glGetUniformLocation(p, "uGrid");
        auto drawMesh = [&](const MeshDraw& draw) {
            GpuMesh& gpu = g.Upload(draw);
            if (gpu.count == 0) return;
            glUniformMatrix4fv(modelLoc, 1, GL_FALSE, glm::value_ptr(draw.model));
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
            glUniformMatrix3fv(normalLoc, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4fv(colorLoc, 1, &draw.color.r);
            glUniform1i(litLoc, draw.lit ? 1 : 0);
            glUniform1f(gridLoc, draw.grid);
            glBindVertexArray(gpu.vao);
            glDrawElements(GL_TRIANGLES, gpu.count, GL_UNSIGNED_INT, nullptr);
            ++g.drawCalls;
        };
        glDisable(GL_BLEND);
        for (const MeshDraw& draw : view.opaque) drawMesh(draw);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const MeshDraw& draw : view.transparent) drawMesh(draw);

        if (!view.effects.empty()) {
            glUseProgram(g.effectProgram);
            glUniformMatrix4fv(glGetUniformLocation(g.effectProgram, "uViewProj"), 1, GL_FALSE,
                               glm::value_ptr(viewProjection));
            glUniform1i(glGetUniformLocation(g.effectProgram, "uTex"), 0);
            glActiveTexture(GL_TEXTURE0);
            glBindVertexArray(g.effectVao);
            // The array-buffer binding is not part of the vertex array's state: bind it, or the upload
            // below would overwrite whichever mesh buffer was bound last.
            glBindBuffer(GL_ARRAY_BUFFER, g.effectVbo);
            for (const EffectBatch& batch : view.effects) {
                if (batch.indices.empty()) continue;
                const Sprite* sprite = batch.sprite.empty() ? nullptr : Sprite::Get(batch.sprite).get();
                glBindTexture(GL_TEXTURE_2D, g.SpriteTexture(sprite));
                glBlendFunc(GL_SRC_ALPHA, batch.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
                glBufferData(GL_ARRAY_BUFFER,
                             static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(EffectVertex)),
                             batch.vertices.data(), GL_STREAM_DRAW);
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * 4),
                             batch.indices.data(), GL_STREAM_DRAW);
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT,
                               nullptr);
                ++g.drawCalls;
            }
        }
        glDepthMask(GL_TRUE);
    }

    // UI over everything.
    g.ui.clear();
    g.runs.clear();
    for (const UiDraw& d : ui.items) {
        g.clipOn = d.clipped;
        g.clipRect = d.clip;
        if (auto* image = dynamic_cast<const Image*>(d.graphic))
            g.AddImage(d, *image);
        else if (auto* text = dynamic_cast<const Text*>(d.graphic))
            g.AddText(d, *text);
    }
    g.clipOn = false;
    const glm::mat3 identity(1.0f);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (ui.fade.a > 0.002f) g.Quad(g.whiteTexture, identity, {0, 0}, {w, h}, {0, 0}, {1, 1}, ui.fade);
    if (pulse_ > 0.01f) {
        const float t = std::min(w, h) * 0.025f;
        const Color c{1, 0.92f, 0.6f, 0.75f * pulse_};  // drawn over fades too
        g.Quad(g.whiteTexture, identity, {0, 0}, {w, t}, {0, 0}, {1, 1}, c);
        g.Quad(g.whiteTexture, identity, {0, h - t}, {w, h}, {0, 0}, {1, 1}, c);
        g.Quad(g.whiteTexture, identity, {0, t}, {t, h - t}, {0, 0}, {1, 1}, c);
        g.Quad(g.whiteTexture, identity, {w - t, t}, {w, h - t}, {0, 0}, {1, 1}, c);
    }
    if (!g.ui.empty()) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(g.uiProgram);
        glUniform2f(glGetUniformLocation(g.uiProgram, "uScreen"), w, h);
        glUniform1i(glGetUniformLocation(g.uiProgram, "uTex"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(g.uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.ui.size() * sizeof(UiVertex)), g.ui.data(),
                     GL_STREAM_DRAW);
        for (const auto& run : g.runs) {
            if (run.count == 0) continue;
            if (run.clipped) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(std::floor(run.clip.x)),
                          static_cast<GLint>(std::floor(run.clip.y)),
                          static_cast<GLsizei>(std::ceil(run.clip.width)),
                          static_cast<GLsizei>(std::ceil(run.clip.height)));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, run.texture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
            ++g.drawCalls;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    g.ReleaseDeadMeshes();
    lastDrawCalls_ = g.drawCalls;
}

bool GlRenderer::SavePng(const std::string& path, int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // GL rows run bottom-up; PNG rows top-down.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4);
    if (!ok) Log::Error("Couldn't write the screenshot " + path);
    return ok != 0;
}

}  // namespace engine
