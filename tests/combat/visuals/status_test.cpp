#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/combat_visualiser_stub.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/commands/status_commands.h"
#include "combat/visuals/effects/character_local_vfx.h"
#include "combat/visuals/effects/grid_blood.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "combat/visuals/handlers/move_visualisers.h"
#include "combat/visuals/handlers/status_visualisers.h"
#include "core/core_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/ui/text.h"
#include "heroes/character_instance_data.h"
#include "support/fake_texts.h"
#include "support/game_fixture.h"

namespace {

using namespace Korvex::Combat;
using Engine::Task;

/// A presenter that keeps the notes the battle shows.
class NotingPresenter : public CombatVisualiserStub {
public:
    void ShowInfoText(const std::string& text) override { Notes.push_back(text); }
    void ExplainOnce(const std::string& noteKey) override { Explained.push_back(noteKey); }
    std::optional<double> ExplainMarkOnce(const std::string& noteKey, const std::string& /*who*/) override {
        Explained.push_back(noteKey);
        return MarkNoteSeconds;
    }
    std::optional<double> MarkNoteSeconds;
    void ShowNoteAtOnce(const std::string& text) override { Notes.push_back("at once: " + text); }
    std::vector<std::string> Notes;
    std::vector<std::string> Explained;
};

/// A fighter's battle visual with its handlers initialised, and a health log to show from.
class Reactions : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Visual = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Visuals/Paladin"))
                     .GetComponent<CombatantVisual>();
        Health = Build("KorvexCEHealth: {}").GetComponent<KorvexCEHealth>();
        Health->MaxValue = 20;
        Presenter = &Engine::SceneObject::Create("Presenter").AddComponent<NotingPresenter>();
        Simulator = &Engine::SceneObject::Create("Simulator").AddComponent<CombatSimulator>();
        Step(2);
        for (auto* handler : Visual->Owner().GetComponents<SimulationCommandVisualiserBase>()) {
            Await(handler->Initialise(5, Simulator, Presenter, Visual, false));
        }
        Status = Visual->Owner().GetComponent<CESCVCombatantStatusChange>();
    }

    /// Logs a change as the rules do, and binds a command to it as the command set does.
    std::shared_ptr<CESCWaitForHealthChange> Change(int total, int actual, bool death, HealthChangeFlag flags) {
        Health->LastActionTotalHealthChanges.push_back(total);
        Health->LastActionActualHealthChanges.push_back(actual);
        Health->LastActionActualHealthDeaths.push_back(death);
        Health->LastActionHealthChangeFlags = flags;
        auto command = std::make_shared<CESCWaitForHealthChange>();
        command->HealthComponent = Health;
        command->LastTotalHealthChangeIndex = static_cast<int>(Health->LastActionTotalHealthChanges.size()) - 1;
        command->LastActualHealthChangeIndex = command->LastTotalHealthChangeIndex;
        command->CapturedHealthChangeFlags = flags;
        return command;
    }

    std::string LastLeft() const {
        for (const AnimationStates state : Engine::EnumValues<AnimationStates>()) {
            if (StateHashOf(state) == Visual->AnimationAccessor->LastExitStateShortNameHash) return StateName(state);
        }
        return "";
    }

    NotingPresenter* Presenter = nullptr;
    CombatSimulator* Simulator = nullptr;
    CombatantVisual* Visual = nullptr;
    KorvexCEHealth* Health = nullptr;
    CESCVCombatantStatusChange* Status = nullptr;
};

TEST_F(Reactions, EachChangeShowsTheOutcomeItWasBoundTo) {
    using enum HealthChangeFlag;
    // A landed hit, then a dodged one in the same action: the first still plays as a hit.
    const auto hit = Change(-4, -4, false, damage | attack);
    const auto dodged = Change(0, 0, false, dodge | attack);
    Await(Status->RunVisualisation(hit, {}), 5);
    EXPECT_EQ(LastLeft(), "damage");
    Await(Status->RunVisualisation(dodged, {}), 5);
    EXPECT_EQ(LastLeft(), "dodge");

    // A lethal change is never an avoided one, whatever its flags.
    const auto lethal = Change(-9, -5, true, dodge | attack);
    Await(Status->RunVisualisation(lethal, {}), 5);
    EXPECT_TRUE(Visual->HasFlag(EntityVisualFlag::DeathAnimPlaying));
    EXPECT_EQ(Visual->AnimationAccessor->Animator->CurrentState().Name, "death");
}

TEST_F(Reactions, AnOutrightKillFellsTheBodyWithoutAnAmount) {
    const auto kill = Change(0, KorvexCEHealth::OutrightKill, true, HealthChangeFlag::none);
    const Task<> shown = Status->RunVisualisation(kill, {});
    Step(1);
    EXPECT_TRUE(Visual->HasFlag(EntityVisualFlag::DeathAnimPlaying));
    Await(shown, 5);
    EXPECT_EQ(Visual->AnimationAccessor->Animator->CurrentState().Name, "death");
}

TEST_F(Reactions, AHeroesFallIsSaidAndAFoesIsNot) {
    auto& fighter = Engine::SceneObject::Create("Fighter").AddComponent<Combatant>();
    fighter.CharacterInstanceData = std::make_shared<Korvex::Characters::CharacterInstanceData>();
    fighter.CharacterInstanceData->Name = "Brannoc";
    Visual->SimulationEntity = &fighter;
    Testing::ProvideTexts({{"INFO_HERO_FALLEN", "{0} has fallen"}});

    // A foe of the same make falls without a word.
    Await(Status->RunVisualisation(Change(-20, -20, true, HealthChangeFlag::damage), {}), 5);
    EXPECT_TRUE(Presenter->Notes.empty());

    Visual->ResetVisualEntity();
    Simulator->Players.push_back(&fighter);
    Await(Status->RunVisualisation(Change(-20, -20, true, HealthChangeFlag::damage), {}), 5);
    ASSERT_EQ(Presenter->Notes.size(), 1u);
    // Said as it happens, not behind the titles of the turn that waits.
    EXPECT_EQ(Presenter->Notes.front(), "at once: Brannoc has fallen");
}

// A heal's number rising over the figure says what it gave back, never more than the health that was missing, and a
// heal that found nothing missing still says so where it went; a blow's says all it dealt, as its shield took part of
// it.
TEST_F(Reactions, AHealsNumberSaysWhatItGaveBack) {
    Testing::ProvideTexts({{"COMBAT_TEXT_FULLHEALTH", "Full health"}});
    const struct {
        const char* Name;
        int Total, Actual;
        HealthChangeFlag Flags;
        const char* Shown;
    } cases[] = {
        {"a heal on a hero missing 4", 10, 4, HealthChangeFlag::heal, "+4"},
        {"a heal within what is missing", 3, 3, HealthChangeFlag::heal, "+3"},
        {"a heal on a hero with nothing missing", 7, 0, HealthChangeFlag::heal, "Full health"},
        {"a blow that a shield partly takes", -6, -2, HealthChangeFlag::damage | HealthChangeFlag::attack, "6"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        Await(Status->RunVisualisation(Change(test.Total, test.Actual, false, test.Flags), {}), 5);
        // A heal plays no animation to wait on: its number rises in the next frames.
        Step(3);
        const auto words = Visual->Owner().GetComponentsInChildren<Engine::Text>();
        EXPECT_TRUE(std::ranges::any_of(
            words,
            [&](const Engine::Text* word) { return word->IsActiveAndEnabled() && word->PlainText() == test.Shown; }))
            << "no " << test.Shown << " rose over the figure";
        Wait(3);
    }
}

// A blow that misses shows its word over the target and has it explained, once the battle asks; a blow that lands
// plainly has nothing to explain.
TEST_F(Reactions, AMissShowsItsWordOverTheTargetAndIsExplained) {
    Testing::ProvideTexts({{"COMBAT_TEXT_MISS", "Miss"}});
    Await(Status->RunVisualisation(Change(-4, -4, false, HealthChangeFlag::damage | HealthChangeFlag::attack), {}), 5);
    EXPECT_TRUE(Presenter->Explained.empty());

    Await(Status->RunVisualisation(Change(0, 0, false, HealthChangeFlag::miss | HealthChangeFlag::attack), {}), 5);
    EXPECT_EQ(Presenter->Explained, std::vector<std::string>{"COMBAT_NOTE_MISS"});
    const auto words = Visual->Owner().GetComponentsInChildren<Engine::Text>();
    EXPECT_TRUE(std::ranges::any_of(words, [](const Engine::Text* word) {
        return word->IsActiveAndEnabled() && word->PlainText() == "Miss";
    })) << "no word rose over the target";

    // The battle's own sets show the word of a missed blow as a command of its own, which names its note.
    Presenter->Explained.clear();
    auto* flying = Visual->Owner().GetComponent<CESCVFlyingText>();
    ASSERT_TRUE(flying);
    auto shown = std::make_shared<CESCShowFlyingText>();
    shown->StringToShow = "COMBAT_TEXT_MISS";
    shown->NoteKey = "COMBAT_NOTE_MISS";
    Await(flying->RunVisualisation(shown, {}), 5);
    EXPECT_EQ(Presenter->Explained, std::vector<std::string>{"COMBAT_NOTE_MISS"});
}

// A word goes in its own time whether or not its note is being read: held up, it would stand over its figure and its
// bar, and hide whether the figure still stands.
TEST_F(Reactions, AWordGoesInItsOwnTimeWhileItsNoteIsRead) {
    Testing::ProvideTexts({{"COMBAT_TEXT_MISS", "Miss"}});
    auto* flying = Visual->Owner().GetComponent<CESCVFlyingText>();
    ASSERT_TRUE(flying);
    const auto shows = [&] {
        const auto words = Visual->Owner().GetComponentsInChildren<Engine::Text>();
        return std::ranges::any_of(
            words, [](const Engine::Text* word) { return word->IsActiveAndEnabled() && word->PlainText() == "Miss"; });
    };
    const auto showFor = [&](std::optional<double> note) {
        Presenter->MarkNoteSeconds = note;
        auto shown = std::make_shared<CESCShowFlyingText>();
        shown->StringToShow = "COMBAT_TEXT_MISS";
        shown->NoteKey = "COMBAT_NOTE_MISS";
        Await(flying->RunVisualisation(shown, {}), 5);
        for (int frame = 0; frame < 120 && !shows(); ++frame) Step();
        double seconds = 0;
        while (shows() && seconds < 30) {
            Wait(0.1);
            seconds += 0.1;
        }
        return seconds;
    };
    const double alone = showFor(std::nullopt);
    ASSERT_GT(alone, 0.0);
    ASSERT_LT(alone, 6.0);
    const double read = showFor(8.0);
    EXPECT_NEAR(read, alone, 0.25) << "the word was held up while its note was read";
}

// The word of how a blow fell is explained where it is first seen, on a blow that fells its target too: the
// tutorial's first kill is a weak one.
TEST_F(Reactions, AKillingBlowsWordIsExplainedAsItRises) {
    Testing::ProvideTexts({{"COMBAT_TEXT_WEAK", "Weak {0}"}, {"COMBAT_TEXT_CRITICAL", "Critical {0}"}});
    using enum HealthChangeFlag;
    for (const HealthChangeFlag word : {weak, critical}) {
        SCOPED_TRACE(Engine::EnumName(word));
        Presenter->Explained.clear();
        Visual->ResetVisualEntity();
        Await(Status->RunVisualisation(Change(-20, -20, true, damage | attack | word), {}), 5);
        EXPECT_EQ(Presenter->Explained,
                  std::vector<std::string>{"COMBAT_NOTE_" + Engine::ToUpper(Engine::EnumName(word))});
    }
}

// A critical on a target that resists the blow can do less than a plain blow before it: its word says both, and the
// pair is explained as one, where a lone critical keeps its own word and note.
TEST_F(Reactions, ACriticalThatTheTargetResistsSaysBoth) {
    Testing::ProvideTexts({{"COMBAT_TEXT_CRITICAL", "Critical {0}"},
                           {"COMBAT_TEXT_CRITICAL_WEAK", "Critical, but resistant {0}"},
                           {"COMBAT_TEXT_CRITICAL_STRONG", "Critical and vulnerable {0}"},
                           {"COMBAT_TEXT_STRONG", "Vulnerable {0}"},
                           {"COMBAT_TEXT_WEAK", "Resistant {0}"}});
    using enum HealthChangeFlag;
    struct Case {
        HealthChangeFlag Flags;
        std::vector<std::string> Words;
        const char* Note;
    } cases[] = {
        {critical | weak, {"Critical", "resistant", "7"}, "COMBAT_NOTE_CRITICAL_WEAK"},
        {critical | strong, {"Critical", "vulnerable", "7"}, "COMBAT_NOTE_CRITICAL_STRONG"},
        {critical, {"Critical 7"}, "COMBAT_NOTE_CRITICAL"},
        {weak, {"Resistant 7"}, "COMBAT_NOTE_WEAK"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(Engine::EnumName(test.Flags));
        Presenter->Explained.clear();
        Visual->ResetVisualEntity();
        Await(Status->RunVisualisation(Change(-7, -7, false, damage | attack | test.Flags), {}), 5);
        EXPECT_EQ(Presenter->Explained, std::vector<std::string>{test.Note});
        std::string shown;
        for (int frame = 0; frame < 120 && shown.empty(); ++frame, Step())
            for (const Engine::Text* word : Visual->Owner().GetComponentsInChildren<Engine::Text>())
                if (word->IsActiveAndEnabled() && !word->PlainText().empty()) shown = word->PlainText();
        for (const std::string& part : test.Words) EXPECT_NE(shown.find(part), std::string::npos) << shown;
        Wait(2);
    }
}

// Every word of how a blow fell that rises over a figure is explained the first time it is seen: kept standing at 1
// health by what defies death, a fighter's sliver of a bar reads as a fault without a word of why.
TEST_F(Reactions, AWordThatKeepsAFighterStandingIsExplained) {
    Testing::ProvideTexts({{"COMBAT_TEXT_RESISTDEATH", "Defied death {0}"}});
    using enum HealthChangeFlag;
    Await(Status->RunVisualisation(Change(-19, -19, false, damage | attack | resistDeath), {}), 5);
    EXPECT_EQ(Presenter->Explained, std::vector<std::string>{"COMBAT_NOTE_RESISTDEATH"});
}

// A blow that cannot harm its target rises as its word alone, with no number, and the bar does not move: the word is
// explained the first time it is seen, in each language.
TEST_F(Reactions, AnImmuneTargetsWordIsExplained) {
    Testing::ProvideTexts({{"COMBAT_TEXT_IMMUNE", "Immune"}});
    Await(Status->RunVisualisation(Change(0, 0, false, HealthChangeFlag::immune | HealthChangeFlag::attack), {}), 5);
    EXPECT_EQ(Presenter->Explained, std::vector<std::string>{"COMBAT_NOTE_IMMUNE"});
}

// An ability's blow bleeds on the side of the struck figure that faces whoever struck it, and the stain runs towards
// him, as a blow's impact does. A dodged one leaves no blood, and neither does harm that no blow dealt: a burn or a
// bleed's tick, long after the last foe struck, or a hazard on the figure's own cell. The figure stands in the middle
// of a room of nine cells a side, one texel each.
TEST_F(Reactions, BloodFallsOnTheSideThatFacesTheAttackerAndOnlyForABlowThatLanded) {
    auto* painter =
        Build("{Name: GridBloodManager, GridBloodManager: {ProbeGridMax: [9, 0, 9]}}").GetComponent<GridBloodManager>();
    Step(2);
    painter->PopulateAlphaArray(81, std::vector<float>(81, 1.0f));
    Visual->CharacterLocalVFX->ActiveBloodManager = painter;
    const auto cell = [&](int x, int y) {
        auto* made = Build("KorvexGridCell: {}").GetComponent<KorvexGridCell>();
        made->Coordinates = {x, y};
        return made;
    };
    auto& struck = Engine::SceneObject::Create("Struck").AddComponent<Combatant>();
    struck.CurrentCell = cell(4, 4);
    auto& attacker = Engine::SceneObject::Create("Attacker").AddComponent<Combatant>();
    Visual->SimulationEntity = &struck;
    Health->LastAttackerEntity = &attacker;
    Visual->Owner().SetPosition({4.5f, 0, 4.5f});

    struct Case {
        const char* Name;
        float FigureYaw;
        Engine::Vec2i AttackerCell;
        Engine::Vec2i AttackerForward;
        HealthChangeFlag Flags;
        std::vector<int> Stained;  // texel = 9 x world x + 8 - world z
    };
    using enum HealthChangeFlag;
    const Case cases[] = {
        {"face to face, from the north", 0, {4, 5}, {0, -1}, damage | ability, {38, 39, 40}},
        {"from behind", 180, {4, 5}, {0, -1}, damage | ability, {38, 39, 40}},
        {"from the east, the attacker looking away", 0, {5, 4}, {1, 0}, damage | ability, {40, 49, 58}},
        {"from the west", 90, {3, 4}, {1, 0}, damage | ability, {22, 31, 40}},
        {"a dodge", 0, {4, 5}, {0, -1}, dodge | ability, {}},
        {"a burn or a bleed, from a foe two cells off", 0, {4, 6}, {0, -1}, damage, {}},
        {"a hazard underfoot", 0, {4, 4}, {0, 1}, damage, {}},
    };
    for (const Case& test : cases) {
        painter->CreateSplatTexture2D(9);
        Visual->Owner().SetRotation(Engine::FromEuler({0, test.FigureYaw, 0}));
        attacker.CurrentCell = cell(test.AttackerCell.x, test.AttackerCell.y);
        attacker.SetForwardVector(test.AttackerForward);
        const int total = Engine::HasAny(test.Flags, dodge) ? 0 : -3;
        Await(Status->RunVisualisation(Change(total, total, false, test.Flags), {}), 5);
        Wait(0.2);
        std::vector<int> stained;
        for (size_t texel = 0; texel < painter->FillArray.size(); ++texel)
            if (painter->FillArray[texel] > 0.0f) stained.push_back(static_cast<int>(texel));
        EXPECT_EQ(stained, test.Stained) << test.Name;
    }
}

TEST_F(Reactions, WalksAndShovesNeverHangOrLeaveTheBodyStuck) {
    auto* walker = Visual->Owner().GetComponent<CESCVMovePath>();
    auto* mover = Visual->Owner().GetComponent<CESCVMove>();
    Engine::Animator& animator = *Visual->AnimationAccessor->Animator;

    // A body that has begun to die walks nowhere, and the walk does not wait for ever.
    Visual->EntityVisualFlags |= EntityVisualFlag::DeathAnimPlaying;
    auto walk = std::make_shared<CESCMovePath>();
    walk->PathPoints = {{{0, 0, 0}, {0, 0, 1}}, {{0, 0, 2}, {0, 0, 1}}};
    EXPECT_TRUE(walker->RunVisualisation(walk, {}).IsCompleted());
    Visual->EntityVisualFlags = EntityVisualFlag::None;

    // One that begins to die on the way stops where it is, and its walk ends.
    const Task<> walking = walker->RunVisualisation(walk, {});
    Step(2);
    EXPECT_TRUE(walker->InMotion);
    Visual->EntityVisualFlags |= EntityVisualFlag::DeathAnimPlaying;
    Visual->AnimationAccessor->PlayAnimation(AnimationStates::death, 0.0f);
    Await(walking, 5);
    EXPECT_FALSE(walker->InMotion);
    EXPECT_FALSE(animator.GetBool("isMoving"));
    Visual->EntityVisualFlags = EntityVisualFlag::None;

    // A shove cut short by a replay hands root motion back.
    auto shove = std::make_shared<CESCForceMove>();
    shove->EndPosition = {6, 0, 0};
    shove->MoveSpeed = 1;
    Engine::CancellationSource replay;
    const Task<> sliding = mover->RunVisualisation(shove, replay.Token());
    Step(3);
    EXPECT_FALSE(animator.ApplyRootMotion);
    replay.Cancel();
    Await(sliding);
    EXPECT_TRUE(animator.ApplyRootMotion);
    EXPECT_LT(Visual->Owner().Position().x, 6.0f);
}

}  // namespace
