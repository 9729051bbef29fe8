// The registry of the classes that content may name. The application holds one, complete before it starts.
#pragma once

#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/reflect/type.h"

namespace Engine {

/// The classes that content may name: components, assets and polymorphic records. Each folder adds its own in its
/// `RegisterTypes`. Complete before the application starts, and never changed afterwards.
class TypeRegistry {
public:
    struct Class {
        std::string Name;
        const TypeInfo* Type;
        std::shared_ptr<Object> (*Create)();
    };

    template <std::derived_from<Object> T>
    void Add(std::string name) {
        Add(typeid(T), {std::move(name), &TypeOf<T>(), []() -> std::shared_ptr<Object> {
                            // Not make_shared: this way all classes share one instance of shared_ptr's machinery.
                            return std::shared_ptr<Object>(static_cast<Object*>(new T()));
                        }});
    }

    const Class* Find(std::string_view name) const;
    const Class* Find(std::type_index type) const;

    /// Every class, in the order of their names.
    std::vector<const Class*> All() const;
    /// The classes that extend the described class `base`, directly or not, in the order of their names.
    std::vector<const Class*> DerivedFrom(const TypeInfo& base) const;

    /// Nothing when the object's class is not registered or has no such member.
    BoundField FindField(Object& object, std::string_view name) const;
    BoundAction FindAction(Object& object, std::string_view name) const;

private:
    void Add(const std::type_info& type, Class entry);

    std::map<std::string, Class, std::less<>> ByName_;
    std::unordered_map<std::type_index, const Class*> ByType_;
};

/// The running application's registry.
const TypeRegistry& Types();

}  // namespace Engine
