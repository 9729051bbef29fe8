// Animator states as the game sees them, and the behaviours that hear of their entries and exits.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/object.h"

namespace Engine {

class Animator;

/// The stable hash by which states are known.
constexpr int StateHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char letter : name) hash = (hash ^ static_cast<unsigned char>(letter)) * 16777619u;
    return static_cast<int>(hash);
}

/// A state as it is playing. The texts belong to the controller.
struct AnimatorStateInfo {
    std::string_view Name;
    std::string_view Tag;
    int ShortNameHash = 0;
    int Layer = 0;
    float Length = 0.0f;
    /// 1 at the end of the clip; a loop counts on.
    float NormalizedTime = 0.0f;
};

/// Callbacks of an animator state, authored as `Behaviours: [!SomeBehaviour {}]`. Each animator owns its own copy.
/// Every entry is followed by exactly one exit, also on interruption and when a state is entered again from itself,
/// unless the animator is deactivated or rebound first.
class StateBehaviour : public Object {
public:
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

}  // namespace Engine
