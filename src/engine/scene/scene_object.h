// Scene objects: the nodes of a scene, with their pose, children and components. Their parent or scene owns them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"

namespace Engine {

class Asset;
class Component;
class Copier;
class Scene;

/// Which pose an object keeps when it gets another parent.
enum class Keep { LocalPose, WorldPose };

/// Whether a search descends into objects whose own active flag is off.
enum class Inactive { Skip, Include };

/// A node of a scene: a name, a pose, children and components. Its parent or scene owns it, and it owns its components.
/// Objects outside any scene (those of a template) are never active, so their components never wake.
///
/// Searches go depth first in child order, an object's own components first. They accept interfaces as well as classes.
class SceneObject final : public Object {
public:
    /// A new, active object under `parent`, or at the top of the active scene.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

    /// A new object that belongs to no scene.
    static std::shared_ptr<SceneObject> CreateDetached(std::string name);

    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    /// A copy of the subtree that belongs to no scene. Links within the subtree follow the copy; components whose
    /// class is not registered are run-time additions and are left out.
    std::shared_ptr<SceneObject> CopyDetached() const;

    /// Takes effect, for the children too, at the end of the frame.
    void Destroy();

    const std::string& Name() const { return Name_; }
    void SetName(std::string name) { Name_ = std::move(name); }

    /// The names from the top of the scene down, joined by "/".
    std::string Path() const;

    /// Cameras and ray casts choose objects by layer.
    const std::string& Layer() const { return Layer_; }
    void SetLayer(std::string layer) { Layer_ = std::move(layer); }
    void SetLayerRecursively(const std::string& layer);

    /// A word that scene-wide searches look for (`World::FindObjectsWithTag`); empty for none.
    const std::string& Tag() const { return Tag_; }
    void SetTag(std::string tag) { Tag_ = std::move(tag); }

    /// The object's own flag. It is active in the hierarchy when all its ancestors' flags are set as well.
    bool ActiveSelf() const { return ActiveSelf_; }
    bool ActiveInHierarchy() const { return ActiveInHierarchy_; }

    /// Wakes and enables, or disables, the whole subtree inside this call.
    void SetActive(bool active);

    // Hierarchy

    Scene* GetScene() const { return Scene_; }
    SceneObject* Parent() const { return Parent_; }
    SceneObject& Root();

    /// Appends the object to `parent`'s children; null moves it to the top of its scene.
    void SetParent(SceneObject* parent, Keep keep = Keep::LocalPose);
    void MoveToScene(Scene& scene);

    /// Copy the list before a loop that adds or moves children.
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return Children_; }
    int ChildCount() const { return static_cast<int>(Children_.size()); }
    SceneObject& Child(int index) const { return *Children_.at(index); }

    /// True for the object itself too.
    bool IsChildOf(const SceneObject& ancestor) const;

    /// Sibling order is drawing and layout order.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// Follows a "/" path of direct children, inactive ones included.
    SceneObject* FindChild(std::string_view path) const;

    /// The shallowest descendant of that name, inactive ones included.
    SceneObject* FindDescendant(std::string_view name) const;

    /// How content names an object: "." is this one and ".." its parent. Any other first name is looked for here and
    /// below, then in and below each ancestor in turn. Each further "/name" is a descendant of the one before.
    SceneObject* FindNearest(std::string_view path);

    // Pose

    Vec3 LocalPosition() const { return LocalPosition_; }
    Quat LocalRotation() const { return LocalRotation_; }
    Vec3 LocalScale() const { return LocalScale_; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalPose(Vec3 position, Quat rotation, Vec3 scale);

    Vec3 Position() const { return WorldMatrix()[3]; }
    Quat Rotation() const;
    /// Exact unless an ancestor is both rotated and unevenly scaled.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);

    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    void LookAt(Vec3 point, Vec3 up = Axis::Up) { SetRotation(LookRotation(point - Position(), up)); }

    const Mat4& WorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    /// Zero along an axis whose scale is zero.
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components

    const std::vector<std::shared_ptr<Component>>& Components() const { return Components_; }

    /// On an active object the component wakes and is enabled inside this call.
    Component& AddComponent(std::shared_ptr<Component> component);

    template <class T>
    T& AddComponent() {
        const auto component = std::make_shared<T>();
        AddComponent(component);
        return *component;
    }

    template <class T>
    T& GetOrAddComponent() {
        T* existing = GetComponent<T>();
        return existing ? *existing : AddComponent<T>();
    }

    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(FindComponent(Cast<T>, Reach::Self, Inactive::Include));
    }

    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return static_cast<T*>(FindComponent(Cast<T>, Reach::Descendants, inactive));
    }

    /// Looks at this object first, and at inactive ones too.
    template <class T>
    T* GetComponentInParent() const {
        return static_cast<T*>(FindComponent(Cast<T>, Reach::Ancestors, Inactive::Include));
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        return FindComponents<T>(Reach::Self, Inactive::Include);
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return FindComponents<T>(Reach::Descendants, inactive);
    }

    template <class T>
    std::vector<T*> GetComponentsInParent() const {
        return FindComponents<T>(Reach::Ancestors, Inactive::Include);
    }

    /// The template that an instance made from an address keeps loaded; null for any other object.
    std::shared_ptr<Asset> Source;

private:
    friend class World;

    enum class Reach { Self, Descendants, Ancestors };
    using ComponentCast = void* (*)(Object&);

    template <class T>
    static void* Cast(Object& component) {
        return dynamic_cast<T*>(&component);
    }

    template <class T>
    std::vector<T*> FindComponents(Reach reach, Inactive inactive) const {
        std::vector<void*> found;
        FindComponent(Cast<T>, reach, inactive, &found);
        std::vector<T*> typed(found.size());
        for (size_t index = 0; index < found.size(); ++index) typed[index] = static_cast<T*>(found[index]);
        return typed;
    }

    explicit SceneObject(std::string name) : Name_(std::move(name)) {}

    /// Gives the first match, or, with `all`, collects every match there.
    void* FindComponent(ComponentCast cast, Reach reach, Inactive inactive, std::vector<void*>* all = nullptr) const;

    std::shared_ptr<SceneObject> CopyStructure(Copier& copier) const;
    std::vector<std::shared_ptr<SceneObject>>* Siblings() const;
    void Relink(SceneObject* parent, Scene* scene);
    void Unlink();
    void SetSceneRecursively(Scene* scene);
    void RefreshActivity();
    void CollectActivityChanges(std::vector<std::shared_ptr<Component>>& changed);
    void Notify(void (Component::*callback)());
    void InvalidateWorldMatrix();

    std::string Name_;
    std::string Layer_ = "Default";
    std::string Tag_;
    bool ActiveSelf_ = true;
    bool ActiveInHierarchy_ = false;

    Scene* Scene_ = nullptr;
    SceneObject* Parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> Children_;
    std::vector<std::shared_ptr<Component>> Components_;

    Vec3 LocalPosition_;
    Quat LocalRotation_;
    Vec3 LocalScale_{1.0f};
    mutable Mat4 WorldMatrix_;
    mutable bool WorldMatrixStale_ = true;
};

/// Switches an object on or off when there is one, for the links that a screen may leave unset.
inline void SetActive(SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}
inline void SetActive(const Ref<SceneObject>& object, bool active) {
    SetActive(object.Get(), active);
}

}  // namespace Engine
