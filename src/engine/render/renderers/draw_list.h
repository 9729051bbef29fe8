// The list of what one camera draws in a frame, sorted into few calls. Made afresh for each picture.
#pragma once

#include "engine/render/renderers/renderer.h"

namespace Engine {

/// What one camera draws in one frame: filled by the renderers, then sorted into as few calls as possible.
class DrawList {
public:
    struct Instance {
        Mat4 Matrix{1.0f};
        Color Tint{1.0f};
    };

    /// One call: instances of a mesh, or, with no mesh, a range of the list's own triangles.
    struct Call {
        const Material* Surface = nullptr;
        const PropertyBlock* Overrides = nullptr;
        const Mesh* Shape = nullptr;
        /// In place of the material's "_MainTex".
        const Texture* Picture = nullptr;
        /// In world space, for a skinned mesh.
        std::span<const Mat4> Joints;
        bool IsOutline = false;
        /// The shape drawn where something hides the mesh, which passes only where `Mark` is not what lies there.
        bool IsSilhouette = false;
        /// For a mesh of a layer that draws silhouettes, and for its outline and silhouette: the stencil value of its
        /// renderer's whole, from 1 up, shared by all the whole's parts. Every other call has 0.
        uint8_t Mark = 0;
        bool IsMirrored = false;
        bool CastsShadow = false;
        /// Into `Instances`, or for the list's own triangles into its indices.
        int First = 0;
        int Count = 0;
    };

    DrawList(Vec3 viewPosition, Quat viewRotation) : ViewPosition(viewPosition), ViewRotation(viewRotation) {}

    void Add(const Renderer& renderer, Vec3 center);

    // For renderers. Whatever is passed by address must last until the list has been drawn.

    void AddMesh(const Mesh& mesh, const Instance& instance, std::span<const Mat4> joints = {});

    /// In world space, clockwise. The renderer's colour is applied here.
    void AddQuad(std::array<Vertex, 4> corners, const Texture* picture = nullptr);

    /// The quad from `center - right - up` to `center + right + up`, showing the whole picture.
    void AddQuad(const Vertex& center, Vec3 right, Vec3 up, const Texture* picture = nullptr);

    /// Sorts and merges what was added.
    void Finish();

    const std::vector<Call>& Calls() const { return Calls_; }
    const std::vector<Instance>& Instances() const { return Instances_; }
    const MeshData& Quads() const { return Quads_; }

    const Vec3 ViewPosition;
    const Quat ViewRotation;

private:
    struct Entry {
        Call What;
        Instance Where;
        int Queue = 0;
        int Order = 0;
        float Distance = 0.0f;
    };

    Entry& AddEntry(const Material& material);
    void Sort();
    /// What a layer draws its meshes with besides their own materials; either may be null.
    struct LayerLooks {
        const Material* Outline = nullptr;
        const Material* Silhouette = nullptr;
    };
    const LayerLooks& LooksOf(const std::string& layer);
    uint8_t MarkOf(const SceneObject& whole);

    const Renderer* Current_ = nullptr;
    float CurrentDistance_ = 0.0f;
    bool QuadsOpen_ = false;
    std::vector<Entry> Entries_;
    OrderedMap<std::string, LayerLooks> Layers_;
    std::map<const SceneObject*, uint8_t> Marks_;
    std::vector<Call> Calls_;
    std::vector<Instance> Instances_;
    MeshData Quads_;
};

}  // namespace Engine
