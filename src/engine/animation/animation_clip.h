// Clips: keyed values and events, loaded as assets and shared by every animator and timeline that plays them.
#pragma once

#include "engine/animation/animation_event.h"
#include "engine/animation/key_track.h"
#include "engine/assets/asset.h"
#include "engine/base/ordered_map.h"

namespace Engine {

/// Keyed values and events, played by an animator or a timeline. Never changed once loaded. Every entry is a track
/// (see `AnimatedProperty` for its name and `KeyTrack` for its keys), except those shown with a comment:
///
///     CanvasGroup.Alpha: {0: 0, 0.2: 1}
///     Panel/Scale: {0: 0.8, 0.3 Back: 1}
///     Length: 0.5                    # by default, up to the last key or event
///     Loop: true                     # tracks that end early return to their first key
///     Relative: true                 # values are added to those that the objects were authored with
///     Events: {0.3: ShowFinished}    # see AnimationEvent
///     RootTurn: {0: 0, 0.4: 90}      # root motion, as is RootMove
///     Poses:                         # keys by time instead of by track, each track starting from rest
///       0.2 Out: {Chest: [0, 40, 0], Head: [0, -30, 0]}
///       0.6: Rest
class AnimationClip : public Asset {
public:
    static constexpr float FrameRate = 30.0f;

    float Length() const { return Length_; }
    bool Loops() const { return Loops_; }
    const OrderedMap<std::string, KeyTrack>& Tracks() const { return Tracks_; }
    const std::vector<AnimationEvent>& Events() const { return Events_; }

    bool HasRootMotion() const { return !RootMove_.IsEmpty() || !RootTurn_.IsEmpty(); }
    Vec3 RootMoveAt(float time) const { return RootMove_.Evaluate(time); }
    /// Degrees to the right.
    float RootTurnAt(float time) const { return RootTurn_.Evaluate(time).x; }

    bool IsShared() const override { return true; }
    void Load(const TypeInfo& type, const DataNode& node, Reader& reader) override;

private:
    void ReadPose(const DataNode& pose, Reader& reader);
    float LastMoment() const;

    float Length_ = 0.0f;
    bool Loops_ = false;
    OrderedMap<std::string, KeyTrack> Tracks_;
    KeyTrack RootMove_;
    KeyTrack RootTurn_;
    std::vector<AnimationEvent> Events_;
};

}  // namespace Engine
