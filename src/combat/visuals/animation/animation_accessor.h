// The entity's way into its animator: fires the state triggers and hands out waits that end when a state is left.
// It lives on the entity's visual, and the visual's handlers share it.
#pragma once

#include <unordered_map>

#include "combat/simulation/commands/animation_states.h"
#include "engine/animation/animator.h"
#include "engine/async/signals.h"

namespace Korvex::Combat {

class AnimationAccessor : public Engine::Component {
public:
    static void Describe(Engine::Type<AnimationAccessor>& type);

    AnimationAccessor();

    /// Sets the aim and fires the trigger; does not wait.
    void PlayAnimation(AnimationStates animTrigger, float aimDirection);

    /// Fires the state and waits for it to be left, waits queueing one per exit; or, with `dontQueue`, only waits for
    /// the next exit of a state that something else has started, unless that state was the last one left.
    Engine::Task<> WaitForAnimation(AnimationStates animTrigger, Engine::CancellationToken cancellationToken,
                                    float aimDirection, bool dontQueue);

    /// Until the attack that was fired last is left; at once when no attack has been fired since one was left (or
    /// ever), when an attack state was the last to be left, or when there is no animator.
    Engine::Task<> WaitForAttackAnimation(Engine::CancellationToken cancellationToken);

    void CancelMatchTarget();

    /// A state was left.
    void Complete(const Engine::AnimatorStateInfo& stateInfo);

    Engine::AsyncAutoResetEventQueue* GetQueueWaitHandle(AnimationStates animTrigger);

    /// Sets the signals up and counts the hits of the attack clips, unless that has been done.
    void Prepare();

    Engine::Ref<Engine::Animator> Animator;
    std::vector<Engine::Ref<AnimationAccessor>> ChildAnimationAccessors;
    std::unordered_map<int, std::unique_ptr<Engine::AsyncAutoResetEventQueue>> AnimStatesToAsyncHandles;
    std::unordered_map<int, std::unique_ptr<Engine::AsyncAutoResetEventAll>> AnimStatesToAsyncAllHandles;
    int AttackEventCount = 0;
    int CriticalAttackEventCount = 0;
    std::shared_ptr<Engine::AsyncAutoResetEventAll> AttackWaitHandle;
    std::unordered_map<int, std::shared_ptr<Engine::AsyncAutoResetEventAll>> AttackStatesToAsyncAllHandles;
    int AttackHash;
    int CriticalAttackHash;
    int LastExitStateShortNameHash = 0;

private:
    void OnStart() override { Prepare(); }
    void NoteFired(AnimationStates animTrigger);

    bool Prepared_ = false;
    bool AttackPlaying_ = false;
};

/// Reports every exit of its states to the accessor, and drives the aim layer.
class AnimationWaitBehaviour : public Engine::StateBehaviour {
public:
    static void Describe(Engine::Type<AnimationWaitBehaviour>& type);

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) override;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) override;

    bool UseAimLayer = false;
    Engine::Ref<Combat::AnimationAccessor> AnimationAccessor;
};

}  // namespace Korvex::Combat
