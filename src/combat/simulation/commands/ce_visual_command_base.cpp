/*
 * Binds the roles a command was authored with to the entities of one use. SetEntities stores the
 * effect system, picks the executor, records the ids, picks the entity to aim from, counts the
 * duplicates and hands the result to SetExecutorAndSource, where the command's class works out its
 * own values. The order matters, because the executor step reads the stored system and finds the
 * phase instigator that the source step uses. Each binding writes over the last one in the same
 * command.
 */
#include "combat/simulation/commands/ce_visual_command_base.h"

#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/korvex_ce_system.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

void CEVisualCommandBase::Describe(Engine::Type<CEVisualCommandBase>& type) {
    type.Extends<VisualCommandBase>();
    type.Field("DuplicateCriteria", &CEVisualCommandBase::DuplicateCriteria);
    type.Field("CommandScope", &CEVisualCommandBase::CommandScope);
    type.Field("InstigatorPhase", &CEVisualCommandBase::InstigatorPhase);
    type.Field("InstigatePhase", &CEVisualCommandBase::InstigatePhase);
    type.Field("ActivatingModIndex", &CEVisualCommandBase::ActivatingModIndex);
    type.Field("OverrideSource", &CEVisualCommandBase::OverrideSource);
    type.Field("OverrideSourceTo", &CEVisualCommandBase::OverrideSourceTo);
    type.Field("PreviousTargetFallback", &CEVisualCommandBase::PreviousTargetFallback);
    type.Field("ExecuteOn", &CEVisualCommandBase::ExecuteOn);
}

/// The newest phase under way that the command asks for decides, even when nobody raised it.
KorvexEntityBase* CEVisualCommandBase::PhaseInstigatorOf(KorvexCESystem* combatEffectSystem) const {
    if (!combatEffectSystem) return nullptr;
    const auto* running = combatEffectSystem->LatestRunningPhase(InstigatePhase);
    return running ? running->InstigatingEntity.Get() : nullptr;
}

void CEVisualCommandBase::SetEntities(KorvexEntityBase& origin, KorvexEntityBase& source, KorvexEntityBase& target,
                                      KorvexEntityBase* previousTarget, KorvexCESystem* combatEffectSystem) {
    CombatEffectSystem = combatEffectSystem;
    KorvexEntityBase* instigator = nullptr;
    KorvexEntityBase* executor = ChooseExecutor(origin, source, target, previousTarget, instigator);
    CommandOriginUID = origin.UID;
    CommandSourceUID = source.UID;
    CommandTargetUID = target.UID;

    KorvexEntityBase* aim = ChooseSource(origin, source, previousTarget, instigator);
    // A command that plays on the target counts by that entity; for the other roles the count
    // comes from the entity aimed from, which may be null. Without criteria, DuplicateCount is
    // left as it was.
    if (DuplicateCriteria)
        DuplicateCount = DuplicateCriteria->GetDuplicationCount(ExecuteOn == Execute::Default ? executor : aim);
    SetExecutorAndSource(aim, executor, source, target);
}

KorvexEntityBase* CEVisualCommandBase::ChooseExecutor(KorvexEntityBase& origin, KorvexEntityBase& source,
                                                      KorvexEntityBase& target, KorvexEntityBase* previousTarget,
                                                      KorvexEntityBase*& instigator) {
    // Stays -1 when the role finds nobody, so an id from an earlier binding cannot linger.
    CommandExecutorEntityUID = -1;
    KorvexEntityBase* executor = &target;
    switch (ExecuteOn) {
        case Execute::Origin:
            executor = &origin;
            break;
        case Execute::Source:
            executor = &source;
            break;
        case Execute::Default:
            executor = &target;
            break;
        // The first receiver of a block has none before it; the command then plays for nobody.
        case Execute::PreviousTarget:
            executor = previousTarget;
            break;
        case Execute::PhaseInstigator:
            instigator = PhaseInstigatorOf(CombatEffectSystem.Get());
            // With no such phase, or one that nobody raised, the origin plays the command.
            // `instigator` stays null then, so ChooseSource does not mistake the origin for an
            // instigator.
            executor = instigator ? instigator : &origin;
            break;
        case Execute::Global:
            executor = nullptr;
            CommandExecutorEntityUID = SceneExecutorUID;
            break;
    }
    // The roles from Origin to PhaseInstigator have the values 0 to 4. Global lies far above them
    // and has set its own id already.
    if (ExecuteOn != Execute::Global && executor && static_cast<int>(ExecuteOn) <= 4) {
        CommandExecutorEntityUID = executor->UID;
    }
    return executor;
}

KorvexEntityBase* CEVisualCommandBase::ChooseSource(KorvexEntityBase& origin, KorvexEntityBase& source,
                                                    KorvexEntityBase* previousTarget,
                                                    KorvexEntityBase* instigator) const {
    const auto role = [&](Execute chosen) -> KorvexEntityBase* {
        switch (chosen) {
            case Execute::Origin:
                return &origin;
            case Execute::PhaseInstigator:
                // ChooseExecutor looks the instigator up just for commands that play for it; for
                // others there is none to aim from, and the result is null.
                return ExecuteOn == Execute::PhaseInstigator ? instigator : nullptr;
            default:
                return &source;
        }
    };
    if (!OverrideSource) return &source;
    switch (OverrideSourceTo) {
        case Execute::Origin:
        case Execute::PhaseInstigator:
            return role(OverrideSourceTo);
        case Execute::PreviousTarget:
            // Without a previous target, a fallback of Origin or PhaseInstigator is followed and
            // any other value means the source.
            return previousTarget ? previousTarget : role(PreviousTargetFallback);
        default:
            return &source;
    }
}

}  // namespace Korvex::Combat
