// Timelines: clips, markers and signals laid out in time, for a director to play.
//
//     PlayableDirector:
//       Timeline:
//         Animation: {Camera/Position: {0: [0, 9, -9], 3: [0, 4, -5]}}     # a clip on the director's object, from 0
//         Tracks:
//           Title: !ControlPlayable {Target: Title, Start: 1, Duration: 2}
//           Fade: [!FadeClip {Duration: 1, Keys: {Alpha: {0: 0, 1: 1}}}]     # a class that the game supplies
//         Signals: {1.5: Knight.SetTrigger(attack)}                          # see AnimationEvent
//         Markers: [!SkipMarker {Time: 2}]
#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/reflect/type_info.h"

namespace Engine {

class PlayableDirector;

/// Where a clip stands when one of its callbacks runs. When it ends, `Time` is exactly `Duration`.
struct Playable {
    PlayableDirector& Director;
    double Time = 0.0;
    double Duration = 0.0;
    float DeltaTime = 0.0f;
};

/// What a clip does during one run of a timeline. Owned by the director. A clip that playback passes over gets play,
/// one frame and pause however short it is. Pausing the director calls nothing.
class PlayableBehaviour : public Object {
public:
    virtual void OnPlayableCreate(const Playable&) {}
    virtual void OnBehaviourPlay(const Playable&) {}
    virtual void ProcessFrame(const Playable&) {}
    /// At the clip's end, or earlier when the director stops or goes back.
    virtual void OnBehaviourPause(const Playable&) {}

    /// Whether it is run through even when the director's time is set past the whole clip.
    virtual bool RunsWhenSkipped() const { return false; }
};

/// An authored clip of a timeline.
class PlayableAsset : public Object {
public:
    static void Describe(Type<PlayableAsset>& type);

    virtual std::shared_ptr<PlayableBehaviour> CreatePlayable() const = 0;
    virtual double Length() const { return Duration; }
    double End() const { return Start + Length(); }

    double Start = 0.0;
    double Duration = 0.0;
    /// Animates float fields of the behaviour, whose class must then be registered, over the clip's own time.
    OrderedMap<std::string, KeyTrack> Keys;
};

/// A moment that the director reports to the `INotificationReceiver`s on its object.
class Marker : public Object {
public:
    static void Describe(Type<Marker>& type);

    double Time = 0.0;
};

class INotificationReceiver {
public:
    virtual ~INotificationReceiver() = default;
    virtual void OnNotify(const Marker& marker) = 0;
};

/// Shared by the directors that play it. One can also be put together in code, before it is played.
class TimelineAsset : public Asset {
public:
    static void Describe(Type<TimelineAsset>& type);

    /// Up to the last clip, signal or marker, and at least the authored "Duration".
    double Duration() const;

    bool IsShared() const override { return true; }
    void OnLoaded() override;

    OrderedMap<std::string, std::vector<std::shared_ptr<PlayableAsset>>> Tracks;
    std::vector<std::shared_ptr<Marker>> Markers;

    struct SignalList {
        void Read(const DataNode& node, Reader& reader) { Events = AnimationEvent::ReadAll(node, reader); }
        std::vector<AnimationEvent> Events;
    } Signals;

private:
    double LeastDuration_ = 0.0;
    std::shared_ptr<AnimationClip> Animation_;
};

}  // namespace Engine
