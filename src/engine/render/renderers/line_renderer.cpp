/*
 * Turns a list of points into a ribbon of quads. The stored points are first brought into world
 * space and cleared of repeats, and both the bounds and the drawing start from that cleaned list.
 * Drawing then walks it once, working out a left and a right edge at each point and joining them
 * to the edge before. Simplify stands apart from this path and thins the stored points themselves.
 */
#include "engine/render/renderers/line_renderer.h"

#include "engine/reflect/type.h"
#include "engine/render/renderers/draw_list.h"

namespace Engine {
namespace {

// The clamp keeps the nearest place between the two ends. From (0,0,0) to (4,0,0), the point
// (6,0,0) projects to 6, is held at 4 and so lies 2 away.
float DistanceToSegment(Vec3 point, Vec3 from, Vec3 to) {
    const Vec3 direction = Normalized(to - from);
    return glm::distance(point,
                         from + direction * Clamp(glm::dot(point - from, direction), 0.0f, glm::distance(from, to)));
}

/// Appends what must stay of `points`, all but the last.
void KeepCorners(std::span<const Vec3> points, float tolerance, std::vector<Vec3>& kept) {
    // Zero stands for no corner found, since the loop starts at 1. With (0,0,0), (2,0,1), (4,0,0)
    // and a tolerance of 0.5, the middle point is 1 away and becomes the split.
    size_t farthest = 0;
    float distance = tolerance;
    for (size_t index = 1; index + 1 < points.size(); ++index) {
        const float away = DistanceToSegment(points[index], points.front(), points.back());
        if (away <= distance) continue;
        farthest = index;
        distance = away;
    }
    if (farthest == 0) return kept.push_back(points.front());
    // The split point ends the first half, which leaves it out, and begins the second, which keeps
    // it, so it is appended once.
    KeepCorners(points.first(farthest + 1), tolerance, kept);
    KeepCorners(points.subspan(farthest), tolerance, kept);
}

/// From a point to the edge of a ribbon two units wide, stretched at a bend so that the corner comes out square.
Vec3 Mitre(Vec3 arriving, Vec3 leaving, Vec3 facing) {
    const Vec3 before = Normalized(glm::cross(arriving, facing));
    const Vec3 after = Normalized(glm::cross(leaving, facing));
    const Vec3 side = Normalized(before + after);
    // Dividing by the cosine of half the bend keeps the ribbon's breadth: 1 on a straight run,
    // about 1.41 at a right angle. The floor of 0.5 limits the stretch to twice, so that a sharp
    // turn grows no long spike.
    return side / std::max({glm::dot(side, before), glm::dot(side, after), 0.5f});
}

}  // namespace

void LineRenderer::Describe(Type<LineRenderer>& type) {
    type.Extends<Renderer>();
    type.Field("Points", &LineRenderer::Points);
    type.Field("UseWorldSpace", &LineRenderer::UseWorldSpace);
    type.Field("Loop", &LineRenderer::Loop);
    type.Field("Flat", &LineRenderer::Flat);
    type.Field("Width", &LineRenderer::Width);
    type.Field("Glow", &LineRenderer::Glow);
}

void LineRenderer::Simplify(float tolerance) {
    if (Points.size() < 3) return;
    std::vector<Vec3> kept;
    // The recursion reads spans of `Points`, so the result is gathered apart and moved in only at
    // the end.
    KeepCorners(Points, tolerance, kept);
    kept.push_back(Points.back());
    Points = std::move(kept);
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
    std::vector<Vec3> points;
    for (const Vec3& point : Points) {
        const Vec3 world = UseWorldSpace ? point : Owner().TransformPoint(point);
        if (points.empty() || world != points.back()) points.push_back(world);
    }
    // The closing copy of the first point is what Submit recognises a closed line by. Two points
    // stay an open line even with `Loop` set.
    if (Loop && points.size() > 2 && points.front() != points.back()) points.push_back(points.front());
    return points;
}

Bounds LineRenderer::WorldBounds() const {
    Bounds bounds;
    for (const Vec3& point : WorldPoints()) bounds.Include(Bounds::Around(point, Vec3(Width.x + Width.y)));
    return bounds;
}

void LineRenderer::Submit(DrawList& list) const {
    const std::vector<Vec3> points = WorldPoints();
    if (points.size() < 2) return;
    const size_t last = points.size() - 1;
    const bool closed = points.front() == points.back();
    // The length of the line up to each point: points at 0, 1 and 4 give 0, 1 and 4, and later 0,
    // 0.25 and 1 along the ribbon.
    std::vector<float> reached{0.0f};
    for (size_t index = 0; index < last; ++index) {
        reached.push_back(reached.back() + glm::distance(points[index], points[index + 1]));
    }

    std::array<Vertex, 2> previous;
    for (size_t index = 0; index <= last; ++index) {
        const Vec3 point = points[index];
        // On a closed line the first and last points coincide, so the neighbour is taken from
        // beyond the copy and the seam gets the same mitre on both sides. An open end stands in
        // for its own missing neighbour.
        const Vec3 before = points[index > 0 ? index - 1 : closed ? last - 1 : 0];
        const Vec3 after = points[index < last ? index + 1 : closed ? 1 : last];
        const float along = reached[index] / reached.back();
        const Vec3 side =
            Mitre(point - before, after - point, Flat ? Axis::Up : Normalized(list.ViewPosition - point)) *
            Lerp(Width.x, Width.y, along) * 0.5f;
        const std::array edge{Vertex{.Position = point - side, .Uv = {along, 0.0f}, .Glow = Glow},
                              Vertex{.Position = point + side, .Uv = {along, 1.0f}, .Glow = Glow}};
        // Sharing the previous edge leaves no gap between quads. The first point has no edge
        // before it and only sets one up.
        if (index > 0) list.AddQuad({previous[0], previous[1], edge[1], edge[0]});
        previous = edge;
    }
}

}  // namespace Engine
