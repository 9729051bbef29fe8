/*
 * Exposes the four settings of the HUD command to reflection under their member names, without the
 * executor UID, which the class fixes itself.
 */
#include "combat/simulation/commands/show_combat_ui_command.h"

#include "engine/reflect/type.h"

namespace Korvex::Combat {

void CESCShowCombatUI::Describe(Engine::Type<CESCShowCombatUI>& type) {
    type.Field("GroupsToLock", &CESCShowCombatUI::GroupsToLock);
    type.Field("Show", &CESCShowCombatUI::Show);
    type.Field("LockOnly", &CESCShowCombatUI::LockOnly);
    type.Field("FadeTime", &CESCShowCombatUI::FadeTime);
}

}  // namespace Korvex::Combat
