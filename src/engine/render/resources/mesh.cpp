/*
 * Merges and reshapes triangle lists, and keeps a mesh's triangles and bounds, both made at first
 * use. `LocalBounds` goes through `Geometry`, which calls the virtual `Build` once and keeps the
 * result. `SetGeometry` replaces that result and raises the revision, which also tells
 * `IsPrimitive` that the triangles are no longer built ones.
 */
#include "engine/render/resources/mesh.h"

#include "engine/reflect/type.h"

namespace Engine {

void MeshData::Append(const MeshData& other, const Mat4& matrix) {
    const auto first = static_cast<uint32_t>(Vertices.size());
    // The inverse transpose keeps normals square to their surface under uneven scale: doubling x
    // turns (1, 1, 0) into (0.5, 1, 0) before normalizing.
    const glm::mat3 forNormals = glm::transpose(glm::inverse(glm::mat3(matrix)));
    for (Vertex vertex : other.Vertices) {
        vertex.Position = matrix * Vec4(vertex.Position, 1.0f);
        vertex.Normal = Normalized(forNormals * vertex.Normal);
        Vertices.push_back(vertex);
    }
    const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0.0f;
    for (size_t index = 0; index + 2 < other.Indices.size(); index += 3) {
        // A mirroring matrix reverses the winding, so the last two corners swap to keep the front
        // in front: with `first` at 4, triangle 0, 1, 2 becomes 4, 6, 5.
        for (const size_t corner : {0, mirrored ? 2 : 1, mirrored ? 1 : 2}) {
            Indices.push_back(first + other.Indices[index + corner]);
        }
    }
}

void MeshData::AddQuad(const std::array<Vertex, 4>& corners) {
    const auto first = static_cast<uint32_t>(Vertices.size());
    Vertices.insert(Vertices.end(), corners.begin(), corners.end());
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) Indices.push_back(first + corner);
}

void MeshData::ShadeFlat() {
    MeshData flat;
    for (size_t index = 0; index + 2 < Indices.size(); index += 3) {
        const std::array corners{Vertices[Indices[index]], Vertices[Indices[index + 1]], Vertices[Indices[index + 2]]};
        // With edges of unit length, the cross product's length depends on the angle between them
        // and not on the triangle's size.
        const Vec3 normal = glm::cross(Normalized(corners[1].Position - corners[0].Position),
                                       Normalized(corners[2].Position - corners[0].Position));
        // Triangles without area have no normal and are dropped, such as those `Lathe` makes where
        // its outline meets the axis.
        if (Normalized(normal) == Vec3()) continue;
        for (const Vertex& corner : corners) {
            flat.Indices.push_back(static_cast<uint32_t>(flat.Vertices.size()));
            flat.Vertices.emplace_back(corner).Normal = Normalized(normal);
        }
    }
    *this = std::move(flat);
}

Bounds MeshData::ComputeBounds() const {
    Bounds bounds;
    for (const Vertex& vertex : Vertices) bounds.Include(vertex.Position);
    return bounds;
}

void Mesh::Describe(Type<Mesh>& type) {
    type.Field("Shape", &Mesh::Shape, Required);
}

std::shared_ptr<Mesh> Mesh::Create(MeshData geometry) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetGeometry(std::move(geometry));
    return mesh;
}

const MeshData& Mesh::Geometry() const {
    if (!Geometry_) Geometry_ = Build();
    return *Geometry_;
}

const Bounds& Mesh::LocalBounds() const {
    if (!Bounds_) Bounds_ = Geometry().ComputeBounds();
    return *Bounds_;
}

bool Mesh::IsPrimitive(Primitive shape) const {
    // The type check rules out derived meshes such as `Model`, which build their triangles from
    // something other than `Shape`.
    return Shape == shape && Revision_ == 0 && typeid(*this) == typeid(Mesh);
}

void Mesh::SetGeometry(MeshData geometry) {
    Geometry_ = std::move(geometry);
    Bounds_.reset();
    ++Revision_;
}

MeshData StandInGeometry() {
    MeshData box = BuildPrimitive(Primitive::Cube);
    for (Vertex& vertex : box.Vertices) {
        // The cube spans -0.5 to 0.5, so this stands it on y = 0.
        vertex.Position.y += 0.5f;
        vertex.Tint = {1.0f, 0.0f, 1.0f, 1.0f};
        vertex.Glow = 0.7f;
    }
    return box;
}

}  // namespace Engine
