/*
 * Describes the effect reference that the persistent effect commands share, and ties a summon
 * command to the next arrival of its modifier.
 */
#include "combat/simulation/commands/spawn_commands.h"

#include "combat/effects/ce_modifier_instance.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/i_entity_visual.h"
#include "combat/simulation/modifiers/summon_combatant_modifier.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"

namespace Korvex::Combat {

void PersistentVisualEffectCommand::Describe(Engine::Type<PersistentVisualEffectCommand>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("AssetReference", &PersistentVisualEffectCommand::AssetReference, Engine::Required);
}

void CESCSummonCombatantVisual::SetModInstance(ModInstance& mod) {
    const auto* summon = dynamic_cast<const SummonCombatantModifier*>(mod.ModifierData.get());
    Combatant* arriving =
        summon ? const_cast<SummonCombatantModifier*>(summon)->NextSummonAwaitingVisualEntry() : nullptr;
    // EntityVisual stays unset when the modifier summons nobody, no arrival is waiting or the
    // arrival has no visual, so a handler must be ready for null.
    if (!arriving || !arriving->VisualEntity) return;
    EntityVisual = arriving->VisualEntity;
    // Hidden as soon as the command is bound, not when it plays, or the summon would be seen
    // before its turn.
    EntityVisual->VisualObject().SetActive(false);
    EntityVisual->FadeOut(true, 0.0f);
}

}  // namespace Korvex::Combat
