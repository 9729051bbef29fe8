// Which states' data a change unloads and loads, and in what order.
#include <ranges>

#include "core/core_manager.h"
#include "state/components/state_root_component.h"
#include "state/state_manager.h"

namespace Studio::StateManagement {

// Mirrors LoadIndependentState: with dependencies X and Y, loading runs X, Y, state, and unloading
// runs state, Y, X. A dependency that is a child of the current major state is skipped, as it
// comes and goes with that.
Engine::Task<> StateManager::UnloadIndependentState(StateType state) {
    co_await UnloadStateData(state);
    for (const StateType dependency : InfoOf(state).DependentOnStatesWhenIndependent | std::views::reverse) {
        if (!InfoOf(dependency).HasParent(Status_.CurrentMajorState)) co_await UnloadStateData(dependency);
    }
}

Engine::Task<> StateManager::LoadIndependentState(StateType state) {
    // LoadStateData waits for a state's dependencies but does not load them, so whatever a
    // dependency itself needs must be loaded already or stand ahead of it in this list.
    for (const StateType dependency : InfoOf(state).DependentOnStatesWhenIndependent) {
        if (!InfoOf(dependency).HasParent(Status_.CurrentMajorState)) co_await LoadStateData(dependency);
    }
    co_await LoadStateData(state);
}

Engine::Task<> StateManager::UnloadMajorState() {
    const StateType major = Status_.CurrentMajorState;
    for (const StateInfo& info : StateInfoCache) {
        // A child of both major states stays loaded, and LoadMajorState leaves it out by the
        // matching test.
        if (info.HasParent(major) && !info.HasParent(Status_.NextMajorState)) co_await UnloadStateData(info.State);
    }
    co_await Engine::WaitUntil([this] { return std::ranges::none_of(StateInfoCache, &StateInfo::Unloading); });
    co_await UnloadStateData(major);
}

Engine::Task<> StateManager::LoadMajorState(StateType oldMajor) {
    const StateType major = Status_.CurrentMajorState;
    co_await LoadStateData(major);

    const auto isNewChild = [=](const StateInfo& info) { return info.HasParent(major) && !info.HasParent(oldMajor); };
    // Blocking children load one at a time in cache order, before the others start. One that
    // depends on a new non-blocking child would wait without end, as that load begins only in the
    // next loop.
    for (const StateInfo& info : StateInfoCache) {
        if (isNewChild(info) && info.BlockingLoad) co_await LoadStateData(info.State);
    }
    for (const StateInfo& info : StateInfoCache) {
        if (!isNewChild(info) || info.BlockingLoad) continue;
        Core::CoreManager::RunVital(LoadStateData(info.State), "Loading " + info.StateName()).Forget();
    }

    // If p is waited for and q is marked DoNotWaitOnLoading, a change to p goes on while q still
    // loads, but a change to q waits for both.
    const auto holdsUpTheChange = [this](const StateInfo& info) {
        const bool isTarget = Status_.IsChangingMajorAndMinorState && info.State == Status_.NextState;
        return info.Loading && (!info.DoNotWaitOnLoading || isTarget);
    };
    co_await Engine::WaitUntil([&] { return std::ranges::none_of(StateInfoCache, holdsUpTheChange); });
}

Engine::Task<> StateManager::WaitForLateData(bool isCovered) {
    const StateInfo& info = InfoOf(Status_.NextState);
    if (!info.Loading || info.Loaded) co_return;

    // With no cover over the screen, the state's root gets the chance to show that the game is busy.
    const Engine::Ref<StateRootComponent> root = isCovered ? nullptr : FindStateRoot(info.State);
    if (root) co_await root->HandleDelayedStateStillLoadingAsync(&info);
    co_await Engine::WaitUntil([&info] { return info.Loaded; });
    if (root) co_await root->HandleDelayedStateCompletedLoadingAsync(&info);
}

Engine::Task<> StateManager::LoadStateData(StateType state) {
    StateInfo& info = InfoOf(state);
    if (info.Loaded) co_return;
    // A child of the major state that has just loaded may be on its way already; its screen must not be made twice.
    if (info.Loading) co_return co_await Engine::WaitWhile([&info] { return info.Loading; });

    // Set before the first wait, so that a second call joins this load and does not start another.
    info.Loading = true;
    co_await Engine::WaitUntil([&] {
        return std::ranges::all_of(info.DependentOnStatesWhenIndependent,
                                   [this](StateType dependency) { return InfoOf(dependency).Loaded; });
    });
    co_await LoadParticipants(state);
    info.Loading = false;
    info.Loaded = true;
}

Engine::Task<> StateManager::UnloadStateData(StateType state) {
    // Until the first change of major state, the major state to unload is State::Invalid. A state
    // without an entry is passed over here, where InfoOf would throw.
    if (!FindStateInfo(state)) co_return;
    StateInfo& info = InfoOf(state);
    // Loaded stays set, so a later LoadStateData returns at once.
    if (info.PreventUnload) co_return;

    // A load that no change waited for may still be running; letting it finish first keeps it from
    // setting Loaded after the unload.
    if (info.Loading) co_await Engine::WaitWhile([&info] { return info.Loading; });
    info.Unloading = true;
    co_await UnloadParticipants(state);
    info.Unloading = false;
    info.Loaded = false;
}

}  // namespace Studio::StateManagement
