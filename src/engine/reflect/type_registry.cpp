/*
 * Holds the registered classes in a map by name, with a second index by C++ type that points into
 * the first. Entries of a `std::map` stay where they are as others are added, so the pointers in
 * the index and those handed out remain good.
 */
#include "engine/reflect/type_registry.h"

namespace Engine {

void TypeRegistry::Add(const std::type_info& type, Class entry) {
    // Copied first, because `entry` is moved from on the next line and the error text still needs
    // the name.
    const std::string name = entry.Name;
    const auto [added, isNew] = ByName_.emplace(name, std::move(entry));
    if (!isNew) throw std::logic_error("Two classes are registered as " + name);
    ByType_.emplace(type, &added->second);
}

const TypeRegistry::Class* TypeRegistry::Find(std::string_view name) const {
    const auto found = ByName_.find(name);
    return found != ByName_.end() ? &found->second : nullptr;
}

const TypeRegistry::Class* TypeRegistry::Find(std::type_index type) const {
    const auto found = ByType_.find(type);
    return found != ByType_.end() ? found->second : nullptr;
}

std::vector<const TypeRegistry::Class*> TypeRegistry::All() const {
    std::vector<const Class*> all;
    for (const auto& [name, entry] : ByName_) all.push_back(&entry);
    return all;
}

std::vector<const TypeRegistry::Class*> TypeRegistry::DerivedFrom(const TypeInfo& base) const {
    std::vector<const Class*> derived;
    for (const auto& [name, entry] : ByName_) {
        // Starts at the parent, so `base` itself is not among the results.
        const TypeInfo* ancestor = entry.Type->Base;
        while (ancestor && ancestor != &base) ancestor = ancestor->Base;
        if (ancestor) derived.push_back(&entry);
    }
    return derived;
}

BoundField TypeRegistry::FindField(Object& object, std::string_view name) const {
    const Class* entry = Find(typeid(object));
    // The cast to `void*` yields the start of the complete object, which is what a `TypeInfo`
    // expects as its instance.
    return entry ? entry->Type->FindField(dynamic_cast<void*>(&object), name) : BoundField();
}

BoundAction TypeRegistry::FindAction(Object& object, std::string_view name) const {
    const Class* entry = Find(typeid(object));
    return entry ? entry->Type->FindAction(dynamic_cast<void*>(&object), name) : BoundAction();
}

}  // namespace Engine
