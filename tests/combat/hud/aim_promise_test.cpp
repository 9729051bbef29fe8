// What the aim promises of a blow, against the blow that lands, in a room of the first act.
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/combat_visualiser_stub.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/stat_components.h"
#include "engine/application/globals.h"
#include "engine/base/random.h"
#include "support/battle_fixture.h"
#include "support/fake_texts.h"

namespace {

using namespace Korvex::Combat;

/// Keeps the weakness that the aim shows and the notes that it says.
class AimNotingPresenter : public CombatVisualiserStub {
public:
    void ShowAttackArc(Engine::Vec3, Engine::Vec3, int) override { Weakness = -1; }
    void ShowWeakness(int percent) override { Weakness = percent; }
    void ShowInfoText(const std::string& text) override { Notes.push_back(text); }
    int Weakness = -1;
    std::vector<std::string> Notes;
};

/// The deserters' checkpoint, with a mercenary who cleaves, set as a player met it in the second round: the captain at
/// the top, a mender stepped down beside the embers, and the mercenary before the embers, which lie on the one way up
/// to the cell below the captain.
class AimPromise : public Testing::BattleFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(R"(
Test/Cleaver: !ScriptableCharacterInitData {Class: Class_Mercenary, Ability: Ability_Cleave, BehaviourOverride: Behaviours/Player}
Test/Checkpoint: !Encounter {RoomInstanceSets: Rooms/Act1/Checkpoint}
)");
        Testing::ProvideTexts({{"INFO_WAY_BURNS", "burns"},
                               {"INFO_WAY_BURNS_WATCHED", "burns, and {1} strikes"},
                               {"INFO_WAY_WATCHED", "{1} strikes"},
                               {"INFO_WAY_WALKS_FIRST", "walks first"},
                               {"LEADER_DESERTER_CAPTAIN", "the captain"}});
        LoadBattle("Test/Checkpoint", {"Test/Cleaver", "Test/Cleaver", "Test/Cleaver"});
        for (const auto& foe : Simulator->Enemies) {
            if (foe->Owner().Name().starts_with("Captain")) Captain = foe.Get();
            if (foe->Owner().Name().starts_with("Mender")) Put(*foe, 3, 4);
        }
        Put(Hero(0), 3, 3);
        Put(Hero(1), 3, 2);
    }

    void Put(KorvexEntityBase& figure, int x, int y) {
        KorvexGridCell& to = Cell(x, y);
        figure.VacateGridCell(&to, false);
        figure.SetPositionAndRotation(to.WorldPosition, figure.Owner().Rotation(), true);
        figure.OccupyGridCell(false);
    }

    BehaviourPlayerControl& Control() const { return static_cast<BehaviourPlayerControl&>(*Hero().Behaviour); }

    /// The hero's turn, waiting for the player, with every reach measured from where the figures were put.
    AimNotingPresenter& WaitForInput() {
        PlayToTurnOf(Hero());
        StepUntil("the hero to wait for input", [&] { return Control().IsWaitingForInput(); }, 60);
        for (const auto& foe : Simulator->Enemies) foe->CacheReachableTiles();
        Hero().CacheReachableTiles();
        Hero().Behaviour->RefreshBehaviour();
        Await(Hero().Behaviour->CacheBoardStateAsync());
        auto& presenter = Engine::SceneObject::Create("Presenter").AddComponent<AimNotingPresenter>();
        Control().CombatVisualiser = &presenter;
        return presenter;
    }

    static int Predicted(const KorvexEntityBase& figure) {
        return figure.GetCEComponent<KorvexCEHealth>()->SimulatedValue();
    }
    static bool LastBlowHas(const KorvexEntityBase& striker, HealthChangeFlag flag) {
        return (striker.GetCEComponent<KorvexCEStrength>()->LastDamageFlags & flag) != HealthChangeFlag::none;
    }

    Combatant* Captain = nullptr;
};

// The captain is of Order, which the mercenary's Might strikes at a weak spot: the aim says so, and its bar's
// prediction is what the cleave takes. Set to strike whoever walks into his reach, the captain strikes the mercenary on
// the way up, and that blow is the one that meets a resistance, the mercenary's own against Order: the aim's note names
// the captain's watch beside the embers, so that the word rising over the mercenary is not read as the cleave's, and
// the mercenary's own bar promises the health that the embers and that blow leave her.
TEST_P(AimPromise, TheCleaveLandsAsTheAimSaysAndTheNoteNamesTheWatchThatStrikesOnTheWay) {
    ASSERT_TRUE(Captain);
    const bool watching = GetParam();
    if (watching) Captain->AttackGenerator->EnableOverwatch();
    AimNotingPresenter& presenter = WaitForInput();
    const int captainBefore = Health(*Captain), heroBefore = Health(Hero());
    Control().HandleAbilityToggleChanged(true);
    Step();
    Control().SelectEntity(Captain);
    Step();
    EXPECT_EQ(presenter.Weakness, 25) << "the aim on the captain";
    const int promised = Predicted(*Captain), heroPromised = Predicted(Hero());
    EXPECT_LT(promised, captainBefore);
    EXPECT_EQ(presenter.Notes, std::vector<std::string>{watching ? "burns, and the captain strikes" : "burns"});

    // A second tap before the warning could be read is not taken.
    Wait(Control().WarningReadTime + 0.5f);
    // The watch's shot rolls to hit as any attack does, and the aim's previews draw on the same dice: a seed under
    // which it lands, for the bar's promise to be weighed against a blow.
    Engine::Rng() = Engine::Random(1);
    Control().SelectEntity(Captain);
    StepUntil("the cleave", [&] { return Health(*Captain) < captainBefore; }, 120);
    EXPECT_EQ(Health(*Captain), promised) << "the cleave did not take what the aim promised";
    EXPECT_EQ(Health(Hero()), heroPromised) << "the hero's bar did not promise what the way costs her";
    EXPECT_TRUE(LastBlowHas(Hero(), HealthChangeFlag::strong)) << "the cleave's word is not the weak spot's";
    EXPECT_FALSE(LastBlowHas(Hero(), HealthChangeFlag::weak));
    if (!watching) return;
    EXPECT_TRUE(LastBlowHas(*Captain, HealthChangeFlag::weak))
        << "the watch's blow on the mercenary did not meet the mercenary's resistance";
    EXPECT_LT(Health(Hero()), heroBefore - 5) << "the watch did not strike on the way, beside the embers' 5";
}

INSTANTIATE_TEST_SUITE_P(CaptainOnWatchOrNot, AimPromise, testing::Bool(),
                         [](const auto& info) { return info.param ? "OnWatch" : "NotOnWatch"; });

}  // namespace
