/*
 * Each click looks up the scene's CombatVisualiser afresh and asks it to put the note away;
 * without one, the click does nothing.
 */
#include "combat/scene/battle_note_tap.h"

#include "combat/scene/combat_visualiser.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"

namespace Korvex::Combat {

void BattleNoteTap::Describe(Engine::Type<BattleNoteTap>& type) {
    type.Extends<Engine::Component>();
}

void BattleNoteTap::OnPointerClick(const Engine::PointerEvent&) {
    auto* presenter = Engine::Scenes().FindComponent<CombatVisualiser>();
    if (presenter) presenter->PutTheNoteAway();
}

}  // namespace Korvex::Combat
