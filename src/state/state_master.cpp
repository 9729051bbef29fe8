/*
 * Turns the configured lists of major and minor states into the one flat table that StateManager
 * searches and whose load flags it keeps. BuildCache first runs CheckLists, then enters the major
 * states, then the minor ones with the parents that apply at this device's memory level. From
 * those parents it derives under which major states a minor state is independent, so HasParent and
 * IsIndependentUnder are meant for entries of the built table. Render pipelines are not settled
 * there but chosen by graphics level at each call.
 */
#include "state/state_master.h"

#include "core/core_extensions.h"
#include "core/device/kernel.h"
#include "engine/reflect/type.h"
#include "engine/render/drawing.h"

namespace Studio::StateManagement {
namespace {

using Core::DeviceMemoryLevel;
using Core::Kernel;

// A list for the memory level replaces ParentStates entirely; the two are not merged. With
// ParentStates A, B and ParentStatesLow A, a low device gets A, and a high one without its own
// list gets A, B. A list that is present but empty counts too and means no parents.
std::vector<MajorStateProperty> ParentsOnThisDevice(const StateInfo& info) {
    switch (Kernel::MemoryLevel()) {
        case DeviceMemoryLevel::UltraLow:
        case DeviceMemoryLevel::Low:
            return info.ParentStatesLow.value_or(info.ParentStates);
        case DeviceMemoryLevel::Medium:
            return info.ParentStatesMedium.value_or(info.ParentStates);
        case DeviceMemoryLevel::High:
            return info.ParentStatesHigh.value_or(info.ParentStates);
        // With no parents, BuildCache makes the state independent under every listed major state.
        default:
            return {};
    }
}

bool Holds(const std::vector<MajorStateProperty>& majors, StateType state) {
    return std::ranges::any_of(majors, [state](StateType major) { return major == state; });
}

}  // namespace

void StateInfoCommon::Describe(Engine::Type<StateInfoCommon>& type) {
    type.Field("PreventUnload", &StateInfoCommon::PreventUnload);
    type.Field("SuppressTransitionFrom", &StateInfoCommon::SuppressTransitionFrom);
    type.Field("SuppressTransitionTo", &StateInfoCommon::SuppressTransitionTo);
    type.Field("RenderPipelineLow", &StateInfoCommon::RenderPipelineLow);
    type.Field("RenderPipelineMedium", &StateInfoCommon::RenderPipelineMedium);
    type.Field("RenderPipelineHigh", &StateInfoCommon::RenderPipelineHigh);
}

// The result may be an unset pipeline, which UpdateRenderPipelineAsset tests for before it turns
// to the default. It is a reference, so the entry must outlive its use.
const RenderPipeline& StateInfoCommon::GetRenderPipeline() const {
    return Kernel::ForGraphicsLevel(RenderPipelineLow, RenderPipelineMedium, RenderPipelineHigh);
}

void MajorStateInfo::Describe(Engine::Type<MajorStateInfo>& type) {
    type.Extends<StateInfoCommon>();
    type.Field("State", &MajorStateInfo::State, Engine::Required);
    type.Field("CheckNewDataOnEnter", &MajorStateInfo::CheckNewDataOnEnter);
    type.Field("CheckNewDataOnExit", &MajorStateInfo::CheckNewDataOnExit);
}

void StateInfo::Describe(Engine::Type<StateInfo>& type) {
    type.Extends<StateInfoCommon>();
    type.Field("State", &StateInfo::State, Engine::Required);
    type.Field("BlockingLoad", &StateInfo::BlockingLoad);
    type.Field("DoNotWaitOnLoading", &StateInfo::DoNotWaitOnLoading);
    type.Field("DependentOnStatesWhenIndependent", &StateInfo::DependentOnStatesWhenIndependent);
    type.Field("ParentStates", &StateInfo::ParentStates);
    type.Field("ParentStatesLow", &StateInfo::ParentStatesLow);
    type.Field("ParentStatesMedium", &StateInfo::ParentStatesMedium);
    type.Field("ParentStatesHigh", &StateInfo::ParentStatesHigh);
}

bool StateInfo::HasParent(StateType major) const {
    return Holds(ParentStates, major);
}

// For a cached minor state and a listed major state, exactly one of this and HasParent is true.
// Entries of major states have neither list filled, so both are false for them.
bool StateInfo::IsIndependentUnder(StateType major) const {
    return Holds(IndependentDataHandlingStates, major);
}

void StateMaster::Describe(Engine::Type<StateMaster>& type) {
    type.Field("DefaultRenderPipelineLow", &StateMaster::DefaultRenderPipelineLow);
    type.Field("DefaultRenderPipelineMedium", &StateMaster::DefaultRenderPipelineMedium);
    type.Field("DefaultRenderPipelineHigh", &StateMaster::DefaultRenderPipelineHigh);
    type.Field("MajorStateInfoList", &StateMaster::MajorStateInfoList);
    type.Field("StateInfoList", &StateMaster::StateInfoList);
    type.Check(&StateMaster::CheckLists);
}

const RenderPipeline& StateMaster::GetDefaultRenderPipeline() const {
    return Kernel::ForGraphicsLevel(DefaultRenderPipelineLow, DefaultRenderPipelineMedium, DefaultRenderPipelineHigh);
}

// Gathers every problem and does not stop at the first. Both lists share one record of names, so a
// state that stands once in each is reported as well.
void StateMaster::CheckLists(Engine::Problems& problems) const {
    std::vector<StateType> listed;
    const auto list = [&](StateType state) {
        if (!Core::CoreExtensions::AddUnique(listed, state)) problems.push_back(state.Name() + " is listed twice");
    };
    for (const MajorStateInfo& major : MajorStateInfoList) list(major.State);
    for (const StateInfo& minor : StateInfoList) {
        if (minor.State.IsMajor()) {
            problems.push_back("Major state definitions should be in MajorStateInfoList, not StateInfoList");
        }
        list(minor.State);
    }
}

std::vector<StateInfo> StateMaster::BuildCache() const {
    Engine::Problems problems;
    CheckLists(problems);
    // Lookups take the first match, so a second entry for a state would never be found; the build
    // fails instead.
    if (!problems.empty()) throw std::runtime_error(problems.front());

    std::vector<StateInfo> cache;
    for (const MajorStateInfo& major : MajorStateInfoList) {
        StateInfo& info = cache.emplace_back();
        // The cast picks the assignment of the common base, the part that both types share.
        static_cast<StateInfoCommon&>(info) = major;
        info.State = major.State;
    }
    // Taken by value, so that narrowing ParentStates to this device leaves the configured list as
    // it was.
    for (StateInfo info : StateInfoList) {
        info.ParentStates = ParentsOnThisDevice(info);
        // Needs the narrowed parents from the line before. With major states A, B, C and A as the
        // only parent, the state is independent under B and C.
        for (const MajorStateInfo& major : MajorStateInfoList) {
            if (!info.HasParent(major.State)) info.IndependentDataHandlingStates.push_back(major.State);
        }
        cache.push_back(std::move(info));
    }
    return cache;
}

}  // namespace Studio::StateManagement
