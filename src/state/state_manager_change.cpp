// The fixed order of one change of state.
#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/services/i_asset_preloader.h"
#include "core/services/i_screen_transition.h"
#include "data/content/i_content_data_loader.h"
#include "data/save/i_database_manager.h"
#include "engine/render/drawing.h"
#include "state/components/state_content_component.h"
#include "state/components/state_root_component.h"
#include "state/state_manager.h"

namespace Studio::StateManagement {
namespace {

using namespace Core;

bool Lists(const std::vector<StateProperty>& states, StateType state) {
    return std::ranges::find(states, state) != states.end();
}

StateContentComponent* ContentOf(const StateRootComponent* root) {
    return root ? root->ContentComponent.Get() : nullptr;
}

}  // namespace

// The next major state is settled first, as PlanChange compares it with the current one.
// IsChangingState goes up before the pipeline starts, so a request that a handler makes along the
// way is refused.
Engine::Task<> StateManager::ChangeStateFireAndForget(StateType majorOverride) {
    Status_.NextMajorState = majorOverride ? majorOverride : GetMajorState(Status_.NextState);
    Status_.IsChangingState = true;
    co_await CoreManager::RunVital(RunChange(PlanChange(bool(majorOverride))),
                                   "The change to " + Status_.NextState.Name());
}

StateManager::ChangePlan StateManager::PlanChange(bool hasMajorOverride) {
    MachineStatus& status = Status_;
    const StateInfo* current = FindStateInfo(status.CurrentState);
    const StateInfo* next = FindStateInfo(status.NextState);

    ChangePlan plan{};
    // Independent means loaded beside the current major state and not as its child, so the change
    // must unload or load that state by itself. Both states are judged by the major state in force
    // before the change.
    plan.CurrentStateIndependent = current && current->IsIndependentUnder(status.CurrentMajorState);
    plan.NextStateIndependent = next && next->IsIndependentUnder(status.CurrentMajorState);
    // The reload handler is asked only about data that is already loaded; anything else is loaded
    // fresh.
    plan.NextStateReload = next && next->Loaded && ShouldStateReload(status.NextState);

    status.IsChangingMajorState = status.NextMajorState != status.CurrentMajorState;
    status.IsChangingMajorAndMinorState = status.IsChangingMajorState && status.NextMajorState != status.NextState;
    // Unless told otherwise, a state that is not at home here runs beside the current major state.
    if (!hasMajorOverride && plan.NextStateIndependent) status.IsChangingMajorState = false;

    // The first change of major state has none to leave, so that alone calls for no transition.
    // Nor does a move between two loaded children of the same major state, unless a reload is due.
    const bool leavesMajor = status.IsChangingMajorState && !status.CurrentMajorState.Is<State::Invalid>();
    const bool movesData =
        leavesMajor || plan.CurrentStateIndependent || plan.NextStateIndependent || plan.NextStateReload;
    const bool isSuppressed = (current && Lists(current->SuppressTransitionTo, status.NextState)) ||
                              (next && Lists(next->SuppressTransitionFrom, status.CurrentState));
    plan.Transition = movesData && !isSuppressed;
    return plan;
}

Engine::Task<> StateManager::RunChange(ChangePlan plan) {
    const StateType current = Status_.CurrentState;
    const StateType next = Status_.NextState;
    const bool changesMajor = Status_.IsChangingMajorState;

    if (changesMajor && CoreManager::AssetPreloader()) CoreManager::AssetPreloader()->PausePreloader();
    if (plan.Transition) co_await Engine::Ref(CoreManager::ScreenTransition())->StartIntro();

    // Exit listeners run before the unloads, while the old data is still there. The independent
    // state goes before the major state, and its dependencies are judged by CurrentMajorState,
    // which still names the old one.
    ExitOldState();
    if (plan.CurrentStateIndependent) co_await UnloadIndependentState(current);
    if (changesMajor) co_await UnloadMajorState();
    CheckNewData(FindStateInfo(current) && InfoOf(current).CheckNewDataOnExit);

    // From here on CurrentMajorState names the new major state. The old one is passed along so
    // that children common to both are not loaded again.
    if (changesMajor) co_await LoadMajorState(std::exchange(Status_.CurrentMajorState, Status_.NextMajorState));
    if (plan.NextStateIndependent) co_await LoadIndependentState(next);
    // Loaded is tested again because the plan is older than the unloads above: the state may have
    // been dropped since and still be loading, and then needs no reload.
    if (plan.NextStateReload && InfoOf(next).Loaded) co_await ReloadStateData(next);
    if (CoreManager::DB()) CoreManager::DB()->PushDataChanges();
    co_await WaitForLateData(plan.Transition);
    EnterNewState();

    if (plan.Transition) {
        CheckNewData(InfoOf(next).CheckNewDataOnEnter);
        co_await Engine::Ref(CoreManager::ScreenTransition())->StartOutro();
    }
    if (CoreManager::AssetPreloader()) CoreManager::AssetPreloader()->ResumePreloader();
    // Lowered after the outro, so until then new requests are refused and
    // WaitForStateTransitionComplete keeps waiting.
    Status_.IsChangingState = false;
}

void StateManager::ExitOldState() {
    const StateType state = Status_.CurrentState;
    EventsBase::LogEvent(EventType::StateExit, 1, Events::State(state.Name()));
    // When a state is left for itself, its exit listeners are not told and its content is not
    // disabled.
    if (state == Status_.NextState) return;

    OnExitListeners(state, Status_.NextState);
    if (auto* content = ContentOf(FindStateRoot(state))) content->DisableStateContentAsyncVoid().Forget();
}

// The order matters: RecordHistory stores CurrentState as the state left, so it precedes the
// exchange, while UpdateRenderPipelineAsset reads the new CurrentState and must follow it.
void StateManager::EnterNewState() {
    const StateType state = Status_.NextState;
    RecordHistory(state);
    Status_.LeftState = std::exchange(Status_.CurrentState, state);
    OnEnterListeners(state, Status_.LeftState);
    UpdateRenderPipelineAsset();
    if (auto* content = ContentOf(FindStateRoot(state))) content->EnableStateContentAsyncVoid().Forget();
    EventsBase::LogEvent(EventType::StateEnter, 1, Events::State(state.Name()));
}

void StateManager::CheckNewData(bool isWanted) {
    const auto* loader = CoreManager::ContentLoader();
    if (isWanted && loader && loader->IsPendingChanges()) CoreManager::ShowNewDataAvailable();
}

// Falls back from the state's own pipeline to the default one. If neither is set, or the state is
// not in the cache, the quality in force stays.
void StateManager::UpdateRenderPipelineAsset() const {
    const StateInfo* info = FindStateInfo(Status_.CurrentState);
    if (!info) return;
    const RenderPipeline& own = info->GetRenderPipeline();
    if (const RenderPipeline& pipeline = own ? own : StateMaster->GetDefaultRenderPipeline()) {
        Engine::Rendering().Quality = pipeline;
    }
}

}  // namespace Studio::StateManagement
