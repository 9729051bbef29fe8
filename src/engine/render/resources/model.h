// Models: the nodes, triangles and clips of a glTF file, as plain data in the engine's own space. glTF is
// right-handed, so x is mirrored on the way in; its linear colours become sRGB. Textures are left to materials.
#pragma once

#include <map>

#include "engine/render/resources/mesh.h"

namespace Engine {

struct ModelNode {
    std::string Name;
    /// -1 at the top. Parents come before their children.
    int Parent = -1;
    Vec3 Position;
    Quat Rotation;
    Vec3 Scale{1.0f};
};

/// A node that vertices follow.
struct ModelJoint {
    int Node = 0;
    /// From the model's space at rest to the node's.
    Mat4 InverseBind{1.0f};
};

/// The triangles of one node, in the model's space at rest. Those without a skin follow their node rigidly.
struct ModelPart {
    std::string Name;
    MeshData Geometry;
};

struct ModelChannel {
    enum class Property { Position, Rotation, Scale };

    int Node = 0;
    Property Target = Property::Position;
    /// Each value holds until the next key; otherwise they are blended linearly.
    bool Stepped = false;
    std::vector<float> Times;
    /// x, y, z, and for a rotation w.
    std::vector<Vec4> Values;
};

struct ModelClip {
    std::string Name;
    float Duration = 0.0f;
    std::vector<ModelChannel> Channels;
};

struct ModelData {
    /// What the vertex shaders have room for.
    static constexpr int MostJoints = 48;

    /// Reads a .glb, or a .gltf with its buffers embedded. Throws std::runtime_error, saying what is wrong.
    static ModelData FromGltf(std::string_view bytes);

    std::vector<ModelNode> Nodes;
    std::vector<ModelJoint> Joints;
    std::vector<ModelPart> Parts;
    std::vector<ModelClip> Clips;
};

/// As a mesh it is all its parts at rest. A missing or damaged file is logged and shows as a magenta box.
class Model : public Mesh {
public:
    static void Describe(Type<Model>& type);

    const ModelData& Data() const;

    /// The named parts as one mesh, which the model keeps.
    const Mesh& PartsMesh(const std::vector<std::string>& names) const;

    PackedFile File;

private:
    MeshData Build() const override;

    mutable std::optional<ModelData> Data_;
    mutable std::map<std::vector<std::string>, std::shared_ptr<Mesh>> PartsMeshes_;
};

}  // namespace Engine
