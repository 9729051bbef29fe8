/*
 * Turns a frame's events into calls on the handlers of scene objects and into a finger for the
 * gestures. A press picks what lies under the pointer and remembers which objects it touched,
 * pressed and may drag; moves can turn it into a drag, and the release decides whether a click
 * follows. Those members belong to one press, so Release clears them all. Send catches a failing
 * handler by itself, and Process guards each event, so that one failure does not stop the others.
 */
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/application/application.h"
#include "engine/async/clock.h"
#include "engine/input/world_picking.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget_tree.h"

namespace Engine {
namespace {

/// In scaled pixels.
constexpr float DragThreshold = 14.0f;

// A null object gives an empty list, so callers can send to nothing without a test. Disabled
// components are left out, which lets NearestWith climb past them to a parent.
template <class Handler>
std::vector<Ref<Handler>> HandlersOn(const SceneObject* object) {
    std::vector<Ref<Handler>> handlers;
    if (!object) return handlers;
    for (const auto& component : object->Components()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler && component->IsActiveAndEnabled()) handlers.emplace_back(handler);
    }
    return handlers;
}

template <class Handler>
SceneObject* NearestWith(SceneObject* object) {
    while (object && HandlersOn<Handler>(object).empty()) object = object->Parent();
    return object;
}

template <class Call>
void Guarded(Call call) {
    // Only exceptions derived from std::exception are logged and swallowed.
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error("Handling input failed: {}", error.what());
    }
}

template <class Handler>
void Send(const Ref<SceneObject>& object, void (Handler::*callback)(const PointerEvent&), const PointerEvent& event) {
    // The handlers are gathered before the first call, so a callback may change the object's
    // components without upsetting the loop.
    for (const Ref<Handler>& handler : HandlersOn<Handler>(object.Get())) {
        if (handler) Guarded([&] { ((*handler).*callback)(event); });
    }
}

}  // namespace

InputSystem& Input() {
    return Global<InputSystem>();
}

PointerTarget InputSystem::Pick(Vec2 screenPoint) {
    SceneObject* widget = PickInterface(screenPoint);
    SceneObject* hit = widget ? widget : PickWorld(screenPoint);
    // The handler may be an ancestor of what was hit: a press on a label inside a button goes to
    // the button.
    return {hit, NearestWith<IPointerHandler>(hit), widget != nullptr};
}

bool InputSystem::LetsDragsThrough(const PointerTarget& target, Vec2 screenPoint) {
    if (!target.IsInterface) return false;
    return std::ranges::any_of(HandlersOn<IGesturePassage>(target.Handler), [screenPoint](const auto& passage) {
        return passage && passage->LetsDragsThrough(screenPoint);
    });
}

bool InputSystem::IsPointerOverInterface() const {
    return PickInterface(Position_) != nullptr;
}

void InputSystem::Process(std::span<const InputEvent> events) {
    WasPressed_ = WasBackPressed_ = false;
    EventSeconds_ = -1;
    // This comes before the events, since it drops the finger released last frame and clears the
    // `Down` of one still held.
    Fingers.BeginFrame();
    if (Fingers.Current() && !(Fingers.Enabled && (Fingers.Current()->DragOnly || Permits(GestureInput))))
        Guarded([&] { Fingers.Release(false); });
    for (const InputEvent& event : events) Guarded([&] { Handle(event); });
    EventSeconds_ = -1;
    // Picking walks the whole interface, so a burst of mouse moves is answered once.
    if (std::exchange(HoverIsStale_, false)) Hover(Pick(Position_));
    Guarded([&] { Fingers.EndFrame(); });
}

void InputSystem::Handle(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    EventSeconds_ = event.Seconds;
    switch (event.Type) {
        case Kind::PointerDown:
            // A second press without a release between ends the first one without a click. It runs
            // before the position changes, so the old press ends where it was.
            Release(false);
            Position_ = event.Position;
            return Press();
        case Kind::PointerMove:
            return Move(event.Position);
        case Kind::PointerUp:
            // The last stretch of movement is counted first, so that a release far from the press
            // can still become a drag instead of a click.
            Move(event.Position);
            return Release(true);
        case Kind::Wheel:
            Move(event.Position);
            return Turn(event.Scroll);
        case Kind::Key:
            return PressKey(event.Pressed);
        case Kind::Text:
            if (Focus_ && Enabled) Focus_->OnTextTyped(event.Text);
            return;
        case Kind::Focus:
            // Losing the focus ends the press without a click or a tap.
            if (!event.Flag) Release(false);
            return;
        case Kind::Resize:
            for (const Ref<Canvas>& canvas : Canvas::All()) canvas->FitToScreen();
            return ScreenResized.Raise(App().ScreenSize());
        default:
            return;
    }
}

bool InputSystem::Permits(const PointerTarget& target) const {
    // Switched off, nothing is permitted; switched on without a gate, everything is.
    if (!Enabled || !Gate) return Enabled;
    if (target.IsInterface) return Gate->PermitsPointer(target.Handler ? target.Handler : target.Hit);
    return Gate->PermitsWorldPointer(target.Hit);
}

bool InputSystem::Permits(const char* inputName) const {
    return Enabled && (!Gate || Gate->PermitsNamed(inputName));
}

PointerEvent InputSystem::EventHere(Vec2 delta) const {
    return {Position_, PressPosition_, delta, Hit_};
}

void InputSystem::Press() {
    IsDown_ = WasPressed_ = true;
    PressPosition_ = Position_;
    const PointerTarget target = Pick(Position_);
    Hover(target);
    // A press anywhere but on the focused object takes the keyboard from it, even while input is
    // off or the gate refuses the press.
    if (Focus_ && &Focus_.As<Component>()->Owner() != target.Handler) SetKeyboardFocus(nullptr);

    // The drag handler is sought separately from the pointer handler, so a button can take the
    // press while a list around it takes the drag.
    Dragged_ = Enabled ? NearestWith<IDragHandler>(target.Hit) : nullptr;
    // Input may go off between the press and the release: the click is held then as well.
    Touched_ = target.Handler;
    if (Permits(target)) {
        Pressed_ = target.Handler;
        Send(Pressed_, &IPointerHandler::OnPointerDown, EventHere());
    }
    PassedThrough_ = LetsDragsThrough(target, Position_);
    // The object that lets the drag through has said that the world may take it, whatever the gate says of gestures.
    if (Fingers.Enabled && (PassedThrough_ || Permits(GestureInput)))
        Fingers.Press(Position_, target.IsInterface && !PassedThrough_, PassedThrough_, EventSeconds_);
}

void InputSystem::Move(Vec2 position) {
    const Vec2 delta = position - std::exchange(Position_, position);
    if (delta == Vec2()) return;
    HoverIsStale_ = true;
    Fingers.Move(position);
    // On a screen whose shorter side is 2160 the factor is 0.5, so 28 pixels reach the threshold
    // of 14. Moving back does not restore the touch.
    if (IsDown_ && Touched_ && glm::distance(Position_, PressPosition_) * Finger::ScalingFactor() >= DragThreshold)
        Touched_ = nullptr;
    if (IsDown_ && Dragged_) ContinueDrag(delta);
}

void InputSystem::ContinueDrag(Vec2 delta) {
    if (!IsDragging_ && glm::distance(Position_, PressPosition_) * Finger::ScalingFactor() < DragThreshold) return;
    // The gate is asked at every move, so a drag under way can fall silent and go on later.
    if (!Permits(DragInput)) return;
    if (!std::exchange(IsDragging_, true)) {
        // When another object takes the drag, the pressed one gets its OnPointerUp now and is
        // forgotten, so no click can follow. When they are the same, it gets that call at the
        // release.
        if (Pressed_ != Dragged_) Send(std::exchange(Pressed_, nullptr), &IPointerHandler::OnPointerUp, EventHere());
        Send(Dragged_, &IDragHandler::OnBeginDrag, EventHere(delta));
    }
    Send(Dragged_, &IDragHandler::OnDrag, EventHere(delta));
}

void InputSystem::Release(bool mayClick) {
    if (!std::exchange(IsDown_, false)) return;
    // The flag is used up by this release, so the next press can click again.
    if (std::exchange(ClickWithheld_, false)) mayClick = false;
    const PointerTarget target = Pick(Position_);
    Hover(target);
    // The press is taken out of the members before any handler below runs, so a handler called
    // there finds it already over.
    const Ref<SceneObject> pressed = std::exchange(Pressed_, nullptr), dragged = std::exchange(Dragged_, nullptr);
    const bool wasDragging = std::exchange(IsDragging_, false);
    const Ref<SceneObject> touched = std::exchange(Touched_, nullptr);
    if (mayClick && !Enabled && touched && touched == target.Handler)
        HeldClick_ = {touched, Position_, Time().FrameCount()};

    Send(pressed, &IPointerHandler::OnPointerUp, EventHere());
    // A press let through to the world that has moved as far as a drag was the world's drag.
    const bool draggedThrough = std::exchange(PassedThrough_, false) && !touched;
    // Asked after OnPointerUp, so a handler can still settle its answer in that call.
    const bool answered = std::ranges::any_of(HandlersOn<IPointerHandler>(pressed.Get()),
                                              [](const auto& handler) { return handler && handler->PressAnswered(); });
    if (answered) mayClick = false;
    // A click needs a press that was permitted, a release over the same handler, no drag, and the
    // gate's consent once more.
    if (mayClick && !wasDragging && !draggedThrough && pressed && pressed == target.Handler && Permits(target)) {
        Send(pressed, &IPointerHandler::OnPointerClick, EventHere());
    }
    if (wasDragging) Send(dragged, &IDragHandler::OnEndDrag, EventHere());
    // A click that was withheld or answered arrives here as false, so the finger ends as cancelled
    // and without a tap.
    Fingers.Release(mayClick, EventSeconds_);
}

bool InputSystem::AnswerHeldClick() {
    // Taken out first, so the click is forgotten even when a test below fails or a handler asks
    // again.
    const HeldClick click = std::exchange(HeldClick_, {});
    if (!click.Handler) return false;
    const PointerTarget target = Pick(click.Position);
    // While input is still off this refuses, and the click is lost: switch `Enabled` on before
    // calling.
    if (target.Handler != click.Handler.Get() || !Permits(target)) return false;
    const PointerEvent event{click.Position, click.Position, {}, target.Hit};
    Send(click.Handler, &IPointerHandler::OnPointerDown, event);
    Send(click.Handler, &IPointerHandler::OnPointerUp, event);
    Send(click.Handler, &IPointerHandler::OnPointerClick, event);
    return true;
}

void InputSystem::Hover(const PointerTarget& target) {
    HoverIsStale_ = false;
    Hit_ = target.Hit;
    // With input off nothing counts as hovered, so the object hovered until now gets its exit.
    SceneObject* handler = Enabled ? target.Handler : nullptr;
    if (Hovered_ == handler) return;
    // The new object is stored before the old one hears of the exit, and the exit comes before the
    // enter.
    Send(std::exchange(Hovered_, handler), &IPointerHandler::OnPointerExit, EventHere());
    Send(Hovered_, &IPointerHandler::OnPointerEnter, EventHere());
}

void InputSystem::Turn(Vec2 notches) {
    if (!Permits(DragInput)) return;
    Hover(Pick(Position_));
    // The wheel's notches travel in the event's delta.
    Send(NearestWith<IWheelHandler>(Hit_.Get()), &IWheelHandler::OnWheel, EventHere(notches));
}

void InputSystem::PressKey(Key key) {
    // A focused handler gets every key, Back included, so BackPressed is not raised then. Without
    // a focus, Back works even while input is off.
    if (Focus_) {
        if (Enabled) Focus_->OnKey(key);
    } else if (key == Key::Back) {
        WasBackPressed_ = true;
        BackPressed.Raise();
    }
}

void InputSystem::SetKeyboardFocus(Ref<IKeyboardHandler> handler) {
    // The focus changes before OnFocusLost is called, so a handler that asks there sees the new
    // holder. Setting the same handler again tells it nothing.
    const Ref<IKeyboardHandler> previous = std::exchange(Focus_, std::move(handler));
    if (previous && previous != Focus_) previous->OnFocusLost();
}

}  // namespace Engine
