// Presses of the mouse or a finger as the gestures follow them. The input system owns the tracker.
#pragma once

#include <optional>

#include "engine/async/event.h"
#include "engine/base/geometry.h"

namespace Engine {

/// One press of the mouse or of a finger, as the gestures see it. Positions are in screen pixels.
struct Finger {
    /// A press is a tap when it ends within this many seconds, having moved less than this many scaled pixels.
    static constexpr float TapThreshold = 0.35f;
    static constexpr float TapMovement = 24.0f;

    /// Turns screen pixels into those of a screen 1080 high, so that thresholds feel the same on any.
    static float ScalingFactor();

    Vec2 ScreenDelta() const { return ScreenPosition - LastScreenPosition; }
    bool IsOld() const { return Age > TapThreshold; }

    Vec2 StartScreenPosition;
    /// In the frame before.
    Vec2 LastScreenPosition;
    Vec2 ScreenPosition;
    /// Real seconds since it went down, however long the frames took; at its release, the time between the press and
    /// the release as the window stamped them, when it did.
    float Age = 0;
    /// The furthest it has been from its start, in scaled pixels.
    float ScaledMovement = 0;
    bool StartedOverInterface = false;
    /// It started on an interface object that lets drags through to the world (`IGesturePassage`): that object answers
    /// its taps and holds, so the world takes it only as a drag, and no tap is raised for it.
    bool DragOnly = false;
    /// These three hold for one frame.
    bool Down = false;
    bool Up = false;
    bool Tap = false;
    /// With `Up`: it was not lifted, but gestures were switched off or the window lost the focus.
    bool Cancelled = false;
};

/// Follows the pointer for the gestures. Owned by the input system. While gestures are off it has no finger and raises
/// nothing, except for the `FingerUp` that ends a press which it has announced.
class FingerTracker {
public:
    /// Null when there is none. A finger is still here in the frame of its release.
    const Finger* Current() const { return Finger_ ? &*Finger_ : nullptr; }
    /// The same, unless it started over the interface.
    const Finger* OnWorld() const { return Finger_ && !Finger_->StartedOverInterface ? &*Finger_ : nullptr; }

    /// The one switch for all gestures.
    bool Enabled = true;

    Event<const Finger&> FingerDown;
    /// In every frame in which it is down.
    Event<const Finger&> FingerUpdate;
    /// `FingerTap` comes before `FingerUp`.
    Event<const Finger&> FingerTap;
    Event<const Finger&> FingerUp;

private:
    friend class InputSystem;

    void BeginFrame();
    /// `seconds` is the event's own stamp, negative when unknown.
    void Press(Vec2 position, bool overInterface, bool dragOnly = false, double seconds = -1);
    void Move(Vec2 position);
    void Release(bool mayTap, double seconds = -1);
    void EndFrame();

    std::optional<Finger> Finger_;
    /// The real time of the frame that took the press, and the press's own stamp.
    double PressedInFrame_ = 0;
    double PressedAt_ = -1;
};

}  // namespace Engine
