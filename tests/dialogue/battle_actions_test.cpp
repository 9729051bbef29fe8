/*
 * Runs dialogue steps against a simulated battle and against pieces of its HUD, then checks the
 * state they leave behind. The battle tests load a small room drawn as text, run a step, look at
 * the simulator, the grid or the party, and unload the room at the end; one test loads no room, to
 * show that the steps don't hang without a fight. The HUD tests build just the canvas or input
 * system that the step acts on. A step's task can complete before its effect does, as with a fade,
 * so those tests wait before they look.
 */
#include "dialogue/actions/battle_actions.h"
#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/combat_ui_input_system.h"
#include "dialogue/actions/combat_hud_actions.h"
#include "engine/async/clock.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/toggle.h"
#include "support/battle_fixture.h"
#include "support/dialogue_step_fixture.h"

namespace {

using namespace Korvex::Dialogue;
using Korvex::TileInputType;
using Korvex::Combat::CombatCanvas;
using testing::ElementsAre;

class BattleActions : public Testing::DialogueStepFixture<Testing::BattleFixture> {
protected:
    // Gives names instead of pointers, so that a mismatch in the order prints something readable.
    std::vector<std::string> TurnOrderNames() const {
        std::vector<std::string> names;
        for (const auto& entity : Simulator->TurnOrder) names.push_back(entity->Name());
        return names;
    }
};

TEST_F(BattleActions, TheTurnGateHoldsTheFirstTurnAndATurnWaitEndsWhenItComes) {
    LoadRoom("{Legend: {w: Test/Waiter}, Map: 1 . . w}", {"Test/Dummy"});
    // The gate has to be shut before the simulator runs, or the first turn could start before the
    // wait is in place.
    Run<AllowTurnsStartAction>("AllowTurnsStartAction", "{Allow: false}");
    Simulator->Run();
    auto& wait = *Build("WaitForTurnAction: {TurnIndex: 2}").GetComponent<WaitForTurnAction>();
    // Held as a task and not awaited here: with the gate shut the turn can't come, so awaiting it
    // would block the test.
    Engine::Task<> waiting = wait.Do({});
    Wait(1.0);
    EXPECT_EQ(Simulator->CurrentCombatEntity.Get(), nullptr);
    EXPECT_FALSE(waiting.IsCompleted());

    Run<AllowTurnsStartAction>("AllowTurnsStartAction", "{Allow: true}");
    Await(std::move(waiting));
    EXPECT_EQ(Simulator->CurrentCombatEntity.Get(), &Enemy());
    UnloadBattle();
}

TEST_F(BattleActions, TheInputLimitsReplaceEachOtherAndAnEmptyListLiftsThem) {
    LoadRoom("Map: 1 . . .");
    const std::string grid = "GridReference: Combat/Grid";
    // Each entry admits just the kinds of input it names, so tile 1 takes a path but no tap.
    Run<LimitCombatInputAction>(
        "LimitCombatInputAction",
        "{" + grid + ", InputConstraints: [{TileIndex: 1, Path: true}, {TileIndex: 2, Tap: true}]}");
    EXPECT_TRUE(Grid().AcceptsInput(1, TileInputType::Path));
    EXPECT_FALSE(Grid().AcceptsInput(1, TileInputType::Tap));
    EXPECT_TRUE(Grid().AcceptsInput(2, TileInputType::Tap));
    // A cell without an entry takes nothing while any entry exists.
    EXPECT_FALSE(Grid().AcceptsInput(3, TileInputType::Select));

    Run<LimitCombatInputAction>("LimitCombatInputAction",
                                "{" + grid + ", InputConstraints: [{TileIndex: 3, Select: true}]}");
    // One entry, not three: the new list has taken the place of the earlier two entries instead of
    // joining them.
    ASSERT_EQ(Grid().TileConstraints.size(), 1u);
    EXPECT_FALSE(Grid().AcceptsInput(1, TileInputType::Path));
    EXPECT_TRUE(Grid().AcceptsInput(3, TileInputType::Select));

    Run<ClearCombatInputConstraintsAction>("ClearCombatInputConstraintsAction", "{" + grid + "}");
    EXPECT_TRUE(Grid().TileConstraints.empty());
    // Puts a limit in place first, so that the empty list after it has something to lift. Tile 2
    // has no entry here and would refuse input if this limit still stood.
    Run<LimitCombatInputAction>("LimitCombatInputAction", "{" + grid + ", InputConstraints: [{TileIndex: 1}]}");
    Run<LimitCombatInputAction>("LimitCombatInputAction", "{" + grid + ", InputConstraints: []}");
    EXPECT_TRUE(Grid().AcceptsInput(2, TileInputType::Ability));
    UnloadBattle();
}

TEST_F(BattleActions, EntitiesJoinTheTurnOrderByPartOfTheirNamesAndPartyPlacesSwap) {
    LoadRoom("{Legend: {d: Test/Dummy}, Map: 1 2 . d d}", {"Test/Fighter", "Test/Dummy"});
    ASSERT_EQ(Simulator->TurnOrder.size(), 4u);
    const std::string first = Enemy(0).Name();
    const std::string second = Enemy(1).Name();
    // Taken out, as a scripted entity waits outside the fight until a dialogue brings it in.
    std::erase(Simulator->TurnOrder, &Enemy(0));
    std::erase(Simulator->TurnOrder, &Enemy(1));
    // Both names go in at index 1, one after the other, so the later one ends up in front: hero 0,
    // hero 1 becomes hero 0, first, hero 1, and then hero 0, second, first, hero 1. Nobody matches
    // no entity and is passed over.
    Run<AddCombatEntityAction>("AddCombatEntityAction",
                               "{EntityNames: [" + first + ", " + second + ", Nobody], InsertIndex: 1}");
    EXPECT_THAT(TurnOrderNames(), ElementsAre(Hero(0).Name(), second, first, Hero(1).Name()));

    // Hero(i) looks a hero up by party place, so the pointers are kept from before the swap to
    // tell who has moved.
    Combatant* heroes[] = {&Hero(0), &Hero(1)};
    // The party has two places, 0 and 1, so index 5 is out of range and the step must leave the
    // party as it is.
    Run<SwitchPlayerIndexEntity>("SwitchPlayerIndexEntity", "{IndexToSwitch: 0, NewIndex: 5}");
    EXPECT_EQ(&Hero(0), heroes[0]);
    Run<SwitchPlayerIndexEntity>("SwitchPlayerIndexEntity", "{IndexToSwitch: 0, NewIndex: 1}");
    EXPECT_EQ(&Hero(0), heroes[1]);
    EXPECT_EQ(&Hero(1), heroes[0]);
    UnloadBattle();
}

TEST_F(BattleActions, WithoutABattleEveryBattleStepCompletesAtOnce) {
    for (const std::string& step :
         {"AddCombatEntityAction: {EntityNames: [a]}", "AllowTurnsStartAction: {}", "AllowRoomTransitionAction: {}",
          "EndCombatantTurnAction: {}", "ForceAbilitySelectAction: {SceneObjectName: a}", "SwitchPlayerIndexEntity: {}",
          "SetAutoPlayAction: {AutoPlay: true}", "WaitForRoomIntroCompleteAction: {}",
          "WaitForTurnAction: {TurnIndex: 3}", "ShowCombatUIAction: {}", "ShowCombatEndTurnAction: {}",
          "ShowCombatAbilityCardAction: {}", "ShowCombatAlignmentAction: {}", "ShowTopLeftAction: {}"}) {
        auto& action = *Build(step).GetComponent<Studio::Dialogue::DialogueAction>();
        EXPECT_FALSE(action.Skip()) << step;
        Engine::Task<> done = action.Do({});
        // Stepping two frames instead of awaiting lets a step that would wait forever, such as one
        // for turn 3, fail under its own name.
        Step(2);
        EXPECT_TRUE(done.IsCompleted()) << step;
    }
}

class HudActions : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Canvas = Build(R"(
            CombatCanvas: {TurnEndFader: EndTurn}
            Children:
              EndTurn: {CanvasGroup: {}, CanvasGroupFader: {CanvasGroup: EndTurn}}
        )")
                     .GetComponent<CombatCanvas>();
    }

    // Returns when the step's task completes, which for a timed fade is before the fade has ended.
    void Run(const std::string& body) {
        auto& action = *Build("ShowCombatEndTurnAction: " + body).GetComponent<ShowCombatEndTurnAction>();
        Await(action.Do({}));
    }

    Studio::Presentation::CanvasGroupFader& Fader() const { return *Canvas->TurnEndFader; }

    Engine::Ref<CombatCanvas> Canvas;
};

TEST_F(HudActions, AHiddenPartIsHeldAfterItsFadeUntilADialogueReleasesIt) {
    Run("{Show: false, FadeTime: 0.5}");
    EXPECT_FALSE(Fader().DialogueLocked);  // held only once the fade has ended
    // Longer than the 0.5 fade, so both the final alpha and the hold that follows it can be
    // checked.
    Wait(0.7);
    EXPECT_FLOAT_EQ(Fader().Alpha(), 0.0f);
    EXPECT_TRUE(Fader().DialogueLocked);

    // The HUD's own request is ignored while held.
    Await(Canvas->ShowEndTurnAsync(nullptr, 0));
    EXPECT_FLOAT_EQ(Fader().Alpha(), 0.0f);

    // Only releasing leaves it as it was; showing fades it back in.
    Run("{Show: true, JustLock: true}");
    EXPECT_FALSE(Fader().DialogueLocked);
    // Leaves time for a fade to show itself, had the release started one.
    Wait(0.2);
    EXPECT_FLOAT_EQ(Fader().Alpha(), 0.0f);
    Run("{Show: false, JustLock: true}");
    EXPECT_TRUE(Fader().DialogueLocked);
    // Unlike the HUD's own request, a dialogue's request to show gets through while the part is
    // held.
    Run("{Show: true, FadeTime: 0.2}");
    Wait(0.4);
    EXPECT_FLOAT_EQ(Fader().Alpha(), 1.0f);
}

TEST_F(HudActions, AutoPlayTogglesOnlyWhenItDiffersAndSetsTheToggleWithoutItsEvent) {
    auto& input = *Build(R"(
        CombatUIInputSystem: {AutoPlayToggle: Auto}
        Children:
          Auto: {Toggle: {}}
    )")
                       .GetComponent<Korvex::Combat::CombatUIInputSystem>();
    int toggled = 0;
    int changed = 0;
    input.AutoPlayEvent.Subscribe(&input, std::function<void()>([&toggled] { ++toggled; }));
    // Counts the toggle's own event, which must stay at zero although the toggle is switched on
    // and later off.
    input.AutoPlayToggle->ValueChanged.Subscribe(&input, std::function<void(bool)>([&changed](bool) { ++changed; }));
    const auto set = [this](bool on) {
        auto& action = *Build(std::string("SetAutoPlayAction: {AutoPlay: ") + (on ? "true" : "false") + "}")
                            .GetComponent<SetAutoPlayAction>();
        Await(action.Do({}));
    };

    set(true);
    EXPECT_TRUE(input.AutoPlay);
    EXPECT_TRUE(input.AutoPlayToggle->IsOn());
    EXPECT_FLOAT_EQ(Engine::Time().Scale, Korvex::Combat::CombatUIInputSystem::AutoPlayTimeScale);
    EXPECT_EQ(toggled, 1);

    // Asking for what is already set changes nothing, even when something else has changed the speed.
    Engine::Time().Scale = 1.0f;
    set(true);
    EXPECT_EQ(toggled, 1);
    EXPECT_FLOAT_EQ(Engine::Time().Scale, 1.0f);

    set(false);
    EXPECT_FALSE(input.AutoPlay);
    EXPECT_FALSE(input.AutoPlayToggle->IsOn());
    EXPECT_FLOAT_EQ(Engine::Time().Scale, 1.0f);
    // The auto play event is raised for switching off as well as on, and the repeated request in
    // between added nothing.
    EXPECT_EQ(toggled, 2);
    EXPECT_EQ(changed, 0);
}

}  // namespace
