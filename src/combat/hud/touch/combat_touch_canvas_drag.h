// Dragging a piece of the HUD: the object it moves follows the finger, and the start and end of the drag are raised
// for the card that it belongs to, as is a tap that drags nothing. Sits on the object that catches the touches, in the
// HUD.
#pragma once

#include "engine/input/pointer.h"
#include "engine/scene/component.h"

namespace Korvex::Combat {

class CombatTouchCanvasDrag : public Engine::Component, public Engine::IPointerHandler, public Engine::IDragHandler {
public:
    static void Describe(Engine::Type<CombatTouchCanvasDrag>& type);

    bool Dragging() const { return Dragging_; }
    /// Ends a running drag where it is, as a release would; the finger's further moves drag nothing.
    void Cancel() {
        if (Dragging_) End();
    }

    /// Follows the finger while a drag runs; nothing moves when it is not set.
    Engine::Ref<Engine::SceneObject> Target;
    Engine::Event<> DragStart;
    /// Raised once for every drag start, also when the component is switched off in the middle of a drag.
    Engine::Event<> DragEnd;
    /// A press released where it began: a card that is only dragged says what a drag of it would do.
    Engine::Event<> Tapped;

    void OnPointerClick(const Engine::PointerEvent& event) override;

    void OnBeginDrag(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnEndDrag(const Engine::PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    void Follow(Engine::Vec2 position);
    void End();

    bool Dragging_ = false;
};

}  // namespace Korvex::Combat
