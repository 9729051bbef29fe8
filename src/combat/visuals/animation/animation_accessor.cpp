/*
 * Turns the exits of animator states into signals that coroutines can wait for. `Prepare` makes
 * the signals, keyed by the hash of the state's name; the play and wait methods fire triggers; and
 * `AnimationWaitBehaviour` reports each exit to `Complete`, which wakes the waiters.
 * `AttackPlaying_` and `LastExitStateShortNameHash` carry what has been fired and left between
 * these calls, and decide whether a wait for an attack can still end.
 */
#include "combat/visuals/animation/animation_accessor.h"

#include "engine/animation/animation_clip.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

using Engine::CancellationToken;
using Engine::Task;

void AnimationAccessor::Describe(Engine::Type<AnimationAccessor>& type) {
    type.Field("Animator", &AnimationAccessor::Animator);
}

AnimationAccessor::AnimationAccessor()
    : AttackWaitHandle(std::make_shared<Engine::AsyncAutoResetEventAll>()),
      AttackHash(StateHashOf(AnimationStates::attack)),
      CriticalAttackHash(StateHashOf(AnimationStates::criticalAttack)) {}

namespace {

int CountHits(const Engine::AnimationClip& clip) {
    // Only events meant for `AnimationRouter::HandleEvent` are hits; sound cues in the same clip
    // have another receiver and are not counted.
    return static_cast<int>(std::ranges::count_if(
        clip.Events(), [](const Engine::AnimationEvent& event) { return event.Receiver == "HandleEvent"; }));
}

}  // namespace

void AnimationAccessor::Prepare() {
    // Without an animator nothing is marked as done, so a later call can still prepare once one is
    // set.
    if (Prepared_ || !Animator) return;
    Prepared_ = true;
    for (const AnimationStates state : Engine::EnumValues<AnimationStates>()) {
        AnimStatesToAsyncHandles.emplace(StateHashOf(state), std::make_unique<Engine::AsyncAutoResetEventQueue>());
        AnimStatesToAsyncAllHandles.emplace(StateHashOf(state), std::make_unique<Engine::AsyncAutoResetEventAll>());
    }
    // Both attack states share one handle, so a single wait ends whichever of the two is left.
    AttackStatesToAsyncAllHandles[AttackHash] = AttackWaitHandle;
    AttackStatesToAsyncAllHandles[CriticalAttackHash] = AttackWaitHandle;
    for (const Engine::AnimationClip* clip : Animator->AnimationClips()) {
        const std::string& name = clip->Name();
        if (name.ends_with("_attack")) {
            // Counts add up over all clips with the suffix. The match is case-sensitive, so a name
            // ending in "_criticalAttack" does not land here as well.
            AttackEventCount += CountHits(*clip);
        } else if (name.ends_with("_criticalAttack")) {
            CriticalAttackEventCount += CountHits(*clip);
        }
    }
}

void AnimationAccessor::PlayAnimation(AnimationStates animTrigger, float aimDirection) {
    if (!Animator) return;
    NoteFired(animTrigger);
    Animator->SetFloat("aimDirection", aimDirection);
    Animator->SetTrigger(StateName(animTrigger));
}

Task<> AnimationAccessor::WaitForAnimation(AnimationStates animTrigger, CancellationToken cancellationToken,
                                           float aimDirection, bool dontQueue) {
    // A wait may be asked for before `OnStart` has run, and without the signals it would return at
    // once.
    Prepare();
    const int hash = StateHashOf(animTrigger);
    if (dontQueue) {
        const auto all = AnimStatesToAsyncAllHandles.find(hash);
        if (all == AnimStatesToAsyncAllHandles.end() || hash == LastExitStateShortNameHash) co_return;
        co_await all->second->WaitAsync(cancellationToken);
        co_return;
    }
    const auto queue = AnimStatesToAsyncHandles.find(hash);
    // If `Prepare` found no animator the table is empty, and this return comes before `Animator`
    // is used below.
    if (queue == AnimStatesToAsyncHandles.end()) co_return;
    Animator->SetFloat("aimDirection", aimDirection);
    Animator->InterruptMatchTarget();
    NoteFired(animTrigger);
    Animator->SetTrigger(StateName(animTrigger));
    co_await queue->second->WaitAsync(cancellationToken);
}

Task<> AnimationAccessor::WaitForAttackAnimation(CancellationToken cancellationToken) {
    // Without an animator no attack state is ever left, and the battle would wait for ever.
    if (!Animator) co_return;
    // Only an attack that was fired and has not been left yet is waited for. Other states may have been left since the
    // attack ended, such as a hit queued behind it; and a set that cast its spell with another state fired no attack
    // at all, so that a wait for one would never end.
    if (!AttackPlaying_ || LastExitStateShortNameHash == AttackHash ||
        LastExitStateShortNameHash == CriticalAttackHash) {
        co_return;
    }
    co_await AttackWaitHandle->WaitAsync(cancellationToken);
}

void AnimationAccessor::NoteFired(AnimationStates animTrigger) {
    // The flag stays up until `Complete` sees either attack state left; other triggers do not
    // touch it.
    if (animTrigger == AnimationStates::attack || animTrigger == AnimationStates::criticalAttack) AttackPlaying_ = true;
}

void AnimationAccessor::CancelMatchTarget() {
    if (Animator) Animator->InterruptMatchTarget();
}

void AnimationAccessor::Complete(const Engine::AnimatorStateInfo& stateInfo) {
    const int hash = stateInfo.ShortNameHash;
    // The exit is recorded before any signal is set, because a waiter resumed by `Set` may call
    // `WaitForAttackAnimation` straight away and must find the attack over.
    LastExitStateShortNameHash = hash;
    if (hash == AttackHash || hash == CriticalAttackHash) AttackPlaying_ = false;
    // Setting resumes waiters inside the call, and they may come back here; so each signal is looked up afresh.
    if (const auto queue = AnimStatesToAsyncHandles.find(hash); queue != AnimStatesToAsyncHandles.end()) {
        queue->second->Set();
    }
    if (const auto all = AnimStatesToAsyncAllHandles.find(hash); all != AnimStatesToAsyncAllHandles.end()) {
        all->second->Set();
    }
    if (const auto attack = AttackStatesToAsyncAllHandles.find(hash); attack != AttackStatesToAsyncAllHandles.end()) {
        // The copy keeps the handle alive while its waiters run, even if they change the table.
        const std::shared_ptr<Engine::AsyncAutoResetEventAll> handle = attack->second;
        handle->Set();
    }
}

// The table keeps ownership of the signal. The result is null until `Prepare` has succeeded.
Engine::AsyncAutoResetEventQueue* AnimationAccessor::GetQueueWaitHandle(AnimationStates animTrigger) {
    const auto found = AnimStatesToAsyncHandles.find(StateHashOf(animTrigger));
    return found == AnimStatesToAsyncHandles.end() ? nullptr : found->second.get();
}

void AnimationWaitBehaviour::Describe(Engine::Type<AnimationWaitBehaviour>& type) {
    type.Field("UseAimLayer", &AnimationWaitBehaviour::UseAimLayer);
}

void AnimationWaitBehaviour::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&) {
    if (UseAimLayer) animator.SetLayerWeight(1, animator.GetFloat("aim"));
}

void AnimationWaitBehaviour::OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo&) {
    // The weight is copied again on every update, so the layer follows "aim" while it changes
    // during the state.
    if (UseAimLayer) animator.SetLayerWeight(1, animator.GetFloat("aim"));
}

void AnimationWaitBehaviour::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) {
    // The layer is switched off before the exit is reported, since `Complete` may resume code that
    // starts the next animation.
    if (UseAimLayer) animator.SetLayerWeight(1, 0.0f);
    // The accessor is looked up at the first exit and then kept. If none is found, the exit goes
    // unreported and the next one searches again.
    if (!AnimationAccessor) AnimationAccessor = animator.Owner().GetComponentInParent<Combat::AnimationAccessor>();
    if (AnimationAccessor) AnimationAccessor->Complete(info);
}

}  // namespace Korvex::Combat
