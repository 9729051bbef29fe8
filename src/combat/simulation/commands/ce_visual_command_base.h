// A command written inside an effect's command set. It cannot name its entities when it is authored, so it names
// roles (play on the target, aim from the previous target), and each use binds the roles to the entities at hand.
#pragma once

#include "combat/effects/authoring_phases.h"
#include "combat/effects/combat_effect_condition.h"
#include "combat/simulation/commands/visual_command_base.h"

namespace CombatEffects {
template <class Entity>
class CEModifierInstance;
template <class Entity>
class CombatEffectSystem;
}  // namespace CombatEffects

namespace Korvex::Combat {

class KorvexEntityBase;
class KorvexCESystem;

/// The part of an effect a command was written for; only a label.
ENGINE_ENUM(ContainerScope, Generator, Distributor, Receiver, PhaseInstigator, GeneratorFailed, DistributorFailed,
            DistributorReapplied, DistributorStored, DistributorExpired, ReceiverFailed, ReceiverReapplied,
            ReceiverStored, ReceiverExpired, GeneratorCommon, All);

/// Gives how many extra times a command plays for an entity: once more for each further hit of its attack. The
/// pictures know the hits, so the criteria that count them live with the animation.
class CEVisualCommandDuplicateCriteriaBase : public Engine::Asset {
public:
    virtual int GetDuplicationCount(const KorvexEntityBase* entity) const = 0;
};

class CEVisualCommandBase : public VisualCommandBase {
public:
    using ModInstance = CombatEffects::CEModifierInstance<KorvexEntityBase>;

    ENGINE_NESTED_ENUM(Execute, Origin, Source, Default, PreviousTarget, PhaseInstigator, Global = 0x7FFFFFFE);

    static void Describe(Engine::Type<CEVisualCommandBase>& type);

    CEVisualCommandBase() : VisualCommandBase(-1) {}

    /// Binds the roles to the entities of one use. `previousTarget` and the effect system may be absent.
    virtual void SetEntities(KorvexEntityBase& origin, KorvexEntityBase& source, KorvexEntityBase& target,
                             KorvexEntityBase* previousTarget, KorvexCESystem* combatEffectSystem);
    /// Offered each modifier that a receiver applied, before the binding.
    virtual void SetModInstance(ModInstance& /*mod*/) {}

    std::shared_ptr<CEVisualCommandDuplicateCriteriaBase> DuplicateCriteria;
    ContainerScope CommandScope = ContainerScope::Generator;
    CombatEffects::GeneratorPhase InstigatorPhase = CombatEffects::GeneratorPhase::None;
    CombatEffects::CombatEffectPhase InstigatePhase = CombatEffects::CombatEffectPhase::None;
    /// -1 plays for any modifier a receiver applied; another value only for that modifier of the effect.
    int ActivatingModIndex = -1;
    bool OverrideSource = false;
    Execute OverrideSourceTo = Execute::Source;
    Execute PreviousTargetFallback = Execute::Source;
    Execute ExecuteOn = Execute::Source;
    Engine::Ref<KorvexCESystem> CombatEffectSystem;

protected:
    /// What the class works out from its entities. `source` is whom it aims from, and may be absent, as is
    /// `executor` for the scene's handlers.
    virtual void SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor,
                                      KorvexEntityBase& originalSource, KorvexEntityBase& orignalExecutor) {
        static_cast<void>(source), static_cast<void>(executor), static_cast<void>(originalSource),
            static_cast<void>(orignalExecutor);
    }

private:
    KorvexEntityBase* PhaseInstigatorOf(KorvexCESystem* combatEffectSystem) const;
    /// Whom the command plays for, as `ExecuteOn` asks, with its id in `CommandExecutorEntityUID`. A phase's
    /// instigator, when that decides, comes back in `instigator`.
    KorvexEntityBase* ChooseExecutor(KorvexEntityBase& origin, KorvexEntityBase& source, KorvexEntityBase& target,
                                     KorvexEntityBase* previousTarget, KorvexEntityBase*& instigator);
    /// Where the command aims from: the source, unless `OverrideSource` names another.
    KorvexEntityBase* ChooseSource(KorvexEntityBase& origin, KorvexEntityBase& source, KorvexEntityBase* previousTarget,
                                   KorvexEntityBase* instigator) const;
};

}  // namespace Korvex::Combat
