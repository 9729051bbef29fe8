// The animator's state machine: time, transitions, events and root motion.
#include "engine/animation/animator.h"
#include "engine/animation/pose_mixer.h"
#include "engine/reflect/copier.h"

namespace Engine {
namespace {

/// Keeps a ring of states that take no time from freezing the game.
constexpr int MostStepsInAFrame = 256;

/// A figure that is steered to a target faces it well before it arrives.
constexpr float MatchTurnShare = 0.6f;

// The step's share of the way still to go, not of the whole: from 0.5 to 0.75 with the end at 1
// gives 0.5. Steps that each cover such a share add up to an even motion that lands exactly on the
// end.
float ShareOfWhatIsLeft(float from, float to, float end) {
    return to >= end ? 1.0f : (to - from) / (end - from);
}

}  // namespace

// One frame may pass through several states: with 0.5 seconds and a clip of 0.3 that leads on, the
// next state gets the remaining 0.2.
void Animator::Run(PlayingLayer& layer, float seconds) {
    if (!layer.Entered && layer.Requested.empty()) Enter(layer, 0, 0.0f);
    for (int step = 0; step < MostStepsInAFrame && !RestartIsDue_; ++step) {
        // Changes are tried before the time is checked, so an exit that opens just as the frame's
        // time runs out is still taken in this frame.
        if (ChangeStateIfDue(layer)) continue;
        if (seconds <= 0.0f) break;
        seconds -= Advance(layer, seconds);
    }
    // A scrubbed pose follows a float, which can change while the clip's time stands still.
    if (!StateOf(layer).Scrub.empty()) layer.PoseIsStale = true;
    Notify(layer, &StateBehaviour::OnStateUpdate);
}

bool Animator::ChangeStateIfDue(PlayingLayer& layer) {
    // Requests go before exits, one per call in the order they were made, and they cut to their
    // state without a fade.
    if (!layer.Requested.empty()) {
        const size_t state = layer.Requested.front();
        layer.Requested.erase(layer.Requested.begin());
        if (layer.Entered) Leave(layer);
        Enter(layer, state, 0.0f);
        return true;
    }
    for (const auto& [rule, target] : StateOf(layer).Exits) {
        if (!IsOpen(rule, layer)) continue;
        // The count drops only once the whole rule is open, so a trigger whose bool does not fit
        // yet stays pending. Removal at 0 lets IsOpen test mere presence; a count of 2 leaves one
        // for a later exit.
        if (!rule.On.empty() && --Triggers_.At(rule.On) == 0) Triggers_.Remove(rule.On);
        Leave(layer);
        Enter(layer, target,
              Controller->Layer(layer.Index).States.EntryAt(target).second.Fade.value_or(Controller->Fade));
        return true;
    }
    return false;
}

bool Animator::IsOpen(const AnimatorTransition& transition, const PlayingLayer& layer) const {
    if (!transition.On.empty() && !Triggers_.Contains(transition.On)) return false;
    // After a lap the time is back near 0, so the test covers the first lap only: an exit at 0.5
    // of a looping clip stays open from then on.
    if (layer.Laps == 0 && layer.Time < std::min(transition.At, 1.0f) * layer.Length()) return false;
    if (transition.If.empty()) return true;
    const auto [name, wanted] = ParseCondition(transition.If);
    return GetBool(std::string(name)) == wanted;
}

void Animator::Leave(PlayingLayer& layer) {
    if (layer.Index == 0) {
        // An interrupted turn is completed at once: nothing else would ever square the figure up again.
        const bool wasMatching = std::exchange(Match_, std::nullopt).has_value();
        // `Match_` is already cleared here, so this applies the rest of the clip's own root
        // motion, and nothing if the clip has ended.
        if (layer.Clip && !layer.Clip->Loops() && !wasMatching) MoveRoot(*layer.Clip, layer.Time, layer.Length());
    }
    // Brings the pose up to the moment of leaving, because BeginFade copies the mixer's values as
    // the start of the next fade. All of this needs the old state, so it must precede Enter.
    SamplePose(layer);
    Mixer_->BeginFade(layer.Index);
    layer.FadeLeft = 0.0f;
    Notify(layer, &StateBehaviour::OnStateExit);
}

void Animator::Enter(PlayingLayer& layer, size_t state, float fade) {
    layer.State = state;
    layer.Clip = ClipOf(layer.Index, state);
    layer.Entered = true;
    layer.Time = 0.0f;
    layer.Laps = 0;
    layer.NextEvent = 0;
    layer.PoseIsStale = true;
    Notify(layer, &StateBehaviour::OnStateEnter);
    layer.FadeLength = layer.FadeLeft = fade;
    // Events at time 0 go out now; a clip without length would otherwise never send them, as
    // Advance sends events only while time moves.
    SendDueEvents(layer);
}

// With a length of 1, an event at 0.5 and an exit at 0.3, the stops are 0.3 and then 0.5. An
// opening already reached is ignored, or Advance would stand still on it.
float Animator::NextStop(const PlayingLayer& layer) const {
    float stop = layer.Length();
    if (layer.NextEvent < layer.Clip->Events().size()) stop = layer.Clip->Events()[layer.NextEvent].Time;
    for (const AnimatorState::Exit& exit : StateOf(layer).Exits) {
        const float opening = exit.Rule.At * layer.Length();
        if (opening > layer.Time) stop = std::min(stop, opening);
    }
    return stop;
}

/// Plays up to the next moment at which something can happen, and gives the seconds that this took.
float Animator::Advance(PlayingLayer& layer, float seconds) {
    const bool isPlaying = layer.Time < layer.Length();
    const float from = layer.Time;
    if (isPlaying) {
        const float speed = StateOf(layer).Speed;
        layer.Time = std::min(from + seconds * speed, NextStop(layer));
        // Only the time used is charged: at speed 2, a stop 0.3 ahead costs 0.15 seconds.
        if (layer.Time < from + seconds * speed) seconds = (layer.Time - from) / speed;
    }
    // Tested before `FadeLeft` shrinks, so the step that finishes a fade still refreshes the pose.
    layer.PoseIsStale = layer.PoseIsStale || isPlaying || layer.FadeLeft > 0.0f;
    layer.FadeLeft = std::max(0.0f, layer.FadeLeft - seconds);
    if (!isPlaying) return seconds;

    if (layer.Index == 0) MoveRoot(*layer.Clip, from, layer.Time);
    SendDueEvents(layer);
    // Events at the very end have been sent by now, and the reset makes them due again on the next
    // lap.
    if (layer.Clip->Loops() && layer.Time >= layer.Length()) {
        layer.Time = 0.0f;
        layer.NextEvent = 0;
        ++layer.Laps;
    }
    return seconds;
}

void Animator::SendDueEvents(PlayingLayer& layer) {
    while (layer.Clip && layer.NextEvent < layer.Clip->Events().size() && !RestartIsDue_) {
        const AnimationEvent& event = layer.Clip->Events()[layer.NextEvent];
        if (event.Time > layer.Time) return;
        // Moves on before sending, so the event is no longer due if its receiver leads back here.
        ++layer.NextEvent;
        const auto& [name, state] = Controller->Layer(layer.Index).States.EntryAt(layer.State);
        event.Send(Owner(), state.EventTexts.ValueOr(event.Receiver, name));
    }
}

void Animator::Notify(const PlayingLayer& layer, Callback callback) {
    // The state's own behaviours hear first. `as_const` gives both pointers the same type, which
    // the braced list needs.
    for (const auto* behaviours : {&StateOf(layer).Behaviours, &std::as_const(Controller->Behaviours)}) {
        for (const std::shared_ptr<StateBehaviour>& original : *behaviours) {
            if (!original || RestartIsDue_) continue;
            // The controller is shared, so each animator runs its own copy, made on first use and
            // kept under the original's address. Whatever a behaviour remembers thus lasts between
            // states.
            std::shared_ptr<StateBehaviour>& own = Behaviours_[original.get()];
            if (!own) own = Clone(*original);
            try {
                (*own.*callback)(*this, CurrentState(static_cast<int>(layer.Index)));
            } catch (const std::exception& error) {
                Log::Error("A state behaviour on '{}' failed: {}", Owner().Path(), error.what());
            }
        }
    }
}

void Animator::MoveRoot(const AnimationClip& clip, float from, float to) {
    if (!ApplyRootMotion || from == to || (!Match_ && !clip.HasRootMotion())) return;
    const Quat facing = Owner().Rotation();
    if (Match_) {
        DeltaPosition_ = (Match_->Position - Owner().Position()) * ShareOfWhatIsLeft(from, to, clip.Length());
        const float turn = ShareOfWhatIsLeft(from, to, clip.Length() * MatchTurnShare);
        RootRotation_ = turn < 1.0f ? glm::slerp(facing, Match_->Rotation, turn) : Match_->Rotation;
    } else {
        // Takes back the turn made so far, to find the heading in which the clip's moves are
        // measured. If the clip has turned 30 degrees at `from` and 40 at `to`, an owner facing
        // 100 started at 70 and ends at 110.
        const Quat facingAtStart = facing * FromEuler({0.0f, -clip.RootTurnAt(from), 0.0f});
        DeltaPosition_ = facingAtStart * (clip.RootMoveAt(to) - clip.RootMoveAt(from));
        RootRotation_ = glm::normalize(facingAtStart * FromEuler({0.0f, clip.RootTurnAt(to), 0.0f}));
    }

    // A handler replaces the default move: it finds the step in `DeltaPosition_` and
    // `RootRotation_`, and the object is not moved here.
    if (auto* handler = Owner().GetComponent<IRootMotionHandler>()) {
        handler->OnAnimatorMove(*this);
    } else {
        Owner().SetPosition(Owner().Position() + DeltaPosition_);
        Owner().SetRotation(RootRotation_);
    }
    if (to >= clip.Length()) Match_.reset();
}

}  // namespace Engine
