#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/loading/combat_simulator_loader.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;

constexpr const char* Content = R"(
Test/Rat: !TestFighter {Health: 10}
Test/Yard: !Room
  Legend: {r: Test/Rat}
  Map: |
    1 . . r
    . . . .
    . . . .
Test/Short: !Encounter {RoomInstanceSets: [Test/Yard]}
Test/Driver:
  Use: Combat/_Simulator
  CombatSimulator: {Encounter: Test/Short}
  Children:
    Presenter: {CombatVisualiserStub: {}}
)";

class SimulatorLoader : public Testing::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Define(Content);
        Await(Engine::Scenes().LoadSceneAsync("Empty"));
    }
};

// The loader's driver is a copy of the template's, there once the template has loaded; it runs only after the battle
// has loaded.
TEST_F(SimulatorLoader, LoadsTheTemplatesDriverThenTheBattleThenRunsIt) {
    auto& loader = *Build("CombatSimulatorLoader: {SimulatorRef: Test/Driver}").GetComponent<CombatSimulatorLoader>();
    EXPECT_EQ(loader.CombatSimulator, nullptr);
    StepUntil("the driver to load", [&] { return loader.CombatSimulator != nullptr; });
    const Engine::Ref<CombatSimulator> simulator = loader.CombatSimulator;
    EXPECT_EQ(simulator->Owner().Parent(), &loader.Owner());
    bool ranBeforeLoading = false;
    StepUntil("the battle to run", [&] {
        if (simulator->IsRunning() && simulator->Encounter == nullptr) ranBeforeLoading = true;
        return simulator->IsRunning();
    });
    EXPECT_FALSE(ranBeforeLoading);
    EXPECT_EQ(simulator->Enemies.size(), 1U);
}

// The populator has no behaviour: a scene that holds one loads and runs its battle as one without it.
TEST_F(SimulatorLoader, APopulatorChangesNothing) {
    auto& object = Build("CombatSimulatorPopulator: {}\nCombatSimulatorLoader: {SimulatorRef: Test/Driver}");
    auto& loader = *object.GetComponent<CombatSimulatorLoader>();
    StepUntil("the battle to run", [&] { return loader.CombatSimulator && loader.CombatSimulator->IsRunning(); });
}

}  // namespace
