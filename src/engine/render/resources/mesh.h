// Triangles. A triangle a, b, c faces along cross(b - a, c - a): it is clockwise seen from the front.
#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/reflect/enum_table.h"
#include "engine/render/bounds.h"

namespace Engine {

struct Vertex {
    Vec3 Position;
    Vec3 Normal = Axis::Up;
    Color Tint{1.0f};
    Vec2 Uv;
    /// From 0 to 1: how far the colour is the vertex's own light. On a translucent surface it adds to what is behind.
    float Glow = 0.0f;
    /// Into the joints of the model that the vertex belongs to.
    glm::u8vec4 Joints;
    Vec4 Weights{1.0f, 0.0f, 0.0f, 0.0f};
};

struct MeshData {
    /// Merges `other` in, moved by `matrix`.
    void Append(const MeshData& other, const Mat4& matrix = Mat4(1.0f));

    /// The corners go clockwise.
    void AddQuad(const std::array<Vertex, 4>& corners);

    /// Gives every triangle vertices of its own, with its normal.
    void ShadeFlat();

    Bounds ComputeBounds() const;
    int TriangleCount() const { return static_cast<int>(Indices.size() / 3); }

    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;
};

/// Each is one unit across and centred. `Quad` faces -z; `Plane` and `Disc` face up, and `Plane` has a grid of vertices
/// for lights to fall on.
ENGINE_ENUM(Primitive, Cube, Sphere, Cylinder, Cone, Quad, Plane, Disc);

MeshData BuildPrimitive(Primitive shape);

/// A primitive, triangles given by code, or (as `Model`) a file.
class Mesh : public Asset {
public:
    static void Describe(Type<Mesh>& type);
    static std::shared_ptr<Mesh> Create(MeshData geometry);
    bool IsShared() const override { return true; }

    const MeshData& Geometry() const;
    const Bounds& LocalBounds() const;
    void SetGeometry(MeshData geometry);

    /// Changes with the geometry.
    int Revision() const { return Revision_; }

    /// Whether its triangles are those that `BuildPrimitive(shape)` makes, and not ones given by code or read from a
    /// file.
    bool IsPrimitive(Primitive shape) const;

    Primitive Shape = Primitive::Cube;

protected:
    /// Called at the first use.
    virtual MeshData Build() const { return BuildPrimitive(Shape); }

private:
    mutable std::optional<MeshData> Geometry_;
    mutable std::optional<Bounds> Bounds_;
    int Revision_ = 0;
};

/// A glowing magenta box, shown in place of a mesh that could not be loaded.
MeshData StandInGeometry();

}  // namespace Engine
