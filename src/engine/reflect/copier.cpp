/*
 * Copies objects by their type descriptions: the registry makes a fresh instance, and each field's
 * codec copies its value, with the copier handed along. `CopyOf` knows only what `Pair` recorded;
 * `Clone` adds no pair itself.
 */
#include "engine/reflect/copier.h"

#include "engine/assets/asset.h"
#include "engine/reflect/type_registry.h"

namespace Engine {

Object* Copier::CopyOf(const Object* original) const {
    const auto found = Copies_.find(original);
    return found != Copies_.end() ? found->second : nullptr;
}

void Copier::CopyFields(const TypeInfo& type, void* to, const void* from) {
    void* source = const_cast<void*>(from);
    // Fields of the base are copied first, through pointers that `ToBase` has converted.
    if (type.Base) CopyFields(*type.Base, type.ToBase(to), type.ToBase(source));
    for (const FieldInfo& field : type.Fields) {
        field.Codec->Copy(field.Locate(to, field.Member), field.Locate(source, field.Member), *this);
    }
}

std::shared_ptr<Object> Copier::CopyShared(const std::shared_ptr<Object>& original) {
    const auto* asset = dynamic_cast<const Asset*>(original.get());
    // Null comes back as null, and an asset that is not shared is cloned like any other object.
    return !original || (asset && asset->IsShared()) ? original : Clone(*original);
}

std::shared_ptr<Object> Copier::Clone(const Object& original) {
    const TypeRegistry::Class* entry = Types().Find(typeid(original));
    if (!entry) throw std::logic_error("Cannot copy the unregistered class " + DisplayName(typeid(original)));
    std::shared_ptr<Object> copy = entry->Create();
    // These casts give the address of the most derived object, which the `Object` base need not
    // share.
    CopyFields(*entry->Type, dynamic_cast<void*>(copy.get()), dynamic_cast<const void*>(&original));
    if (auto* asset = dynamic_cast<Asset*>(copy.get())) {
        asset->SetName(static_cast<const Asset&>(original).Name());
        // Called last, so that it finds the fields and the name in place.
        asset->OnLoaded();
    }
    return copy;
}

}  // namespace Engine
