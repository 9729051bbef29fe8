/*
 * Turns pointer callbacks into one drag at a time, held in a single flag: moves shift the target
 * only while it is set, and every way of ending goes through the same step.
 */
#include "combat/hud/touch/combat_touch_canvas_drag.h"

#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"

namespace Korvex::Combat {

void CombatTouchCanvasDrag::Describe(Engine::Type<CombatTouchCanvasDrag>& type) {
    type.Field("Target", &CombatTouchCanvasDrag::Target);
}

void CombatTouchCanvasDrag::OnPointerClick(const Engine::PointerEvent& /*event*/) {
    if (!Dragging_) Tapped.Raise();
}

void CombatTouchCanvasDrag::OnBeginDrag(const Engine::PointerEvent& event) {
    // A begin during a running drag closes that one first, so listeners get its DragEnd before the
    // next DragStart.
    if (Dragging_) End();
    Dragging_ = true;
    DragStart.Raise();
    // A listener may have switched the drag off at once.
    if (Dragging_) Follow(event.Position);
}

void CombatTouchCanvasDrag::OnDrag(const Engine::PointerEvent& event) {
    if (Dragging_) Follow(event.Position);
}

void CombatTouchCanvasDrag::OnEndDrag(const Engine::PointerEvent& event) {
    if (!Dragging_) return;
    Follow(event.Position);
    End();
}

void CombatTouchCanvasDrag::OnDisable() {
    if (Dragging_) End();
}

// Keeps the target's own z, so its depth survives the drag.
void CombatTouchCanvasDrag::Follow(Engine::Vec2 position) {
    // An interface object's world position is in screen pixels.
    if (Target) Target->SetPosition({position.x, position.y, Target->Position().z});
}

void CombatTouchCanvasDrag::End() {
    // Cleared before the event, so a DragEnd listener that calls Cancel finds no drag running and
    // cannot raise DragEnd again.
    Dragging_ = false;
    DragEnd.Raise();
}

}  // namespace Korvex::Combat
