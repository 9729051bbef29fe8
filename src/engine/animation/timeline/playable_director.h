// The director, which plays a timeline on its object in the animation pass.
#pragma once

#include "engine/animation/timeline/timeline_asset.h"
#include "engine/scene/component.h"

namespace Engine {

/// At the end of its timeline a director stops, or stops but leaves the clips that reach the end running, or starts
/// over.
ENGINE_ENUM(WrapMode, None, Hold, Loop);

/// Plays a timeline in the animation pass. A frame is cut at every clip, signal and marker, so they come once each and
/// in order however long it is, and a clip that pauses the director holds it right there.
class PlayableDirector : public Component {
public:
    static void Describe(Type<PlayableDirector>& type);

    /// Plays from the present time; from the start when it has run to its end or been stopped.
    void Play();
    void PlayTimeline(std::shared_ptr<TimelineAsset> timeline);
    void Pause();
    void Resume();
    /// Ends the running clips and rewinds.
    void Stop();
    bool IsPlaying() const { return State_ == State::Playing; }

    /// Stays at `Duration` once the timeline has run to its end.
    double Time() const { return Time_; }
    double Duration() const { return Timeline_ ? Timeline_->Duration() : 0.0; }

    /// Jumps; the clips follow in the next animation pass. Signals and markers that are jumped over are left out, and
    /// those exactly at `time` are not.
    void SetTime(double time);

    /// For whoever keeps this director's time in its place: plays on to `time` inside the call.
    void PlayUpTo(double time);

    const std::shared_ptr<TimelineAsset>& Timeline() const { return Timeline_; }
    /// Stops first.
    void SetTimeline(std::shared_ptr<TimelineAsset> timeline);

    /// Raised by `Stop` and at the natural end, also that of an empty timeline, but never inside `Play`.
    Event<> Stopped;

    WrapMode Wrap = WrapMode::None;
    bool PlayOnEnable = false;
    bool UnscaledTime = false;

private:
    enum class State { Idle, Playing, Paused, Ended };
    enum class Phase { Waiting, Running, Over };

    struct RunningClip {
        /// Keeps the clip, which its behaviour may point into, alive through a callback that changes the timeline.
        std::shared_ptr<PlayableAsset> Source;
        std::shared_ptr<PlayableBehaviour> Behaviour;
        Phase Progress = Phase::Waiting;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnAnimate() override;
    void Check(Problems& problems) const;

    void CreateClips();
    void EndClips();
    double NextStop() const;
    void Evaluate(double from);
    void EvaluateClip(RunningClip& clip, double from);
    void SendNotifications();
    void ReachEnd();

    std::shared_ptr<TimelineAsset> Timeline_;
    std::vector<std::shared_ptr<RunningClip>> Clips_;
    State State_ = State::Idle;
    double Time_ = 0.0;
    /// Signals and markers before this time have been sent or jumped over.
    double UnsentFrom_ = 0.0;
    /// Whether the clips have seen the present time.
    bool IsEvaluated_ = false;
    /// Counts jumps, pauses and stops, so that a pass notices when a callback has made one.
    int Interruptions_ = 0;
};

}  // namespace Engine
