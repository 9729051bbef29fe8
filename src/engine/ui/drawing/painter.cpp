#include "engine/ui/drawing/painter.h"

#include "engine/application/application.h"
#include "engine/render/gl/device.h"
#include "engine/render/gl/target.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/material.h"
#include "engine/ui/widget_tree.h"

namespace Engine {
namespace {

constexpr float FaintestAlpha = 1.0f / 512;
constexpr const char* InterfaceMaterial = "Materials/Interface";
constexpr const char* CopyMaterial = "Materials/ScreenCopy";
constexpr int QuadIndices = 6;

const Gl::Attribute VertexLayout[] = {{0, 2, offsetof(Painter::Vertex, Position)},
                                      {1, 2, offsetof(Painter::Vertex, Uv)},
                                      {2, 4, offsetof(Painter::Vertex, Tint)},
                                      {3, 3, offsetof(Painter::Vertex, Style)}};

struct InterfaceBuffers {
    Gl::Geometry Triangles{VertexLayout, sizeof(Painter::Vertex)};
};

/// The picture of the quad that covers the screen, as it was drawn, while the quad stays the same: a software renderer
/// filters a big picture at several times the cost of copying the pixels that it gave.
struct KeptCover {
    bool Shows(const Painter& painter, Vec2i screen) const {
        const Painter::Batch& batch = painter.Batches.front();
        return Picture && screen == Screen && batch.Clip == Clip &&
               (batch.Picture ? Source.Get() == batch.Picture && batch.Picture->Revision() == Revision
                              : !Source.IsSet()) &&
               std::memcmp(Corners.data(), painter.Vertices.data(), sizeof(Corners)) == 0;
    }

    void Keep(const Painter& painter, Vec2i screen) {
        const Painter::Batch& batch = painter.Batches.front();
        if (!Picture || screen != Screen) Picture = std::make_unique<Gl::TextureTarget>(screen);
        Screen = screen;
        Clip = batch.Clip;
        Source = batch.Picture;
        Revision = batch.Picture ? batch.Picture->Revision() : 0;
        std::memcpy(Corners.data(), painter.Vertices.data(), sizeof(Corners));
    }

    std::unique_ptr<Gl::TextureTarget> Picture;
    Vec2i Screen{0};
    WidgetState::Clipping Clip;
    Ref<const Texture> Source;
    int Revision = 0;
    std::array<Painter::Vertex, 4> Corners{};
};

/// The interface's shader leaves out what the batch does not need; any other shader is used as it is.
const Gl::Program& UseFor(const Material& surface, const Painter::Batch& batch, Vec2i screen) {
    static const std::string Plain[] = {"PLAIN"};
    const bool plain = surface.Shader == StockMaterial(InterfaceMaterial)->Shader && batch.IsPlain();
    const Gl::Program& program = Gl::Device::Current().Use(
        surface, nullptr, plain ? std::span<const std::string>(Plain) : std::span<const std::string>());
    program.Set("uScreen", Vec4(screen, 0, 0));
    return program;
}

void SetBatch(const Gl::Program& program, const Painter::Batch& batch) {
    program.SetTexture("_MainTex", batch.Picture);
    program.Set("uClip", Vec4(batch.Clip.Area.Center(), batch.Clip.Area.Size * 0.5f));
    program.Set("uClipEdge", Vec4(glm::max(batch.Clip.Softness, 0.5f), batch.Clip.Radius, 0));
}

/// The cover is the first quad: it is drawn once into its own picture, which is then copied onto the screen. The copy
/// is drawn rather than blitted, since a software renderer makes a program of its own for its first blit, at several
/// times the cost of this one.
void DrawCover(const Painter& painter, const Material& stock, Gl::Geometry& triangles, Vec2i screen) {
    KeptCover& kept = Global<KeptCover>();
    if (!kept.Shows(painter, screen)) {
        kept.Keep(painter, screen);
        const Painter::Batch& batch = painter.Batches.front();
        glBindFramebuffer(GL_FRAMEBUFFER, kept.Picture->Framebuffer());
        SetBatch(UseFor(batch.Surface ? *batch.Surface : stock, batch, screen), batch);
        triangles.Draw(0, QuadIndices);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const Gl::Program& copy = Gl::Device::Current().Use(*StockMaterial(CopyMaterial));
    copy.Set("uScreen", Vec4(screen, 0, 0));
    copy.SetTextureId("uPicture", kept.Picture->ColorTexture());
    triangles.Draw(0, QuadIndices);
}

}  // namespace

Quad Quad::Over(const Rect& area, const Rect& uv, const Texture* picture) {
    Quad quad{.Picture = picture};
    const Vec2 shares[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int index = 0; index < 4; ++index) {
        quad.Corners[index] = {area.Min + area.Size * shares[index], uv.Min + uv.Size * shares[index]};
    }
    return quad;
}

void Quad::Shade(Color top, Color bottom, float high, float low) {
    for (Corner& corner : Corners) corner.Tint = Lerp(bottom, top, InverseLerp(low, high, corner.Position.y));
}

void Painter::Paint(const Widget& widget, const WidgetState& state) {
    if (state.Tint.a < FaintestAlpha) return;
    Matrix_ = widget.Owner().WorldMatrix();
    State_ = state;
    widget.Paint(*this);
}

float Painter::PixelsPerUnit() const {
    const Vec2 across(Matrix_[0]), up(Matrix_[1]);
    const float scale = across.x * State_.Zoom;
    const bool upright = std::abs(across.y) < 1e-4f && std::abs(up.x) < 1e-4f && across.x > 0 &&
                         std::abs(up.y - across.x) < 1e-4f * across.x;
    return upright ? scale : 0.0f;
}

Vec2 Painter::ToScreen(Vec2 point) const {
    return Vec2(Matrix_ * Vec4(point, 0, 1)) * State_.Zoom + State_.Shift;
}

void Painter::Add(const Quad& quad) {
    std::array<Vertex, 4> corners;
    const Vec2 screen(App().ScreenSize());
    Vec2 low(std::numeric_limits<float>::max()), high = -low;
    float strongest = 0;
    for (int index = 0; index < 4; ++index) {
        const Quad::Corner& corner = quad.Corners[index];
        const Vec2 position = ToScreen(corner.Position);
        const Color tint = corner.Tint * State_.Tint;
        corners[index] = {position,
                          quad.ScreenUv ? position / screen : corner.Uv,
                          {Vec3(tint) * tint.a, quad.Additive ? 0 : tint.a},
                          {quad.Edge, quad.Blur, quad.Saturation * State_.Saturation}};
        low = glm::min(low, position);
        high = glm::max(high, position);
        strongest = std::max(strongest, tint.a);
    }
    if (quad.Snap) {
        const Vec2 shift = glm::round(corners[0].Position) - corners[0].Position;
        for (Vertex& corner : corners) corner.Position += shift;
        low += shift;
        high += shift;
    }
    const Rect& clip = State_.Clip.Area;
    const bool clippedAway = high.x < clip.Min.x || high.y < clip.Min.y || low.x > clip.Max().x || low.y > clip.Max().y;
    if (strongest < FaintestAlpha || clippedAway) return;
    if (HidesScreen(quad, corners)) {
        Vertices.clear();
        Indices.clear();
        Batches.clear();
        CoversScreen = true;
    }

    if (Batches.empty() || Batches.back().Picture != quad.Picture || Batches.back().Surface != quad.Surface ||
        Batches.back().Clip != State_.Clip) {
        Batches.push_back({quad.Picture, quad.Surface, State_.Clip, static_cast<int>(Indices.size()), 0});
    }
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) Indices.push_back(static_cast<uint32_t>(Vertices.size()) + corner);
    Vertices.insert(Vertices.end(), corners.begin(), corners.end());
    Batch& batch = Batches.back();
    batch.IndexCount += 6;
    batch.Shaped = batch.Shaped || quad.Edge > 0 || corners[0].Style.z != 1.0f;
    batch.Low = glm::min(batch.Low, low);
    batch.High = glm::max(batch.High, high);
}

bool Painter::Batch::IsPlain() const {
    if (Shaped || (Clip.Radius > 0 && Clip.Radius < 0.5f)) return false;
    // The shader fades each axis over at least half a pixel inside the clip's edge and rounds the corners within
    // its radius; a pixel more keeps rounding from deciding.
    const Vec2 reach = glm::max(glm::max(Clip.Softness, 0.5f), Vec2(Clip.Radius)) + 1.0f;
    const Vec2 center = Clip.Area.Center();
    const Vec2 farthest = glm::max(glm::abs(Low - center), glm::abs(High - center));
    return glm::all(glm::greaterThanEqual(Clip.Area.Size * 0.5f - farthest, reach));
}

bool Painter::HidesScreen(const Quad& quad, const std::array<Vertex, 4>& corners) const {
    // The stock shader blends by alpha, so a quad that is opaque at every pixel replaces what lies under it: it shows
    // a plain colour or an opaque picture, in full, with no clipping edge that fades or rounds it.
    const bool opaque = !quad.Surface && !quad.Additive && !quad.ScreenUv && quad.Edge <= 0 &&
                        std::ranges::all_of(corners, [](const Vertex& corner) { return corner.Tint.a == 1.0f; }) &&
                        (!quad.Picture || quad.Picture->IsKnownOpaque());
    const WidgetState::Clipping& clip = State_.Clip;
    if (!opaque || clip.Radius > 0 || glm::any(glm::greaterThan(clip.Softness, Vec2(0.5f)))) return false;

    // An upright rectangle, clockwise from the bottom left, over the screen and inside the clip.
    const auto& [bottomLeft, topLeft, topRight, bottomRight] = corners;
    const bool upright = bottomLeft.Position.x == topLeft.Position.x && topRight.Position.x == bottomRight.Position.x &&
                         bottomLeft.Position.y == bottomRight.Position.y && topLeft.Position.y == topRight.Position.y;
    const Rect screen{{0, 0}, Vec2(App().ScreenSize())};
    const auto contains = [](const Rect& outer, Vec2 low, Vec2 high) {
        return outer.Min.x <= low.x && outer.Min.y <= low.y && outer.Max().x >= high.x && outer.Max().y >= high.y;
    };
    const Vec2 low = glm::min(bottomLeft.Position, topRight.Position);
    const Vec2 high = glm::max(bottomLeft.Position, topRight.Position);
    return upright && contains(Rect{low, high - low}, screen.Min, screen.Max()) &&
           contains(clip.Area, screen.Min, screen.Max());
}

Painter PaintInterface() {
    Painter painter;
    for (const ShownWidget& shown : CollectWidgets()) painter.Paint(*shown.Source, shown.State);
    return painter;
}

void DrawInterface(const Painter& painter) {
    KeptCover& kept = Global<KeptCover>();
    if (!painter.CoversScreen) kept.Picture.reset();
    if (painter.Batches.empty()) return;

    const Vec2i screen = App().ScreenSize();
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_SCISSOR_TEST);
    Gl::Geometry& triangles = Global<InterfaceBuffers>().Triangles;
    triangles.Upload(painter.Vertices, painter.Indices);
    triangles.Bind();
    const Material& stock = *StockMaterial(InterfaceMaterial);
    if (painter.CoversScreen) DrawCover(painter, stock, triangles, screen);
    for (const Painter::Batch& batch : painter.Batches) {
        SetBatch(UseFor(batch.Surface ? *batch.Surface : stock, batch, screen), batch);
        const int first = batch.FirstIndex + (painter.CoversScreen && batch.FirstIndex == 0 ? QuadIndices : 0);
        if (first < batch.FirstIndex + batch.IndexCount)
            triangles.Draw(first, batch.FirstIndex + batch.IndexCount - first);
    }
}

}  // namespace Engine
