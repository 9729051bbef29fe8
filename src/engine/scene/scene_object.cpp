/*
 * Keeps a tree in which a parent, or the scene for its top level, holds objects by shared pointer,
 * while children point back by raw pointer. SetParent and MoveToScene both go through Relink,
 * which moves the object between lists, updates its scene, world matrix and activity, and tells
 * the components. Activity is worked out for a whole subtree before its components are called, so
 * callbacks see settled flags. World matrices are cached and recomputed on demand, while rotation
 * and scale are multiplied up the parents at each request.
 */
#include "engine/scene/scene_object.h"

#include "engine/base/text.h"
#include "engine/scene/world.h"

namespace Engine {

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    const std::shared_ptr<SceneObject> object = CreateDetached(std::move(name));
    // Under a parent the object takes over the parent's scene, which may be none; it then stays
    // inactive.
    parent ? object->SetParent(parent) : object->MoveToScene(Scenes().ActiveScene());
    return *object;
}

std::shared_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::shared_ptr<SceneObject>(new SceneObject(std::move(name)));
}

SceneObject::~SceneObject() {
    // Running tasks may keep these in memory for longer.
    for (const auto& component : Components_) component->Detach();
    // A child held elsewhere can outlive this object and must not keep a pointer to it.
    for (const auto& child : Children_) child->Parent_ = nullptr;
}

void SceneObject::Destroy() {
    Scenes().DestroyAtEndOfFrame(*this);
}

std::string SceneObject::Path() const {
    return Parent_ ? Parent_->Path() + "/" + Name_ : Name_;
}

void SceneObject::SetLayerRecursively(const std::string& layer) {
    Layer_ = layer;
    for (const auto& child : Children_) child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(ActiveSelf_, active) == active) return;
    RefreshActivity();
    if (Parent_) Parent_->Notify(&Component::OnChildrenChanged);
}

void SceneObject::RefreshActivity() {
    std::vector<std::shared_ptr<Component>> changed;
    CollectActivityChanges(changed);
    Component::Refresh(changed);
}

void SceneObject::CollectActivityChanges(std::vector<std::shared_ptr<Component>>& changed) {
    // An object without a parent is active only inside a scene, which keeps detached trees asleep.
    const bool active = ActiveSelf_ && (Parent_ ? Parent_->ActiveInHierarchy_ : Scene_ != nullptr);
    // An object whose result stays the same ends the descent, since nothing below it can change
    // either. When a parent is shown, a child whose own flag is off stays inactive and its subtree
    // is left alone.
    if (std::exchange(ActiveInHierarchy_, active) == active) return;
    changed.insert(changed.end(), Components_.begin(), Components_.end());
    for (const auto& child : Children_) child->CollectActivityChanges(changed);
}

void SceneObject::Notify(void (Component::*callback)()) {
    // A callback may add components and so move the vector's storage, hence the index and the size
    // read anew at each step.
    for (size_t index = 0; index < Components_.size(); ++index) {
        if (Components_[index]->HasWoken()) Components_[index]->Call(callback);
    }
}

SceneObject& SceneObject::Root() {
    return Parent_ ? Parent_->Root() : *this;
}

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
    if (parent == Parent_) return;
    // IsChildOf is true for the object itself, so this also refuses an object as its own parent.
    if (parent && parent->IsChildOf(*this)) throw std::logic_error(Path() + " cannot become its own descendant");
    if (keep == Keep::WorldPose) {
        const Vec3 outer = parent ? parent->WorldScale() : Vec3(1.0f);
        // The new local pose is computed while the old parent is still linked, because Position,
        // Rotation and WorldScale go through it. With a world scale of 1 under a parent of world
        // scale 2, the local scale becomes 0.5. Where the parent's scale is zero, the mix puts 1
        // in its place and avoids a division by zero.
        SetLocalPose(parent ? parent->InverseTransformPoint(Position()) : Position(),
                     parent ? glm::inverse(parent->Rotation()) * Rotation() : Rotation(),
                     WorldScale() / glm::mix(outer, Vec3(1.0f), glm::equal(outer, Vec3())));
    }
    Relink(parent, parent ? parent->Scene_ : Scene_);
}

void SceneObject::MoveToScene(Scene& scene) {
    Relink(nullptr, &scene);
}

void SceneObject::Relink(SceneObject* parent, Scene* scene) {
    if (IsDestroyed() || (parent && parent->IsDestroyed())) Detail::ThrowDeadRef(true);
    // The sibling list may hold the last reference, and Unlink removes it from there.
    const std::shared_ptr<SceneObject> self = Shared(*this);
    Unlink();
    Parent_ = parent;
    // Parent and scene must both be set before Siblings is asked, since it picks the list from
    // them.
    SetSceneRecursively(scene);
    if (auto* siblings = Siblings()) siblings->push_back(self);
    InvalidateWorldMatrix();
    Notify(&Component::OnParentChanged);
    RefreshActivity();
    if (Parent_) Parent_->Notify(&Component::OnChildrenChanged);
}

void SceneObject::Unlink() {
    // The removal comes before Parent_ is cleared, because Siblings would otherwise look in the
    // scene's top level.
    if (auto* siblings = Siblings()) std::erase(*siblings, Shared(*this));
    if (SceneObject* parent = std::exchange(Parent_, nullptr)) parent->Notify(&Component::OnChildrenChanged);
}

void SceneObject::SetSceneRecursively(Scene* scene) {
    // Descendants share the scene of their parent, so an unchanged scene here means there is
    // nothing to do below.
    if (std::exchange(Scene_, scene) == scene) return;
    for (const auto& child : Children_) child->SetSceneRecursively(scene);
}

std::vector<std::shared_ptr<SceneObject>>* SceneObject::Siblings() const {
    return Parent_ ? &Parent_->Children_ : Scene_ ? &Scene_->Roots_ : nullptr;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    return this == &ancestor || (Parent_ && Parent_->IsChildOf(ancestor));
}

void SceneObject::SetSiblingIndex(int index) {
    auto* siblings = Siblings();
    if (!siblings) return;
    const std::shared_ptr<SceneObject> self = Shared(*this);
    std::erase(*siblings, self);
    // The index counts positions after the object has been taken out. Moving A to 1 in A, B, C
    // leaves B, C and then gives B, A, C. Values out of range are clamped to the ends, which
    // SetAsLastSibling relies on.
    siblings->insert(siblings->begin() + std::clamp<ptrdiff_t>(index, 0, std::ssize(*siblings)), self);
    if (Parent_) Parent_->Notify(&Component::OnChildrenChanged);
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    for (const auto& child : Children_) {
        if (child->Name_ != path.substr(0, slash)) continue;
        // A child with the right name but without the rest of the path does not end the search; a
        // later sibling of the same name is tried too.
        if (SceneObject* found = slash == path.npos ? child.get() : child->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    // The list grows while it is read, which visits the tree level by level and so finds the
    // shallowest match. The object itself is not compared.
    std::vector<const SceneObject*> pending{this};
    for (size_t index = 0; index < pending.size(); ++index) {
        for (const auto& child : pending[index]->Children_) {
            if (child->Name_ == name) return child.get();
            pending.push_back(child.get());
        }
    }
    return nullptr;
}

SceneObject* SceneObject::FindNearest(std::string_view path) {
    const std::vector<std::string> names = Split(path, '/');
    SceneObject* found = names[0] == "." ? this : names[0] == ".." ? Parent_ : nullptr;
    // For "Panel/Title" this climbs until a scope is called Panel or has a descendant of that
    // name, and the last loop then looks for Title below it. Once Panel is found the choice is
    // final, even if it has no Title.
    for (SceneObject* scope = this; scope && !found; scope = scope->Parent_) {
        found = scope->Name_ == names[0] ? scope : scope->FindDescendant(names[0]);
    }
    // In a loaded scene the top-level objects have no common parent, as they had in its template.
    for (size_t index = 0; !found && Scene_ && index < Scene_->Roots().size(); ++index) {
        SceneObject& root = *Scene_->Roots()[index];
        found = root.Name_ == names[0] ? &root : root.FindDescendant(names[0]);
    }
    for (size_t index = 1; found && index < names.size(); ++index) {
        found = names[index] == ".." ? found->Parent_ : found->FindDescendant(names[index]);
    }
    return found;
}

void SceneObject::SetLocalPosition(Vec3 position) {
    SetLocalPose(position, LocalRotation_, LocalScale_);
}
void SceneObject::SetLocalRotation(Quat rotation) {
    SetLocalPose(LocalPosition_, rotation, LocalScale_);
}
void SceneObject::SetLocalScale(Vec3 scale) {
    SetLocalPose(LocalPosition_, LocalRotation_, scale);
}

void SceneObject::SetLocalPose(Vec3 position, Quat rotation, Vec3 scale) {
    LocalPosition_ = position;
    LocalRotation_ = rotation;
    LocalScale_ = scale;
    InvalidateWorldMatrix();
}

Quat SceneObject::Rotation() const {
    return Parent_ ? Parent_->Rotation() * LocalRotation_ : LocalRotation_;
}
Vec3 SceneObject::WorldScale() const {
    return Parent_ ? Parent_->WorldScale() * LocalScale_ : LocalScale_;
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(Parent_ ? Parent_->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    // Normalizing keeps rounding errors from building up when a rotation is read, changed and set
    // again.
    SetLocalRotation(glm::normalize(Parent_ ? glm::inverse(Parent_->Rotation()) * rotation : rotation));
}

const Mat4& SceneObject::WorldMatrix() const {
    // Computing this matrix also brings the ancestors' matrices up to date. An up-to-date object
    // therefore has no stale ancestor, a rule InvalidateWorldMatrix depends on.
    if (std::exchange(WorldMatrixStale_, false)) {
        WorldMatrix_ = ComposeMatrix(LocalPosition_, LocalRotation_, LocalScale_);
        if (Parent_) WorldMatrix_ = Parent_->WorldMatrix() * WorldMatrix_;
    }
    return WorldMatrix_;
}

void SceneObject::InvalidateWorldMatrix() {
    // If this object is already stale, its descendants are too, so the walk can stop. Several pose
    // changes between two reads thus cost one walk.
    if (std::exchange(WorldMatrixStale_, true)) return;
    for (const auto& child : Children_) child->InvalidateWorldMatrix();
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    return WorldMatrix() * Vec4(local, 1.0f);
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    // The outermost parent is undone first, then each level removes its position, rotation and
    // scale in that order. Under an unrotated top-level parent at x = 10 with scale 2, world x =
    // 14 becomes (14 - 10) / 2 = 2.
    const Vec3 inParent = Parent_ ? Parent_->InverseTransformPoint(world) : world;
    Vec3 local = glm::inverse(LocalRotation_) * (inParent - LocalPosition_);
    for (int axis = 0; axis < 3; ++axis)
        local[axis] = LocalScale_[axis] == 0.0f ? 0.0f : local[axis] / LocalScale_[axis];
    return local;
}

Component& SceneObject::AddComponent(std::shared_ptr<Component> component) {
    // The owner and the list entry come before Refresh, because OnWake may already ask for the
    // owner or search the object's components.
    component->Owner_ = this;
    Components_.push_back(component);
    Component::Refresh({&component, 1});
    return *component;
}

void* SceneObject::FindComponent(ComponentCast cast, Reach reach, Inactive inactive, std::vector<void*>* all) const {
    for (const auto& component : Components_) {
        void* match = cast(*component);
        // With a list to fill, the search never returns a match, so the recursion below does not
        // stop early. Each pointer is the result of a cast to one type and must be turned back
        // into that same type.
        if (match && !all) return match;
        if (match) all->push_back(match);
    }
    if (reach == Reach::Ancestors && Parent_) return Parent_->FindComponent(cast, reach, inactive, all);
    if (reach != Reach::Descendants) return nullptr;
    for (const auto& child : Children_) {
        // By the child's own flag, so that a template or a hidden screen can be searched too.
        if (inactive == Inactive::Skip && !child->ActiveSelf_) continue;
        if (void* match = child->FindComponent(cast, reach, inactive, all)) return match;
    }
    return nullptr;
}

}  // namespace Engine
