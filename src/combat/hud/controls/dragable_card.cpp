/*
 * Carries a HUD card through a drag and back. The canvas drag's start and end events drive it: the
 * start copies the card's look to its ghost, switches the battlefield drag on and pops the card up
 * over a few frames, and the end undoes this. StopPop is the flag through which the end of a drag
 * halts a pop still running. The attack card adds a note and its cursor, and a small tap catcher
 * answers for a card whose drag is off.
 */
#include "combat/hud/controls/dragable_card.h"

#include "combat/hud/touch/combat_touch_canvas_drag.h"
#include "combat/hud/touch/combat_touch_input.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Korvex::Combat {

void DragableCard::Describe(Engine::Type<DragableCard>& type) {
    type.Field("CardImage", &DragableCard::CardImage);
    type.Field("GhostCardImage", &DragableCard::GhostCardImage);
    type.Field("CardTitle", &DragableCard::CardTitle);
    type.Field("GhostCardTitle", &DragableCard::GhostCardTitle);
    type.Field("CursorImage", &DragableCard::CursorImage);
    type.Field("GhostCursorImage", &DragableCard::GhostCursorImage);
    type.Field("GhostAbilityCardTransform", &DragableCard::GhostAbilityCardTransform);
    type.Field("GhostCursorTransform", &DragableCard::GhostCursorTransform);
    type.Field("WorldDrag", &DragableCard::WorldDrag);
    type.Field("CanvasDrag", &DragableCard::CanvasDrag, Engine::Required);
    type.Field("CanvasGroupFader", &DragableCard::CanvasGroupFader);
    type.Field("ActivatePopOffset", &DragableCard::ActivatePopOffset);
    type.Field("PopupTime", &DragableCard::PopupTime);
}

void DragableCard::Initialise() {
    if (CanvasDrag) {
        // The handlers are virtual, so a subscription made through the base class still runs
        // AttackCard's overrides.
        CanvasDrag->DragStart.Subscribe(this, &DragableCard::OnDragStart);
        CanvasDrag->DragEnd.Subscribe(this, &DragableCard::OnDragEnd);
    }
    if (WorldDrag) WorldDrag->SetEnabled(false);
    DisableHighlight();
    // A card answers only while a hero waits for the player; the hero's control switches it on then.
    SetActive(false);
}

void DragableCard::OnDragStart() {
    // The ghost shows what the card shows, whatever the presenter put on the card since.
    if (CardImage && GhostCardImage) GhostCardImage->Sprite = CardImage->Sprite;
    if (CardTitle && GhostCardTitle) GhostCardTitle->SetText(CardTitle->GetText());
    if (WorldDrag) WorldDrag->SetEnabled(true);
    // Cleared before the pop starts, since the pop gives up as soon as it finds the flag set.
    StopPop = false;
    PopUpAsync().Forget();
    EnableHighlight();
}

// Spreads ActivatePopOffset over PopupTime, each frame adding its share to the current position.
// With a PopupTime of 0.1, a frame of 0.02 seconds moves the card by a fifth of the offset.
Engine::Task<> DragableCard::PopUpAsync() {
    for (float timer = 0; timer <= PopupTime;) {
        co_await Engine::NextUpdate();
        // Checked after the wait and before the move, so a drag that ended in between does not get
        // one more step added to the card's resting position.
        if (StopPop) {
            Owner().SetLocalPosition({0, 0, 0});
            co_return;
        }
        const float step = Engine::Time().SmoothDeltaTime();
        Owner().SetLocalPosition(Owner().LocalPosition() + ActivatePopOffset * (step / PopupTime));
        timer += step;
    }
}

void DragableCard::OnDragEnd() {
    if (WorldDrag) WorldDrag->SetEnabled(false);
    StopPop = true;
    // The pop adds to the local position, so the card has to return to zero here for the next pop
    // to start from its resting place.
    Owner().SetLocalPosition({0, 0, 0});
    if (GhostAbilityCardTransform) GhostAbilityCardTransform->SetLocalPosition({0, 0, 0});
    DisableHighlight();
}

void DragableCard::SetActive(bool active) {
    if (CanvasDrag) CanvasDrag->SetEnabled(active);
    // Switching the card off also brings card and ghost home, wherever a drag had moved them.
    // Switching it on leaves their positions alone.
    if (!active) {
        Owner().SetLocalPosition({0, 0, 0});
        if (GhostAbilityCardTransform) GhostAbilityCardTransform->SetLocalPosition({0, 0, 0});
    }
    if (GhostAbilityCardTransform) GhostAbilityCardTransform->SetActive(active);
    // A dim card stays faintly visible rather than vanishing.
    if (CanvasGroupFader) CanvasGroupFader->Alpha = active ? 1.0f : 0.1f;
}

void DragableCard::SetCursorShown(bool shown) {
    if (CursorImage) CursorImage->Owner().SetActive(shown);
}

void AttackCard::Describe(Engine::Type<AttackCard>& type) {
    type.Extends<DragableCard>();
    type.Field("ReachNote", &AttackCard::ReachNote);
    type.Field("ReachNotePlate", &AttackCard::ReachNotePlate);
}

void AttackCard::SetReachNote(const std::string& note) {
    Note_.Set(note, ReachNote.Get(), ReachNotePlate.Get());
}

// The press is looked for on every update, as the note has no event of its own to tell it of a
// press elsewhere.
void AttackCard::OnUpdate() {
    Note_.PutAsideOnAPressElsewhere(Owner(), ReachNote.Get(), ReachNotePlate.Get());
}

void AttackCard::OnDragStart() {
    DragableCard::OnDragStart();
    SetCursorShown(true);
}

// The cursor stays where the drop left it, on the ghost, which goes back under the card.
void AttackCard::OnDragEnd() {
    DragableCard::OnDragEnd();
    SetCursorShown(true);
}

void DimCardTap::Describe(Engine::Type<DimCardTap>& type) {
    type.Field("CanvasDrag", &DimCardTap::CanvasDrag, Engine::Required);
}

void DimCardTap::OnPointerClick(const Engine::PointerEvent&) {
    // A lit card's drag answers the tap itself.
    if (CanvasDrag && !CanvasDrag->Enabled()) CanvasDrag->Tapped.Raise();
}

}  // namespace Korvex::Combat
