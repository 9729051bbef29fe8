/*
 * Binds effect commands to the entities of a running combat effect by turning them into scene
 * objects and UIDs. Each SetExecutorAndSource override picks its endpoints, preferring an impact
 * point on a combatant's visual where asked and falling back to the visual's own scene object. A
 * command can be bound repeatedly, and most fields keep their earlier value when the new entities
 * offer nothing to replace it. The Describe methods register the authored fields, while the
 * endpoints come from binding.
 */
#include "combat/visuals/commands/effect_commands.h"

#include "combat/simulation/commands/spawn_commands.h"

#include "combat/effects/ce_modifier_instance.h"
#include "combat/grid/grid_utilities.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/modifiers/summon_combatant_modifier.h"
#include "combat/visuals/effects/character_local_vfx.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

namespace {

Engine::Vec2i CellOf(const KorvexEntityBase& entity) {
    // An entity without a cell counts as standing at (0, 0), so directions can still be worked out
    // for it.
    return entity.CurrentCell ? entity.CurrentCell->GridCoordinates() : Engine::Vec2i(0);
}

/// The side of `struck` that a blow from `from` lands on, relative to `facing`'s forward.
ArenaGrid::Direction SideOf(const KorvexEntityBase& from, const KorvexEntityBase& to, const KorvexEntityBase& facing) {
    return ArenaGrid::GridUtilities::VectorToDirection(ArenaGrid::GridUtilities::Normalise(CellOf(to) - CellOf(from)),
                                                       facing.ForwardVector());
}

Engine::SceneObject* VisualOf(const KorvexEntityBase* entity) {
    // Null covers both a missing entity and a missing visual, which lets callers test once and
    // leave their field unchanged.
    return entity && entity->VisualEntity ? &entity->VisualEntity.As<EntityVisualBase>()->Owner() : nullptr;
}

}  // namespace

void EffectCommand::Describe(Engine::Type<EffectCommand>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("UseImpactPoint", &EffectCommand::UseImpactPoint);
    type.Field("VFXAssetReference", &EffectCommand::VFXAssetReference, Engine::Required);
}

void EffectCommand::SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase&,
                                         KorvexEntityBase&) {
    if (executor && source && UseImpactPoint) {
        if (auto* combatant = executor->VisualEntity.As<CombatantVisual>()) {
            // The direction runs from the executor to the source, relative to the executor's own
            // forward. With the executor at (2, 2) and the source at (5, 2), the difference before
            // normalising is (3, 0), so the chosen point is on the side towards the source.
            TargetTransform = combatant->GetImpactTransformFromDirection(SideOf(*executor, *source, *executor));
        } else if (Engine::SceneObject* visual = VisualOf(executor)) {
            // A visual that is not a combatant's has no impact points to choose from, so its own
            // object is the target.
            TargetTransform = *visual;
        }
    } else if (Engine::SceneObject* visual = VisualOf(executor)) {
        TargetTransform = *visual;
    }
    if (Engine::SceneObject* visual = VisualOf(source)) SourceTransform = *visual;
}

// Unlike the base version, this aims at the fourth argument and ignores the executor. VFXTargetUID
// changes only together with TargetTransform, so the two describe the same entity; a target with
// no visual leaves both as they were.
void CESCWaitForVFX::SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase*, KorvexEntityBase&,
                                          KorvexEntityBase& target) {
    auto* struck = target.VisualEntity.As<CombatantVisual>();
    if (UseImpactPoint && struck && source) {
        TargetTransform = struck->GetImpactTransformFromDirection(SideOf(*source, target, *source));
        VFXTargetUID = target.UID;
    } else if (Engine::SceneObject* visual = VisualOf(&target)) {
        TargetTransform = *visual;
        VFXTargetUID = target.UID;
    }
    // The target is bound by now, so a missing source costs only the start point, which keeps its
    // previous value.
    if (!source) return;
    auto* thrower = source->VisualEntity.As<CombatantVisual>();
    // The effect starts from the first local slot if there is one and it is set. The empty check
    // has to come before front(), which is undefined on an empty container.
    if (thrower && thrower->CharacterLocalVFX && !thrower->CharacterLocalVFX->VFXSlots.empty() &&
        thrower->CharacterLocalVFX->VFXSlots.front()) {
        SourceTransform = thrower->CharacterLocalVFX->VFXSlots.front();
    } else if (Engine::SceneObject* visual = VisualOf(source)) {
        SourceTransform = *visual;
    }
}

void CESCPlayReturnVFX::Describe(Engine::Type<CESCPlayReturnVFX>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("VFXAssetReference", &CESCPlayReturnVFX::VFXAssetReference, Engine::Required);
}

void CESCPlayReturnVFX::SetExecutorAndSource(KorvexEntityBase*, KorvexEntityBase*, KorvexEntityBase&,
                                             KorvexEntityBase& target) {
    // The UID comes from the fourth argument, not from the executor argument, which is ignored.
    ExecutorID = target.UID;
}

void ImpactCommand::Describe(Engine::Type<ImpactCommand>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("UseImpactPoint", &ImpactCommand::UseImpactPoint);
    type.Field("HideBloodEffects", &ImpactCommand::HideBloodEffects);
}

void ImpactCommand::SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase&,
                                         KorvexEntityBase& target) {
    // Cleared on each binding, because only the impact-point branch sets it; otherwise a fallback
    // binding would keep the component of the body struck before.
    DestinationLocalVFXComponent = nullptr;
    auto* struck = target.VisualEntity.As<CombatantVisual>();
    if (UseImpactPoint && struck && struck->CharacterLocalVFX && executor) {
        // This runs from the struck body to the executor, so it points back at the blow: a target
        // at (4, 1) and an executor at (1, 1) give (-3, 0) before normalising.
        const Engine::Vec2 towards = ArenaGrid::GridUtilities::FloatNormalise(CellOf(*executor) - CellOf(target));
        Target = struck->SetImpactTransformFromVector(towards, struck->CharacterLocalVFX->GetBlendedImpactTransform());
        DestinationLocalVFXComponent = struck->CharacterLocalVFX;
    } else if (Engine::SceneObject* visual = VisualOf(source)) {
        Target = *visual;
    }
    if (Engine::SceneObject* visual = VisualOf(executor)) Source = *visual;
}

void CESCEntityFadeIn::Describe(Engine::Type<CESCEntityFadeIn>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("FadeTime", &CESCEntityFadeIn::FadeTime);
}

void CESCSummonChildVisual::Describe(Engine::Type<CESCSummonChildVisual>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("VisualAssetRef", &CESCSummonChildVisual::VisualAssetRef);
    type.Field("IsEnemySummon", &CESCSummonChildVisual::IsEnemySummon);
    type.Field("ChildIndex", &CESCSummonChildVisual::ChildIndex);
}

void CESCSummonChildVisual::SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase*, KorvexEntityBase&,
                                                 KorvexEntityBase&) {
    // Set ahead of the early return, so the command belongs to the scene even when no child is
    // found.
    CommandExecutorEntityUID = SceneExecutorUID;
    // The sign is tested before the cast to an unsigned type. With two children, indices 0 and 1
    // pass; an empty child slot also leaves SimulationEntityUID alone.
    if (!source || ChildIndex < 0 || static_cast<size_t>(ChildIndex) >= source->GridChildren().size()) return;
    if (const Engine::Ref<KorvexEntityBase>& child = source->GridChildren()[static_cast<size_t>(ChildIndex)])
        SimulationEntityUID = child->UID;
}

}  // namespace Korvex::Combat
