/*
 * Writes sculpted nodes as a binary glTF with one scene, one buffer and two materials. `WriteGltf`
 * creates these first, because the helpers reach for the front buffer and scene without checking.
 * Nodes, meshes, views and accessors refer to one another by their position in the model's lists,
 * so nothing may be reordered once it is added.
 */
#include "pack/models/gltf_writer.h"

#include <tiny_gltf.h>

#include <glm/gtc/color_space.hpp>
#include <sstream>

namespace Pack {
namespace {

using Engine::Vec3;

// The values are positions in the material list that `WriteGltf` sizes to two, so both have to
// change together.
enum MaterialIndex { LitMaterial, GlowingMaterial };

// Needs at least one value, since the bounds start from the first. Each call appends its own view:
// three points take 36 bytes, and the next view starts at 36. Steps of 12 keep the four-byte
// alignment that floats need.
int AddAccessor(tinygltf::Model& file, const std::vector<Vec3>& values) {
    std::vector<unsigned char>& bytes = file.buffers.front().data;
    tinygltf::BufferView& view = file.bufferViews.emplace_back();
    view.buffer = 0;
    view.byteOffset = bytes.size();
    view.byteLength = values.size() * sizeof(Vec3);
    view.target = TINYGLTF_TARGET_ARRAY_BUFFER;
    bytes.resize(view.byteOffset + view.byteLength);
    std::memcpy(&bytes[view.byteOffset], values.data(), view.byteLength);

    // glTF requires bounds for positions; colours get them too, as both come through here.
    Vec3 low = values.front(), high = low;
    for (const Vec3& value : values) low = glm::min(low, value), high = glm::max(high, value);
    tinygltf::Accessor& accessor = file.accessors.emplace_back();
    accessor.bufferView = static_cast<int>(file.bufferViews.size()) - 1;
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    accessor.type = TINYGLTF_TYPE_VEC3;
    accessor.count = values.size();
    accessor.minValues = {low.x, low.y, low.z};
    accessor.maxValues = {high.x, high.y, high.z};
    return static_cast<int>(file.accessors.size()) - 1;
}

/// glTF is right-handed, so x is mirrored, which also reverses every triangle. Without normals it is shaded flat.
void AddPrimitive(tinygltf::Model& file, tinygltf::Mesh& mesh, const Surface& surface, MaterialIndex material) {
    if (surface.Points.empty()) return;
    std::vector<Vec3> points, colors;
    // Counts down with an unsigned index, testing before the decrement. The points 0, 1, 2 come
    // out as 2, 1, 0, which turns the triangle round.
    for (size_t index = surface.Points.size(); index-- > 0;) {
        points.push_back(surface.Points[index] * Vec3(-1.0f, 1.0f, 1.0f));
        // glTF takes vertex colours as linear values.
        colors.push_back(glm::convertSRGBToLinear(surface.Colors[index]));
    }
    tinygltf::Primitive& primitive = mesh.primitives.emplace_back();
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.material = material;
    primitive.attributes["POSITION"] = AddAccessor(file, points);
    primitive.attributes["COLOR_0"] = AddAccessor(file, colors);
}

void AddNode(tinygltf::Model& file, const SculptedNode& source) {
    // Nodes are added one for one, so this equals the node's place in the source and `Parent` can
    // index `file.nodes` directly. A parent therefore has to come before its children.
    const int index = static_cast<int>(file.nodes.size());
    (source.Parent < 0 ? file.scenes.front().nodes : file.nodes[source.Parent].children).push_back(index);

    const BoneRecipe& pose = source.Pose;
    tinygltf::Node& node = file.nodes.emplace_back();
    node.name = source.Name;
    // The pose is mirrored like the points: (1, 2, 3) becomes (-1, 2, 3), and the rotation keeps x
    // and w but negates y and z. Scale is the same on both sides of the mirror.
    node.translation = {-pose.At.x, pose.At.y, pose.At.z};
    node.rotation = {pose.Turn.x, -pose.Turn.y, -pose.Turn.z, pose.Turn.w};
    node.scale = {pose.Scale.x, pose.Scale.y, pose.Scale.z};

    tinygltf::Mesh mesh;
    AddPrimitive(file, mesh, source.Lit, LitMaterial);
    AddPrimitive(file, mesh, source.Glowing, GlowingMaterial);
    // A glTF mesh must have a primitive, so a node without solids gets none but stays as a parent
    // for others.
    if (mesh.primitives.empty()) return;
    node.mesh = static_cast<int>(file.meshes.size());
    file.meshes.push_back(std::move(mesh));
}

}  // namespace

std::string WriteGltf(std::span<const SculptedNode> nodes) {
    tinygltf::Model file;
    file.asset.version = "2.0";
    file.defaultScene = 0;
    file.scenes.emplace_back();
    file.buffers.emplace_back();
    file.materials.resize(2);
    // glTF's default is 1, fully metallic.
    for (tinygltf::Material& material : file.materials) material.pbrMetallicRoughness.metallicFactor = 0.0;
    file.materials[GlowingMaterial].emissiveFactor = {1.0, 1.0, 1.0};
    for (const SculptedNode& node : nodes) AddNode(file, node);
    if (file.meshes.empty()) throw std::runtime_error("the recipe has no solid in it");

    std::ostringstream bytes;
    // The last two flags turn pretty printing off and choose the binary form.
    tinygltf::TinyGLTF().WriteGltfSceneToStream(&file, bytes, false, true);
    return bytes.str();
}

}  // namespace Pack
