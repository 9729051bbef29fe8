/*
 * Turns a drag of the ability card into HUD changes and gives the card the look of its ability.
 * The start and end of a drag work as a pair around the battle canvas that Initialise looks up:
 * what the first locks, the second unlocks. Pips are handed to the helpers that the ability toggle
 * uses too, so both count uses alike.
 */
#include "combat/hud/controls/ability_card.h"

#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/controls/ability_toggle.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"

namespace Korvex::Combat {

void AbilityCard::Describe(Engine::Type<AbilityCard>& type) {
    type.Extends<DragableCard>();
    type.Field("CardPips", &AbilityCard::CardPips);
    type.Field("Frame", &AbilityCard::Frame);
    type.Field("Embers", &AbilityCard::Embers);
    type.Field("DefensiveFrame", &AbilityCard::DefensiveFrame);
    type.Field("AggressiveFrame", &AbilityCard::AggressiveFrame);
    type.Field("DefensiveCursor", &AbilityCard::DefensiveCursor);
    type.Field("AggressiveCursor", &AbilityCard::AggressiveCursor);
    type.Field("AggressiveParticleGradient", &AbilityCard::AggressiveParticleGradient);
    // `PickedUp` and `CombatCanvas` are not registered: the drag and `Initialise` set them at run
    // time.
    type.Field("DefensiveParticleGradient", &AbilityCard::DefensiveParticleGradient);
}

void AbilityCard::Initialise() {
    DragableCard::Initialise();
    CombatCanvas = Engine::Scenes().FindComponent<Combat::CombatCanvas>();
}

void AbilityCard::OnDragStart() {
    DragableCard::OnDragStart();
    PickedUp = true;
    SetCursorShown(true);
    // Without a canvas the card can still be dragged; only the HUD around it stays as it is.
    if (!CombatCanvas) return;
    // Both locks are set before the hide starts, and the drag does not wait for the hide to
    // finish.
    CombatCanvas->SetAbilityCardCanvasGroupLocked(true);
    CombatCanvas->SetHealthbarCanvasGroupLocked(true);
    CombatCanvas->HideCombatUIAsync(this, 0.2f).Forget();
}

// The HUD comes back when whoever acts on the drop is done.
void AbilityCard::OnDragEnd() {
    DragableCard::OnDragEnd();
    PickedUp = false;
    SetCursorShown(false);
    if (!CombatCanvas) return;
    CombatCanvas->SetAbilityCardCanvasGroupLocked(false);
    CombatCanvas->SetHealthbarCanvasGroupLocked(false);
}

void AbilityCard::EnableHighlight() {
    if (Frame) Frame->SetEnabled(true);
    if (Embers) Embers->Play();
}

void AbilityCard::DisableHighlight() {
    if (Frame) Frame->SetEnabled(false);
    if (Embers) Embers->Stop();
}

void AbilityCard::SetUses(int uses, int maxUses) {
    // Pips empty from the front: with 2 of 3 uses left, pip 0 is empty and pips 1 and 2 are full.
    // If `maxUses` exceeds the number of pips, none is shown.
    SetPipUses(CardPips, uses, maxUses);
}

void AbilityCard::SpendUse() {
    // Empties the first full pip in sight; with none left it does nothing.
    SpendPipUse(CardPips);
}

void AbilityCard::SetCategory(AbilityCategory category) {
    // Any category other than `Aggressive` takes the defensive set.
    const bool aggressive = category == AbilityCategory::Aggressive;
    const auto& frame = aggressive ? AggressiveFrame : DefensiveFrame;
    const auto& cursor = aggressive ? AggressiveCursor : DefensiveCursor;
    const auto& gradient = aggressive ? AggressiveParticleGradient : DefensiveParticleGradient;
    // What the layout leaves out keeps its authored look.
    if (Frame && frame) Frame->Sprite = frame;
    if (CursorImage && cursor) CursorImage->Sprite = cursor;
    if (GhostCursorImage && cursor) GhostCursorImage->Sprite = cursor;
    if (Embers && !gradient.empty()) Embers->Colors = gradient;
}

}  // namespace Korvex::Combat
