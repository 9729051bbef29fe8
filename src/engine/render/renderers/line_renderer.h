// Ribbons through a list of points, such as aim lines and trails.
#pragma once

#include "engine/render/renderers/renderer.h"

namespace Engine {

/// A ribbon through a list of points. Its texture coordinates run from 0 to 1 along its length and across it. With
/// fewer than two points it draws nothing.
class LineRenderer : public Renderer {
public:
    static void Describe(Type<LineRenderer>& type);

    /// Removes the points that lie within `tolerance` of the line that is left. The two ends stay.
    void Simplify(float tolerance);

    Bounds WorldBounds() const override;
    void Submit(DrawList& list) const override;

    std::vector<Vec3> Points;
    bool UseWorldSpace = true;
    bool Loop = false;
    /// Lies level, as a marking on the ground does, in place of turning to the camera.
    bool Flat = false;
    /// In world units, at the start and at the end.
    Vec2 Width{0.15f};
    /// From 0 to 1: how far it adds light to what is behind it in place of covering it.
    float Glow = 0.0f;

private:
    const char* DefaultMaterial() const override { return "Materials/Line"; }

    /// Without repeats, which have no direction.
    std::vector<Vec3> WorldPoints() const;
};

}  // namespace Engine
