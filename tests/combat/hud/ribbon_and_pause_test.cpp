// The ribbon that says the foes' turn and the turn strip are never seen one through the other, at every shape of
// screen and in every language, and the pause button stays in the corner: wherever the battle may be paused it is lit
// and a tap pauses, and while the HUD steps aside for a move it says, when tapped, when the battle pauses.
#include <fmt/format.h>

#include <optional>

#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/end_turn_button.h"
#include "combat/hud/controls/end_turn_refusal.h"
#include "combat/hud/controls/pause_button.h"
#include "combat/hud/panels/lasting_note.h"
#include "combat/hud/panels/turn_banner.h"
#include "combat/hud/turn_order/turn_indicator.h"
#include "combat/hud/turn_order/turn_indicator_entry.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/async/clock.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/localisation/text_localiser.h"
#include "support/battle_hud_fixture.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"

namespace {

using namespace Korvex::Combat;

struct Shape {
    Engine::Vec2i Size;
    const char* Language;
};

class RibbonAndPause : public Testing::HubFixture, public testing::WithParamInterface<Shape> {
protected:
    RibbonAndPause() { Options.Application.Size = GetParam().Size; }

    void SetUp() override {
        HubFixture::SetUp();
        if (std::string(GetParam().Language) != "English") Play(std::string("language ") + GetParam().Language);
        Hud = &Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Hud"));
        Step(2);
        Canvas = Hud->GetComponent<CombatCanvas>();
        // As the battle loads it, and as the first turn shows it.
        Await(Canvas->HideCombatUIAsync(nullptr, 0));
        Step();
    }

    Combatant& Make(const char* name, GridEntityCategory side) {
        auto& combatant = Engine::SceneObject::Create(name).AddComponent<Combatant>();
        combatant.GridCategories = side;
        return combatant;
    }

    void Acts(Combatant& combatant) {
        TurnIndicatorEntry::CurrentCombatant() = &combatant;
        Await(Canvas->ShowCombatUIAsync(nullptr, 0.2f));
        Step();
    }

    const Engine::SceneObject& Part(const char* path) const {
        return *Engine::Ref(Hud->FindChild(std::string("SafeArea/") + path));
    }

    Engine::SceneObject* Hud = nullptr;
    CombatCanvas* Canvas = nullptr;
};

// Frame by frame, from the heroes' last turn through the ribbon's coming and going as the foes begin, and as a foe
// strikes with the rest of the HUD away: the ribbon never shows while the strip's row shows under it, never lies over
// the parts of the strip that stay, and says its words whole, on the screen, at full strength at its height, in the
// middle of the screen's width and in the strip's row.
TEST_P(RibbonAndPause, TheRibbonAndTheTurnStripAreNeverSeenTogether) {
    const TurnBanner& banner = *Hud->GetComponent<TurnBanner>();
    const Engine::SceneObject& ribbon = Part("FoesTurn");
    const Engine::SceneObject& row = Part("Parts/TurnOrder/Row");
    const Engine::Vec2 screen(App().ScreenSize());
    Acts(Make("Brannoc", GridEntityCategory::Player));
    Acts(Make("Cutthroat", GridEntityCategory::Enemy));
    float strongest = 0;
    bool rowCameBack = false;
    for (int frame = 0; frame < 150; ++frame) {
        if (frame == 30) Await(Canvas->HideCombatUIAsync(nullptr, 0.2f));
        Step();
        Engine::RectTransform::FlushLayouts();
        const float ribbonSeen = Engine::CanvasGroup::Opacity(ribbon), rowSeen = Engine::CanvasGroup::Opacity(row);
        const Engine::Rect words = Testing::ScreenRectOf(ribbon);
        strongest = std::max(strongest, ribbonSeen);
        if (ribbonSeen > 0 && rowSeen > 0 && Testing::Overlap(words, Testing::ScreenRectOf(row)))
            FAIL() << "frame " << frame << ": the ribbon at " << ribbonSeen << " over the row at " << rowSeen;
        if (frame > 0 && strongest == 1.0f && ribbonSeen == 0.0f && rowSeen == 1.0f) rowCameBack = true;
        for (const char* stays : {"Parts/TurnOrder/Current", "Parts/TurnOrder/Current/CaptionPlate",
                                  "Parts/TurnOrder/Current/NamePlate", "Parts/Mission", "Parts/Corner"}) {
            EXPECT_FALSE(Testing::Overlap(words, Testing::ScreenRectOf(Part(stays))))
                << "the ribbon lies over " << stays << ": " << Testing::Show(words);
        }
        ASSERT_TRUE(Testing::Within(words, {{0, 0}, screen})) << Testing::Show(words);
        // In the middle of the screen, however wide, and in the strip's row.
        const Engine::Rect rowPlace = Testing::ScreenRectOf(row);
        ASSERT_NEAR(words.Center().x, screen.x / 2, 1.0f)
            << "the ribbon stands off the middle: " << Testing::Show(words);
        ASSERT_TRUE(words.Center().y > rowPlace.Min.y && words.Center().y < rowPlace.Min.y + rowPlace.Size.y)
            << "the ribbon " << Testing::Show(words) << " left the strip's row " << Testing::Show(rowPlace);
        if (ribbonSeen == 1.0f) EXPECT_FALSE(banner.Words->Layout().Overflows) << banner.Words->GetText();
    }
    EXPECT_EQ(strongest, 1.0f) << "the ribbon never showed at full strength";
    EXPECT_TRUE(rowCameBack) << "the row did not come back after the ribbon";
}

// Through a hero's turn, a foe's blow with the HUD away, the next turn and a scripted scene that holds the HUD: the
// pause button is in sight whenever the HUD has shown, lit exactly where the canvas would pause, and a tap on it
// pauses there and nowhere else, where it says when the battle pauses instead.
TEST_P(RibbonAndPause, ThePauseButtonIsAlwaysThereAndPausesWhereverTheBattleMayPause) {
    const PauseButton& pause = *Hud->GetComponentInChildren<PauseButton>(Engine::Inactive::Include);
    const Engine::SceneObject& button = pause.Owner();
    LastingNote& note = *Engine::Ref(pause.Note);
    EXPECT_EQ(Engine::CanvasGroup::Opacity(button), 0.0f) << "the pause came before the HUD was first shown";
    Acts(Make("Brannoc", GridEntityCategory::Player));

    // A refused tap says why the button waits and when it pauses again: after the move, or, while the foes move one
    // after another, between two of their moves.
    const auto tapPause = [&](bool pauses, const char* when, const std::string& says = {}) {
        SCOPED_TRACE(when);
        Engine::RectTransform::FlushLayouts();
        const Engine::Rect place = Testing::ScreenRectOf(button);
        ASSERT_TRUE(Testing::Within(place, {{0, 0}, Engine::Vec2(App().ScreenSize())})) << Testing::Show(place);
        EXPECT_GT(Engine::CanvasGroup::Opacity(button), 0.0f) << "the pause button is missing";
        EXPECT_EQ(pause.ShowsWaiting(), !pauses) << "its look says otherwise than a tap does";
        EXPECT_EQ(pause.CanPause(), Canvas->CombatCanvasFaderGroup->Visible());
        note.Hide();
        Step();
        TapInOneFrame(place.Center());
        EXPECT_EQ(Canvas->IsPaused(), pauses);
        EXPECT_EQ(note.IsShown(), !pauses) << "a tap that could not pause said nothing";
        if (!pauses && note.IsShown()) EXPECT_EQ(note.Text->GetText(), Studio::Presentation::Localised(says));
        if (Canvas->IsPaused()) {
            Canvas->PauseModal->SetActive(false);
            Step();
        }
    };

    tapPause(true, "at a hero's turn");
    Acts(Make("Cutthroat", GridEntityCategory::Enemy));
    tapPause(true, "as a foe's turn begins");
    Await(Canvas->HideCombatUIAsync(nullptr, 0.2f));
    Step();
    tapPause(false, "while a foe's blow plays out", pause.FoesWaitingText);
    EXPECT_EQ(Engine::CanvasGroup::Opacity(button), pause.WaitingAlpha);
    Await(Canvas->ShowCombatUIAsync(nullptr, 0.2f));
    Step();
    tapPause(true, "once the blow has played out");
    Acts(Make("Vesna", GridEntityCategory::Player));
    Await(Canvas->HideCombatUIAsync(nullptr, 0.2f));
    Step();
    tapPause(false, "while a hero's move plays out", pause.WaitingText);
    Await(Canvas->ShowCombatUIAsync(nullptr, 0.2f));
    Step();

    // A scripted scene that holds the HUD in sight lets the battle pause, as the lessons do.
    Canvas->SetCombatCanvasLockState(true);
    Await(Canvas->HideCombatUIAsync(nullptr, 0.2f));
    Step();
    tapPause(true, "while a scripted scene holds the HUD in sight");
    Canvas->SetCombatCanvasLockState(false);
}

// The hourglass has a word under it, read whole on the screen beside auto-play's name and clear of it, in every
// language and at every shape; while auto-play is on, its two longer lines take the room and the word goes, and a
// lit button has none.
TEST_P(RibbonAndPause, TheHourglassSaysWaitBesideAutoPlaysName) {
    const PauseButton& pause = *Hud->GetComponentInChildren<PauseButton>(Engine::Inactive::Include);
    const Engine::SceneObject& word = *Engine::Ref(pause.WaitingWord);
    const auto glyphs = [](const char* path) {
        return Studio::Dialogue::TargetLabels(*Engine::Ref(Engine::Scenes().FindObject(path)), nullptr);
    };
    Acts(Make("Brannoc", GridEntityCategory::Player));
    EXPECT_FALSE(pause.SaysWait()) << "lit, and yet it says to wait";
    Await(Canvas->HideCombatUIAsync(nullptr, 0.2f));
    Step(2);
    Engine::RectTransform::FlushLayouts();
    ASSERT_TRUE(pause.ShowsWaiting());
    ASSERT_TRUE(pause.SaysWait()) << "the hourglass stands alone";
    // Every language at this shape, as the words' widths differ most where the interface is drawn smallest.
    auto* texts = Studio::Core::CoreManager::Loc();
    const auto spoken = texts->CurrentLanguage();
    for (const auto language : {Studio::Presentation::Language::English, Studio::Presentation::Language::German,
                                Studio::Presentation::Language::Spanish}) {
        SCOPED_TRACE(Engine::EnumName(language));
        texts->SetLanguage(language);
        for (const char* path : {"Corner/AutoPlay/Off/Label", "Corner/Pause/Word/Label"})
            Engine::Ref(
                Part((std::string("Parts/") + path).c_str()).GetComponent<Studio::Presentation::TextLocaliser>())
                ->InitFromCode();
        Step(2);
        Engine::RectTransform::FlushLayouts();
        const auto& label = *word.GetComponentInChildren<Engine::Text>();
        EXPECT_EQ(label.GetText(), Studio::Presentation::Localised("HUD_PAUSE_WAITING"));
        EXPECT_FALSE(label.Layout().Overflows);
        const std::vector<Engine::Rect> wait = Studio::Dialogue::TargetLabels(word, nullptr);
        ASSERT_FALSE(wait.empty());
        for (const Engine::Rect& line : wait) {
            EXPECT_TRUE(Testing::Within(line, {{0, 0}, Engine::Vec2(App().ScreenSize())})) << Testing::Show(line);
            // Apart by more than their ink outlines, so that they read as two names and not one.
            for (const Engine::Rect& name : glyphs("Hud/SafeArea/Parts/Corner/AutoPlay/Off/Label"))
                EXPECT_GE(Testing::EdgesApart(line, name), 12.0f)
                    << "the word " << Testing::Show(line) << " crowds auto-play's name " << Testing::Show(name);
        }
    }
    texts->SetLanguage(spoken);

    Engine::Ref(Hud->GetComponent<CombatUIInputSystem>()->AutoPlayToggle)->SetIsOnWithoutNotify(true);
    Step(2);
    EXPECT_TRUE(pause.ShowsWaiting());
    EXPECT_FALSE(pause.SaysWait()) << "the word stands under auto-play's two lines";
    Engine::Ref(Hud->GetComponent<CombatUIInputSystem>()->AutoPlayToggle)->SetIsOnWithoutNotify(false);
    Step(2);
    EXPECT_TRUE(pause.SaysWait());
}

// A tap on the dim end-turn button, or where it stands while the HUD steps aside, says in the corner's note why no turn
// ends: that the foes act, or, at a hero's turn, that the button waits for orders to be asked. Lit, it says nothing,
// and its own click is its answer; while the heroes fight alone, auto-play's own note speaks.
TEST_P(RibbonAndPause, ATapOnTheDimEndTurnSaysWhyNoTurnEnds) {
    const EndTurnButton& endTurn = *Hud->GetComponentInChildren<EndTurnButton>();
    const Engine::SceneObject& disc = Engine::Ref(endTurn.Button)->Owner();
    const EndTurnRefusal& refusal = *disc.GetComponent<EndTurnRefusal>();
    LastingNote& note = *Engine::Ref(refusal.Note);
    const auto tap = [&](const char* when) {
        SCOPED_TRACE(when);
        note.Hide();
        Step();
        Engine::RectTransform::FlushLayouts();
        const Engine::Rect place = Testing::ScreenRectOf(disc);
        EXPECT_TRUE(Testing::Within(place, {{0, 0}, Engine::Vec2(App().ScreenSize())})) << Testing::Show(place);
        TapInOneFrame(place.Center());
        return note.IsShown() ? std::optional(note.Text->GetText()) : std::nullopt;
    };
    Acts(Make("Cutthroat", GridEntityCategory::Enemy));
    EXPECT_EQ(tap("while a foe acts"), Studio::Presentation::Localised(refusal.FoesActText));
    Await(Canvas->HideCombatUIAsync(nullptr, 0.2f));
    Step();
    EXPECT_EQ(tap("while the HUD steps aside for a foe's blow"), Studio::Presentation::Localised(refusal.FoesActText));
    Hud->GetComponent<CombatUIInputSystem>()->AutoPlay = true;
    EXPECT_EQ(tap("while the heroes fight alone"), std::nullopt);
    Hud->GetComponent<CombatUIInputSystem>()->AutoPlay = false;
    Acts(Make("Brannoc", GridEntityCategory::Player));
    EXPECT_EQ(tap("at a hero's turn, while the button is dim"), Studio::Presentation::Localised(refusal.WaitText));
    EndTurnButton& button = *Hud->GetComponentInChildren<EndTurnButton>();
    button.SetActive(true);
    EXPECT_EQ(tap("lit"), std::nullopt);
    // The tap that ends the turn dims the button at once, as the battle does; it was taken, so nothing is said.
    Engine::Ref(button.Button)->Clicked.Subscribe(&button, [&] { button.SetActive(false); });
    button.SetActive(true);
    EXPECT_EQ(tap("lit, and the tap ends the turn"), std::nullopt);
    Engine::Ref(button.Button)->Clicked.UnsubscribeAll(&button);
}

// The words on the foes' turn go once a hero's portrait is the acting one, even before they have been read: a tap at
// the foes' last move must not leave them saying that the foes act while the player's own hero takes its turn. While
// the foes go on acting, and for a note that is not theirs, the note stays.
TEST_P(RibbonAndPause, TheFoesWordsGoWhenAHeroTakesTheTurn) {
    const EndTurnButton& endTurn = *Hud->GetComponentInChildren<EndTurnButton>();
    const Engine::SceneObject& disc = Engine::Ref(endTurn.Button)->Owner();
    const EndTurnRefusal& refusal = *disc.GetComponent<EndTurnRefusal>();
    LastingNote& note = *Engine::Ref(refusal.Note);
    const std::string foes = Studio::Presentation::Localised(refusal.FoesActText);
    const auto tapTheButton = [&] {
        Engine::RectTransform::FlushLayouts();
        TapInOneFrame(Testing::ScreenRectOf(disc).Center());
    };
    Acts(Make("Cutthroat", GridEntityCategory::Enemy));
    tapTheButton();
    ASSERT_TRUE(note.IsShown());
    ASSERT_EQ(note.Text->GetText(), foes);
    Acts(Make("Pikeman", GridEntityCategory::Enemy));
    EXPECT_TRUE(note.IsShown()) << "the words went while the foes still act";
    Acts(Make("Vesna", GridEntityCategory::Player));
    EXPECT_FALSE(note.IsShown() && note.Text->GetText() == foes) << "the foes' words stayed through a hero's turn";

    // Another note in the corner is not the refusal's to take back.
    Acts(Make("Cutthroat", GridEntityCategory::Enemy));
    tapTheButton();
    note.Show("Auto-play on");
    Acts(Make("Brannoc", GridEntityCategory::Player));
    EXPECT_TRUE(note.IsShown());
    EXPECT_EQ(note.Text->GetText(), "Auto-play on");
}

class PauseAsTheHudIsMade : public Testing::HubFixture {};

// A battle's HUD is in sight as it is made, until the battle's load hides it, which can take a while in a window, as
// over the tutorial's prologue: the pause button must not stand there alone meanwhile. Alone, as in the HUD's preview,
// it shows with the HUD.
TEST_F(PauseAsTheHudIsMade, ThePauseButtonWaitsForTheBattlesFirstHiding) {
    for (const bool battle : {true, false}) {
        SCOPED_TRACE(battle ? "in a battle" : "alone");
        Engine::SceneObject* simulator =
            battle ? &Engine::SceneObject::Create("Simulator").AddComponent<CombatSimulator>().Owner() : nullptr;
        auto& hud = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Hud"));
        Step(5);
        const Engine::SceneObject& pause = Engine::Ref(hud.GetComponentInChildren<PauseButton>())->Owner();
        EXPECT_EQ(Engine::CanvasGroup::Opacity(pause), battle ? 0.0f : 1.0f);
        if (battle) {
            CombatCanvas& canvas = *hud.GetComponent<CombatCanvas>();
            Await(canvas.HideCombatUIAsync(nullptr, 0));
            Step();
            Await(canvas.ShowCombatUIAsync(nullptr, 0));
            Step();
            EXPECT_EQ(Engine::CanvasGroup::Opacity(pause), 1.0f) << "the first turn did not show it";
        }
        hud.Destroy();
        if (simulator) simulator->Destroy();
        Step();
    }
}

class RibbonInBattle : public Testing::BattleHudFixture {
protected:
    void SetUp() override {
        BattleHudFixture::SetUp();
        // The foes' turn takes a second, less than the ribbon's stay: the fault was a ribbon that outlasted it.
        Define(R"(
Test/Hero: !TestFighter {Health: 60, Strength: 12, Look: Visuals/Paladin}
Test/Rat: !TestFighter {Health: 20, Look: Visuals/Paladin, BehaviourOverride: Test/Linger}
Test/Pen: !Room
  Legend: {r: Test/Rat}
  Map: |
    . . r . .
    . . . . .
    . . . . .
    . . 1 . .
Test/TwoPens: !Encounter {RoomInstanceSets: [Test/Pen, Test/Pen]}
)");
    }
};

// Frame by frame through a battle of two rooms whose foes act for a moment: the ribbon says the foes' turn only while
// the strip's "acting now" portrait is a foe's and its caption says so, and says that a room is won at full strength
// long enough to be read.
TEST_F(RibbonInBattle, TheRibbonSaysOnlyWhatHoldsAndSaysItPlainly) {
    LoadBattle("Test/TwoPens", {"Test/Hero"});
    Engine::SceneObject& hud = *Engine::Ref(Engine::Scenes().FindObject("Hud"));
    const TurnBanner& banner = *hud.GetComponent<TurnBanner>();
    const TurnIndicator& strip = *hud.GetComponentInChildren<TurnIndicator>();
    const Engine::SceneObject& ribbon = *Engine::Ref(hud.FindChild("SafeArea/FoesTurn"));
    double foesTurnSeen = 0, roomWonFull = 0;
    int foesTurns = 0;
    bool wasFoe = false;
    EXPECT_TRUE(PlayToEnd([&] {
        const Combatant* shown = strip.CurrentEntry->Combatant.Get();
        const bool foe = TurnBanner::IsFoe(shown);
        if (foe && !wasFoe) ++foesTurns;
        wasFoe = foe;
        const float seen = Engine::CanvasGroup::Opacity(ribbon);
        if (seen <= 0) return;
        const float step = Engine::Time().DeltaTime();
        // The battle's own texts are not loaded here: which words it says is asked of it.
        if (!banner.SaysFoesTurn()) {
            if (seen == 1.0f) roomWonFull += step;
            EXPECT_LT(Simulator->CurrentRoomIndex, std::ssize(Simulator->Rooms)) << "a won room is said after the last";
            return;
        }
        ASSERT_TRUE(foe) << "the foes' turn is said under " << (shown ? shown->Name() : "nobody") << " at "
                         << Engine::Time().ScaledTime();
        ASSERT_EQ(shown, TurnIndicatorEntry::CurrentCombatant().Get());
        EXPECT_TRUE(banner.FoeCaption->ActiveSelf() && !banner.HeroCaption->ActiveSelf()) << "the caption disagrees";
        if (seen == 1.0f) foesTurnSeen += step;
    }));
    EXPECT_GT(foesTurns, 0) << "no foe acted";
    EXPECT_GT(foesTurnSeen, 0.2) << "the foes' turn was never said plainly";
    EXPECT_GE(roomWonFull, 1.5) << "the won room was said at full strength for too short a time to be read";
}

INSTANTIATE_TEST_SUITE_P(Shapes, RibbonAndPause,
                         testing::Values(Shape{{1280, 720}, "English"}, Shape{{1024, 768}, "German"},
                                         Shape{{2520, 1080}, "Spanish"}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return fmt::format("{}x{}{}", info.param.Size.x, info.param.Size.y, info.param.Language);
                         });

}  // namespace
