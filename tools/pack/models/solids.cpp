/*
 * Builds solids from rings of points joined by bands of triangles. Lathe, Tube, Blade and the
 * bevelled Box hand their rings to Loft, which closes the ends; Sphere stretches a Lathe. Slab,
 * and the plain Box through it, fills an outline instead and joins the two faces with a band.
 * Rings that are joined must have equally many points, since they are paired by index. Closed
 * solids are turned outwards at the end, so a profile or outline may run either way.
 */
#include "pack/models/solids.h"

#include <glm/gtc/constants.hpp>

namespace Pack {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Ring = std::vector<Vec3>;

void Add(Solid& solid, Vec3 a, Vec3 b, Vec3 c) {
    // Drops triangles without area, which arise wherever a ring has shrunk to a point or has
    // doubled corners.
    if (glm::length(glm::cross(b - a, c - a)) > 1e-9f) solid.push_back({a, b, c});
}

void AddBand(Solid& solid, const Ring& low, const Ring& high, bool closed) {
    // A closed ring of 4 points gives 4 quads, the last one wrapping to the first point; an open
    // one gives 3.
    for (size_t index = 0; index + (closed ? 0 : 1) < low.size(); ++index) {
        const size_t next = (index + 1) % low.size();
        Add(solid, low[index], low[next], high[next]);
        Add(solid, low[index], high[next], high[index]);
    }
}

// Keeps the number of points, though all are the same, so that AddBand can pair them with the full
// ring.
Ring Collapsed(const Ring& ring) {
    Vec3 middle;
    for (const Vec3& point : ring) middle += point / static_cast<float>(ring.size());
    return Ring(ring.size(), middle);
}

/// A closed solid that is inside out has a negative volume.
Solid FacingOutwards(Solid solid) {
    float volume = 0.0f;
    // Sums six times the signed volume of the tetrahedra between the origin and each triangle;
    // only the sign matters.
    for (const Triangle& corners : solid) volume += glm::dot(corners[0], glm::cross(corners[1], corners[2]));
    if (volume < 0.0f) {
        for (Triangle& corners : solid) std::swap(corners[1], corners[2]);
    }
    return solid;
}

Solid Loft(std::vector<Ring> rings) {
    // The shrunken copies at both ends turn the outer bands into caps. Where an end is a point
    // already, as at a cone's tip, the cap has no area and vanishes.
    rings.insert(rings.begin(), Collapsed(rings.front()));
    rings.push_back(Collapsed(rings.back()));
    Solid solid;
    for (size_t index = 1; index < rings.size(); ++index) AddBand(solid, rings[index - 1], rings[index], true);
    return FacingOutwards(std::move(solid));
}

Ring BevelledRectangle(Vec2 half, float bevel, float y) {
    // With bevel 0 the eight points fall together in pairs on four corners, yet still match a
    // bevelled ring index by index.
    const Vec2 inner = half - bevel;
    return {{inner.x, y, half.y},   {half.x, y, inner.y},   {half.x, y, -inner.y}, {inner.x, y, -half.y},
            {-inner.x, y, -half.y}, {-half.x, y, -inner.y}, {-half.x, y, inner.y}, {-inner.x, y, half.y}};
}

Ring AtDepth(std::span<const Vec2> outline, float z) {
    Ring ring;
    for (const Vec2& point : outline) ring.emplace_back(point, z);
    return ring;
}

float Turn(Vec3 a, Vec3 b, Vec3 c) {
    return glm::cross(b - a, c - a).z;
}

/// Fills a flat outline, which may be concave, by cutting off one corner after another. Keeps its winding.
Solid Fill(Ring ring) {
    float area = 0.0f;
    // Twice the signed area, right for concave outlines too. Multiplying each later test by it
    // makes the tests work for either winding.
    for (size_t index = 2; index < ring.size(); ++index) area += Turn(ring[0], ring[index - 1], ring[index]);
    Solid faces;
    for (size_t index = 0, misses = 0; ring.size() > 2 && misses < ring.size();) {
        index %= ring.size();
        const Vec3 a = ring[(index + ring.size() - 1) % ring.size()], b = ring[index];
        const Vec3 c = ring[(index + 1) % ring.size()];
        const auto isInside = [&](Vec3 p) {
            // The corners a, b and c each give 0 in one of the strict tests, so they never block
            // their own cut. A point on the new edge from c to a does block it.
            return Turn(a, b, p) * area > 0.0f && Turn(b, c, p) * area > 0.0f && Turn(c, a, p) * area >= 0.0f;
        };
        // Passes over a corner that bends inwards or whose triangle holds another point. A
        // straight corner is cut, but Add drops its empty triangle.
        if (Turn(a, b, c) * area < 0.0f || std::ranges::any_of(ring, isInside)) {
            // A full round without a cut ends the loop, as can happen when an outline crosses
            // itself.
            ++index, ++misses;
            continue;
        }
        Add(faces, a, b, c);
        ring.erase(ring.begin() + static_cast<ptrdiff_t>(index));
        misses = 0;
    }
    return faces;
}

}  // namespace

Solid Box(Vec3 size, float bevel) {
    const Vec2 half(size.x / 2.0f, size.z / 2.0f);
    if (bevel > 0.0f) {
        // A size of (2, 1, 2) with bevel 0.1 gives rings at heights 0, 0.1, 0.9 and 1, the outer
        // two drawn in by 0.1.
        return Loft({BevelledRectangle(half - bevel, 0.0f, 0.0f), BevelledRectangle(half, bevel, bevel),
                     BevelledRectangle(half, bevel, size.y - bevel), BevelledRectangle(half - bevel, 0.0f, size.y)});
    }
    return Slab(std::array<Vec2, 4>{{{-half.x, 0}, {half.x, 0}, {half.x, size.y}, {-half.x, size.y}}}, size.z);
}

Solid Lathe(std::span<const Vec2> profile, int sides, float arc) {
    const bool closed = arc >= 360.0f;
    const float step = glm::radians(arc) / static_cast<float>(sides);
    // With 4 closed sides the points start at 45 degrees, so a flat side faces +z. An arc of 180
    // runs from 90 to 270 degrees, centred on the back.
    const float start = closed ? step / 2.0f : glm::radians(180.0f - arc / 2.0f);
    std::vector<Ring> rings;
    for (const Vec2& point : profile) {
        Ring& ring = rings.emplace_back();
        for (int side = 0; side < sides + (closed ? 0 : 1); ++side) {
            const float angle = start + step * static_cast<float>(side);
            ring.emplace_back(std::sin(angle) * point.x, point.y, std::cos(angle) * point.x);
        }
    }
    if (closed) return Loft(std::move(rings));

    Solid sheet;
    for (size_t index = 1; index < rings.size(); ++index) AddBand(sheet, rings[index - 1], rings[index], false);
    // Loops over a copy, because adding to the sheet may move its storage. The reversed twins make
    // it visible from behind.
    for (const Triangle& front : Solid(sheet)) sheet.push_back({front[0], front[2], front[1]});
    return sheet;
}

Solid Sphere(Vec3 radii, int sides) {
    // Six sides give 4 bands of 45 degrees each from pole to pole.
    const int bands = std::max(2, (sides + 2) / 2);
    std::vector<Vec2> profile{{0.0f, -1.0f}};
    for (int band = 1; band < bands; ++band) {
        const float angle = glm::pi<float>() * static_cast<float>(band) / static_cast<float>(bands);
        profile.emplace_back(std::sin(angle), -std::cos(angle));
    }
    profile.emplace_back(0.0f, 1.0f);
    Solid solid = Lathe(profile, sides);
    for (Triangle& corners : solid) {
        for (Vec3& corner : corners) corner *= radii;
    }
    return solid;
}

Solid Tube(std::span<const Engine::Vec4> points, int sides) {
    std::vector<Ring> rings;
    Vec3 across;
    for (size_t index = 0; index < points.size(); ++index) {
        // An inner point takes its direction from both neighbours, an end point from its only one.
        // The cut to Vec3 leaves the radius out.
        const Vec3 along =
            Engine::Normalized(Vec3(points[std::min(index + 1, points.size() - 1)] - points[index - (index > 0)]));
        // Starts from an axis that is not nearly parallel to the tube, or taking away the part
        // along it would leave almost nothing to normalise.
        if (index == 0) across = std::abs(along.x) < 0.9f ? Engine::Axis::Right : Engine::Axis::Forward;
        // Carried from ring to ring, so that the tube does not twist.
        across = Engine::Normalized(across - along * glm::dot(across, along));
        Ring& ring = rings.emplace_back();
        for (int side = 0; side < sides; ++side) {
            const float angle = glm::two_pi<float>() * (static_cast<float>(side) + 0.5f) / static_cast<float>(sides);
            ring.push_back(Vec3(points[index]) + glm::angleAxis(angle, along) * across * points[index].w);
        }
    }
    return Loft(std::move(rings));
}

Solid Slab(std::span<const Vec2> outline, float depth) {
    const Ring back = AtDepth(outline, -depth / 2.0f), front = AtDepth(outline, depth / 2.0f);
    Solid solid = Fill(front);
    // Both fills wind the same way, so the back is reversed. FacingOutwards flips all triangles or
    // none, so the faces and the band must agree beforehand.
    for (const Triangle& corners : Fill(back)) solid.push_back({corners[0], corners[2], corners[1]});
    AddBand(solid, back, front, true);
    return FacingOutwards(std::move(solid));
}

Solid Blade(std::span<const Vec2> outline, float depth) {
    const Ring edge = AtDepth(outline, 0.0f);
    // The outline lies between two points at its mean position, half the depth before and behind
    // it, so the thickness runs out to nothing at the edge.
    return Loft({Collapsed(AtDepth(outline, -depth / 2.0f)), edge, Collapsed(AtDepth(outline, depth / 2.0f))});
}

}  // namespace Pack
