// Requests, the history and injected states.
#include "state/state_manager.h"

#include "core/events/events.h"
#include "core/studio_debug.h"
#include "engine/reflect/type.h"
#include "state/components/state_root_component.h"

namespace Studio::StateManagement {
namespace {

using namespace Core;

// Once the list grows past this, RecordHistory drops the oldest entry, so going back covers at
// most this many steps before PreviousState falls to the default state.
constexpr size_t LongestHistory = 50;

StateManager* Machine() {
    return StateManager::IsNull() ? nullptr : StateManager::Instance();
}

}  // namespace

void StateManager::Describe(Engine::Type<StateManager>& type) {
    type.Field("StateMaster", &StateManager::StateMaster, Engine::Required);
}

// The cache is built only here. With no StateMaster it stays empty and InfoOf throws for every
// state; if BuildCache throws over a bad list, IsLoaded_ stays false.
void StateManager::OnWake() {
    ForceInitSingleton();
    if (StateMaster) StateInfoCache = StateMaster->BuildCache();
    IsLoaded_ = true;
}

StateManager::MachineStatus StateManager::Status() {
    return Machine() ? Machine()->Status_ : MachineStatus();
}

void StateManager::ChangeState(StateType target, StateType majorOverride) {
    // A subscriber may answer this by injecting a state.
    EventsBase::LogEvent(EventType::StatePreEnter, 1, Events::State(target.Name()));

    StateManager* machine = Machine();
    // Read after the event above, since an injection by a subscriber raises the flag. The
    // held-back request is stored unchecked, because ResumeStateFlow sends it through the checks
    // below later; a second one before the flag drops replaces the first.
    if (machine && machine->InterruptChangeState) {
        machine->InterruptedTransitionTarget = target;
        machine->InterruptedTransitionTargetMajorOverride = majorOverride;
        return;
    }

    Engine::Time().Scale = 1.0f;
    if (IsChangingState()) return StudioDebug::LogError("Tried changing state while already in a state change");
    if (target == CurrentState()) return;
    if (target.Is<State::All>()) return StudioDebug::LogError("Cannot call ChangeState<T> with T == \"State.All\"");
    if (majorOverride && !majorOverride.IsMajor()) {
        return StudioDebug::LogError("Invalid major state override passed to ChangeState: {}", majorOverride.Name());
    }
    if (!machine) return;

    // The test against the current state above saw the unresolved target, so State::Previous can
    // still resolve to the current state; ExitOldState allows for that.
    machine->Status_.NextState = target.Is<State::Previous>() ? PreviousState() : target;
    machine->ChangeStateFireAndForget(majorOverride).Forget();
}

StateType StateManager::PreviousState() {
    const StateManager* machine = Machine();
    if (!machine) return {};
    const std::vector<StateType>& history = machine->PreviousStates_;
    return history.empty() ? machine->GetDefaultState() : history.back().AsPreviousState();
}

// Must run while CurrentState is still the state being left. Entering the newest entry counts as
// going back, by whatever request, and shortens the list. With A, B in the history and C current,
// entering B leaves A, while entering A gives A, B, C.
void StateManager::RecordHistory(StateType entered) {
    if (!PreviousStates_.empty() && PreviousStates_.back() == entered) return PreviousStates_.pop_back();
    PreviousStates_.push_back(Status_.CurrentState);
    if (PreviousStates_.size() > LongestHistory) PreviousStates_.erase(PreviousStates_.begin());
}

Engine::Task<> StateManager::WaitForStateTransitionComplete(StateType state) {
    return Engine::WaitUntil([state] { return CurrentState() == state && !IsChangingState(); });
}

void StateManager::InjectNewState(StateType state) {
    if (Machine()) Machine()->InjectAsync(state).Forget();
}

// The flag must be lowered before ChangeState, or the injected change would be held back itself.
// The request stored meanwhile waits for ResumeStateFlow.
Engine::Task<> StateManager::InjectAsync(StateType state) {
    InterruptChangeState = true;
    co_await Engine::NextUpdate();
    InterruptChangeState = false;
    ChangeState(state);
}

// Call it when no change is running: the stored target is cleared first, so a request that
// ChangeState then refuses is not kept.
void StateManager::ResumeStateFlow() {
    StateManager* machine = Machine();
    if (!machine || !machine->InterruptedTransitionTarget) return;
    // Taken out first, so that a second injection during this request can hold it back again.
    ChangeState(std::exchange(machine->InterruptedTransitionTarget, {}),
                std::exchange(machine->InterruptedTransitionTargetMajorOverride, {}));
}

// Prefers the current major state if it is a parent, which spares a change of major state. With
// parents A and B, B current gives B, and C current gives A, the first listed. A minor state
// missing from the cache throws.
StateType StateManager::GetMajorState(StateType state) const {
    if (state.IsMajor()) return state;
    const StateInfo& info = const_cast<StateManager*>(this)->InfoOf(state);
    if (info.HasParent(Status_.CurrentMajorState)) return Status_.CurrentMajorState;
    return info.ParentStates.empty() ? StateOf<State::Invalid>() : StateType(info.ParentStates.front());
}

const StateInfo* StateManager::FindStateInfo(StateType state) const {
    const auto found = std::ranges::find(StateInfoCache, state, &StateInfo::State);
    return found == StateInfoCache.end() ? nullptr : &*found;
}

StateInfo& StateManager::InfoOf(StateType state) {
    const auto found = std::ranges::find(StateInfoCache, state, &StateInfo::State);
    if (found == StateInfoCache.end()) throw std::runtime_error("Missing StateInfo for: " + state.Name());
    return *found;
}

StateRootComponent& StateManager::GetStateRootComponent(StateType state) const {
    if (StateRootComponent* root = FindStateRoot(state)) return *root;
    throw std::runtime_error(fmt::format("The state {} has no root in the loaded scenes", state.Name()));
}

Engine::SceneObject* StateManager::FindContentObject(StateType state) const {
    const StateRootComponent* root = FindStateRoot(state);
    return root ? root->ContentObject.Get() : nullptr;
}

}  // namespace Studio::StateManagement
