#include "engine/platform/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/FontAtlas.h"
#include "engine/platform/gl/EffectPass.h"
#include "engine/platform/gl/MeshCache.h"
#include "engine/platform/gl/ScenePass.h"
#include "engine/platform/gl/ShaderPrograms.h"
#include "engine/platform/gl/TextureCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

struct UiVertex {
    float x, y, u, v;
    float r, g, b, a;
    float mode, edge, soft;
};

Vector2 Apply(const glm::mat3& m, Vector2 p) { return Vector2(m * glm::vec3(p, 1.0f)); }

}  // namespace

struct GlRenderer::Impl {
    gl::ShaderPrograms programs;
    GLuint uiVao = 0, uiVbo = 0;
    FontAtlas font;
    gl::MeshCache meshes;
    gl::TextureCache textures;
    gl::ScenePass scene;
    gl::EffectPass effects;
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
        const GLuint texture = textures.ForSprite(sprite);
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
        textures.UploadFont(font);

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
                Quad(textures.font(), d.toScreen, p0, p1, {g.u0, g.v1}, {g.u1, g.v0}, color, 1, edge, soft);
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
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {
    Impl& g = *impl_;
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

    g.ok = glGetError() == GL_NO_ERROR;
}

GlRenderer::~GlRenderer() {
    Impl& g = *impl_;
    glDeleteVertexArrays(1, &g.uiVao);
    glDeleteBuffers(1, &g.uiVbo);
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
        const Matrix4 viewProjection = view.projection * view.view;
        g.drawCalls += g.scene.Draw(scene, view, viewProjection, g.programs, g.meshes);
        g.drawCalls += g.effects.Draw(view, viewProjection, g.programs.effect, g.textures);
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
    if (ui.fade.a > 0.002f) g.Quad(g.textures.white(), identity, {0, 0}, {w, h}, {0, 0}, {1, 1}, ui.fade);
    if (pulse_ > 0.01f) {
        const float t = std::min(w, h) * 0.025f;
        const Color c{1, 0.92f, 0.6f, 0.75f * pulse_};  // drawn over fades too
        g.Quad(g.textures.white(), identity, {0, 0}, {w, t}, {0, 0}, {1, 1}, c);
        g.Quad(g.textures.white(), identity, {0, h - t}, {w, h}, {0, 0}, {1, 1}, c);
        g.Quad(g.textures.white(), identity, {0, t}, {t, h - t}, {0, 0}, {1, 1}, c);
        g.Quad(g.textures.white(), identity, {w - t, t}, {w, h - t}, {0, 0}, {1, 1}, c);
    }
    if (!g.ui.empty()) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(g.programs.ui);
        glUniform2f(glGetUniformLocation(g.programs.ui, "uScreen"), w, h);
        glUniform1i(glGetUniformLocation(g.programs.ui, "uTex"), 0);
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
    g.meshes.ReleaseDead();
    lastDrawCalls_ = g.drawCalls;
}

}  // namespace engine
