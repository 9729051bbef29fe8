// The input system, one per application: it takes the frame's events to the interface and the world.
#pragma once

#include <span>

#include "engine/async/event.h"
#include "engine/input/finger.h"
#include "engine/input/pointer.h"

namespace Engine {

/// The game's say in what the pointer may reach.
class IInputGate {
public:
    virtual ~IInputGate() = default;

    /// Asked before a press on the interface and again before its click, with the object that the press goes to.
    virtual bool PermitsPointer(SceneObject* target) = 0;
    /// Asked as `PermitsPointer` when no interface lies under the pointer, with the object whose collider is hit there,
    /// or null. Whether that object may take the touch is left to its handlers, which know which name to ask by: this
    /// says only whether a touch there may go on at all, so that what it hits can count (a tooltip's own source).
    virtual bool PermitsWorldPointer(SceneObject* hit) = 0;
    virtual bool PermitsNamed(const std::string& inputName) = 0;
};

/// What lies under a point of the screen.
struct PointerTarget {
    SceneObject* Hit = nullptr;
    /// The object that a press there goes to; null when nothing listens.
    SceneObject* Handler = nullptr;
    bool IsInterface = false;
};

/// A click made while the input system was switched off: the object that it would have reached, and where.
struct HeldClick {
    Ref<SceneObject> Handler;
    Vec2 Position;
    /// The frame of its release; -1 for none.
    int64_t Frame = -1;
};

/// Turns the application's events into calls of the handlers in pointer.h, and into fingers for the gestures. The
/// interface is picked first, and then the colliders that the enabled cameras see. One per application.
class InputSystem : public Object {
public:
    /// The names by which the gate is asked about dragging in the interface, and about all gestures.
    static constexpr const char* DragInput = "Drag";
    static constexpr const char* GestureInput = "Gestures";

    /// Runs once a frame, before the updates.
    void Process(std::span<const InputEvent> events);

    static PointerTarget Pick(Vec2 screenPoint);
    /// Whether the target is an interface object that lets a drag from the point through to the world beneath it.
    static bool LetsDragsThrough(const PointerTarget& target, Vec2 screenPoint);

    bool IsPointerOverInterface() const;
    /// Where the pointer is, or was last, in screen pixels.
    Vec2 PointerPosition() const { return Position_; }
    /// Whether the pointer went down, or came up, in this frame; the gate has no say in these.
    bool WasPressed() const { return WasPressed_; }
    /// Whether a finger or a button is down now.
    bool IsPointerDown() const { return IsDown_; }
    /// Whether Escape, or the device's back key, was pressed in this frame and no text field took it.
    bool WasBackPressed() const { return WasBackPressed_; }

    /// The last click released while `Enabled` was off, whether it was pressed before or after. A screen that shuts
    /// input while it animates can answer it once it takes taps again, so that a tap on something already drawn is not
    /// lost.
    const HeldClick& ClickWhileOff() const { return HeldClick_; }
    /// Delivers a held click as a click made now, when the same object still lies under its point and may take it.
    /// Forgets it either way; false when it was not delivered.
    bool AnswerHeldClick();

    /// The press under way brings no click when it is released: a control held down has answered it otherwise, as
    /// with words on what it does.
    void WithholdClick() { ClickWithheld_ = IsDown_; }

    IKeyboardHandler* KeyboardFocus() const { return Focus_.Get(); }
    void SetKeyboardFocus(Ref<IKeyboardHandler> handler);

    /// The switch for all pointer input: a flag, not a count.
    bool Enabled = true;
    Ref<IInputGate> Gate;
    FingerTracker Fingers;

    Event<> BackPressed;
    Event<Vec2i> ScreenResized;

private:
    void Handle(const InputEvent& event);
    void Press();
    void Move(Vec2 position);
    void Release(bool mayClick);
    void ContinueDrag(Vec2 delta);
    void Turn(Vec2 notches);
    void PressKey(Key key);
    void Hover(const PointerTarget& target);

    bool Permits(const PointerTarget& target) const;
    bool Permits(const char* inputName) const;
    PointerEvent EventHere(Vec2 delta = {}) const;

    Vec2 Position_;
    Vec2 PressPosition_;
    /// The stamp of the event being handled, negative when it has none.
    double EventSeconds_ = -1;
    bool IsDown_ = false;
    bool IsDragging_ = false;
    bool ClickWithheld_ = false;
    bool WasPressed_ = false;
    bool WasBackPressed_ = false;
    bool HoverIsStale_ = false;
    /// The press went down on an interface object that lets drags through to the world.
    bool PassedThrough_ = false;
    Ref<SceneObject> Hit_, Hovered_, Pressed_, Dragged_;
    /// What the press went to, on or off, until it moves too far to be a click.
    Ref<SceneObject> Touched_;
    HeldClick HeldClick_;
    Ref<IKeyboardHandler> Focus_;
};

/// The running application's input.
InputSystem& Input();

}  // namespace Engine
