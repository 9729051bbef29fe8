// Renderers of meshes and models, still or bending with their bones.
#pragma once

#include "engine/assets/object_builder.h"
#include "engine/reflect/type_info.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/model.h"

namespace Engine {

/// Draws a mesh, or a model at rest, at its object.
class MeshRenderer : public Renderer {
public:
    static void Describe(Type<MeshRenderer>& type);

    Bounds WorldBounds() const override;
    bool CastsShadow() const override { return CastShadows; }
    void Submit(DrawList& list) const override;

    std::shared_ptr<Engine::Mesh> Mesh;
    bool CastShadows = true;
};

/// Draws a model that bends with its bones. The model's nodes become objects of the same names below this one, so that
/// clips move them and links name them. An authored child with a node's name becomes that node, along with its
/// components and children: that is how a flame is put in a hand.
class SkinnedMeshRenderer : public Renderer, public IObjectBuilder {
public:
    static void Describe(Type<SkinnedMeshRenderer>& type);

    const std::shared_ptr<Engine::Model>& Model() const { return Model_; }

    Bounds WorldBounds() const override;
    bool CastsShadow() const override { return CastShadows; }
    void Submit(DrawList& list) const override;

    /// The names of the model's parts to draw; none means all.
    std::vector<std::string> Parts;
    /// The object whose bones this renderer follows, in place of making its own.
    Ref<SceneObject> Skeleton;
    bool CastShadows = true;

private:
    const char* DefaultMaterial() const override { return "Materials/Figure"; }
    void BuildObjects(const DataNode& fields, Reader& reader) override;
    void BuildBones();
    void Check(Problems& problems) const;
    const Mesh& DrawnMesh() const;
    void PoseJoints() const;

    std::shared_ptr<Engine::Model> Model_;
    mutable std::vector<Ref<SceneObject>> Bones_;
    mutable std::vector<Mat4> Joints_;
};

/// A soft dark patch on the ground, which ties a figure or a prop to it on every graphics level. It fades with the
/// material's "_BaseColor".
class ContactShadow : public Renderer {
public:
    static void Describe(Type<ContactShadow>& type);

    Bounds WorldBounds() const override;
    void Submit(DrawList& list) const override;

    float Radius = 0.7f;

private:
    const char* DefaultMaterial() const override { return "Materials/ContactShadow"; }
};

}  // namespace Engine
