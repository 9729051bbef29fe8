// The solids that model recipes are made of. Each is a list of triangles, wound so that the cross product of a
// triangle's first two edges points outwards.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/base/geometry.h"

namespace Pack {

using Triangle = std::array<Engine::Vec3, 3>;
using Solid = std::vector<Triangle>;

/// Stands on the origin. `bevel` cuts every edge.
Solid Box(Engine::Vec3 size, float bevel);

/// Turns a profile of (radius, height) about y, with a flat side to the front. An `arc` under 360 degrees gives a sheet
/// that is open to the front and seen from both sides.
Solid Lathe(std::span<const Engine::Vec2> profile, int sides, float arc = 360.0f);

/// Centred on the origin.
Solid Sphere(Engine::Vec3 radii, int sides);

/// Follows points of (x, y, z, radius).
Solid Tube(std::span<const Engine::Vec4> points, int sides);

/// An outline in x and y, `depth` thick about z = 0.
Solid Slab(std::span<const Engine::Vec2> outline, float depth);

/// An outline in x and y with a sharp edge, `depth` thick at its middle: a blade, a leaf, a gem.
Solid Blade(std::span<const Engine::Vec2> outline, float depth);

}  // namespace Pack
