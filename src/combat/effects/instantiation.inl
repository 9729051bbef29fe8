// The bodies of the effect engine. One source file of a game includes this and, at file scope, writes
// `COMBAT_EFFECTS_INSTANTIATE(ItsEntity);`.
#pragma once

#include "combat/effects/ce_distributor.inl"
#include "combat/effects/ce_generator.inl"
#include "combat/effects/ce_modifier_instance.inl"
#include "combat/effects/ce_receiver.inl"
#include "combat/effects/combat_effect_system.inl"
#include "combat/effects/generator_data.inl"
#include "combat/effects/modifier_stacks.inl"

#define COMBAT_EFFECTS_INSTANTIATE(Entity)                     \
    template struct CombatEffects::CEModInstanceData<Entity>;  \
    template class CombatEffects::EffectData<Entity>;          \
    template struct CombatEffects::EffectInstanceData<Entity>; \
    template class CombatEffects::GeneratorData<Entity>;       \
    template class CombatEffects::CEModifierInstance<Entity>;  \
    template class CombatEffects::ModifierStackBase<Entity>;   \
    template class CombatEffects::CEModifierHolder<Entity>;    \
    template class CombatEffects::CEReceiver<Entity>;          \
    template class CombatEffects::CEDistributor<Entity>;       \
    template class CombatEffects::CEGenerator<Entity>;         \
    template class CombatEffects::CombatEffectSystem<Entity>;  \
    static_assert(CombatEffects::ICEEntity<Entity>)
