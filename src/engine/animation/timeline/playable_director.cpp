/*
 * Runs a timeline by moving the time from one stop to the next and showing each stop to the clips,
 * then to the listeners for signals and markers. `OnAnimate` works out the frame's target,
 * `PlayUpTo` cuts the way there at the times from `NextStop`, and `Evaluate` handles a single
 * moment. Callbacks may pause, stop or move the director at almost any step, so the loops compare
 * `Interruptions_` with the count they began with and give up when it differs.
 */
#include "engine/animation/timeline/playable_director.h"

#include "engine/animation/pose_mixer.h"
#include "engine/animation/timeline/playables.h"
#include "engine/async/clock.h"
#include "engine/reflect/type_registry.h"

namespace Engine {
namespace {

// Keys that match no float field are passed over here; `CheckClip` is what reports them.
void ApplyKeys(const PlayableAsset& source, PlayableBehaviour& behaviour, double time) {
    for (const auto& [name, track] : source.Keys) {
        if (float* field = Types().FindField(behaviour, name).As<float>()) {
            *field = track.Evaluate(static_cast<float>(time)).x;
        }
    }
}

void CheckClip(const PlayableAsset& clip, SceneObject& root, Problems& problems) {
    const auto find = [&](const std::string& name) {
        SceneObject* target = root.FindNearest(name);
        if (!target) problems.push_back(fmt::format("there is no object named '{}' here", name));
        return target;
    };
    if (const auto* control = dynamic_cast<const ControlPlayable*>(&clip)) find(control->Target);
    if (const auto* animation = dynamic_cast<const AnimationPlayable*>(&clip)) {
        if (SceneObject* target = find(animation->Target)) CheckTracks(*animation->Clip, *target, problems);
    }
    for (const auto& [name, track] : clip.Keys) {
        // The keys name fields of the behaviour, not of the clip, so a temporary one is made just
        // for the lookup.
        if (Types().FindField(*clip.CreatePlayable(), name).As<float>()) continue;
        problems.push_back(fmt::format("the clip has no number '{}' to animate", name));
    }
}

}  // namespace

void PlayableDirector::Describe(Type<PlayableDirector>& type) {
    type.Field("Timeline", &PlayableDirector::Timeline_);
    type.Field("Wrap", &PlayableDirector::Wrap);
    type.Field("PlayOnEnable", &PlayableDirector::PlayOnEnable);
    type.Field("UnscaledTime", &PlayableDirector::UnscaledTime);
    type.Action("Play", &PlayableDirector::Play);
    type.Action("Pause", &PlayableDirector::Pause);
    type.Action("Resume", &PlayableDirector::Resume);
    type.Action("Stop", &PlayableDirector::Stop);
    type.Check(&PlayableDirector::Check);
}

void PlayableDirector::Check(Problems& problems) const {
    if (!Timeline_) return;
    for (const auto& [name, clips] : Timeline_->Tracks) {
        for (const auto& clip : clips) CheckClip(*clip, Owner(), problems);
    }
}

void PlayableDirector::OnEnable() {
    if (PlayOnEnable) Play();
}

void PlayableDirector::OnDisable() {
    Stop();
}

void PlayableDirector::Play() {
    // After a natural end this ends clips that `Hold` left running and rewinds. `Stopped` was
    // already raised by `ReachEnd`, and `Stop` does not raise it again from `Ended`.
    if (State_ == State::Ended) Stop();
    State_ = State::Playing;
}

void PlayableDirector::PlayTimeline(std::shared_ptr<TimelineAsset> timeline) {
    SetTimeline(std::move(timeline));
    Play();
}

void PlayableDirector::Pause() {
    if (!IsPlaying()) return;
    State_ = State::Paused;
    ++Interruptions_;
}

void PlayableDirector::Resume() {
    if (State_ == State::Paused) State_ = State::Playing;
}

void PlayableDirector::Stop() {
    const State before = std::exchange(State_, State::Idle);
    EndClips();
    SetTime(0.0);
    // `SetTime` moves this only when the time changes. A director paused at 0 may have sent its
    // marks there already, and without this line they would be missing from the next run.
    UnsentFrom_ = 0.0;
    if (before == State::Playing || before == State::Paused) Stopped.Raise();
}

void PlayableDirector::SetTimeline(std::shared_ptr<TimelineAsset> timeline) {
    Stop();
    Timeline_ = std::move(timeline);
}

void PlayableDirector::SetTime(double time) {
    time = Clamp(time, 0.0, Duration());
    // Setting the present time again is no jump, so marks already sent at that time are not
    // repeated.
    if (time != Time_) UnsentFrom_ = time;
    if (State_ == State::Ended && time != Time_) State_ = State::Idle;
    Time_ = time;
    IsEvaluated_ = false;
    ++Interruptions_;
}

void PlayableDirector::OnAnimate() {
    if (!IsPlaying()) return;
    const double target = Time_ + (UnscaledTime ? Engine::Time().UnscaledDeltaTime() : Engine::Time().DeltaTime());
    const int interruptions = Interruptions_;
    PlayUpTo(target);
    if (interruptions != Interruptions_ || Time_ < Duration()) return;

    if (Wrap == WrapMode::Loop && Duration() > 0.0) {
        EndClips();
        // With a duration of 4, a frame from 3.9 to 4.2 first plays to 4, then rewinds and plays
        // on to 0.2. New clips are created for the new round.
        SetTime(0.0);
        PlayUpTo(std::fmod(target, Duration()));
    } else {
        ReachEnd();
    }
}

void PlayableDirector::ReachEnd() {
    State_ = State::Ended;
    if (Wrap != WrapMode::Hold) EndClips();
    Stopped.Raise();
}

void PlayableDirector::PlayUpTo(double time) {
    if (!Timeline_) return;
    const int interruptions = Interruptions_;
    if (Clips_.empty()) CreateClips();
    // After a start or a jump the clips first see the present time itself, with a delta of 0,
    // before time moves on.
    if (!IsEvaluated_ && interruptions == Interruptions_) Evaluate(Time_);
    while (interruptions == Interruptions_ && Time_ < std::min(time, Duration())) {
        // `Time_` already holds the new stop while `Evaluate` gets the old one. Going from 0.9 to
        // 1.3 past a clip that starts at 1 takes two steps, of 0.1 and 0.3.
        Evaluate(std::exchange(Time_, std::min(time, NextStop())));
    }
}

void PlayableDirector::CreateClips() {
    for (const auto& [name, clips] : Timeline_->Tracks) {
        for (const auto& clip : clips)
            Clips_.push_back(std::make_shared<RunningClip>(RunningClip{clip, clip->CreatePlayable()}));
    }
    // Goes through a copy, since a callback may stop the director and so empty `Clips_`.
    for (const auto& clip : std::vector(Clips_))
        clip->Behaviour->OnPlayableCreate({*this, 0.0, clip->Source->Length()});
}

void PlayableDirector::EndClips() {
    // The list is taken away first, so a callback that calls `Stop` again finds no clips left to
    // end.
    for (const auto& clip : std::exchange(Clips_, {})) {
        if (std::exchange(clip->Progress, Phase::Over) != Phase::Running) continue;
        const PlayableAsset& source = *clip->Source;
        const double time = Time_ >= source.End() ? source.Length() : Time_ - source.Start;
        clip->Behaviour->OnBehaviourPause({*this, time, source.Length()});
    }
}

double PlayableDirector::NextStop() const {
    double stop = Duration();
    // Only times strictly after the present count, so each step moves forward.
    const auto consider = [&](double time) { stop = time > Time_ ? std::min(stop, time) : stop; };
    for (const auto& clip : Clips_) consider(clip->Source->Start), consider(clip->Source->End());
    for (const auto& marker : Timeline_->Markers) consider(marker->Time);
    for (const AnimationEvent& signal : Timeline_->Signals.Events) consider(signal.Time);
    return stop;
}

void PlayableDirector::Evaluate(double from) {
    const int interruptions = Interruptions_;
    IsEvaluated_ = false;
    for (const auto& clip : std::vector(Clips_)) {
        EvaluateClip(*clip, from);
        // Leaves `IsEvaluated_` false, so the next pass shows this same moment to the clips again
        // and only then sends its signals and markers.
        if (interruptions != Interruptions_) return;
    }
    IsEvaluated_ = true;
    SendNotifications();
}

void PlayableDirector::EvaluateClip(RunningClip& clip, double from) {
    const PlayableAsset& source = *clip.Source;
    const bool isPast = Time_ >= source.End();
    const Playable playable{*this, isPast ? source.Length() : std::max(0.0, Time_ - source.Start), source.Length(),
                            static_cast<float>(Time_ - from)};
    if (Time_ < source.Start) {
        if (std::exchange(clip.Progress, Phase::Waiting) == Phase::Running) clip.Behaviour->OnBehaviourPause(playable);
        return;
    }
    if (clip.Progress != Phase::Running) {
        // A clip from 1 to 2 is skipped when the time jumps from 0 to 5. Normal playback stops at
        // 1 and so starts it. A clip of no length at 1 is past its end there but not past its
        // start, so it still runs.
        const bool wasSkipped = isPast && Time_ > source.Start && !clip.Behaviour->RunsWhenSkipped();
        if (wasSkipped || (isPast && clip.Progress == Phase::Over)) return;
        clip.Progress = Phase::Running;
        clip.Behaviour->OnBehaviourPlay(playable);
    }
    // `OnBehaviourPlay` may have stopped the director, which marks this clip as over and has
    // already called its pause.
    if (clip.Progress != Phase::Running) return;
    ApplyKeys(source, *clip.Behaviour, playable.Time);
    clip.Behaviour->ProcessFrame(playable);

    // Under `Hold`, a clip that reaches the timeline's end stays running until `EndClips`.
    const bool isHeld = Wrap == WrapMode::Hold && source.End() >= Duration();
    if (!isPast || isHeld || clip.Progress != Phase::Running) return;
    clip.Progress = Phase::Over;
    clip.Behaviour->OnBehaviourPause(playable);
}

void PlayableDirector::SendNotifications() {
    // Keeps the timeline alive while its lists are walked, as a receiver may set another one.
    const std::shared_ptr<TimelineAsset> timeline = Timeline_;
    const double until = Time_;
    // The next range starts at the smallest number above `until`. Both ends can then be inclusive:
    // a marker at 2 is sent on arriving at 2, and not again on the way to 3. It is moved before
    // sending, so that a jump made by a listener is not overwritten.
    const double from = std::exchange(UnsentFrom_, std::nextafter(until, HUGE_VAL));
    for (const AnimationEvent& signal : timeline->Signals.Events) {
        if (signal.Time >= from && signal.Time <= until) signal.Send(Owner());
    }
    for (const auto& marker : timeline->Markers) {
        if (marker->Time < from || marker->Time > until) continue;
        for (auto* receiver : Owner().GetComponents<INotificationReceiver>()) receiver->OnNotify(*marker);
    }
}

}  // namespace Engine
