// The drag hint: a finger in the dialogue box that presses on a start point, slides to an end point, lifts and starts
// again, until a step hides it or the dialogue ends. Its loop runs on its own beside the later steps, and ends when
// the hint is hidden or the step that started it is destroyed with its dialogue.
#pragma once

#include <optional>

#include "dialogue/dialogue.h"
#include "engine/animation/curve.h"
#include "engine/base/geometry.h"

namespace Engine {
class Animator;
class Camera;
class Graphic;
}  // namespace Engine

namespace Korvex::Combat {
class AbilityCard;
}

namespace Studio::Dialogue {

/// The fields both drag hints share. A tap never passes them, and a skip does not end their wait for objects.
class DragHintAction : public DialogueAction {
public:
    bool Skip() override { return false; }

    std::string DestinationObjectName;
    Engine::Vec3 Scale{1.0f};
    /// Degrees about the screen's depth axis.
    int Rotation = 0;
    /// Waits for missing objects instead of going on without them.
    bool WaitForObject = false;
    /// Seconds of one slide.
    float AnimateTime = 1.0f;
    /// Seconds that the finger stays pressed where it lifts, with a ring round the cell it goes to, so that a first
    /// drag shows plainly where it goes. None lifts it as soon as it arrives.
    float RestTime = 0.0f;
    /// From the elapsed share of a slide to the share of the way.
    Engine::Curve MovementCurve = Engine::Curve::Linear();
    /// The hint's animator; taken from the box's hint when not set.
    Engine::Ref<Engine::Animator> AnimatorComponent;
    Engine::CancellationToken DestroyCancellationToken;

protected:
    template <class T>
    static void DescribeDrag(Engine::Type<T>& type);

    /// The box's hint, or null.
    static Engine::SceneObject* Hint();
    void FillAnimator();
    void Trigger(const std::string& name) const;
    /// Looks for the object until it exists, every 10 frames, when it is asked to wait. Null when it is not found.
    Engine::Task<Engine::Ref<Engine::SceneObject>> FindObject(std::string path, std::string message);
    /// Whether a cycle may go on: the step is not destroyed and the hint is shown.
    bool Running() const;
    float Factor(float timer) const;
};

/// From one scene object to another, or to the middle of the screen.
class DragHereAction : public DragHintAction {
public:
    static void Describe(Engine::Type<DragHereAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    std::string SceneObjectPath;
    /// Of the start point, in pixels of the reference resolution.
    Engine::Vec3 Offset{0.0f};
    Engine::Vec2 ReferenceResolution{1920, 1080};

    struct Gesture {
        Engine::Vec3 From, To;
    };
    /// Where the finger presses and where it lifts, in screen pixels as the screen stands now; none while the start
    /// object is missing. For whoever follows the hint, as a player's finger would.
    std::optional<Gesture> ShownGesture() const;

private:
    static Engine::Task<> LoopAsync(Engine::Ref<DragHereAction> self, Engine::Ref<Engine::SceneObject> start,
                                    Engine::Ref<Engine::SceneObject> destination, Engine::Vec3 offset);
    Engine::Vec3 EndPoint(const Engine::Ref<Engine::SceneObject>& destination) const;

    /// The hand's turn as it presses and as it lifts, in degrees; it turns from the one to the other as it slides.
    float PressTurn_ = 0, LiftTurn_ = 0;
    /// Where on a walk's goal the finger lifts, in the world, when it is not the goal's own point.
    std::optional<Engine::Vec3> LiftAt_;
};

/// From the battle HUD's ability card to a scene object, with the card's ghost image dragged along.
class DragAbilityHereAction : public DragHintAction {
public:
    static void Describe(Engine::Type<DragAbilityHereAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    /// Where a finger presses on the card and where it lifts, so that the card's cursor comes to rest on the
    /// destination; none while the card or the destination is missing.
    std::optional<DragHereAction::Gesture> ShownGesture() const;

private:
    /// Where the ghost's cursor comes to rest, on the screen.
    Engine::Vec3 CursorEnd(const Engine::SceneObject& destination, const Engine::Camera* cam) const;

    static Engine::Task<> LoopAsync(Engine::Ref<DragAbilityHereAction> self,
                                    Engine::Ref<Korvex::Combat::AbilityCard> card,
                                    Engine::Ref<Engine::SceneObject> destination, Engine::Vec3 endOffset);

    /// Chooses anew where the cursor comes to rest when the camera has moved since it was last chosen.
    void FollowCamera(const Engine::SceneObject& destination) const;
    /// Fades the ghost by `share` of the way to see-through, so that the figure that it comes to rest on shows: its
    /// face, the disc and the icon, nearly away, and its cross by half, since the ring round the goal marks the figure
    /// too. None fades it back.
    void FadeGhost(float share);
    /// How far the ghost is faded for a figure's bar that it passes over, easing both ways.
    float OverBar_ = 0;

    struct Faded {
        Engine::Ref<Engine::Graphic> Drawn;
        /// The opacity that it is drawn with unfaded, and the share of it that is left once faded.
        float Alpha = 1, Kept = 1;
    };
    /// The pictures and words of the ghost.
    std::vector<Faded> GhostFaded_;

    /// Where on the destination's cell the cursor comes to rest, in the world: off the middle of the figure that
    /// stands there, so that the ghost leaves it in sight; none for the destination's own point.
    mutable std::optional<Engine::Vec3> Rest_;
    /// The ghost about its cursor and the fingertip's offset from it, on the screen, which the rest was chosen for.
    Engine::Rect Ghost_;
    Engine::Vec2 TipOffset_{0.0f};
    /// The camera's view and projection that the rest was chosen from: a point that lies on the figure from one
    /// camera may lie beside it from another, since it is raised above the cell.
    mutable Engine::Mat4 RestView_{0.0f};
    /// How the hand is turned as it presses on the card and as it carries the ghost to its rest, in degrees about
    /// the screen's depth axis; it turns from the one to the other as it slides, and the rest is chosen for the second.
    float PressTurn_ = 0, HandTurn_ = 0;
};

/// Hides the drag hint, which ends its loop.
class HideDragHereAction : public DialogueAction {
public:
    static void Describe(Engine::Type<HideDragHereAction>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
};

}  // namespace Studio::Dialogue
