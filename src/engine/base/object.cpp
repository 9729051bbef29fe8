/*
 * Supplies the shared flag by which weak handles learn that an object is gone, and the names and
 * exceptions for messages.
 */
#include "engine/base/object.h"

#include <cxxabi.h>

#include "engine/base/text.h"

namespace Engine {

Object::~Object() {
    if (Alive_) *Alive_ = false;
}

const std::shared_ptr<bool>& Object::AliveFlag() const {
    // Made on first request, so an object that no handle refers to needs no allocation.
    if (!Alive_) Alive_ = std::make_shared<bool>(true);
    return Alive_;
}

std::string DisplayName(const std::type_info& type) {
    // The demangled name is allocated with malloc, hence std::free. It is null on failure, and the
    // raw name then serves.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return ReplaceAll(name ? name.get() : type.name(), "::", ".");
}

void Detail::ThrowDeadRef(bool wasSet) {
    if (wasSet) throw DestroyedObjectError("An object was used after it had been destroyed");
    throw std::logic_error("A reference was used that had never been set");
}

}  // namespace Engine
