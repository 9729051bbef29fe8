// State that exists once per running application. There are no mutable statics, so a test can launch, quit and launch
// again in one process.
#pragma once

#include <cstddef>

#include "engine/base/random.h"

namespace Engine {

namespace Detail {

struct GlobalKind {
    void* (*Create)();
    void (*Destroy)(void*);
};

size_t NextGlobalSlot();
void* FindOrCreateGlobal(size_t slot, GlobalKind kind);

}  // namespace Detail

/// The application's one `T`, made at first use. Globals outlive the scenes and end in reverse order of creation.
template <class T>
T& Global() {
    static const size_t slot = Detail::NextGlobalSlot();
    return *static_cast<T*>(Detail::FindOrCreateGlobal(
        slot, {[]() -> void* { return new T(); }, [](void* global) { delete static_cast<T*>(global); }}));
}

/// The random source of the game's rules.
Random& Rng();

}  // namespace Engine
