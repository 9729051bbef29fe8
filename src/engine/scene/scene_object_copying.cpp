/*
 * Copies a subtree in two passes that share one Copier. CopyStructure builds the objects and fresh
 * components and pairs each original with its twin; CopyDetached then fills the fields of the
 * components that have one.
 */
#include "engine/reflect/type_registry.h"
#include "engine/scene/component.h"

namespace Engine {

std::shared_ptr<SceneObject> SceneObject::CopyDetached() const {
    // Every object and component must exist before any field is copied, so that links can be led to them.
    Copier copier;
    std::shared_ptr<SceneObject> copy = CopyStructure(copier);
    for (const Component* original : GetComponentsInChildren<Component>(Inactive::Include)) {
        if (Object* twin = copier.CopyOf(original)) {
            // The type found is that of the complete object, so casting to void pointers moves
            // both addresses to its start.
            copier.CopyFields(*Types().Find(typeid(*original))->Type, dynamic_cast<void*>(twin),
                              dynamic_cast<const void*>(original));
        }
    }
    return copy;
}

std::shared_ptr<SceneObject> SceneObject::CopyStructure(Copier& copier) const {
    std::shared_ptr<SceneObject> copy = CreateDetached(Name_);
    copier.Pair(*this, *copy);
    copy->Layer_ = Layer_;
    copy->Tag_ = Tag_;
    copy->ActiveSelf_ = ActiveSelf_;
    copy->SetLocalPose(LocalPosition_, LocalRotation_, LocalScale_);
    for (const auto& owned : Components_) {
        const Component& original = *owned;
        const TypeRegistry::Class* entry = Types().Find(typeid(original));
        if (!entry) continue;
        // The copy belongs to no scene and is inactive, so adding and enabling components here
        // calls none of their callbacks.
        Component& twin = copy->AddComponent(std::static_pointer_cast<Component>(entry->Create()));
        twin.SetEnabled(original.Enabled());
        copier.Pair(original, twin);
    }
    for (const auto& child : Children_)
        copy->Children_.emplace_back(child->CopyStructure(copier))->Parent_ = copy.get();
    return copy;
}

}  // namespace Engine
