/*
 * Hands still meshes, skinned models and ground patches to the draw list, each with world bounds
 * to go with it. For a skinned model, bones are made or adopted as scene objects when the object
 * is built. Before its bounds or its drawing are worked out, the joint matrices are computed
 * afresh from where those bones now stand.
 */
#include "engine/render/renderers/mesh_renderer.h"

#include "engine/reflect/type.h"
#include "engine/render/renderers/draw_list.h"

namespace Engine {

void MeshRenderer::Describe(Type<MeshRenderer>& type) {
    type.Extends<Renderer>();
    type.Field("Mesh", &MeshRenderer::Mesh);
    type.Field("CastShadows", &MeshRenderer::CastShadows);
}

Bounds MeshRenderer::WorldBounds() const {
    return Mesh ? Mesh->LocalBounds().Transformed(Owner().WorldMatrix()) : Bounds();
}

void MeshRenderer::Submit(DrawList& list) const {
    list.AddMesh(*Mesh, {Owner().WorldMatrix(), Color});
}

void SkinnedMeshRenderer::Describe(Type<SkinnedMeshRenderer>& type) {
    type.Extends<Renderer>();
    // BuildObjects reads this field by the same name, so the two strings must stay alike.
    type.Field("Model", &SkinnedMeshRenderer::Model_);
    type.Field("Parts", &SkinnedMeshRenderer::Parts);
    type.Field("Skeleton", &SkinnedMeshRenderer::Skeleton);
    type.Field("CastShadows", &SkinnedMeshRenderer::CastShadows);
    type.Check(&SkinnedMeshRenderer::Check);
}

void SkinnedMeshRenderer::Check(Problems& problems) const {
    for (const std::string& name : Parts) {
        // With no model set, each name in `Parts` is reported.
        if (Model_ && std::ranges::count(Model_->Data().Parts, name, &ModelPart::Name) > 0) continue;
        problems.push_back(fmt::format("the model has no part named '{}'", name));
    }
}

void SkinnedMeshRenderer::BuildObjects(const DataNode& fields, Reader& reader) {
    // A renderer that follows another object's skeleton needs no bones of its own.
    if (!fields["Skeleton"].IsNull()) return;
    // The bones come from the model's nodes, so the model has to be read before BuildBones runs.
    ReadValue(Model_, fields["Model"], reader);
    BuildBones();
}

void SkinnedMeshRenderer::BuildBones() {
    if (!Model_) return;
    std::vector<SceneObject*> bones;
    for (const ModelNode& node : Model_->Data().Nodes) {
        // Looks the parent up among the bones handled so far, so the model must list a parent
        // before its children.
        SceneObject* parent = node.Parent < 0 ? &Owner() : bones[node.Parent];
        SceneObject* bone = parent->FindChild(node.Name);
        if (!bone) bone = Owner().FindChild(node.Name);
        // An object that already holds the parent cannot go below it. With nodes A, B under A, and
        // another A under B, the search from the owner finds the first A, and a new object is made
        // instead.
        if (!bone || parent->IsChildOf(*bone)) {
            bone = &SceneObject::Create(node.Name, parent);
            bone->SetLayer(Owner().Layer());
        }
        // Moves an adopted child to its node's place. The pose is relative to the parent, so it is
        // set afterwards, and it replaces the authored one.
        bone->SetParent(parent);
        bone->SetLocalPose(node.Position, node.Rotation, node.Scale);
        bones.push_back(bone);
    }
}

const Mesh& SkinnedMeshRenderer::DrawnMesh() const {
    return Parts.empty() ? *Model_ : Model_->PartsMesh(Parts);
}

void SkinnedMeshRenderer::PoseJoints() const {
    const ModelData& data = Model_->Data();
    const SceneObject& root = Skeleton ? *Skeleton : Owner();
    // Searches by name once for each joint and keeps the answer, found or not, for later frames.
    while (Bones_.size() < data.Joints.size()) {
        Bones_.emplace_back(root.FindDescendant(data.Nodes[data.Joints[Bones_.size()].Node].Name));
    }
    // The draw list holds a span over these matrices until it is drawn. The count stays the same
    // from call to call, so the storage does not move.
    Joints_.resize(Bones_.size());
    for (size_t index = 0; index < Bones_.size(); ++index) {
        const SceneObject* bone = Bones_[index].Get();
        // The inverse bind matrix takes a vertex from the model's rest pose into the bone's space,
        // and the bone then carries it into the world. A joint whose bone is missing follows the
        // root.
        Joints_[index] = bone ? bone->WorldMatrix() * data.Joints[index].InverseBind : root.WorldMatrix();
    }
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!Model_) return {};
    PoseJoints();
    // Generous: wherever any one joint would carry the whole mesh.
    const Bounds& rest = DrawnMesh().LocalBounds();
    Bounds bounds = Joints_.empty() ? rest.Transformed(Owner().WorldMatrix()) : Bounds();
    for (const Mat4& joint : Joints_) bounds.Include(rest.Transformed(joint));
    return bounds;
}

void SkinnedMeshRenderer::Submit(DrawList& list) const {
    PoseJoints();
    list.AddMesh(DrawnMesh(), {Owner().WorldMatrix(), Color}, Joints_);
}

void ContactShadow::Describe(Type<ContactShadow>& type) {
    type.Extends<Renderer>();
    type.Field("Radius", &ContactShadow::Radius);
}

Bounds ContactShadow::WorldBounds() const {
    return Bounds::Around(Owner().Position(), Vec3(Radius * 2.0f * Owner().WorldScale().x));
}

void ContactShadow::Submit(DrawList& list) const {
    // Keeps the patch from lying in the same plane as ground at the object's position.
    constexpr float Lift = 0.03f;
    const float radius = Radius * Owner().WorldScale().x;
    // Lies along the world's axes, whatever the object's rotation. A radius of 0.7 at scale 1
    // gives a square 1.4 wide.
    list.AddQuad({Owner().Position() + Axis::Up * Lift}, Axis::Right * radius, Axis::Forward * radius);
}

}  // namespace Engine
