// Copying described objects by their authored fields, as templates and clones are copied.
#pragma once

#include <unordered_map>

#include "engine/reflect/type_info.h"

namespace Engine {

/// Copies described values. Only authored fields are copied, so the copy's run-time state starts fresh. Links to
/// what is copied along follow the copy, inline records are copied with their own class, and assets stay shared.
class Copier {
public:
    /// Makes links to `original` lead to `copy`.
    void Pair(const Object& original, Object& copy) { Copies_.emplace(&original, &copy); }

    /// The copy of `original`, or null when it is not part of what is being copied.
    Object* CopyOf(const Object* original) const;

    void CopyFields(const TypeInfo& type, void* to, const void* from);

    /// Shared assets stay shared; anything else is cloned.
    std::shared_ptr<Object> CopyShared(const std::shared_ptr<Object>& original);

    /// Throws std::logic_error when the object's class is not registered.
    std::shared_ptr<Object> Clone(const Object& original);

private:
    std::unordered_map<const Object*, Object*> Copies_;
};

/// A new object of the same class with the same authored values. The clone of an asset has no address.
template <std::derived_from<Object> T>
std::shared_ptr<T> Clone(const T& original) {
    return std::dynamic_pointer_cast<T>(Copier().Clone(original));
}

}  // namespace Engine
