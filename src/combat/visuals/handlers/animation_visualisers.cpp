/*
 * Turns simulation commands into animations, turns and sounds on one entity's visual, and lets
 * commands wait for moments inside a clip. Initialise has to run first: it builds the wait signals
 * for each animation state and puts routers on the animator's object. Animation events then come
 * back through HandleEvent, which releases the RunVisualisation coroutines waiting for that state
 * and event number. Playing and turning are passed on to the AnimationAccessor, and without one
 * they complete at once. Signals and sound names are both looked up by state hash.
 */
#include "combat/visuals/handlers/animation_visualisers.h"

#include "combat/grid/grid_utilities.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_manager.h"
#include "core/studio_debug.h"
#include "engine/reflect/type.h"
#include "presentation/audio/i_audio_manager.h"

namespace Korvex::Combat {

using ArenaGrid::Direction;
using Engine::CancellationToken;
using Engine::Task;

void CESCVAnim::Describe(Engine::Type<CESCVAnim>& type) {
    type.Extends<SimulationCommandVisualiserGenericBase>();
    type.Field("AnimationAccessor", &CESCVAnim::AnimationAccessor);
}

Task<> CESCVAnim::Initialise(int uid, Engine::Ref<CombatSimulator> simulator, Engine::Ref<ICombatVisualiser> visualiser,
                             Engine::Ref<EntityVisualBase> visualEntity, bool allowMultipleVisualisers) {
    // The base set-up is awaited before anything is added, so the tables and routers below build
    // on a handler that already knows its visual.
    co_await SimulationCommandVisualiserGeneric::Initialise(uid, simulator, visualiser, visualEntity,
                                                            allowMultipleVisualisers);
    for (const AnimationStates state : Engine::EnumValues<AnimationStates>()) {
        const int hash = StateHashOf(state);
        // A key that is already present means a second Initialise, or two states with the same
        // hash. Either would mix the waiters of different uses in one list, so it stops here.
        if (AnimStatesToAsyncHandles.contains(hash)) {
            Studio::Core::StudioDebug::LogError("duplicate key");
            throw std::runtime_error(fmt::format("{} was initialised twice", Owner().Path()));
        }
        // Each state starts with one signal of each kind, for event number 0. Higher numbers get
        // theirs when a command first waits for them.
        AnimStatesToAsyncHandles[hash].push_back(std::make_unique<Engine::AsyncAutoResetEventQueue>());
        AnimStatesToAsyncAllHandles[hash].push_back(std::make_unique<Engine::AsyncAutoResetEventAll>());
    }
    // The accessor may not have started yet; its counts must be known now.
    if (AnimationAccessor) AnimationAccessor->Prepare();
    // With no accessor both counts are 0, but the attack signals are still created, so the attack
    // waits have an object to call.
    const int attacks = AnimationAccessor ? AnimationAccessor->AttackEventCount : 0;
    const int criticals = AnimationAccessor ? AnimationAccessor->CriticalAttackEventCount : 0;
    AttackAsyncWaitHandleAll = std::make_unique<AsyncAttackAutoRequestEventAll>(attacks, criticals);
    AttackAsyncWaitHandleQueue = std::make_unique<AsyncAttackAutoRequestEventQueue>(attacks, criticals);
    if (AnimationAccessor && AnimationAccessor->Animator) {
        // The router goes on the animator's own object, which may differ from this handler's, and
        // refers back to this handler so that events reach HandleEvent.
        auto& router = AnimationAccessor->Animator->Owner().AddComponent<AnimationRouter>();
        router.AnimCommandVisualiser = this;
        router.CombatantVisualTransform = Owner();
        router.Animator = AnimationAccessor->Animator;
    }
}

void CESCVAnim::HandleEvent(const Engine::AnimationEvent& animationEvent) {
    // The event's text has to hash to the same value as StateHashOf gives for the state, or no
    // list is found and the per-state waiters stay asleep.
    const int hash = Engine::StateHash(animationEvent.Text);
    const int index = animationEvent.Int;
    // Setting resumes waiters inside the call, and they may wait again and grow the lists: look them up afresh.
    if (const auto queue = AnimStatesToAsyncHandles.find(hash); queue != AnimStatesToAsyncHandles.end()) {
        // An event number beyond the list is dropped. With only entry 0 present, event 2 does
        // nothing, since no command has waited for it yet.
        if (index >= 0 && index < static_cast<int>(queue->second.size())) queue->second[index]->Set();
    }
    if (const auto all = AnimStatesToAsyncAllHandles.find(hash); all != AnimStatesToAsyncAllHandles.end()) {
        if (index >= 0 && index < static_cast<int>(all->second.size())) all->second[index]->Set();
    }
    // The attack signals receive the hash of every event, whatever its number, and it is left to
    // them to tell which ones count.
    if (AttackAsyncWaitHandleQueue) AttackAsyncWaitHandleQueue->Set(hash);
    if (AttackAsyncWaitHandleAll) AttackAsyncWaitHandleAll->Set(hash);
}

void CESCVAnim::PlayOnChildren(AnimationStates state) {
    if (!AnimationAccessor) return;
    // Loops over a copy, so a child list that changes while an animation starts cannot invalidate
    // the iteration. Children get an aim of 0, not the command's aim direction.
    for (const Engine::Ref<Combat::AnimationAccessor>& child :
         std::vector(AnimationAccessor->ChildAnimationAccessors)) {
        if (child) child->PlayAnimation(state, 0.0f);
    }
}

Task<> CESCVAnim::RunVisualisation(std::shared_ptr<CESCWaitForAnimation> command, CancellationToken token) {
    // Skips when the visual has no simulation entity or the entity has left the simulation. With
    // no owning visual the test does not apply and the animation plays. It comes before the
    // children, so a skipped command does not animate them either.
    if (command->SkipIfOutOfSimulation && OwningVisualEntity &&
        !(OwningVisualEntity->SimulationEntity && OwningVisualEntity->SimulationEntity->InSimulation())) {
        co_return;
    }
    if (command->PlayAnimationOnChildren) PlayOnChildren(command->AnimTrigger);
    // Children are started before this check, but PlayOnChildren needs the accessor too, so
    // without one nothing plays and the command ends.
    if (!AnimationAccessor) co_return;
    co_await AnimationAccessor->WaitForAnimation(command->AnimTrigger, token, command->AimDirection,
                                                 command->DoNotQueueWait);
}

namespace {

/// Grows the list to reach the index; none for a negative one.
template <class Signal>
Signal* EventSignal(std::vector<std::unique_ptr<Signal>>& list, int index) {
    // A list of size 1 asked for index 2 grows to 3, adding entries 1 and 2. The signals are held
    // by pointer, so growth moves the pointers while a signal that someone is waiting on stays
    // where it is.
    if (index < 0) return nullptr;
    while (static_cast<int>(list.size()) <= index) list.push_back(std::make_unique<Signal>());
    return list[index].get();
}

}  // namespace

Task<> CESCVAnim::RunVisualisation(std::shared_ptr<CESCWaitForAnimEvent> command, CancellationToken token) {
    // When the flag is off the command starts nothing and waits for an event of an animation that
    // was started elsewhere.
    if (command->PlayAssociatedAnim && AnimationAccessor) {
        AnimationAccessor->PlayAnimation(command->AnimTrigger, command->AimDirection);
        if (command->PlayAnimationOnChildren) PlayOnChildren(command->AnimTrigger);
    }
    const int hash = StateHashOf(command->AnimTrigger);
    // The flag picks the kind of signal. If two commands wait for event 0 of one state, the shared
    // signal frees both on a single event, while the queue frees one and the other needs a second
    // event.
    if (command->DoNotQueueWait) {
        const auto all = AnimStatesToAsyncAllHandles.find(hash);
        // Looked up with find, so a state without a list is not added; the command then finishes
        // without waiting. A negative event index ends the same way, through the null signal.
        if (all == AnimStatesToAsyncAllHandles.end()) co_return;
        if (auto* signal = EventSignal(all->second, command->AnimationEventIndex)) co_await signal->WaitAsync(token);
    } else {
        const auto queue = AnimStatesToAsyncHandles.find(hash);
        if (queue == AnimStatesToAsyncHandles.end()) co_return;
        if (auto* signal = EventSignal(queue->second, command->AnimationEventIndex)) co_await signal->WaitAsync(token);
    }
}

// Starts the animation and returns a finished task, so the next command need not wait for the
// clip.
Task<> CESCVAnim::RunVisualisation(std::shared_ptr<CESCPlayAnimation> command, CancellationToken) {
    if (command->PlayAnimationOnChildren) PlayOnChildren(command->AnimTrigger);
    if (AnimationAccessor) AnimationAccessor->PlayAnimation(command->AnimTrigger, command->AimDirection);
    return {};
}

Task<> CESCVAnim::RunVisualisation(std::shared_ptr<CESCCancelAnimMatchTarget>, CancellationToken) {
    if (AnimationAccessor) AnimationAccessor->CancelMatchTarget();
    return {};
}

Task<> CESCVAnim::RunVisualisation(std::shared_ptr<CESCWaitForAttackAnimation>, CancellationToken token) {
    if (!AnimationAccessor) return {};
    // Hands back the accessor's own task, so the command lasts as long as the accessor's wait and
    // is cancelled by the same token.
    return AnimationAccessor->WaitForAttackAnimation(token);
}

Task<> CESCVAnim::RunVisualisation(std::shared_ptr<CESCWaitForAttackAnimEvent> command, CancellationToken token) {
    if (command->DoNotQueueWait) return AttackAsyncWaitHandleQueue->WaitAsync(token);
    return AttackAsyncWaitHandleAll->WaitAsync(token);
}

void CESCVAnimParam::Describe(Engine::Type<CESCVAnimParam>& type) {
    type.Extends<SimulationCommandVisualiserGenericBase>();
    type.Field("Animator", &CESCVAnimParam::Animator);
}

Task<> CESCVAnimParam::RunVisualisation(std::shared_ptr<CESCSetAnimationBool> command, CancellationToken) {
    if (Animator) Animator->SetBool(command->ParamName, command->Value);
    return {};
}

Task<> CESCVAnimParam::RunVisualisation(std::shared_ptr<CESCSetAnimationRootMotion> command, CancellationToken) {
    // Turn clips rotate through root motion, so switching it off on the animator that plays them
    // also stops those turns from rotating the visual.
    if (Animator) Animator->ApplyRootMotion = command->Value;
    return {};
}

void CESCVFace::Describe(Engine::Type<CESCVFace>& type) {
    type.Extends<SimulationCommandVisualiserGenericBase>();
    type.Field("AnimationAccessor", &CESCVFace::AnimationAccessor);
}

Task<> CESCVFace::RunVisualisation(std::shared_ptr<CESCFace> command, CancellationToken token) {
    // The facing is read when the command runs, so it reflects turns that have already been
    // played. The target direction is converted relative to it, since TurnAsync expects a turn and
    // not a compass direction.
    const Engine::Vec2i forward = ArenaGrid::GridUtilities::ToVector2Int(Owner().Forward());
    return TurnAsync(ArenaGrid::GridUtilities::VectorToDirection(command->TargetDirection, forward), std::move(token));
}

Task<> CESCVFace::RunVisualisation(std::shared_ptr<SimulationCommandFace> command, CancellationToken token) {
    // Here the direction already counts as a turn and is used without looking at the current
    // facing.
    return TurnAsync(command->FaceDirection, std::move(token));
}

Task<> CESCVFace::TurnAsync(Direction turn, CancellationToken token) {
    if (!AnimationAccessor) return {};
    switch (turn) {
        case Direction::Down:
            return AnimationAccessor->WaitForAnimation(AnimationStates::faceReverse, token, 0, false);
        case Direction::Left:
            return AnimationAccessor->WaitForAnimation(AnimationStates::faceLeft, token, 0, false);
        case Direction::Right:
            return AnimationAccessor->WaitForAnimation(AnimationStates::faceRight, token, 0, false);
        // Any other direction needs no clip, so the command completes at once and the facing
        // stays.
        default:
            return {};
    }
}

void CESCVSound::Describe(Engine::Type<CESCVSound>& type) {
    type.Extends<SimulationCommandVisualiserGenericBase>();
    type.Field("AnimationAccessor", &CESCVSound::AnimationAccessor);
    type.Field("SoundNamePrefix", &CESCVSound::SoundNamePrefix);
}

Task<> CESCVSound::Initialise(int uid, Engine::Ref<CombatSimulator> simulator,
                              Engine::Ref<ICombatVisualiser> visualiser, Engine::Ref<EntityVisualBase> visualEntity,
                              bool allowMultipleVisualisers) {
    co_await SimulationCommandVisualiserGeneric::Initialise(uid, simulator, visualiser, visualEntity,
                                                            allowMultipleVisualisers);
    // A filled table means Initialise has run before. Going on would add a second router to the
    // animator.
    if (!AnimStateToSoundEvents.IsEmpty())
        throw std::runtime_error(fmt::format("{} was initialised twice", Owner().Path()));
    // The names are in place before the router is attached, so the first sound event already finds
    // its table.
    AnimStateToSoundEvents.Fill(SoundNamePrefix);
    if (AnimationAccessor && AnimationAccessor->Animator) {
        AnimationAccessor->Animator->Owner().AddComponent<AnimationSoundEventRouter>().SoundCommandVisualiser = this;
    }
}

Task<> CESCVSound::RunVisualisation(std::shared_ptr<CESCPlaySoundOneShot> command, CancellationToken) {
    // With no audio manager the sound is skipped and the command still completes.
    if (auto* audio = Studio::Core::CoreManager::AudioManager()) {
        audio->PlayOneShot(command->SoundEvent, 0, Studio::Presentation::AudioChannel::Invalid);
    }
    return {};
}

void CESCVSound::HandleSoundEvent(const Engine::AnimationEvent& animationEvent) {
    AnimStateToSoundEvents.Play(animationEvent);
}

void CESCVSound::PlayOneShotFromAnimState(AnimationStates animationState) {
    // A state with no name in the table stays silent.
    if (const std::optional<std::string> name = AnimStateToSoundEvents.Find(StateHashOf(animationState))) {
        PlaySound(*name);
    }
}

}  // namespace Korvex::Combat
