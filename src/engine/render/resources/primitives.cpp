/*
 * Makes the triangles of the built-in shapes, each centred on the origin. Flat faces come from
 * `Grid`, which `Cube` and `Ground` turn into place, and round shapes from `Lathe`, which sweeps
 * an outline about the y axis and then shades it flat.
 */
#include "engine/render/resources/mesh.h"

namespace Engine {
namespace {

constexpr int Sides = 16;

/// A square that faces -z, cut into `cells` by `cells`.
MeshData Grid(int cells) {
    MeshData grid;
    for (int row = 0; row <= cells; ++row) {
        for (int column = 0; column <= cells; ++column) {
            const Vec2 uv = Vec2(column, row) / static_cast<float>(cells);
            grid.Vertices.push_back({.Position = Vec3(uv - 0.5f, 0.0f), .Normal = -Axis::Forward, .Uv = uv});
            // The last row and column only close the cells before them and start none of their
            // own.
            if (row == cells || column == cells) continue;
            // Two clockwise triangles, as steps from the cell's bottom left vertex; a row holds
            // `cells` + 1 vertices. For one cell they are 0, 2, 3 and 0, 3, 1.
            for (const int step : {0, cells + 1, cells + 2, 0, cells + 2, 1}) {
                grid.Indices.push_back(row * (cells + 1) + column + step);
            }
        }
    }
    return grid;
}

Mat4 Turn(Vec3 degrees) {
    return glm::mat4_cast(FromEuler(degrees));
}

MeshData Cube() {
    MeshData cube;
    for (const Vec3& turn :
         {Vec3(), Vec3(0, 90, 0), Vec3(0, 180, 0), Vec3(0, 270, 0), Vec3(90, 0, 0), Vec3(270, 0, 0)}) {
        // The translation applies before the turn: each face moves half a unit the way it faces,
        // then swings about the cube's centre. Faces share no vertices, so each keeps its own
        // normal.
        cube.Append(Grid(1), glm::translate(Turn(turn), Axis::Forward * -0.5f));
    }
    return cube;
}

/// Turns an outline of radii and heights, from the bottom up, about the y axis.
MeshData Lathe(const std::vector<Vec2>& outline) {
    const auto corner = [&](int side, size_t level) {
        // The remainder puts side 16 exactly on side 0, so the seam closes without a rounding gap.
        const float angle = glm::two_pi<float>() * static_cast<float>(side % Sides) / Sides;
        const Vec2 around = Vec2(std::cos(angle), std::sin(angle)) * outline[level].x;
        return Vertex{.Position = {around.x, outline[level].y, around.y}, .Uv = around + 0.5f};
    };
    MeshData mesh;
    for (size_t level = 0; level + 1 < outline.size(); ++level) {
        for (int side = 0; side < Sides; ++side) {
            mesh.AddQuad(
                {corner(side, level), corner(side, level + 1), corner(side + 1, level + 1), corner(side + 1, level)});
        }
    }
    // The corners carry no normals of their own until this works them out. It also removes the
    // empty half of each quad that has two corners on the axis, as at a cone's tip.
    mesh.ShadeFlat();
    return mesh;
}

MeshData Sphere() {
    constexpr int Rings = Sides / 2;
    std::vector<Vec2> outline;
    for (int ring = 0; ring <= Rings; ++ring) {
        const float angle = glm::pi<float>() * static_cast<float>(ring) / Rings;
        // Ring 0 is the bottom pole (0, -0.5), ring 4 the equator (0.5, 0) and ring 8 the top, the
        // upward order that `Lathe` needs to face outwards.
        outline.push_back(Vec2(std::sin(angle), -std::cos(angle)) * 0.5f);
    }
    return Lathe(outline);
}

MeshData Ground() {
    MeshData plane;
    plane.Append(Grid(16), Turn({90, 0, 0}));
    return plane;
}

}  // namespace

MeshData BuildPrimitive(Primitive shape) {
    switch (shape) {
        case Primitive::Cube:
            return Cube();
        case Primitive::Sphere:
            return Sphere();
        case Primitive::Cylinder:
            return Lathe({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}});
        case Primitive::Cone:
            return Lathe({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}});
        case Primitive::Quad:
            return Grid(1);
        case Primitive::Plane:
            return Ground();
        case Primitive::Disc:
            // The outline runs from the rim inwards, which makes it face up like the cylinder's
            // top; the other way round it would face down.
            return Lathe({{0.5f, 0.0f}, {0.0f, 0.0f}});
    }
    return {};
}

}  // namespace Engine
