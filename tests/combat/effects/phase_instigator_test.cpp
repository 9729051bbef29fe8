/*
 * Binds a visual command to its entities and checks whom it then plays for and aims from. In the
 * first two tests a private effect system runs a shove from inside an attack's notification, and
 * the command is bound at that innermost point, because an instigator can be found only among
 * phases that are still running. The last test passes no system, so the roles and the entities
 * handed to SetEntities decide alone.
 */
#include <functional>
#include <optional>

#include "combat/effects/ce_generator.h"
#include "combat/simulation/commands/ce_visual_command_base.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/korvex_ce_system.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;
using CombatEffects::CEGenerator;

/// Remembers whom it was bound to play for and to aim from.
class Probe : public VisualCommand<Probe, CEVisualCommandBase> {
public:
    KorvexEntityBase* Aim = nullptr;
    KorvexEntityBase* Executor = nullptr;

protected:
    void SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase&,
                              KorvexEntityBase&) override {
        // Recording is all that happens here, so a null source or executor reaches the test as
        // null and can be told from a wrong entity.
        Aim = source;
        Executor = executor;
    }
};

/// Hears every phase of its own effect system, which nothing else uses.
struct Listener : CEGenerator<KorvexEntityBase> {
    // The base works on this private system, so the phases that a test runs and the listener's
    // registration meet in the same place.
    KorvexCESystem& CESystem() const override { return *System; }
    std::vector<std::shared_ptr<Data>> CombatGeneratorDataAssets() const override { return {}; }
    Wrapper::FailCondition ZeroDistributorFailCondition() const override { return nullptr; }
    void PhaseNotify(CombatEffectPhase phase) override { Heard(phase); }

    std::shared_ptr<KorvexCESystem> System = std::make_shared<KorvexCESystem>();
    // Must be set before a phase runs on System, since calling an empty std::function throws.
    std::function<void(CombatEffectPhase)> Heard;
};

/// The first hero attacks and, while that is under way, the enemy is shoved; the second hero is the command's origin.
class PhaseInstigators : public Testing::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        LoadRoom("{Legend: {d: Test/Dummy}, Map: 1 2 . d}", {"Test/Fighter", "Test/Fighter"});
        Attacker = &Hero(0);
        Shoved = &Enemy();
        Origin = &Hero(1);
        Ears = &Attacker->Owner().AddComponent<Listener>();
        // Registered for all phases, because both the attack and the shove nested in it have to
        // reach Heard.
        Ears->System->RegisterGeneratorForPhaseNotifications(*Ears, {.Phase = CombatEffectPhase::All});
    }

    /// Binds the command while the shove runs inside the attack, and once more when both are over.
    void BindDuringShove(Probe& command, KorvexCESystem* system) {
        // The lambda holds the command and the system by reference, so it is good only for this
        // call; each call installs its own before running a phase.
        Ears->Heard = [&](CombatEffectPhase phase) {
            // Starting the shove from the attack's notification keeps the attack open beneath it.
            // The shove's notification starts nothing further, so the nesting ends at two.
            if (phase == CombatEffectPhase::Attack) Ears->System->RunPhase(*Shoved, CombatEffectPhase::Shove);
            // Origin fills all three places and there is no previous target, so an executor other
            // than Origin can have come only from the running phases.
            if (phase == CombatEffectPhase::Shove) command.SetEntities(*Origin, *Origin, *Origin, nullptr, system);
        };
        Ears->System->RunPhase(*Attacker, CombatEffectPhase::Attack);
    }

    /// 'x' for the attacker, 'y' for the one shoved, 'o' for the origin, '-' for nobody.
    KorvexEntityBase* Named(char who) const {
        return who == 'x' ? Attacker : who == 'y' ? Shoved : who == 'o' ? Origin : nullptr;
    }

    KorvexEntityBase* Attacker = nullptr;
    KorvexEntityBase* Shoved = nullptr;
    KorvexEntityBase* Origin = nullptr;
    Listener* Ears = nullptr;
};

TEST_F(PhaseInstigators, TheNewestMatchingPhasePlaysTheCommandAndTheOriginStandsInForNone) {
    using enum CombatEffectPhase;
    struct Case {
        CombatEffectPhase Asked;
        bool WithSystem;
        char Expected;
    };
    // Both phases are running each time. Attack | Shove matches both and the newer shove wins,
    // giving 'y'; Attack | Ability skips the shove and finds the attacker below it, giving 'x'. A
    // mask that matches neither, or a missing system, gives the origin.
    for (const Case& test : {Case{Attack | Shove, true, 'y'}, Case{Attack | Ability, true, 'x'},
                             Case{Ability, true, 'o'}, Case{None, true, 'o'}, Case{Attack | Shove, false, 'o'}}) {
        Probe command;
        command.ExecuteOn = CEVisualCommandBase::Execute::PhaseInstigator;
        command.InstigatePhase = test.Asked;
        BindDuringShove(command, test.WithSystem ? Ears->System.get() : nullptr);
        KorvexEntityBase* expected = Named(test.Expected);
        SCOPED_TRACE(Engine::EnumName(test.Asked));
        EXPECT_EQ(command.Executor, expected);
        // No case here expects '-', so the pointer is not null.
        EXPECT_EQ(command.CommandExecutorEntityUID, expected->UID);
    }
    EXPECT_TRUE(Ears->System->PhaseStacks().empty());
}

TEST_F(PhaseInstigators, ARoleThatAimsFromTheInstigatorNeedsItToPlayThere) {
    using Role = CEVisualCommandBase::Execute;
    struct Case {
        Role ExecuteOn;
        bool OverridePrevious;
        char Aim;
    };
    // While the executor is the instigator, aiming from it gives the one shoved, named directly or
    // through the fallback. With the source as executor the same aim gives nobody, although the
    // shove is running.
    for (const Case& test : {Case{Role::PhaseInstigator, false, 'y'}, Case{Role::PhaseInstigator, true, 'y'},
                             Case{Role::Source, false, '-'}, Case{Role::Source, true, '-'}}) {
        Probe command;
        command.ExecuteOn = test.ExecuteOn;
        command.InstigatePhase = CombatEffectPhase::Shove;
        command.OverrideSource = true;
        // With no previous target, the fallback is asked instead.
        command.OverrideSourceTo = test.OverridePrevious ? Role::PreviousTarget : Role::PhaseInstigator;
        command.PreviousTargetFallback = Role::PhaseInstigator;
        BindDuringShove(command, Ears->System.get());
        EXPECT_EQ(command.Aim, Named(test.Aim));
    }
}

// Whom a command plays for and aims from, by its roles alone: the origin, the source and the target all differ.
TEST_F(PhaseInstigators, TheExecutorAndTheAimFollowTheRolesThatTheCommandNames) {
    using Role = CEVisualCommandBase::Execute;
    struct Case {
        Role ExecuteOn;
        std::optional<Role> OverrideTo;
        char Previous;
        char Executor;
        char Aim;
    };
    // The source is 'x', the target 'y' and the origin 'o'. In the fourth row the previous target
    // is missing: the aim falls back to the origin, while the executor stays empty.
    for (const Case& test : {
             Case{Role::Default, std::nullopt, '-', 'y', 'x'},
             Case{Role::Origin, Role::Origin, '-', 'o', 'o'},
             Case{Role::Source, Role::PreviousTarget, 'y', 'x', 'y'},
             Case{Role::PreviousTarget, Role::PreviousTarget, '-', '-', 'o'},
             Case{Role::PreviousTarget, std::nullopt, 'y', 'y', 'x'},
             Case{Role::Global, Role::Source, '-', '-', 'x'},
         }) {
        Probe command;
        command.ExecuteOn = test.ExecuteOn;
        command.OverrideSource = test.OverrideTo.has_value();
        command.OverrideSourceTo = test.OverrideTo.value_or(Role::Default);
        command.PreviousTargetFallback = Role::Origin;
        command.SetEntities(*Origin, *Attacker, *Shoved, Named(test.Previous), nullptr);
        SCOPED_TRACE(Engine::EnumName(test.ExecuteOn));
        EXPECT_EQ(command.Executor, Named(test.Executor));
        EXPECT_EQ(command.Aim, Named(test.Aim));
        // Two roles can leave the executor null, and the UID tells them apart: Global has its own
        // constant, a missing entity gives -1.
        const int uid = test.ExecuteOn == Role::Global ? SceneExecutorUID
                        : Named(test.Executor)         ? Named(test.Executor)->UID
                                                       : -1;
        EXPECT_EQ(command.CommandExecutorEntityUID, uid);
        // An overridden aim does not change the recorded source: the second row aims from 'o' and
        // still records the attacker.
        EXPECT_EQ(command.CommandSourceUID, Attacker->UID);
    }
}

}  // namespace
