// Templates and scenes as authored trees, and the copying of them into running scenes.
#pragma once

#include "engine/assets/asset.h"
#include "engine/reflect/reader.h"
#include "engine/scene/component.h"

namespace Engine {

/// An authored tree of objects, to be copied into scenes. Its own components can be read, but never wake.
class Template : public Asset {
public:
    SceneObject& Root() const { return *Root_; }

    bool IsShared() const override { return true; }
    void Load(const TypeInfo& type, const DataNode& node, Reader& reader) override;

private:
    std::shared_ptr<SceneObject> Root_;
};

/// An authored scene: the root's children become the scene's top-level objects.
class SceneTemplate : public Template {};

/// Copies `original` under `parent`, or to the top of the active scene. The copy wakes inside the call if it is active.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr, Keep keep = Keep::LocalPose);
SceneObject& Instantiate(const Template& original, SceneObject* parent = nullptr, Keep keep = Keep::LocalPose);

/// Copies the component's whole object, and gives the copy's component.
template <std::derived_from<Component> T>
T& Instantiate(const T& original, SceneObject* parent = nullptr, Keep keep = Keep::LocalPose) {
    return *Instantiate(original.Owner(), parent, keep).template GetComponent<T>();
}

/// True for a template whose root has a `T`.
template <class T>
bool IsTemplateOf(const Object& asset) {
    const auto* source = dynamic_cast<const Template*>(&asset);
    return source && source->Root().GetComponent<T>();
}

/// A field that links directly to a template whose root has a `T`.
template <class T>
class TemplateOf {
public:
    explicit operator bool() const { return Source_ != nullptr; }

    /// The template's own component.
    T& Original() const { return *Ref<Template>(Source_)->Root().GetComponent<T>(); }

    T& Instantiate(SceneObject* parent = nullptr, Keep keep = Keep::LocalPose) const {
        return Engine::Instantiate(Original(), parent, keep);
    }

    void Read(const DataNode& node, Reader& reader) {
        Source_ = std::static_pointer_cast<Template>(reader.ReadShared(node, IsA<Template>, typeid(Template)));
        if (!Source_ || IsTemplateOf<T>(*Source_)) return;
        reader.Error(node, "the template's root has no " + DisplayName(typeid(T)));
        Source_ = nullptr;
    }

private:
    std::shared_ptr<Template> Source_;
};

}  // namespace Engine
