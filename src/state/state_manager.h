// The state machine. Every change of scene or screen is one `StateManager::ChangeState<S>()`, and is also the unit of
// loading, unloading and saving. It lives in the first scene for the whole run.
#pragma once

#include "core/scene_singleton.h"
#include "state/state_handler_registry.h"
#include "state/state_master.h"

namespace Studio::StateManagement {

class StateManager : public Core::SceneSingleton<StateManager>, public StateHandlerRegistry {
public:
    static void Describe(Engine::Type<StateManager>& type);

    /// Returns at once, and the change runs on. A request during another change is refused, not queued.
    /// `majorOverride` is the major state to load, whatever the target's parents are.
    static void ChangeState(StateType target, StateType majorOverride = {});

    template <StateClass S>
    static void ChangeState(StateType majorOverride = {}) {
        ChangeState(StateOf<S>(), majorOverride);
    }

    template <StateClass S, std::derived_from<IMajorState> Major>
    static void ChangeState() {
        ChangeState(StateOf<S>(), StateOf<Major>());
    }

    // With no state machine these give no state, or false; they never create one.

    static StateType CurrentState() { return Status().CurrentState; }
    static StateType CurrentMajorState() { return Status().CurrentMajorState; }
    /// The state that the current one was entered from; no state before the first change.
    static StateType LeftState() { return Status().LeftState; }

    /// These four describe the change in progress, and afterwards the last one.
    static StateType NextState() { return Status().NextState; }
    static StateType NextMajorState() { return Status().NextMajorState; }
    static bool IsChangingMajorState() { return Status().IsChangingMajorState; }
    static bool IsChangingMajorAndMinorState() { return Status().IsChangingMajorAndMinorState; }

    static bool IsChangingState() { return Status().IsChangingState; }

    template <StateClass S>
    static bool IsState() {
        return CurrentState().Is<S>();
    }

    template <StateClass S>
    static bool IsNextState() {
        return NextState().Is<S>();
    }

    /// Where going back leads now.
    static StateType PreviousState();

    /// Completes at the first update at which that state is current and no change runs.
    static Engine::Task<> WaitForStateTransitionComplete(StateType state);

    template <StateClass S>
    static Engine::Task<> WaitForStateTransitionComplete() {
        return WaitForStateTransitionComplete(StateOf<S>());
    }

    /// Holds back the change that is requested in this update, and changes to `state` in the next.
    static void InjectNewState(StateType state);

    template <StateClass S>
    static void InjectNewState() {
        InjectNewState(StateOf<S>());
    }

    /// Requests the change that was held back, if there is one.
    static void ResumeStateFlow();

    bool IsLoaded() const { return IsLoaded_; }
    StateType GetDefaultState() const { return StateOf<State::Hub>(); }
    StateType GetMajorState(StateType state) const;
    const StateInfo* FindStateInfo(StateType state) const;

    /// Throws std::runtime_error when the state has no root.
    StateRootComponent& GetStateRootComponent(StateType state) const;
    StateRootComponent* GetCurrentStateRootComponent() const { return FindStateRoot(Status_.CurrentState); }

    template <StateClass S>
    StateRootComponent& GetStateRootComponent() const {
        return GetStateRootComponent(StateOf<S>());
    }

    /// Null while the state's screen is not loaded.
    template <StateClass S, class ComponentType>
    ComponentType* GetContentComponent() const {
        const Engine::SceneObject* content = FindContentObject(StateOf<S>());
        return content ? content->GetComponent<ComponentType>() : nullptr;
    }

    /// Applies the current state's render settings for the graphics level in force.
    void UpdateRenderPipelineAsset() const;

    /// Read once, when the component wakes.
    std::shared_ptr<StateManagement::StateMaster> StateMaster;

private:
    struct MachineStatus {
        StateType CurrentState;
        StateType CurrentMajorState;
        StateType NextState;
        StateType NextMajorState;
        StateType LeftState;
        bool IsChangingState = false;
        bool IsChangingMajorState = false;
        bool IsChangingMajorAndMinorState = false;
    };

    /// What is settled about a change before it begins.
    struct ChangePlan {
        bool CurrentStateIndependent;
        bool NextStateIndependent;
        bool NextStateReload;
        bool Transition;
    };

    static MachineStatus Status();

    void OnWake() override;
    StateInfo& InfoOf(StateType state);
    Engine::SceneObject* FindContentObject(StateType state) const;
    Engine::Task<> InjectAsync(StateType state);
    void RecordHistory(StateType entered);

    // The pipeline of one change, in state_manager_change.cpp
    Engine::Task<> ChangeStateFireAndForget(StateType majorOverride);
    ChangePlan PlanChange(bool hasMajorOverride);
    Engine::Task<> RunChange(ChangePlan plan);
    void ExitOldState();
    void EnterNewState();
    static void CheckNewData(bool isWanted);

    // Which data a change loads and unloads, in state_manager_data.cpp
    Engine::Task<> UnloadIndependentState(StateType state);
    Engine::Task<> UnloadMajorState();
    Engine::Task<> LoadMajorState(StateType oldMajor);
    Engine::Task<> LoadIndependentState(StateType state);
    Engine::Task<> WaitForLateData(bool isCovered);
    Engine::Task<> LoadStateData(StateType state);
    Engine::Task<> UnloadStateData(StateType state);

    MachineStatus Status_{StateOf<State::StartUp>(), StateOf<State::Invalid>(), StateOf<State::StartUp>(),
                          StateOf<State::StartUp>()};
    /// Never resized after waking, so references to its entries survive a wait.
    std::vector<StateInfo> StateInfoCache;
    /// The states that were left, oldest first.
    std::vector<StateType> PreviousStates_;
    bool IsLoaded_ = false;

    bool InterruptChangeState = false;
    StateType InterruptedTransitionTarget;
    StateType InterruptedTransitionTargetMajorOverride;
};

}  // namespace Studio::StateManagement
