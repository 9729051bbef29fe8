// Turning the interface into textured quads for the graphics card, once for each picture.
#pragma once

#include <limits>

#include "engine/render/resources/texture.h"
#include "engine/ui/widget.h"

namespace Engine {

class Material;

/// A piece of a widget, in the widget's own space. Two equal corners make it a triangle.
struct Quad {
    struct Corner {
        Vec2 Position;
        Vec2 Uv;
        Color Tint{1.0f};
    };

    static Quad Over(const Rect& area, const Rect& uv, const Texture* picture);

    /// Colours it from `top` at the height `high` to `bottom` at `low`.
    void Shade(Color top, Color bottom, float high, float low);

    /// Clockwise from the bottom left.
    std::array<Corner, 4> Corners;
    const Texture* Picture = nullptr;
    /// Above 0 the picture is a distance field, and this is the value at the edge of the shape.
    float Edge = 0;
    float Blur = 0;
    float Saturation = 1;
    bool Additive = false;
    /// In place of the interface's own; its shader takes the interface's vertices and uniforms.
    const Material* Surface = nullptr;
    /// The picture is the screen's size, and each point shows what lies under it (the uv are worked out).
    bool ScreenUv = false;
    /// Moved so that its first corner falls on a whole pixel, for a picture drawn one texel to a pixel.
    bool Snap = false;
};

/// Gathers the interface's quads for one picture, and joins those that can be drawn in one call.
class Painter {
public:
    struct Vertex {
        Vec2 Position;
        Vec2 Uv;
        /// Premultiplied.
        Color Tint;
        /// Edge, blur and saturation.
        Vec3 Style;
    };

    struct Batch {
        const Texture* Picture;
        const Material* Surface;
        WidgetState::Clipping Clip;
        int FirstIndex;
        int IndexCount;
        /// Whether a quad of it is a distance field or shown in less than full colour.
        bool Shaped = false;
        /// Where its corners lie on the screen.
        Vec2 Low{std::numeric_limits<float>::max()};
        Vec2 High{std::numeric_limits<float>::lowest()};

        /// Whether the interface's shader can leave out distance fields, greying and the clip's edge: none of its
        /// quads needs them, and every pixel of them lies well inside the clip.
        bool IsPlain() const;
    };

    void Paint(const Widget& widget, const WidgetState& state);
    void Add(const Quad& quad);
    /// Screen pixels to a unit of the widget being painted; 0 while it is turned or stretched unevenly.
    float PixelsPerUnit() const;
    /// Where a point of the widget being painted falls on the screen, as `Add` places a quad's corners.
    Vec2 ToScreen(Vec2 point) const;

    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<Batch> Batches;
    /// An opaque quad covers the whole screen: what was added before it is gone, and nothing under the interface
    /// shows.
    bool CoversScreen = false;

private:
    bool HidesScreen(const Quad& quad, const std::array<Vertex, 4>& corners) const;

    Mat4 Matrix_{1.0f};
    WidgetState State_;
};

/// The quads of every canvas, in the order in which they are drawn.
Painter PaintInterface();

/// Draws them over the picture in the current framebuffer.
void DrawInterface(const Painter& painter);

}  // namespace Engine
