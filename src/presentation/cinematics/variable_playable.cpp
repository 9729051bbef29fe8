/*
 * A run has two phases: `SetDefaults` puts the slots on their initialization timelines and plays
 * those, and one frame later `BuildSequence` replaces them with the selected timelines laid out in
 * time. Each slot's `ClipDuration`, refreshed by `PrepareData`, feeds the layout. Both phases stop
 * the director and assemble a fresh timeline, so nothing carries over from an earlier run except
 * the slots' own values and `EndSkipTime`.
 */
#include "presentation/cinematics/variable_playable.h"

#include "engine/animation/timeline/playable_director.h"
#include "engine/animation/timeline/playables.h"
#include "engine/async/waits.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"

namespace Studio::Cinematics {

namespace {

// The clip drives the slot's own scene object; `activation` decides whether it also controls that
// object's active state.
std::shared_ptr<Engine::ControlPlayable> ControlClip(VariablePlayable& slot, double start, double duration,
                                                     bool activation) {
    auto clip = std::make_shared<Engine::ControlPlayable>();
    clip->Controlled = &slot.Owner();
    clip->Start = start;
    clip->Duration = duration;
    clip->ControlsActivation = activation;
    return clip;
}

}  // namespace

void VariablePlayable::Describe(Engine::Type<VariablePlayable>& type) {
    type.Field("ClipName", &VariablePlayable::ClipName);
    type.Field("Director", &VariablePlayable::Director, Engine::Required);
    type.Field("InitializationPlayable", &VariablePlayable::InitializationPlayable);
    type.Field("Timelines", &VariablePlayable::Timelines);
    type.Field("NonSequenced", &VariablePlayable::NonSequenced);
    type.Field("SequencerActivationControl", &VariablePlayable::SequencerActivationControl);
    type.Field("selectedPlayableIndex", &VariablePlayable::selectedPlayableIndex);
    type.Field("StartOffset", &VariablePlayable::StartOffset);
    type.Field("ClipDuration", &VariablePlayable::ClipDuration);
}

void VariablePlayable::PrepareData() {
    // Without a director or a timeline the previous duration stays.
    if (Director && Director->Timeline()) ClipDuration = Director->Timeline()->Duration();
}

void VariablePlayable::SetTimelineAsset(int index) {
    if (index >= 0 && index < static_cast<int>(Timelines.size()) && Timelines[index]) {
        SetTimelineAsset(Timelines[index]);
    }
    // Runs after the swap, so that it measures the new timeline.
    PrepareData();
}

void VariablePlayable::SetTimelineAsset(std::shared_ptr<Engine::TimelineAsset> asset) {
    if (Director) Director->SetTimeline(std::move(asset));
}

void VariablePlayableSequencer::Describe(Engine::Type<VariablePlayableSequencer>& type) {
    type.Field("SequenceName", &VariablePlayableSequencer::SequenceName);
    type.Field("Director", &VariablePlayableSequencer::Director, Engine::Required);
    type.Field("VariablePlayables", &VariablePlayableSequencer::VariablePlayables);
    type.Field("StartOffset", &VariablePlayableSequencer::StartOffset);
    type.Field("EndSkipTime", &VariablePlayableSequencer::EndSkipTime);
    type.Action("RunSequence", &VariablePlayableSequencer::RunSequence);
    type.Action("SkipSequence", &VariablePlayableSequencer::SkipSequence);
}

void VariablePlayableSequencer::SetDefaults() {
    if (Director) Director->Stop();
    AssembledTimeline = std::make_shared<Engine::TimelineAsset>();
    for (const Engine::Ref<VariablePlayable>& slot : VariablePlayables) {
        if (!slot || !slot->InitializationPlayable) continue;
        // The asset overload leaves `ClipDuration` alone, so resetting does not disturb the
        // durations that the next build starts from.
        slot->SetTimelineAsset(slot->InitializationPlayable);
        // Slots that share a `ClipName` share a track. The clip lasts one second from time 0 and
        // leaves the object's activation alone.
        AssembledTimeline->Tracks[slot->ClipName].push_back(ControlClip(*slot, 0.0, 1.0, false));
    }
    if (Director) Director->PlayTimeline(AssembledTimeline);
}

// The first pass finds where the whole sequence ends, the second places the clips. Take
// `StartOffset` 1 and slots A (3 s), B (5 s, `NonSequenced`) and C (2 s, offset 0.5), with
// durations unchanged by the build. The first pass gives a running end of 6.5 and a parallel end
// of 9, so the total is 9. A then starts at 1, B at 4 and C at 4.5, and `EndSkipTime` is 6.5.
void VariablePlayableSequencer::BuildSequence() {
    if (Director) Director->Stop();
    AssembledTimeline = std::make_shared<Engine::TimelineAsset>();

    // The total comes from the durations as they stood before this build.
    double runningEnd = StartOffset;
    double parallelEnd = 0.0;
    for (const Engine::Ref<VariablePlayable>& slot : VariablePlayables) {
        if (!slot) continue;
        if (slot->NonSequenced) {
            // A side-by-side slot is measured from the current running end without moving it; only
            // the furthest such end is kept.
            parallelEnd = std::max(static_cast<float>(parallelEnd),
                                   static_cast<float>(runningEnd + slot->ClipDuration + slot->StartOffset));
        } else {
            runningEnd += slot->ClipDuration + slot->StartOffset;
        }
    }
    const double total = std::max(static_cast<float>(runningEnd), static_cast<float>(parallelEnd));

    double cursor = StartOffset;
    for (size_t index = 0; index < VariablePlayables.size(); ++index) {
        VariablePlayable* slot = VariablePlayables[index].Get();
        if (!slot) continue;
        // Refreshes `ClipDuration` as well, so the start times and `EndSkipTime` below follow the
        // selected timeline.
        slot->SetTimelineAsset(slot->selectedPlayableIndex);
        const double start = cursor + slot->StartOffset;
        if (index + 1 == VariablePlayables.size()) EndSkipTime = start + slot->ClipDuration;
        // The clip reaches to the end of the sequence, not just of the slot's own timeline, so an
        // object under activation control stays active until the total is reached.
        AssembledTimeline->Tracks[slot->ClipName].push_back(
            ControlClip(*slot, start, total - start, slot->SequencerActivationControl));
        // A `NonSequenced` slot leaves the cursor where it was, offset included, so the next slot
        // is placed from the same point.
        if (!slot->NonSequenced) cursor += slot->ClipDuration + slot->StartOffset;
    }
    if (Director) {
        Director->SetTimeline(AssembledTimeline);
        Director->SetTime(0.0);
    }
}

void VariablePlayableSequencer::SkipSequence() {
    if (Director) Director->SetTime(EndSkipTime);
}

void VariablePlayableSequencer::RunSequence() {
    RunSequenceAsync().Forget();
}

Engine::Task<> VariablePlayableSequencer::RunSequenceAsync() {
    SetDefaults();
    // Without this wait `BuildSequence` would stop the default timeline in the very update that
    // started it.
    co_await Engine::NextUpdate();
    BuildSequence();
    if (Director) Director->Play();
}

// The engine's pointer has one button, so the skip is bound as an action instead of to a second mouse button.
void VariablePlayableSequencer::OnUpdate() {
    // A press during a running sequence starts it over from the reset.
    if (Engine::Input().WasPressed()) RunSequence();
}

}  // namespace Studio::Cinematics
