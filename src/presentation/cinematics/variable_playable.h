// A timeline put together while the game runs: slots, each with its own director and a choice of timelines, laid out
// one after another (or side by side) as control clips on one timeline that the sequencer's director plays. The
// sequencer owns the assembled timeline; each slot's director keeps the timeline it was given.
#pragma once

#include "engine/animation/timeline/timeline_asset.h"
#include "engine/scene/component.h"

namespace Engine {
class PlayableDirector;
}

namespace Studio::Cinematics {

class VariablePlayable : public Engine::Component {
public:
    static void Describe(Engine::Type<VariablePlayable>& type);

    /// Refreshes `ClipDuration` from the director's timeline.
    void PrepareData();
    /// Gives the director that timeline when there is one at `index`, and refreshes `ClipDuration` in every case.
    void SetTimelineAsset(int index);
    /// Leaves `ClipDuration` as it is.
    void SetTimelineAsset(std::shared_ptr<Engine::TimelineAsset> asset);

    /// The name of the slot's track.
    std::string ClipName = "Default";
    Engine::Ref<Engine::PlayableDirector> Director;
    /// What the director holds while the sequence is reset.
    std::shared_ptr<Engine::TimelineAsset> InitializationPlayable;
    std::vector<std::shared_ptr<Engine::TimelineAsset>> Timelines;
    /// Starts together with the next slot instead of before it.
    bool NonSequenced = false;
    /// Whether the slot's clip keeps its object active just while it plays.
    bool SequencerActivationControl = true;
    int selectedPlayableIndex = 0;
    /// Seconds of gap before the slot's clip.
    double StartOffset = 0.0;
    double ClipDuration = 0.0;
};

class VariablePlayableSequencer : public Engine::Component {
public:
    static void Describe(Engine::Type<VariablePlayableSequencer>& type);

    /// Every slot back on its first timeline, and the sequence playing that.
    void SetDefaults();
    /// Lays the slots out on a new timeline, at time 0 and not yet played.
    void BuildSequence();
    /// To the end of the last slot's own timeline.
    void SkipSequence();
    /// Resets, builds on the next frame and plays. Not awaited.
    void RunSequence();

    /// A label; not read.
    std::string SequenceName;
    Engine::Ref<Engine::PlayableDirector> Director;
    std::vector<Engine::Ref<VariablePlayable>> VariablePlayables;
    double StartOffset = 0.0;
    double EndSkipTime = 0.0;
    std::shared_ptr<Engine::TimelineAsset> AssembledTimeline;

private:
    void OnUpdate() override;
    Engine::Task<> RunSequenceAsync();
};

}  // namespace Studio::Cinematics
