/*
 * Turns the bytes of a glTF file, binary or text, into a `ModelData`. The nodes are read first and
 * renumbered so that parents precede their children; parts and clips then refer to them by the new
 * numbers. Everything is mirrored along x on the way, with separate forms for points, rotations
 * and matrices. A mesh without a skin is tied to one joint made from its node, so that it can be
 * posed like a skinned one. Input that fails a check ends the reading with a `std::runtime_error`.
 */
#include <tiny_gltf.h>

#include <glm/gtc/color_space.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <numeric>

#include "engine/base/numbers.h"
#include "engine/render/resources/model.h"

namespace Engine {
namespace {

// It is its own inverse. Put on both sides of a matrix, it first takes a mirrored point back to
// the file's space and then mirrors the result.
const Mat4 Mirror = glm::scale(Mat4(1.0f), {-1.0f, 1.0f, 1.0f});
const Vec4 MirrorPoint{-1.0f, 1.0f, 1.0f, 1.0f};
// In the order x, y, z, w. Mirroring x keeps a turn about x and reverses turns about y and z.
const Vec4 MirrorRotation{1.0f, -1.0f, -1.0f, 1.0f};

void Require(bool condition, const char* problem) {
    if (!condition) throw std::runtime_error(problem);
}

// A negative index is refused too, so a reference that the file leaves out, which the parser gives
// as -1, fails here unless the caller has tested for it.
template <class T>
const T& Item(const std::vector<T>& items, int index) {
    Require(index >= 0 && index < std::ssize(items), "an index is out of range");
    return items[index];
}

template <class T>
float NumberAt(const unsigned char* bytes, bool normalised) {
    T value;
    // Copied byte by byte, since the data need not be aligned for `T`.
    std::memcpy(&value, bytes, sizeof(T));
    const auto number = static_cast<float>(value);
    // Normalised integers are scaled by the largest value of their type: a `uint8_t` of 51 gives
    // 51 / 255 = 0.2, and an `int16_t` of -32767 gives -1.
    return normalised && std::is_integral_v<T> ? number / static_cast<float>(std::numeric_limits<T>::max()) : number;
}

float NumberAt(const unsigned char* bytes, const tinygltf::Accessor& accessor) {
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            return NumberAt<int8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return NumberAt<uint8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return NumberAt<int16_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return NumberAt<uint16_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return NumberAt<uint32_t>(bytes, accessor.normalized);
        default:
            return NumberAt<float>(bytes, false);
    }
}

// `missing` supplies the numbers that the list lacks, so an empty list returns it whole; numbers
// after the fourth are ignored.
Vec4 ToVector(const std::vector<double>& numbers, Vec4 missing) {
    for (int index = 0; index < std::min<int>(static_cast<int>(numbers.size()), 4); ++index) {
        missing[index] = static_cast<float>(numbers[index]);
    }
    return missing;
}

tinygltf::Model Parse(std::string_view bytes) {
    tinygltf::TinyGLTF parser;
    tinygltf::Model file;
    std::string error, warning;
    const auto size = static_cast<unsigned>(bytes.size());
    // The binary form begins with these four letters; anything else is parsed as JSON text.
    const bool parsed = bytes.starts_with("glTF")
                            ? parser.LoadBinaryFromMemory(&file, &error, &warning,
                                                          reinterpret_cast<const unsigned char*>(bytes.data()), size)
                            : parser.LoadASCIIFromString(&file, &error, &warning, bytes.data(), size, "");
    // Only the first line of the parser's message is kept.
    if (!parsed) throw std::runtime_error(error.substr(0, error.find('\n')));
    return file;
}

class GltfReader {
public:
    explicit GltfReader(std::string_view bytes) : File_(Parse(bytes)), NodeIndices_(File_.nodes.size(), -1) {}

    // The nodes must come first, as parts and clips look them up in `NodeIndices_` and parts use
    // `RestMatrices_`. The model is moved out at the end, so a reader serves for one call.
    ModelData Read() {
        ReadNodes();
        for (int node = 0; node < std::ssize(File_.nodes); ++node) {
            if (File_.nodes[node].mesh >= 0) ReadPart(node);
        }
        for (const tinygltf::Animation& animation : File_.animations) ReadClip(animation);
        return std::move(Model_);
    }

private:
    /// One vector for each element, with 1 for a missing fourth number; four for each matrix.
    std::vector<Vec4> Values(int index) const {
        const tinygltf::Accessor& accessor = Item(File_.accessors, index);
        const tinygltf::BufferView& view = Item(File_.bufferViews, accessor.bufferView);
        const std::vector<unsigned char>& bytes = Item(File_.buffers, view.buffer).data;
        const int numbers = tinygltf::GetNumComponentsInType(accessor.type);
        const int width = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const int stride = accessor.ByteStride(view);
        Require(numbers > 0 && width > 0 && stride > 0, "an accessor has an unknown type");
        // Turns away a huge offset or count before the three are combined below, where the sum
        // could wrap round and seem to fit.
        Require(std::max({view.byteOffset, accessor.byteOffset, accessor.count}) <= bytes.size(), "data is cut short");

        std::vector<Vec4> values;
        for (size_t element = 0; element < accessor.count; ++element) {
            // Elements may be interleaved with other data, so they lie `stride` bytes apart, which
            // can be more than their own width.
            const size_t start = view.byteOffset + accessor.byteOffset + element * stride;
            Require(start + numbers * width <= bytes.size(), "data is cut short");
            for (int number = 0; number < numbers; ++number) {
                // Starts a new vector at every fourth number: a 4 by 4 matrix gives four columns,
                // while a colour of three numbers gives one vector whose alpha stays 1.
                if (number % 4 == 0) values.emplace_back(0.0f, 0.0f, 0.0f, 1.0f);
                values.back()[number % 4] = NumberAt(&bytes[start + number * width], accessor);
            }
        }
        return values;
    }

    // Starts from the nodes that no other names as a child. Two nodes that name each other are
    // both children, so neither is visited, and the final count of 0 against 2 exposes the loop.
    void ReadNodes() {
        std::set<int> children;
        for (const tinygltf::Node& node : File_.nodes) children.insert(node.children.begin(), node.children.end());
        for (int node = 0; node < std::ssize(File_.nodes); ++node) {
            if (!children.contains(node)) ReadNode(node, -1);
        }
        Require(Model_.Nodes.size() == File_.nodes.size(), "the nodes do not form a tree");
    }

    // Adds a node and then everything below it. If node 1 of the file is the root and node 0 its
    // child, `NodeIndices_` becomes {1, 0}. `parent` is already in the model's order, or -1 for a
    // root.
    void ReadNode(int index, int parent) {
        const tinygltf::Node& source = Item(File_.nodes, index);
        // A node reached a second time has two parents or is listed twice.
        Require(NodeIndices_[index] < 0, "the nodes do not form a tree");
        NodeIndices_[index] = static_cast<int>(Model_.Nodes.size());

        const Vec4 turn = ToVector(source.rotation, {0, 0, 0, 1}) * MirrorRotation;
        ModelNode node{source.name.empty() ? fmt::format("Node{}", index) : source.name, parent,
                       ToVector(source.translation, {}) * MirrorPoint, Quat(turn.w, turn.x, turn.y, turn.z),
                       ToVector(source.scale, Vec4(1.0f))};
        if (source.matrix.size() == 16) {
            // A full matrix takes the place of the three separate values. Once mirrored, its third
            // and second columns give the directions for the rotation, and the lengths of its
            // first three columns give the scale.
            const Mat4 matrix = Mirror * Mat4(glm::make_mat4(source.matrix.data())) * Mirror;
            node.Position = matrix[3];
            node.Rotation = LookRotation(matrix[2], matrix[1]);
            node.Scale = {glm::length(matrix[0]), glm::length(matrix[1]), glm::length(matrix[2])};
        }
        const Mat4 local = ComposeMatrix(node.Position, node.Rotation, node.Scale);
        // The parent's matrix is already there, because a node is added before its children are
        // read. This list and `Model_.Nodes` must grow together to share their indices.
        RestMatrices_.push_back(parent < 0 ? local : RestMatrices_[parent] * local);
        Model_.Nodes.push_back(std::move(node));
        for (const int child : source.children) ReadNode(child, NodeIndices_[index]);
    }

    // Finds the joint with this node and inverse bind matrix, or adds it, so that skins which
    // agree on a joint share it. When none matches, `known` is the end, and its distance from the
    // beginning is the index that the new joint will get.
    uint8_t JointFor(int node, const Mat4& inverseBind) {
        const auto known = std::ranges::find_if(Model_.Joints, [&](const ModelJoint& joint) {
            return joint.Node == node && joint.InverseBind == inverseBind;
        });
        const auto index = static_cast<uint8_t>(known - Model_.Joints.begin());
        Require(index < ModelData::MostJoints, "it has too many joints");
        if (known == Model_.Joints.end()) Model_.Joints.push_back({node, inverseBind});
        return index;
    }

    // Returns, for each joint of the skin in the skin's order, its index among the model's joints;
    // vertices name joints by their place in this list.
    std::vector<uint8_t> ReadSkin(const tinygltf::Skin& skin) {
        const std::vector<Vec4> columns =
            skin.inverseBindMatrices >= 0 ? Values(skin.inverseBindMatrices) : std::vector<Vec4>();
        std::vector<uint8_t> joints;
        for (const int node : skin.joints) {
            Mat4 inverseBind(1.0f);
            for (int column = 0; column < 4 && !columns.empty(); ++column) {
                // `joints.size()` is the number of joints done so far, so the third joint takes
                // columns 8 to 11. A skin without matrices keeps the identity.
                inverseBind[column] = Item(columns, static_cast<int>(joints.size()) * 4 + column);
            }
            joints.push_back(JointFor(Item(NodeIndices_, node), Mirror * inverseBind * Mirror));
        }
        return joints;
    }

    void ReadPart(int index) {
        const tinygltf::Node& source = File_.nodes[index];
        const int node = NodeIndices_[index];
        const bool skinned = source.skin >= 0;
        // Without a skin the list has a single entry, which undoes the node's rest matrix.
        // Vertices that name no joints get index 0 and a weight of 1, and so follow the node
        // entirely.
        const std::vector<uint8_t> joints = skinned ? ReadSkin(Item(File_.skins, source.skin))
                                                    : std::vector{JointFor(node, glm::inverse(RestMatrices_[node]))};
        ModelPart part{Model_.Nodes[node].Name};
        for (const tinygltf::Primitive& primitive : Item(File_.meshes, source.mesh).primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES) continue;
            // Vertices are stored as they stand at rest. Those of a skin are only mirrored, since
            // their inverse bind matrices do the rest; others are also carried from their node
            // into the model's space, which their joint's matrix undoes.
            part.Geometry.Append(ReadPrimitive(primitive, joints), skinned ? Mirror : RestMatrices_[node] * Mirror);
        }
        Model_.Parts.push_back(std::move(part));
    }

    MeshData ReadPrimitive(const tinygltf::Primitive& primitive, const std::vector<uint8_t>& joints) const {
        Require(primitive.attributes.contains("POSITION"), "a mesh has no positions");
        const std::vector<Vec4> positions = Values(primitive.attributes.at("POSITION"));
        // Reads an attribute, or fills it with `missing`, so that the loop below can index every
        // list by vertex.
        const auto attribute = [&](const std::string& name, Vec4 missing) {
            const auto found = primitive.attributes.find(name);
            auto values =
                found != primitive.attributes.end() ? Values(found->second) : std::vector(positions.size(), missing);
            Require(values.size() == positions.size(), "a mesh's attributes differ in length");
            return values;
        };
        const auto normals = attribute("NORMAL", {}), colors = attribute("COLOR_0", Vec4(1.0f));
        const auto uvs = attribute("TEXCOORD_0", {});
        const auto influences = attribute("JOINTS_0", {}), weights = attribute("WEIGHTS_0", {1, 0, 0, 0});

        const tinygltf::Material material =
            primitive.material >= 0 ? Item(File_.materials, primitive.material) : tinygltf::Material();
        const Vec4 base = ToVector(material.pbrMetallicRoughness.baseColorFactor, Vec4(1.0f));
        const Vec4 emission = ToVector(material.emissiveFactor, {});

        MeshData mesh;
        for (size_t index = 0; index < positions.size(); ++index) {
            Vertex vertex{positions[index],
                          normals[index],
                          glm::convertLinearToSRGB(colors[index] * base),
                          {uvs[index].x, 1.0f - uvs[index].y},
                          std::max({emission.r, emission.g, emission.b})};
            vertex.Weights = weights[index];
            // All four slots are looked up, even those with no weight, so each must name an entry
            // of `joints`.
            for (int slot = 0; slot < 4; ++slot) vertex.Joints[slot] = Item(joints, ToInt(influences[index][slot]));
            mesh.Vertices.push_back(vertex);
        }
        mesh.Indices = ReadIndices(primitive, positions.size());
        // The normals are zero until here. This waits until both the vertices and the indices are
        // in place.
        if (!primitive.attributes.contains("NORMAL")) mesh.ShadeFlat();
        return mesh;
    }

    // Without indices the vertices are used in order, as 0, 1, 2 and so on; the vector starts
    // empty otherwise, and `iota` does nothing.
    std::vector<uint32_t> ReadIndices(const tinygltf::Primitive& primitive, size_t vertexCount) const {
        std::vector<uint32_t> indices(primitive.indices < 0 ? vertexCount : 0);
        std::iota(indices.begin(), indices.end(), 0);
        if (primitive.indices < 0) return indices;
        for (const Vec4& index : Values(primitive.indices)) {
            indices.push_back(static_cast<uint32_t>(ToInt(index.x)));
            Require(indices.back() < vertexCount, "a triangle names a vertex that is not there");
        }
        return indices;
    }

    void ReadClip(const tinygltf::Animation& animation) {
        ModelClip clip{animation.name};
        for (const tinygltf::AnimationChannel& source : animation.channels) {
            if (source.target_path == "weights") continue;
            clip.Channels.push_back(ReadChannel(source, Item(animation.samplers, source.sampler)));
            // A clip lasts as long as its longest channel: ends at 1.5 and 2 give 2. `back` needs
            // a key, which `ReadChannel` has made sure of.
            clip.Duration = std::max(clip.Duration, clip.Channels.back().Times.back());
        }
        Model_.Clips.push_back(std::move(clip));
    }

    ModelChannel ReadChannel(const tinygltf::AnimationChannel& source,
                             const tinygltf::AnimationSampler& sampler) const {
        using enum ModelChannel::Property;
        const std::string& path = source.target_path;
        ModelChannel channel{Item(NodeIndices_, source.target_node),
                             path == "rotation" ? Rotation
                             : path == "scale"  ? Scale
                                                : Position,
                             sampler.interpolation == "STEP"};
        // Scale is the same in a mirrored space, so it is multiplied by ones.
        const Vec4 mirror = channel.Target == Rotation ? MirrorRotation
                            : channel.Target == Scale  ? Vec4(1.0f)
                                                       : MirrorPoint;
        // A spline stores each value between its two tangents, which are dropped.
        const bool spline = sampler.interpolation == "CUBICSPLINE";
        const std::vector<Vec4> values = Values(sampler.output);
        for (const Vec4& time : Values(sampler.input)) {
            const auto key = static_cast<int>(channel.Times.size());
            // With a spline, key 2 has its tangents at 6 and 8 and its value at 7. `key` is the
            // number of keys read so far, so it must be taken before the time is added.
            channel.Values.push_back(Item(values, spline ? key * 3 + 1 : key) * mirror);
            channel.Times.push_back(time.x);
        }
        Require(!channel.Times.empty(), "a channel has no keys");
        return channel;
    }

    // Must be declared before `NodeIndices_`, whose initialiser asks it for the number of nodes.
    tinygltf::Model File_;
    /// From the file's order to the model's.
    std::vector<int> NodeIndices_;
    // From each node's space to the model's, in the order of `Model_.Nodes`.
    std::vector<Mat4> RestMatrices_;
    ModelData Model_;
};

}  // namespace

ModelData ModelData::FromGltf(std::string_view bytes) {
    return GltfReader(bytes).Read();
}

}  // namespace Engine
