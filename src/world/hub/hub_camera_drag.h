// Moves the camera of the town and of the world map as the player drags across the screen: it follows the finger,
// may smooth and coast, springs back inside soft bounds and never passes hard ones. On the moving camera object, whose
// local height it keeps at 0 (a parent carries the height). Others switch it off around their own camera moves.
#pragma once

#include "engine/async/task.h"
#include "engine/input/finger.h"
#include "engine/render/camera.h"

namespace Korvex::Buildings {

/// Turns screen points into world points at a fixed distance along a camera's view.
struct ScreenDepth {
    static void Describe(Engine::Type<ScreenDepth>& type);

    /// Null where the camera is missing.
    std::optional<Engine::Vec3> Convert(Engine::Vec2 screen) const;

    Engine::Ref<Engine::Camera> Camera;
    float Distance = 0;
};

class HubCameraDrag : public Engine::Component {
public:
    static void Describe(Engine::Type<HubCameraDrag>& type);

    /// True when the view was outside the soft bounds and a correction was made.
    bool ClampSoft(bool instant);
    void ClampHard();

    // For fingers fed by hand, as a test or a tutorial does; they take part along with the pointer's.
    void AddFinger(const Engine::Finger& finger) { ExtraFingers_.push_back(finger); }
    void RemoveFinger(const Engine::Finger& finger);
    void RemoveAllFingers() { ExtraFingers_.clear(); }

    /// Glides the view until its middle is at world `x`, or as near as the soft bounds let it come, and drops any
    /// coasting. The player's drag is held meanwhile. Used to bring a building that a guide speaks of into view.
    Engine::Task<> GlideTo(float x, float seconds);

    ScreenDepth ScreenDepth;
    /// Scales the movement; its sign also mirrors the bound comparisons.
    float Sensitivity = 1;
    /// Smoothing per second; negative for none.
    float Dampening = -1;
    /// The share of the remaining movement kept after release.
    float Inertia = 0;
    /// Soft bounds of the view's edges, world x.
    Engine::Vec2 XBounds{0};
    /// Hard bounds.
    Engine::Vec2 XBoundsMax{0};
    /// Per second.
    float ClampBouncebackSpeed = 0;

private:
    void OnUpdate() override;
    /// A drag across the view while a guide holds the gestures back is answered as a refused press, with the guide's
    /// word, once a drag: a view that does not follow the finger, and says nothing, looks broken.
    void AnswerHeldBackDrag();

    std::vector<Engine::Finger> Fingers() const;
    /// How far the view must move along x to be inside the bounds.
    float Correction(Engine::Vec2 bounds) const;
    void Shift(float x);

    Engine::Vec3 RemainingDelta_{0};
    /// Where the pointer went down on the view, while that press has not yet been answered as a held-back drag.
    std::optional<Engine::Vec2> HeldBackPress_;
    std::vector<Engine::Finger> ExtraFingers_;
};

}  // namespace Korvex::Buildings
