/*
 * Enters the animation classes in the registry under the names by which content refers to them,
 * such as `!ControlPlayable` in a timeline's tracks.
 */
#include "engine/animation/register_types.h"

#include "engine/animation/animator.h"
#include "engine/animation/ik_chain.h"
#include "engine/animation/spline.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/animation/timeline/playables.h"
#include "engine/animation/timeline/signal_receiver.h"
#include "engine/reflect/type_registry.h"

namespace Engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Add<AnimationClip>("AnimationClip");
    registry.Add<AnimatorController>("AnimatorController");
    registry.Add<Animator>("Animator");
    // Content says `Timeline`, not `TimelineAsset`; the other names here equal their class names,
    // so renaming one of those strings breaks content that uses it.
    registry.Add<TimelineAsset>("Timeline");
    registry.Add<PlayableDirector>("PlayableDirector");
    registry.Add<AnimationPlayable>("AnimationPlayable");
    registry.Add<ControlPlayable>("ControlPlayable");
    registry.Add<SignalEmitter>("SignalEmitter");
    registry.Add<SignalReceiver>("SignalReceiver");
    registry.Add<Spline>("Spline");
    registry.Add<SplineFollower>("SplineFollower");
    registry.Add<IKChain>("IKChain");
}

}  // namespace Engine
