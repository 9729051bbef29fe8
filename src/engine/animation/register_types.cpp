#include "engine/animation/register_types.h"

#include "engine/animation/animator.h"
#include "engine/reflect/type_registry.h"

namespace Engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Add<AnimationClip>("AnimationClip");
    registry.Add<AnimatorController>("AnimatorController");
    registry.Add<Animator>("Animator");
}

}  // namespace Engine
