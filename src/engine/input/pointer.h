// What a component implements to hear from the pointer and the keyboard. An event goes to the nearest object, from the
// one that was hit upward, that has an enabled handler of its kind; that holds for 3D colliders as for the interface.
#pragma once

#include <string>

#include "engine/base/object.h"
#include "engine/input/input_event.h"

namespace Engine {

class SceneObject;

/// In screen pixels.
struct PointerEvent {
    Vec2 Position;
    Vec2 PressPosition;
    /// Since the last event; for the wheel its notches, up and right positive.
    Vec2 Delta;
    /// What lies under the pointer.
    Ref<SceneObject> Hit;
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;

    virtual void OnPointerDown(const PointerEvent&) {}
    /// Follows every `OnPointerDown`: on release, wherever that is, or when something else takes over the drag.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Released over the object that was pressed, with no drag taken up in between.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    /// The press under way has already acted, as one held long enough does: its release is no click, and nothing
    /// is asked of it, so that the answer it opened stays when the finger lifts.
    virtual bool PressAnswered() const { return false; }
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;

    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

/// An interface object that covers the world to take its taps, and may let a drag that starts on it through to the
/// world's gestures, as a box of words over a field that can still be dragged on. A press let through stays its own
/// for taps: the world sees it only as a drag, and it is no click once it has moved as far as a drag.
class IGesturePassage {
public:
    virtual ~IGesturePassage() = default;

    virtual bool LetsDragsThrough(Vec2 screenPoint) const = 0;
};

class IWheelHandler {
public:
    virtual ~IWheelHandler() = default;

    virtual void OnWheel(const PointerEvent& event) = 0;
};

/// For the one component that holds the keyboard.
class IKeyboardHandler {
public:
    virtual ~IKeyboardHandler() = default;

    virtual void OnTextTyped(const std::string& text) = 0;
    virtual void OnKey(Key key) = 0;
    virtual void OnFocusLost() = 0;
};

}  // namespace Engine
