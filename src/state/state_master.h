// The state catalogue: which minor state lives under which major ones, and how each loads and is drawn.
#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/reflect/type_info.h"
#include "state/state_type.h"

namespace Engine {
class RenderQuality;
}

namespace Studio::StateManagement {

using RenderPipeline = std::shared_ptr<Engine::RenderQuality>;

struct StateInfoCommon {
    static void Describe(Engine::Type<StateInfoCommon>& type);

    /// For the graphics level in force; null when the state sets none.
    const RenderPipeline& GetRenderPipeline() const;

    /// Once loaded, the state's data stays.
    bool PreventUnload = false;
    /// The neighbours from which, and to which, a change plays no cover.
    std::vector<StateProperty> SuppressTransitionFrom;
    std::vector<StateProperty> SuppressTransitionTo;
    RenderPipeline RenderPipelineLow;
    RenderPipeline RenderPipelineMedium;
    RenderPipeline RenderPipelineHigh;
    /// Authored for major states only.
    bool CheckNewDataOnEnter = false;
    bool CheckNewDataOnExit = false;
};

struct MajorStateInfo : StateInfoCommon {
    static void Describe(Engine::Type<MajorStateInfo>& type);

    MajorStateProperty State;
};

/// The settings of a minor state, and what the state machine keeps about any state.
struct StateInfo : StateInfoCommon {
    static void Describe(Engine::Type<StateInfo>& type);

    std::string StateName() const { return State.Name(); }
    bool HasParent(StateType major) const;

    /// Whether, under that major state, this one loads and unloads its own data.
    bool IsIndependentUnder(StateType major) const;

    StateProperty State;
    /// Loads to the end before its parent's other children begin.
    bool BlockingLoad = false;
    /// A change to its parent does not wait for it.
    bool DoNotWaitOnLoading = false;
    /// Every load of this state waits for these, so they must load under the same parents, and no later.
    std::vector<StateProperty> DependentOnStatesWhenIndependent;

    /// Authored, these are the parents at every memory level that has no list of its own. In the state machine's
    /// copy they are the parents on this device.
    std::vector<MajorStateProperty> ParentStates;
    std::optional<std::vector<MajorStateProperty>> ParentStatesLow;
    std::optional<std::vector<MajorStateProperty>> ParentStatesMedium;
    std::optional<std::vector<MajorStateProperty>> ParentStatesHigh;

    std::vector<MajorStateProperty> IndependentDataHandlingStates;
    bool Loading = false;
    bool Unloading = false;
    bool Loaded = false;
};

class StateMaster : public Engine::Asset {
public:
    static void Describe(Engine::Type<StateMaster>& type);

    const RenderPipeline& GetDefaultRenderPipeline() const;

    /// One entry for each listed state, the major ones first, with the parents that this device's memory allows.
    /// Throws std::runtime_error when a state is listed twice or in the wrong list.
    std::vector<StateInfo> BuildCache() const;

    RenderPipeline DefaultRenderPipelineLow;
    RenderPipeline DefaultRenderPipelineMedium;
    RenderPipeline DefaultRenderPipelineHigh;
    std::vector<MajorStateInfo> MajorStateInfoList;
    std::vector<StateInfo> StateInfoList;

private:
    void CheckLists(Engine::Problems& problems) const;
};

}  // namespace Studio::StateManagement
