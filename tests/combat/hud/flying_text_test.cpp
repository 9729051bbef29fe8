#include <cctype>
#include <limits>
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/flying_text_group.h"
#include "combat/hud/flying_ui_text_group.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/battle/battle_action.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "combat/visuals/handlers/status_visualisers.h"
#include "core/core_manager.h"
#include "engine/async/clock.h"
#include "engine/base/random.h"
#include "engine/base/rectangles.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/typesetting/rich_text.h"
#include "support/battle_fixture.h"
#include "support/battle_hud_fixture.h"
#include "support/fake_texts.h"
#include "support/hub_fixture.h"
#include "support/screen_shapes.h"
#include "support/words_read.h"

namespace {

using namespace Korvex::Combat;

/// Texts need the game's services, so these run in the hub.
class FlyingTexts : public Testing::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        Group = Build(R"(
            FlyingTextGroup: {FlyingTexts: [A, B, C, D]}
            Children:
              A: {FlyingText: {Enabled: false, WorldText: A}, Text: {}}
              B: {FlyingText: {Enabled: false, WorldText: B}, Text: {}}
              C: {FlyingText: {Enabled: false, WorldText: C}, Text: {}}
              D: {FlyingText: {Enabled: false, WorldText: D}, Text: {}}
        )")
                    .GetComponent<FlyingTextGroup>();
        Step();
    }

    /// Steps until the item shows, and tells when that was.
    double StartOf(FlyingText* item) {
        StepUntil("a text to show", [item] { return item->Enabled(); });
        return Engine::Time().ScaledTime();
    }

    /// The battle's own group of texts, on a canvas of its own.
    FlyingTextGroup& BattlesGroup() {
        for (const char* file : {"ui/theme.yaml", "ui/art.yaml", "ui/labels.yaml", "combat/hud/bars.yaml"})
            UseSource(file);
        Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {}\nFlyingTextBounds: {}");
        auto& group =
            *Build("{Use: Combat/FlyingTexts, Rect: {Anchor: Center}}", &canvas).GetComponent<FlyingTextGroup>();
        Step();
        return group;
    }

    FlyingTextGroup* Group = nullptr;
};

TEST_F(FlyingTexts, TextsOfOneMomentLeaveHalfASecondApartAndAFullPoolDropsTheRest) {
    const double queued = Engine::Time().ScaledTime();
    FlyingText* first = Group->ShowFlyingText("-3", Group->Damage, StatusType::None);
    FlyingText* second = Group->ShowFlyingText("+2");
    FlyingText* third = Group->ShowFlyingText("+1");
    Group->ShowFlyingText("+4");
    EXPECT_EQ(Group->ShowFlyingText("+5"), nullptr);

    const double start = StartOf(first);
    EXPECT_LT(start - queued, 0.1);
    EXPECT_NEAR(StartOf(second) - start, 0.5, 0.02);
    EXPECT_NEAR(StartOf(third) - start, 1.0, 0.02);

    // A showing ends after its display time and frees its item for the next text.
    StepUntil("the first to end", [first] { return !first->Enabled(); });
    EXPECT_EQ(Group->ShowFlyingText("+6"), first);
}

// A blow that met a weak spot or a resistance rises as any other hit does, with the damage first, plain and at full
// size, and the kind after it in smaller letters: with a word and a minus in front, "Resisted: −13" read as the amount
// held back, or as a label less a number. In every language, for each kind and each kind with a critical.
TEST_F(FlyingTexts, AWeakOrResistedBlowRisesAsItsDamageFirstWithItsKindSmallAfterIt) {
    using enum HealthChangeFlag;
    auto& figure = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Visuals/Paladin"));
    auto& status = *figure.GetComponent<CESCVCombatantStatusChange>();
    for (const auto& entry : status.FlagLocStrings) status.FlagLocs.TryAdd(entry.ChangeFlag, entry);
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        Play(std::string("language ") + language);
        const std::string plain = status.GenerateFlyingTextString("", -13, 0, damage | attack, "");
        ASSERT_EQ(plain, "13");
        for (const HealthChangeFlag kind : {weak, strong, critical | weak, critical | strong}) {
            SCOPED_TRACE(Engine::EnumName(kind));
            const std::string said = status.GenerateFlyingTextString("", -13, 0, damage | attack | kind, "");
            const std::vector<Engine::StyledCharacter> shown = Engine::ParseRichText(said, 40);
            ASSERT_GT(shown.size(), 3u) << said;
            EXPECT_TRUE(shown[0].Code == U'1' && shown[1].Code == U'3' && shown[2].Code == U' ')
                << said << ": the damage does not come first";
            EXPECT_FLOAT_EQ(shown[0].Scale, shown[1].Scale);
            EXPECT_FLOAT_EQ(shown[0].Scale, 1.0f) << said << ": the damage is not at full size";
            for (size_t i = 3; i < shown.size(); ++i)
                EXPECT_LT(shown[i].Scale, 1.0f) << said << ": its kind is as large as the damage";
            EXPECT_EQ(said.find(":"), std::string::npos) << said;
        }
    }
}

TEST_F(FlyingTexts, ACommandWaitsForItsOwnTextsStartOrEnd) {
    FlyingText* first = Group->ShowFlyingText("queued first");
    const auto started = Group->WaitForCommandText("", "LANGUAGE_ENGLISH", true, false, {});
    const double firstStart = StartOf(first);
    Await(started);
    EXPECT_NEAR(Engine::Time().ScaledTime() - firstStart, 0.5, 0.02);
    const double asked = Engine::Time().ScaledTime();
    Await(Group->WaitForCommandText("", "LANGUAGE_ENGLISH", false, true, {}));
    EXPECT_NEAR(Engine::Time().ScaledTime() - asked, 1.5, 0.1);

    FlyingText* plain = Group->ShowCommandText("LANGUAGE_ENGLISH", "{0} plain", true);
    FlyingText* prefixed = Group->ShowCommandText("LANGUAGE_ENGLISH", "LANGUAGE_ENGLISH", false);
    EXPECT_EQ(plain->WorldText->PlainText(), "{0} plain");
    EXPECT_EQ(prefixed->WorldText->PlainText(), "English\nEnglish");
}

TEST_F(FlyingTexts, AGroupDestroyedWhileTextsWaitEndsQuietly) {
    Group->ShowFlyingText("one");
    Group->ShowFlyingText("two");
    Step();
    Group->Owner().Destroy();
    Wait(1);
}

/// The line box of a showing text, in screen pixels, as its item is scaled at the moment.
Engine::Rect LineBox(const FlyingText& item) {
    const Engine::RectTransform& rect = Engine::RectTransform::Of(item.Owner());
    const Engine::Rect screen = rect.ScreenRect();
    const float scale = screen.Size.y / rect.Size().y;
    const Engine::Vec2 extent = item.WorldText->Layout().Extent * scale;
    return {screen.Center() - extent * 0.5f, extent};
}

// The battle's own layout: each number of a flurry of hits on one figure stays clear of the one before it for as long
// as both are seen, while they rise, grow and fade.
TEST_F(FlyingTexts, TheBattlesNumbersOnOneFigureNeverCoverEachOther) {
    FlyingTextGroup& group = BattlesGroup();
    // A number alone climbs visibly from where it starts, and not as far as a line: higher above its figure, it would
    // stand level with the head of one who stands a row behind, and read as that one's.
    FlyingText* alone = group.ShowFlyingText("Strong 4", group.Damage, StatusType::None);
    StepUntil("the number to rise", [&] { return alone->Enabled(); });
    Step();
    const Engine::Rect start = LineBox(*alone);
    float highest = start.Center().y;
    StepUntil("the number to end", [&] {
        if (alone->Enabled()) highest = std::max(highest, LineBox(*alone).Center().y);
        return !alone->Enabled();
    });
    EXPECT_GT(highest - start.Center().y, 0.25f * start.Size.y) << "the number barely rises";
    EXPECT_LT(highest - start.Center().y, 0.8f * start.Size.y) << "the number climbs far above its figure";

    std::vector<FlyingText*> hits;
    for (const char* text : {"Critical 26", "Strong 17", "Strong 16", "-4"})
        hits.push_back(group.ShowFlyingText(text, group.Damage, StatusType::None));
    int framesBothSeen = 0;
    StepUntil("every number to end", [&] {
        for (std::size_t i = 0; i + 1 < hits.size(); ++i) {
            const FlyingText& earlier = *hits[i];
            const FlyingText& later = *hits[i + 1];
            if (!earlier.Enabled() || !later.Enabled()) continue;
            if (earlier.WorldText->Color.a < 0.1f || later.WorldText->Color.a < 0.1f) continue;
            ++framesBothSeen;
            const Engine::Rect above = LineBox(earlier);
            const Engine::Rect below = LineBox(later);
            EXPECT_GE(above.Min.y, below.Max().y - 0.01f)
                << later.WorldText->PlainText() << " covers " << earlier.WorldText->PlainText() << " at "
                << Engine::Time().ScaledTime();
        }
        return group.AvailableTexts.size() == group.FlyingTexts.size();
    });
    EXPECT_GT(framesBothSeen, 10);
}

// The battle's numbers and words are drawn over the figures, whole: one seen faint shows the figure through it and
// reads as lying behind it, and on a slow screen a single faint frame stays up long enough to be read so. A word comes
// whole and goes whole, in any of its showings: a foe's blow, a hero's loss that stays up longer, and one cut short.
TEST_F(FlyingTexts, TheBattlesWordsAreNeverSeenFaint) {
    FlyingTextGroup& group = BattlesGroup();
    const auto seen = [&](FlyingText* word, const std::function<void()>& meanwhile) {
        StepUntil("the word to rise", [&] { return word->Enabled(); });
        meanwhile();
        double faint = 0, whole = 0;
        StepUntil("the word to end", [&] {
            const float alpha = word->WorldText->Color.a;
            if (alpha >= 0.95f)
                whole += Engine::Time().DeltaTime();
            else if (alpha > 0.05f)
                faint += Engine::Time().DeltaTime();
            return !word->Enabled();
        });
        return std::pair(faint, whole);
    };
    const auto [blowFaint, blowWhole] =
        seen(group.ShowFlyingText("Critical 26", group.Damage, StatusType::None), [] {});
    EXPECT_EQ(blowFaint, 0) << "the blow's word is seen faint for " << blowFaint << " s";
    EXPECT_GT(blowWhole, 1.0) << "the blow's word is seen whole for only " << blowWhole << " s";
    const auto [lossFaint, lossWhole] = seen(group.ShowLoss("3 weak spot"), [] {});
    EXPECT_EQ(lossFaint, 0) << "the hero's loss is seen faint for " << lossFaint << " s";
    EXPECT_GT(lossWhole, 2.0);
    FlyingText* cut = group.ShowFlyingText("Critical 23", group.Damage, StatusType::None);
    const auto [cutFaint, cutWhole] = seen(cut, [&] {
        Wait(0.2);
        cut->EndWithin(0.25f);
    });
    EXPECT_EQ(cutFaint, 0) << "a word cut short is seen faint for " << cutFaint << " s";
    EXPECT_GT(cutWhole, 0.2);
}

// What a blow takes from a hero stays up longer than a foe's loss, so that a player who looks back to the field a
// moment late still reads it; it rises as high, only more slowly. The item's next showing takes its own time again.
TEST_F(FlyingTexts, AHerosLossStaysUpLongerAndRisesAsHigh) {
    FlyingTextGroup& group = BattlesGroup();
    ASSERT_GT(group.HeroLossSeconds, group.FlyingTexts.front()->DisplayTime);
    struct Showing {
        double Seconds = 0;
        float Risen = 0;
    };
    const auto show = [&](bool foe) {
        group.TakeSide(foe);
        FlyingText* item = group.ShowLoss("7");
        EXPECT_NE(item, nullptr);
        if (!item) return std::pair<FlyingText*, Showing>{};
        const double start = StartOf(item);
        Showing showing;
        StepUntil("the loss to end", [&] {
            showing.Risen = std::max(showing.Risen, item->Owner().LocalPosition().y);
            return !item->Enabled();
        });
        showing.Seconds = Engine::Time().ScaledTime() - start;
        return std::pair{item, showing};
    };
    const auto [heroItem, hero] = show(false);
    const auto [foeItem, foe] = show(true);
    ASSERT_TRUE(heroItem && foeItem);
    EXPECT_NEAR(hero.Seconds, group.HeroLossSeconds, 0.1);
    EXPECT_NEAR(foe.Seconds, foeItem->DisplayTime, 0.1);
    EXPECT_NEAR(hero.Risen, foe.Risen, foe.Risen * 0.05f) << "the longer showing rose to another height";

    // Every item in turn has shown something by now; a plain word on one that lingered before ends in its own time.
    for (int i = 0; i < static_cast<int>(group.FlyingTexts.size()); ++i) group.ShowFlyingText("+1");
    FlyingText* again = nullptr;
    StepUntil("the last item to show", [&] {
        for (const auto& item : group.FlyingTexts)
            if (item.Get() == heroItem && item->Enabled()) again = item.Get();
        return again != nullptr;
    });
    const double start = Engine::Time().ScaledTime();
    StepUntil("it to end", [&] { return !again->Enabled(); });
    EXPECT_NEAR(Engine::Time().ScaledTime() - start, again->DisplayTime, 0.1) << "the lingering outlived its showing";
}

TEST_F(FlyingTexts, AScreensTextsTakeTheGroupsColourAndAFullPoolDropsTheRest) {
    auto& group = *Build(R"(
        FlyingUITextGroup: {FlyingTexts: [A, B], TextColor: "#ffd000"}
        Children:
          A: {FlyingUIText: {Enabled: false, UIText: A}, Text: {}}
          B: {FlyingUIText: {Enabled: false, UIText: B}, Text: {}}
    )")
                       .GetComponent<FlyingUITextGroup>();
    Step();
    for (const char* gain : {"+1", "+2", "+3"}) group.ShowFlyingText(gain);
    EXPECT_EQ(group.QueuedTexts.size(), 2u);
    EXPECT_EQ(group.FlyingTexts[1]->WorldText->PlainText(), "+2");
    EXPECT_EQ(group.FlyingTexts[1]->WorldText->Color, Engine::Color(1.0f, 0xd0 / 255.0f, 0, 1));
    StepUntil("both to show and end", [&group] { return group.AvailableTexts.size() == 2; });
}

// A screen's group is disabled whenever its screen is left; its texts still rise once the screen is back.
TEST_F(FlyingTexts, AGroupDisabledAndEnabledAgainStillReleasesItsTexts) {
    Group->Owner().SetActive(false);
    Step(3);
    Group->Owner().SetActive(true);
    FlyingText* gain = Group->ShowFlyingText("+3");
    StepUntil("the text to show", [gain] { return gain->Enabled(); });
    StepUntil("the text to end", [gain] { return !gain->Enabled(); });
    EXPECT_EQ(Group->AvailableTexts.size(), Group->FlyingTexts.size());
}

}  // namespace

namespace {

/// The battle's HUD, over a room whose foe stands at the far edge of the field.
class FlyingTextsInBattle : public Testing::BattleHudFixture {
protected:
    void SetUp() override {
        BattleHudFixture::SetUp();
        Define(R"(
Test/Hero: !TestFighter {Health: 30, Look: Visuals/Paladin, BehaviourOverride: Test/Wait}
Test/Rat: !TestFighter {Health: 30, Look: Visuals/Paladin, BehaviourOverride: Test/Wait}
)");
    }
};

// The HUD's bars and buttons stand over the field's edges: a number that rises from a foe on the far row stops short
// of the turn strip rather than passing under it, for the whole of its showing.
TEST_F(FlyingTextsInBattle, ANumberRisesClearOfTheHud) {
    LoadRoom("Legend: {r: Test/Rat}\nMap: |\n  . . . r . . .\n  . . . . . . .\n  . . . . . . .\n  . . . 1 . . .",
             {"Test/Hero"});
    PlayToTurnOf(Hero());
    Wait(2);
    Engine::SceneObject& parts = *Engine::Ref(Engine::Scenes().FindObject("Hud/SafeArea/Parts"));
    std::vector<Engine::SceneObject*> hud;
    for (const char* path : {"Mission", "TurnOrder/Current", "TurnOrder/Row", "Corner/AutoPlay",
                             "Corner/AutoPlay/Off/Label", "Corner/Pause", "Attack", "Ability", "EndTurn"})
        hud.push_back(Engine::Ref(parts.FindChild(path)).Get());
    FlyingTextGroup& group = *Engine::Ref(Enemy().VisualEntity.As<Korvex::Combat::EntityVisualBase>()->FlyingTextGroup);
    FlyingText* number = group.ShowFlyingText("Strong 15", group.Damage, StatusType::None);
    ASSERT_TRUE(number);
    // On the HUD's canvas, which is drawn over the whole field: no figure is drawn over a number.
    const Engine::Canvas* canvas = number->Owner().GetComponentInParent<Engine::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(&canvas->Owner(), Engine::Scenes().FindObject("Hud")) << "the number is not on the HUD's canvas";
    float highest = 0;
    StepUntil("the number to end", [&] {
        if (number->Enabled() && number->WorldText->Color.a > 0.05f) {
            const Engine::Rect drawn = LineBox(*number);
            highest = std::max(highest, drawn.Max().y);
            for (Engine::SceneObject* part : hud) {
                if (!part->ActiveInHierarchy() || Engine::CanvasGroup::Opacity(*part) < 0.05f) continue;
                const Engine::Rect under = Engine::RectTransform::Of(*part).ScreenRect();
                const bool covered = drawn.Min.x < under.Max().x && under.Min.x < drawn.Max().x &&
                                     drawn.Min.y < under.Max().y && under.Min.y < drawn.Max().y;
                EXPECT_FALSE(covered) << "the number passes under " << part->Name() << " at "
                                      << Engine::Time().ScaledTime();
            }
        }
        return group.AvailableTexts.size() == group.FlyingTexts.size();
    });
    EXPECT_GT(highest, 0) << "the number never showed";
}

// The HUD steps aside for a blow, and a note of the lessons dims it, just as the blow's number rises: the number is
// the one thing of that moment the player must read, so it stays whole over the figures and their bars, and the HUD
// comes back as it went.
TEST_F(FlyingTextsInBattle, ANumberStaysWholeWhileTheHudStepsAside) {
    LoadRoom("Legend: {r: Test/Rat}\nMap: |\n  . . . . . . .\n  . . . r . . .\n  . . . . . . .\n  . . . 1 . . .",
             {"Test/Hero"});
    PlayToTurnOf(Hero());
    Wait(2);
    CombatCanvas& canvas = *Engine::Ref(Engine::Scenes().FindObject("Hud"))->GetComponent<CombatCanvas>();
    FlyingTextGroup& group = *Engine::Ref(Enemy().VisualEntity.As<Korvex::Combat::EntityVisualBase>()->FlyingTextGroup);
    FlyingText* number = group.ShowFlyingText("Critical 20", group.Damage, StatusType::None);
    ASSERT_TRUE(number);
    StepUntil("the number to rise", [&] { return number->Enabled() && number->WorldText->Color.a >= 0.95f; });
    canvas.HideCombatUIAsync(nullptr, 0.2f).Forget();
    float faintest = 1;
    StepUntil("the number to end", [&] {
        if (number->Enabled() && number->WorldText->Color.a >= 0.95f)
            faintest = std::min(faintest, Engine::CanvasGroup::Opacity(number->Owner()));
        return !number->Enabled();
    });
    EXPECT_GE(faintest, 0.95f) << "the number fades with the HUD";
    Engine::SceneObject& parts = *Engine::Ref(Engine::Scenes().FindObject("Hud/SafeArea/Parts"));
    EXPECT_LT(Engine::CanvasGroup::Opacity(*Engine::Ref(parts.FindChild("EndTurn"))), 0.05f)
        << "the HUD did not step aside";
}

// A fallen foe's words stay over its place, with its fading figure; once another figure steps into that place, they
// fade at once rather than be read as the newcomer's, whose own words rise as long as ever.
TEST_F(FlyingTextsInBattle, AFallenFiguresWordsGoWhenAnotherTakesItsPlace) {
    LoadRoom("Legend: {r: Test/Rat}\nMap: |\n  . r . r .\n  . . . . .\n  . . 1 . .", {"Test/Hero"});
    PlayToTurnOf(Hero());
    Wait(1);
    auto& fallen = *Engine::Ref(Enemy(0).VisualEntity.As<Korvex::Combat::EntityVisualBase>());
    auto& other = *Engine::Ref(Enemy(1).VisualEntity.As<Korvex::Combat::EntityVisualBase>());
    ASSERT_GT(glm::distance(Cell(2, 3).WorldPosition, Cell(3, 3).WorldPosition), 1.8f) << "a cell is two units";
    const auto shownFor = [&](Korvex::Combat::EntityVisualBase& figure, const std::function<void()>& meanwhile) {
        FlyingText* text =
            figure.FlyingTextGroup->ShowFlyingText("Critical 7", figure.FlyingTextGroup->Damage, StatusType::None);
        EXPECT_TRUE(text);
        StepUntil("the word to rise", [&] { return text->Enabled(); });
        const double start = Engine::Time().ScaledTime();
        meanwhile();
        StepUntil("the word to end", [&] { return !text->Enabled(); });
        return Engine::Time().ScaledTime() - start;
    };
    fallen.RemoveFromVisualisation();
    // Nobody in its place: the word keeps its whole showing.
    EXPECT_NEAR(shownFor(fallen, [] {}), 1.2, 0.05);
    // The other foe steps into a neighbouring cell: not the fallen one's place.
    const Engine::Vec3 aside = other.Owner().Position();
    other.Owner().SetPosition(Cell(3, 3).WorldPosition);
    EXPECT_NEAR(shownFor(fallen, [] {}), 1.2, 0.05);
    // It steps into the fallen one's cell while the word rises: the word fades within a quarter of a second, and the
    // newcomer's own word keeps its time.
    EXPECT_LT(shownFor(fallen,
                       [&] {
                           Wait(0.2);
                           other.Owner().SetPosition(fallen.Owner().Position());
                       }),
              0.6);
    EXPECT_NEAR(shownFor(other, [] {}), 1.2, 0.05);
    other.Owner().SetPosition(aside);
}

// The embers' number says that it is the embers', never how a blow fell; and a word of how a blow fell, here a sure
// critical hit, is explained the first time it rises, and only then.
TEST_F(FlyingTextsInBattle, TheEmbersNumberIsTheirsAndAWordOfHowABlowFellIsExplainedOnce) {
    Define(R"(
Test/SureCut: !KorvexCEGeneratorData
  GenerateConditions: [Attack, GeneratorMatch]
  VisualCommandSet: Visuals/Sets/MeleeAttack
  Effect:
    Picking: !DistributorTargets_GridRangeBased {Range: Ranges/Adjacent, Include: Opponent}
    UsePickedTargetDistributor: true
    Modifiers: {Modifier: !DamageModifier {ValueType: PercentageOfStrength, BypassDefense: true, AllowCriticals: true, BonusCritChance: 200}, Value: 100}
Test/Cutter: !TestFighter {Health: 60, Strength: 2, Dexterity: 50, Look: Visuals/Paladin, Attack: Test/SureCut}
Test/Sitter: !TestFighter {Health: 60, Look: Visuals/Paladin, BehaviourOverride: Test/Idle}
)");
    Testing::ProvideTexts({{"COMBAT_TEXT_HAZARD", "Embers {0}"},
                           {"COMBAT_TEXT_CRITICAL", "Critical {0}"},
                           {"COMBAT_TEXT_STRONG", "Strong {0}"},
                           {"COMBAT_NOTE_CRITICAL", "Critical: a lucky blow."}});
    // The foe must cross the embers to reach the hero, and strikes her each turn after.
    LoadRoom("Legend: {c: Test/Cutter}\nMap: 1 ^ c", {"Test/Sitter"});
    auto* shown = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
    ASSERT_TRUE(shown && shown->InfoText);
    FlyingTextGroup& foes = *Engine::Ref(Enemy().VisualEntity.As<Korvex::Combat::EntityVisualBase>()->FlyingTextGroup);
    FlyingTextGroup& heros = *Engine::Ref(Hero().VisualEntity.As<Korvex::Combat::EntityVisualBase>()->FlyingTextGroup);
    std::vector<std::string> overFoe, overHero, notes;
    const auto note = [](std::vector<std::string>& seen, const std::string& text) {
        if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
    };
    // Each showing once, as its item is enabled.
    std::set<const FlyingText*> showing;
    const auto rising = [&](FlyingTextGroup& group, std::vector<std::string>& seen) {
        for (const auto& text : group.FlyingTexts) {
            const bool on = text->Enabled() && text->WorldText;
            if (on && showing.insert(text.Get()).second) seen.push_back(text->WorldText->GetText());
            if (!on) showing.erase(text.Get());
        }
    };
    PlayToTurnOf(Enemy());
    const auto criticals = [&] {
        return std::ranges::count_if(overHero, [](const auto& t) { return t.starts_with("Critical"); });
    };
    for (int frame = 0; frame < 60 * 60 && criticals() < 2; ++frame) {
        Step();
        rising(foes, overFoe);
        rising(heros, overHero);
        note(notes, shown->InfoText->GetText());
    }
    ASSERT_FALSE(overFoe.empty()) << "the foe never crossed the embers; the hero saw " << overHero.size();
    EXPECT_EQ(overFoe.front(), "Embers 5");
    for (const std::string& text : overFoe)
        EXPECT_FALSE(text.starts_with("Strong") || text.starts_with("Weak")) << text;
    ASSERT_GE(criticals(), 2) << "the foe's blows were not critical";
    EXPECT_EQ(std::ranges::count_if(notes, [](const auto& t) { return t.starts_with("Critical: "); }), 1)
        << "the word was explained more or less than once";
}

// A ward stone changes the fight, so the first one stepped on in a battle says so: its word rises over whoever stands
// on it, and a note says what it does, once.
TEST_F(FlyingTextsInBattle, AWardStoneSaysWhatItDoesTheFirstTimeItIsSteppedOn) {
    Define(R"(
Test/Walker: !TestFighter {Health: 60, Look: Visuals/Paladin}
Test/Sitter: !TestFighter {Health: 60, Look: Visuals/Paladin, BehaviourOverride: Test/Idle}
)");
    Testing::ProvideTexts({{"COMBAT_TEXT_WARD", "Ward"}, {"COMBAT_NOTE_WARD", "Ward stone: a shield."}});
    // The foe must step onto the stone to reach the hero.
    LoadRoom("Legend: {w: Test/Walker}\nMap: 1 & w", {"Test/Sitter"});
    auto* shown = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
    ASSERT_TRUE(shown && shown->InfoText);
    FlyingTextGroup& foes = *Engine::Ref(Enemy().VisualEntity.As<Korvex::Combat::EntityVisualBase>()->FlyingTextGroup);
    std::vector<std::string> overFoe, notes;
    std::set<const FlyingText*> showing;
    PlayToTurnOf(Enemy());
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Step();
        TapTheNoteThatAsks();
        for (const auto& text : foes.FlyingTexts) {
            const bool on = text->Enabled() && text->WorldText;
            if (on && showing.insert(text.Get()).second) overFoe.push_back(text->WorldText->GetText());
            if (!on) showing.erase(text.Get());
        }
        const std::string note = shown->InfoText->GetText();
        if (!note.empty() && (notes.empty() || notes.back() != note)) notes.push_back(note);
    }
    EXPECT_EQ(std::ranges::count(overFoe, "Ward"), 1) << "the stone's word did not rise once over the foe on it";
    EXPECT_EQ(std::ranges::count(notes, "Ward stone: a shield."), 1)
        << "the stone was explained more or less than once";
}

// A challenge changes nothing that the field shows: its word rises over each foe that it provokes, within its three
// cells, and over no one else, and the first time a note says what the word means.
TEST_F(FlyingTextsInBattle, AChallengesWordRisesOverTheFoesItProvokes) {
    Define(R"(
Test/Challenger: !TestFighter
  Health: 60
  Look: Visuals/Paladin
  BehaviourOverride: Behaviours/Player
  AbilityRecord: !CharacterAbilityData
    Tiers: [{AbilityEffectGeneratorWrappers: [{Generator: Heroes/Effects/Taunt}], Uses: 1}]
Test/Sitter: !TestFighter {Health: 60, Look: Visuals/Paladin, BehaviourOverride: Test/Idle}
)");
    Testing::ProvideTexts({{"COMBAT_TEXT_PROVOKED", "Provoked"}, {"COMBAT_NOTE_PROVOKED", "Provoked: explained."}});
    LoadRoom("Legend: {s: Test/Sitter}\nMap: |\n  s . . . . . .\n  . . . . . . .\n  . . . . s . .\n  . . . 1 . . .",
             {"Test/Challenger"});
    auto* shown = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
    ASSERT_TRUE(shown && shown->InfoText);
    auto& control = static_cast<Korvex::Combat::BehaviourPlayerControl&>(*Hero().Behaviour);
    PlayToTurnOf(Hero());
    StepUntil("the hero to wait for input", [&] { return control.IsWaitingForInput(); }, 600);
    control.HandleAbilityToggleChanged(true);
    control.SelectEntity(&Hero());
    Step();
    control.SelectEntity(&Hero());
    const auto near = [&](const Combatant& foe) { return foe.OccupiedCell()->Coordinates == Engine::Vec2i(5, 2); };
    std::map<const Combatant*, std::vector<std::string>> words;
    std::set<const FlyingText*> showing;
    std::vector<std::string> notes;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Step();
        for (const Combatant* figure : {&Hero(), &Enemy(0), &Enemy(1)}) {
            const auto* visual = figure->VisualEntity.As<Korvex::Combat::EntityVisualBase>();
            for (const auto& text : Engine::Ref(visual->FlyingTextGroup)->FlyingTexts) {
                const bool on = text->Enabled() && text->WorldText;
                if (on && showing.insert(text.Get()).second) words[figure].push_back(text->WorldText->GetText());
                if (!on) showing.erase(text.Get());
            }
        }
        const std::string note = shown->InfoText->GetText();
        if (!note.empty() && (notes.empty() || notes.back() != note)) notes.push_back(note);
    }
    const Combatant& provoked = near(Enemy(0)) ? Enemy(0) : Enemy(1);
    const Combatant& far = near(Enemy(0)) ? Enemy(1) : Enemy(0);
    ASSERT_TRUE(near(provoked)) << "the room's near foe is not where the test put it";
    EXPECT_EQ(words[&provoked], std::vector<std::string>{"Provoked"});
    EXPECT_TRUE(words[&far].empty()) << "a foe out of reach: " << words[&far].front();
    EXPECT_TRUE(words[&Hero()].empty()) << "the challenger: " << words[&Hero()].front();
    EXPECT_EQ(std::ranges::count(notes, "Provoked: explained."), 1);
}

/// Three heroes of the campaign against authored rooms, shown as a player sees them, every side under the standard AI.
class FlyingTextsInAuthoredBattles : public Testing::ShownBattleFixture {
protected:
    void SetUp() override {
        ShownBattleFixture::SetUp();
        for (const auto& [name, heroClass, ability] : {std::tuple("Paladin", "Class_Paladin", "Ability_Taunt"),
                                                       {"Sorcerer", "Class_Sorcerer", "Ability_Hellfire"},
                                                       {"Gunslinger", "Class_Gunslinger", "Ability_Quickdraw"}}) {
            Define(
                fmt::format("Auto/{}: !ScriptableCharacterInitData {{Class: {}, Ability: {}, "
                            "BehaviourOverride: Behaviours/Hero}}",
                            name, heroClass, ability));
        }
    }

    /// Every two texts that are seen at once and cover each other, of any figures, as "who: text / who: text".
    std::vector<std::string> Covering() const {
        std::vector<std::pair<Engine::Rect, std::string>> seen;
        for (const auto* side : {&Simulator->Players, &Simulator->Enemies}) {
            for (const auto& entity : *side) {
                const auto* visual = entity->VisualEntity.As<Korvex::Combat::EntityVisualBase>();
                if (!visual || !visual->FlyingTextGroup) continue;
                for (const auto& item : visual->FlyingTextGroup->FlyingTexts) {
                    if (!item->Enabled() || item->WorldText->Color.a < 0.2f || item->WorldText->GetText().empty())
                        continue;
                    seen.emplace_back(LineBox(*item), entity->Name() + ": " + item->WorldText->PlainText());
                }
            }
        }
        std::vector<std::string> covering;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            for (std::size_t j = i + 1; j < seen.size(); ++j) {
                const Engine::Rect& a = seen[i].first;
                const Engine::Rect& b = seen[j].first;
                if (a.Min.x < b.Max().x && b.Min.x < a.Max().x && a.Min.y < b.Max().y && b.Min.y < a.Max().y)
                    covering.push_back(seen[i].second + " / " + seen[j].second);
            }
        }
        return covering;
    }
};

// A blow that hits two figures who stand one behind the other, a hero struck by the foe that he has just hurt, and two
// figures whose words stop under the same part of the HUD: their words rise at once on nearly one spot, and stand one
// above the other instead of running into one unreadable word.
TEST_F(FlyingTextsInAuthoredBattles, WordsOverFiguresThatStandTogetherNeverCoverEachOther) {
    for (const char* encounter : {"Encounters/L0_R1_Progression_2", "Encounters/L0_R1_Filler_2"}) {
        Engine::Rng() = Engine::Random(3);
        LoadBattle(encounter, {"Auto/Paladin", "Auto/Sorcerer", "Auto/Gunslinger"}, 3);
        int framesCovered = 0;
        PlayToEnd([&] {
            const std::vector<std::string> covering = Covering();
            if (!covering.empty() && ++framesCovered <= 3)
                ADD_FAILURE() << encounter << " at " << Engine::Time().ScaledTime() << ": " << covering.front();
        });
        EXPECT_EQ(framesCovered, 0) << encounter;
        UnloadBattle();
    }
}

// Who was hurt is read from the number's colour: what a blow takes from a hero rises in one colour, what it takes from
// a foe in another, and neither is the colour of a heal or a shield.
TEST_F(FlyingTextsInAuthoredBattles, AHerosLossRisesInAnotherColourThanAFoes) {
    Engine::Rng() = Engine::Random(3);
    LoadBattle("Encounters/L0_R1_Progression_2", {"Auto/Paladin", "Auto/Sorcerer", "Auto/Gunslinger"}, 3);
    std::map<bool, std::vector<Engine::Color>> losses;
    PlayToEnd([&] {
        for (const auto* side : {&Simulator->Players, &Simulator->Enemies})
            for (const auto& entity : *side) {
                const auto* visual = entity->VisualEntity.As<Korvex::Combat::EntityVisualBase>();
                if (!visual || !visual->FlyingTextGroup) continue;
                const FlyingTextGroup& group = *visual->FlyingTextGroup;
                for (const auto& item : group.FlyingTexts) {
                    if (!item->Enabled()) continue;
                    Engine::Color colour = item->WorldText->Color;
                    colour.a = 1;
                    if (colour == group.Heal || colour == group.Shield || colour == Engine::Color(1.0f)) continue;
                    std::vector<Engine::Color>& seen = losses[side == &Simulator->Enemies];
                    if (std::ranges::find(seen, colour) == seen.end()) seen.push_back(colour);
                }
            }
    });
    ASSERT_FALSE(losses[false].empty()) << "no hero was hurt";
    ASSERT_FALSE(losses[true].empty()) << "no foe was hurt";
    for (const Engine::Color& hero : losses[false])
        EXPECT_EQ(std::ranges::find(losses[true], hero), losses[true].end()) << "a hero's loss and a foe's look alike";
    UnloadBattle();
}

// In a real battle, no hero's loss is cut short: each stays up for the whole of its time, however the foes' blows and
// the words around it crowd the field.
TEST_F(FlyingTextsInAuthoredBattles, AHerosLossStaysUpForItsWholeTime) {
    Engine::Rng() = Engine::Random(3);
    LoadBattle("Encounters/L0_R1_Progression_2", {"Auto/Paladin", "Auto/Sorcerer", "Auto/Gunslinger"}, 3);
    std::map<const FlyingText*, double> shownSince;
    std::vector<double> spans;
    std::vector<std::string> cut;
    int gaveWay = 0;
    PlayToEnd([&] {
        const double now = Engine::Time().ScaledTime();
        for (const auto& entity : Simulator->Players) {
            const auto* visual = entity->VisualEntity.As<Korvex::Combat::EntityVisualBase>();
            if (!visual || !visual->FlyingTextGroup) continue;
            const FlyingTextGroup& group = *visual->FlyingTextGroup;
            for (const auto& item : group.FlyingTexts) {
                Engine::Color colour = item->WorldText->Color;
                colour.a = 1;
                const auto since = shownSince.find(item.Get());
                if (item->Enabled() && colour == group.HeroDamage && since == shownSince.end())
                    shownSince.emplace(item.Get(), now);
                if (item->Enabled() || since == shownSince.end()) continue;
                // Ended in this frame: it was last seen a frame ago. A loss that gave way to a friend who came to
                // stand nearer it than its own figure ends early by rule, and is counted apart.
                const double span = now - since->second;
                shownSince.erase(since);
                if (item->GaveWay()) {
                    ++gaveWay;
                    continue;
                }
                spans.push_back(span);
                if (span < group.HeroLossSeconds - 0.05)
                    cut.push_back(fmt::format("{} at {:.2f}: {:.2f} s", entity->Name(), now, span));
            }
        }
    });
    EXPECT_FALSE(spans.empty()) << "no hero was hurt";
    EXPECT_THAT(cut, testing::IsEmpty()) << "a hero's loss was cut short";
    EXPECT_LT(gaveWay, static_cast<int>(spans.size())) << "most losses stay up their whole time";
    UnloadBattle();
}

/// Every two words seen at once over `groups` that cover each other, as "text / text".
std::vector<std::string> CoveringWords(std::span<FlyingTextGroup* const> groups) {
    std::vector<std::pair<Engine::Rect, std::string>> seen;
    for (const FlyingTextGroup* group : groups)
        for (const auto& item : group->FlyingTexts)
            if (item->Enabled() && item->WorldText->Color.a >= 0.2f && !item->WorldText->GetText().empty())
                seen.emplace_back(LineBox(*item), item->WorldText->PlainText());
    std::vector<std::string> covering;
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t j = i + 1; j < seen.size(); ++j)
            if (Engine::Overlap(seen[i].first, seen[j].first, 0))
                covering.push_back(seen[i].second + " / " + seen[j].second);
    return covering;
}

// What rises at one moment stands apart for as long as it is seen: a wound's word and a blow's number on one figure,
// and the embers' number on two figures that stand one behind the other, whose words start on nearly one spot.
TEST_F(FlyingTextsInBattle, AWoundsWordAndANumberAndTwoEmbersNumbersNeverCoverEachOther) {
    struct Case {
        const char* What;
        const char* Map;
        std::vector<std::pair<int, const char*>> Texts;
    } cases[] = {
        {"a wound and a blow on one figure",
         ". . r . .\n  . . . . .\n  . . 1 . .",
         {{0, "Bleeding 5"}, {0, "-5"}, {0, "Bleeding 5"}}},
        {"the embers on two figures, one behind the other",
         ". . r . .\n  . . r . .\n  . . . . .\n  . . 1 . .",
         {{0, "Embers 5"}, {1, "Embers 5"}, {0, "Embers 5"}, {1, "Embers 5"}}},
    };
    for (const Case& test : cases) {
        LoadRoom(fmt::format("Legend: {{r: Test/Rat}}\nMap: |\n  {}", test.Map), {"Test/Hero"});
        PlayToTurnOf(Hero());
        Wait(1);
        std::vector<FlyingTextGroup*> groups;
        for (int foe = 0; foe < 2 && foe < static_cast<int>(Simulator->Enemies.size()); ++foe)
            groups.push_back(Engine::Ref(Enemy(foe).VisualEntity.As<EntityVisualBase>()->FlyingTextGroup).Get());
        for (const auto& [foe, text] : test.Texts)
            ASSERT_TRUE(groups[foe]->ShowFlyingText(text, groups[foe]->Damage, StatusType::None)) << test.What;
        int framesCovered = 0, framesSeen = 0;
        StepUntil("every word to end", [&] {
            const std::vector<std::string> covering = CoveringWords(groups);
            if (!covering.empty() && ++framesCovered <= 3)
                ADD_FAILURE() << test.What << " at " << Engine::Time().ScaledTime() << ": " << covering.front();
            framesSeen += std::ranges::any_of(groups, [](const FlyingTextGroup* group) {
                return std::ranges::any_of(group->FlyingTexts, [](const auto& item) { return item->Enabled(); });
            });
            return std::ranges::all_of(groups, [](const FlyingTextGroup* group) {
                return group->AvailableTexts.size() == group->FlyingTexts.size();
            });
        });
        EXPECT_EQ(framesCovered, 0) << test.What;
        EXPECT_GT(framesSeen, 30) << test.What;
        UnloadBattle();
    }
}

// The battle's last note ("Vesna fell") does not go on fading under the results, which say each hero's fate.
TEST_F(FlyingTextsInBattle, TheLastNoteGoesWhenTheResultsCome) {
    Define("Test/Sitter: !TestFighter {Health: 60, Look: Visuals/Paladin, BehaviourOverride: Test/Idle}\n");
    LoadRoom("Legend: {s: Test/Sitter}\nMap: 1 . s", {"Test/Sitter"});
    auto* shown = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
    ASSERT_TRUE(shown && shown->InfoText);
    shown->ShowInfoText("Vesna fell");
    Step();
    ASSERT_EQ(shown->InfoText->GetText(), "Vesna fell");
    shown->ShowMissionEnd(false);
    Step();
    EXPECT_EQ(shown->InfoText->GetText(), "") << "the battle's note stayed under the results";
}

}  // namespace

namespace {

// A curse cast from two rows behind and one column aside, as the crone of the act's boss casts hers: its word stands
// over the hero that it weakens for the whole of its showing, its middle over him, and never runs into the caster,
// whose head stands level with it. It says the loss as a game says it, the number first, in the colour of a hero's
// loss, and is soon gone.
TEST_F(FlyingTextsInBattle, ACursesWordStandsOverTheOneItWeakensAndClearOfTheCaster) {
    Define(R"(
Test/Curse: !KorvexCEGeneratorData
  GenerateConditions: [Attack, GeneratorMatch]
  VisualCommandSet: Visuals/Sets/StatChange
  Effect:
    Picking: !DistributorTargets_GridRangeBased {Range: Ranges/Within3, Include: Opponent}
    UsePickedTargetDistributor: true
    Modifiers:
      - {Modifier: !StrengthModifier {BuffType: Negative}, Value: -20, ApplyOnReceived: true, Lifetime: 2, LifetimePhases: [TurnStart, ReceiverMatch], Receivers: Receivers/Picked}
Test/Crone: !TestFighter {Health: 200, Strength: 2, Look: Visuals/Hag, Attack: Test/Curse}
Test/Tough: !TestFighter {Health: 200, Strength: 22, Look: Visuals/AshenMercenary, BehaviourOverride: Test/Idle}
)");
    Testing::ProvideTexts({{"COMBAT_TEXT_STRENGTH_DOWN", "{0} Strength"}});
    LoadRoom(
        "Legend: {h: Test/Crone}\nMap: |\n  . . . . . .\n  . h . . . .\n  . . . . . .\n  . . 1 . . .\n  . . . . . .",
        {"Test/Tough"});
    const auto* shown = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
    ASSERT_TRUE(shown && shown->Camera);
    const auto& hero = *Engine::Ref(Hero().VisualEntity.As<Korvex::Combat::EntityVisualBase>());
    const auto& caster = *Engine::Ref(Enemy().VisualEntity.As<Korvex::Combat::EntityVisualBase>());
    const FlyingTextGroup& group = *Engine::Ref(hero.FlyingTextGroup);
    PlayToTurnOf(Enemy());
    int seen = 0, beside = 0, aside = 0;
    std::set<std::string> words;
    double firstSeen = -1, lastSeen = -1;
    for (int frame = 0; seen == 0 || group.AvailableTexts.size() < group.FlyingTexts.size(); ++frame) {
        ASSERT_LT(frame, 60 * 12) << "the curse's word never ended";
        Step();
        for (const auto& item : group.FlyingTexts) {
            if (!item->Enabled() || item->WorldText->Color.a < 0.05f) continue;
            ++seen;
            words.insert(item->WorldText->GetText());
            const Engine::Color colour = item->WorldText->Color;
            EXPECT_EQ(Engine::Color(colour.r, colour.g, colour.b, 1), group.HeroDamage)
                << "the curse's word is not in the colour of a hero's loss";
            lastSeen = Engine::Time().ScaledTime();
            if (firstSeen < 0) firstSeen = lastSeen;
            const Engine::Rect text = LineBox(*item);
            const Engine::Rect own = *FlyingTextBounds::FigureOnScreen(hero, *shown->Camera);
            const Engine::Rect other = *FlyingTextBounds::FigureOnScreen(caster, *shown->Camera);
            if (Engine::Overlap(text, other, 0) && ++beside <= 3)
                ADD_FAILURE() << "the word runs into the caster at " << Engine::Time().ScaledTime();
            if ((own.Center().x < text.Min.x || own.Center().x > text.Max().x ||
                 std::abs(text.Center().x - own.Center().x) > std::abs(text.Center().x - other.Center().x)) &&
                ++aside <= 3)
                ADD_FAILURE() << "the word stands off its hero at " << Engine::Time().ScaledTime();
        }
    }
    EXPECT_GT(seen, 0) << "the curse said nothing";
    EXPECT_EQ(words, std::set<std::string>{"-20 Strength"});
    EXPECT_LT(lastSeen - firstSeen, 2.0) << "the curse's word stays up like a wound's";
    EXPECT_EQ(Enemy().OccupiedCell()->GridCoordinates(), Engine::Vec2i(2, 4)) << "the caster did not stay a row behind";
}

// The words step aside the shortest way out of the figures in their way, only as far as their middle stays over their
// own figure, and keep a step that still clears them, or that nothing would clear.
TEST_F(FlyingTexts, WordsStepAsideTheShortestWayThatClearsEveryFigureAndKeepsOverTheirOwn) {
    const FlyingTextBounds& bounds =
        *Build("FlyingTextBounds: {Gap: 0, FigureGap: 0}").GetComponent<FlyingTextBounds>();
    const Engine::Rect own{{100, 0}, {100, 100}}, words{{50, 120}, {200, 40}};
    const Engine::Rect left{{0, 100}, {80, 100}}, right{{230, 100}, {80, 100}}, behind{{110, 130}, {80, 100}};
    struct Case {
        const char* What;
        std::vector<Engine::Rect> Others;
        float Kept;
        float Step;
    } cases[] = {
        {"clear", {}, 0, 0},
        {"one on the left", {left}, 0, 30},
        {"one on the right, nearer the other way", {right}, 0, -20},
        {"both sides", {left, right}, 0, 0},
        {"straight behind: no way keeps it over its own", {behind}, 0, 0},
        {"a kept step that still clears", {right}, -40, -40},
        {"a kept step that no longer clears", {right}, 10, -20},
        {"no way: a kept step stays", {left, right}, 30, 30},
    };
    for (const Case& test : cases)
        EXPECT_EQ(bounds.SidestepFor(words, own, test.Others, test.Kept), test.Step) << test.What;
}

}  // namespace

namespace {

/// The battle's HUD on a screen of each shape.
class FlyingTextsOnEachShape : public FlyingTextsInBattle, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    FlyingTextsOnEachShape() { Options.Application.Size = GetParam(); }

    /// Loads a room of rats round the hero from `map`, plays to the hero's turn and gives the battle's view and its
    /// figures, the hero's first; null for the view where the battle shows none.
    const CombatVisualiser* LoadRatsRoom(const char* map, std::vector<const EntityVisualBase*>& figures) {
        LoadRoom(fmt::format("Legend: {{r: Test/Rat}}\nMap: |\n  {}", map), {"Test/Hero"});
        PlayToTurnOf(Hero());
        Wait(1);
        const auto* view = Engine::Scenes().FindComponent<CombatVisualiser>();
        figures = {Engine::Ref(Hero().VisualEntity.As<EntityVisualBase>()).Get()};
        for (const auto& foe : Simulator->Enemies)
            figures.push_back(Engine::Ref(foe->VisualEntity.As<EntityVisualBase>()).Get());
        return view && view->Camera ? view : nullptr;
    }
};

/// The least height of a letter that the HUD's own labels use, on the reference screen: the words of a blow are read
/// in passing, over figures, and are never smaller.
constexpr float ReadableLetter = 24;

/// The height of the smallest letter of a text while it hangs at its size, on the reference screen; at its size any
/// other time.
float SmallestLetter(const FlyingText& item) {
    const Engine::Text& text = *item.WorldText;
    float smallest = std::numeric_limits<float>::max();
    for (const Engine::PlacedCharacter& letter : text.Layout().Characters)
        if (letter.Face) smallest = std::min(smallest, letter.Size);
    const float hanging = std::abs(item.Owner().LocalScale().x) / std::max(item.Fit, 1e-3f);
    const float scale = std::abs(text.Owner().WorldScale().x) / std::max(hanging, 1e-3f) /
                        text.Owner().GetComponentInParent<Engine::Canvas>()->ScaleFactor();
    return smallest * scale;
}

/// How far the point lies from the rectangle; 0 inside it.
float Apart(const Engine::Rect& rect, Engine::Vec2 point) {
    return glm::length(glm::max(glm::max(rect.Min - point, point - rect.Max()), Engine::Vec2(0)));
}

// The words that one blow raises over figures that stand together rise at once: a cleave's dodge on the foe in front
// and its word on the one behind, a hero's blow on the foe before him, and a shot's words on two foes side by side.
// Each stands on one line, clear of the others for as long as it is seen, and nearer its own figure than any other, so
// that whose it is is never in doubt.
TEST_P(FlyingTextsOnEachShape, TheWordsOfOneBlowStandApartEachOverItsOwnFigure) {
    struct Case {
        const char* What;
        const char* Map;
        std::vector<std::pair<int, const char*>> Texts;
    } cases[] = {
        {"a cleave on two foes, one behind the other",
         ". . . . .\n  . . r . .\n  . . r . .\n  . . 1 . .\n  . . . . .",
         {{1, "Dodge"}, {0, "4 <size=75%>weak spot</size>"}}},
        {"a blow on the foe before the hero",
         ". . . . .\n  . . r . .\n  . . 1 . .\n  . . . . .",
         {{0, "4 <size=75%>weak spot</size>"}}},
        {"a blow on a foe under the turn strip, before the hero",
         ". . . r . . .\n  . . . 1 . . .\n  . . . . . . .\n  . . . . . . .",
         {{0, "4 <size=75%>weak spot</size>"}}},
        {"a shot on two foes side by side",
         ". . . . .\n  . . r r .\n  . . . . .\n  . . 1 . .",
         {{0, "13 <size=75%>resistance</size>"}, {1, "7 <size=75%>critical · resistance</size>"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.What);
        std::vector<const EntityVisualBase*> figures;
        const CombatVisualiser* view = LoadRatsRoom(test.Map, figures);
        ASSERT_TRUE(view);
        for (const auto& [foe, text] : test.Texts) {
            FlyingTextGroup& group = *Engine::Ref(figures.at(foe + 1)->FlyingTextGroup);
            ASSERT_TRUE(group.ShowFlyingText(text, group.Damage, StatusType::None));
        }
        int framesSeen = 0, faults = 0;
        StepUntil("every word to end", [&] {
            std::vector<std::pair<Engine::Rect, std::string>> seen;
            for (const EntityVisualBase* figure : figures) {
                const Engine::Rect own = *FlyingTextBounds::FigureOnScreen(*figure, *view->Camera);
                for (const auto& item : figure->FlyingTextGroup->FlyingTexts) {
                    if (!item->Enabled() || item->WorldText->Color.a < 0.2f) continue;
                    const Engine::Rect word = LineBox(*item);
                    const std::string said = item->WorldText->PlainText();
                    seen.emplace_back(word, said);
                    if (item->WorldText->Layout().LineCount != 1 && ++faults <= 3)
                        ADD_FAILURE() << said << " wraps onto " << item->WorldText->Layout().LineCount << " lines";
                    if (const float letter = SmallestLetter(*item); letter < ReadableLetter && ++faults <= 3)
                        ADD_FAILURE() << said << " has letters only " << letter << " high on a reference screen";
                    for (const EntityVisualBase* other : figures) {
                        if (other == figure) continue;
                        const Engine::Rect theirs = *FlyingTextBounds::FigureOnScreen(*other, *view->Camera);
                        if (Apart(theirs, word.Center()) < Apart(own, word.Center()) && ++faults <= 3)
                            ADD_FAILURE() << said << " stands nearer another figure than its own at "
                                          << Engine::Time().ScaledTime();
                    }
                }
            }
            framesSeen += !seen.empty();
            for (std::size_t i = 0; i < seen.size(); ++i)
                for (std::size_t j = i + 1; j < seen.size(); ++j)
                    if (Engine::Overlap(seen[i].first, seen[j].first, 0) && ++faults <= 3)
                        ADD_FAILURE() << seen[i].second << " covers " << seen[j].second << " at "
                                      << Engine::Time().ScaledTime();
            return std::ranges::all_of(figures, [](const EntityVisualBase* figure) {
                const FlyingTextGroup& group = *figure->FlyingTextGroup;
                return group.AvailableTexts.size() == group.FlyingTexts.size();
            });
        });
        EXPECT_EQ(faults, 0);
        EXPECT_GT(framesSeen, 30) << "the words were hardly seen";
        UnloadBattle();
    }
}

// A bleed that ticks and a strike on a figure with neighbours on both sides, in a row of three, under the turn strip
// and in the middle of the field, one neighbour wearing the crown: the words, as long as the longest of the three
// languages gives them, lie over no other figure's bar, crown or figure, nor over their own figure's bar, over their
// whole rise.
TEST_P(FlyingTextsOnEachShape, WordsOverTheMiddleOfThreeInARowLieOverNoBarOrCrown) {
    struct Case {
        const char* What;
        const char* Map;
    } cases[] = {
        {"three in a row under the turn strip", ". . . . .\n  . r r r .\n  . . . . .\n  . . 1 . ."},
        {"three in a row in the middle of the field", ". . . . .\n  . . . . .\n  . r r r .\n  . . 1 . .\n  . . . . ."},
        {"three in a row before the hero", ". . . . .\n  . r r r .\n  . . 1 . .\n  . . . . ."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.What);
        std::vector<const EntityVisualBase*> figures;
        const CombatVisualiser* view = LoadRatsRoom(test.Map, figures);
        ASSERT_TRUE(view);
        ASSERT_EQ(figures.size(), 4u);
        // The foes stand in the order of the map: the middle one is the second.
        std::ranges::stable_sort(figures.begin() + 1, figures.end(), {}, [&](const EntityVisualBase* figure) {
            return FlyingTextBounds::FigureOnScreen(*figure, *view->Camera)->Center().x;
        });
        figures[1]->HealthbarController->SetLeader(true);
        Wait(0.2f);
        const EntityVisualBase& middle = *figures[2];
        FlyingTextGroup& group = *Engine::Ref(middle.FlyingTextGroup);
        ASSERT_TRUE(group.ShowFlyingText("Sangrado 5", group.Damage, StatusType::None));
        ASSERT_TRUE(group.ShowLoss("14 <size=75%>golpe crítico</size>"));
        const auto barOf = [](const EntityVisualBase& figure) -> std::optional<Engine::Rect> {
            const CanvasHealthBarController* bar =
                figure.HealthbarController ? figure.HealthbarController->OverFigure() : nullptr;
            if (!bar || !bar->IsActiveAndEnabled() || !bar->HealthbarRoot ||
                !bar->HealthbarRoot->Owner().ActiveInHierarchy())
                return std::nullopt;
            return bar->MarkedScreenRect();
        };
        int framesSeen = 0, faults = 0, bodiesSeen = 0;
        StepUntil("every word to end", [&] {
            for (const auto& item : group.FlyingTexts) {
                if (!item->Enabled() || item->WorldText->Color.a < 0.1f) continue;
                ++framesSeen;
                const Engine::Rect word = LineBox(*item);
                const std::string said = item->WorldText->PlainText();
                for (const EntityVisualBase* figure : figures) {
                    const std::optional<Engine::Rect> bar = barOf(*figure);
                    if (bar && Engine::Overlap(word, *bar, 0) && ++faults <= 3)
                        ADD_FAILURE() << said << " lies over the bar of " << figure->Owner().Name()
                                      << (figure == &middle ? " (its own)" : "") << " at "
                                      << Engine::Time().ScaledTime();
                    const std::optional<Engine::Rect> body =
                        figure != &middle ? figure->StandingOnScreen(*view->Camera) : std::nullopt;
                    bodiesSeen += body.has_value();
                    if (body && Engine::Overlap(word, *body, 0) && ++faults <= 3)
                        ADD_FAILURE() << said << " lies over the figure of " << figure->Owner().Name() << " at "
                                      << Engine::Time().ScaledTime();
                }
            }
            return group.AvailableTexts.size() == group.FlyingTexts.size();
        });
        EXPECT_EQ(faults, 0);
        EXPECT_GT(framesSeen, 30) << "the words were hardly seen";
        EXPECT_GT(bodiesSeen, 30) << "the other figures were hardly seen";
        UnloadBattle();
    }
}

// One blow's words on every figure of a crowd at once, as a cleave or a blast raises them, in the longest language's
// words: wherever no clear place is found, a word still never lies over another figure's bar, crown or icons, in any
// frame, and every figure's number is still seen by it.
TEST_P(FlyingTextsOnEachShape, WordsInACrowdNeverLieOverAnotherFiguresBar) {
    struct Case {
        const char* What;
        const char* Map;
    } cases[] = {
        {"a block of nine under the turn strip", ". r r r .\n  . r r r .\n  . r r r .\n  . . 1 . .\n  . . . . ."},
        {"a block of nine before the hero", ". . . . .\n  . r r r .\n  . r r r .\n  . r r r .\n  . . 1 . ."},
        {"two rows of four beside the hero", ". . . . . .\n  r r r r . .\n  r r r r 1 .\n  . . . . . ."},
    };
    const char* words[] = {"4 <size=75%>Schwachstelle</size>", "16 <size=75%>Widerstand</size>",
                           "7 <size=75%>kritisch · Widerstand</size>"};
    const auto marksOf = [](const EntityVisualBase& figure) -> std::optional<Engine::Rect> {
        const CanvasHealthBarController* bar =
            figure.HealthbarController ? figure.HealthbarController->OverFigure() : nullptr;
        if (!bar || !bar->IsActiveAndEnabled() || !bar->HealthbarRoot ||
            !bar->HealthbarRoot->Owner().ActiveInHierarchy())
            return std::nullopt;
        return bar->MarkedScreenRect();
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.What);
        std::vector<const EntityVisualBase*> figures;
        const CombatVisualiser* view = LoadRatsRoom(test.Map, figures);
        ASSERT_TRUE(view);
        figures[1]->HealthbarController->SetLeader(true);
        Wait(0.2f);
        for (size_t index = 1; index < figures.size(); ++index) {
            FlyingTextGroup& group = *Engine::Ref(figures[index]->FlyingTextGroup);
            ASSERT_TRUE(group.ShowLoss(words[index % std::size(words)]));
        }
        int faults = 0;
        std::set<const EntityVisualBase*> numbersSeen;
        StepUntil("every word to end", [&] {
            for (const EntityVisualBase* figure : figures) {
                for (const auto& item : figure->FlyingTextGroup->FlyingTexts) {
                    if (!item->Enabled() || item->WorldText->Color.a < 0.1f) continue;
                    const Engine::Rect word = LineBox(*item);
                    const std::string said = item->WorldText->PlainText();
                    if (item->WorldText->Color.a >= 0.5f && std::isdigit(static_cast<unsigned char>(said.front())))
                        numbersSeen.insert(figure);
                    for (const EntityVisualBase* other : figures) {
                        const std::optional<Engine::Rect> bar = other != figure ? marksOf(*other) : std::nullopt;
                        if (bar && Engine::Overlap(word, *bar, 0) && ++faults <= 3)
                            ADD_FAILURE() << said << " over " << figure->Owner().Name() << " lies over the bar of "
                                          << other->Owner().Name() << " at " << Engine::Time().ScaledTime();
                    }
                }
            }
            return std::ranges::all_of(figures, [](const EntityVisualBase* figure) {
                const FlyingTextGroup& group = *figure->FlyingTextGroup;
                return group.AvailableTexts.size() == group.FlyingTexts.size();
            });
        });
        EXPECT_EQ(faults, 0);
        EXPECT_EQ(numbersSeen.size(), figures.size() - 1) << "a struck figure's number was never seen by it";
        UnloadBattle();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FlyingTextsOnEachShape, Testing::ScreenShapes, Testing::ShapeName);

}  // namespace

namespace {

/// Authored battles played by the standard AI on a screen of each shape.
class SlowFlyingTextsInAuthoredBattles : public FlyingTextsInAuthoredBattles,
                                         public testing::WithParamInterface<Engine::Vec2i> {
protected:
    SlowFlyingTextsInAuthoredBattles() { Options.Application.Size = GetParam(); }
};

// Played out in rooms where figures stand close, a foe's number that stops short of the turn strip stays nearer its
// own figure than the hero who stands before it, and so does every other word.
TEST_P(SlowFlyingTextsInAuthoredBattles, EveryWordStandsNearerItsOwnFigureThanAnyOther) {
    for (const char* encounter : {"Encounters/L0_R1_Progression_2", "Encounters/L0_R1_Miniboss"}) {
        Engine::Rng() = Engine::Random(3);
        LoadBattle(encounter, {"Auto/Paladin", "Auto/Sorcerer", "Auto/Gunslinger"}, 3);
        const auto* view = Engine::Scenes().FindComponent<CombatVisualiser>();
        int faults = 0, seen = 0;
        PlayToEnd([&] {
            std::vector<std::pair<const EntityVisualBase*, Engine::Rect>> figures;
            for (const auto* side : {&Simulator->Players, &Simulator->Enemies})
                for (const auto& entity : *side) {
                    const auto* visual = entity->VisualEntity.As<EntityVisualBase>();
                    if (!visual || visual->HasFlag(EntityVisualFlag::OutOfCombat) ||
                        !visual->Owner().ActiveInHierarchy())
                        continue;
                    if (const auto rect = FlyingTextBounds::FigureOnScreen(*visual, *view->Camera))
                        figures.emplace_back(visual, *rect);
                }
            for (const auto& [figure, own] : figures) {
                if (!figure->FlyingTextGroup) continue;
                for (const auto& item : figure->FlyingTextGroup->FlyingTexts) {
                    if (!item->Enabled() || item->WorldText->Color.a < 0.2f || item->WorldText->GetText().empty())
                        continue;
                    ++seen;
                    const Engine::Vec2 middle = LineBox(*item).Center();
                    for (const auto& [other, theirs] : figures)
                        if (other != figure && Apart(theirs, middle) < Apart(own, middle) && ++faults <= 5)
                            ADD_FAILURE() << encounter << " " << item->WorldText->PlainText() << " over "
                                          << figure->Owner().Name() << " stands nearer " << other->Owner().Name()
                                          << " at " << Engine::Time().ScaledTime() << " own " << Apart(own, middle)
                                          << " theirs " << Apart(theirs, middle);
                }
            }
        });
        EXPECT_EQ(faults, 0) << encounter;
        EXPECT_GT(seen, 0) << encounter;
        UnloadBattle();
    }
}

// Played out in the tutorial's rooms and a crowded room of the first region, every word is seen whole long enough to be
// read: none gives way to the figures and words around it before then.
TEST_P(SlowFlyingTextsInAuthoredBattles, EveryWordIsSeenLongEnoughToBeRead) {
    for (const char* encounter : {"Encounters/FTUE_Battle", "Encounters/L0_R1_Miniboss"}) {
        Engine::Rng() = Engine::Random(3);
        LoadBattle(encounter, {"Auto/Paladin", "Auto/Sorcerer", "Auto/Gunslinger"}, 3);
        Testing::WordsRead read;
        PlayToEnd([&] {
            for (const auto* side : {&Simulator->Players, &Simulator->Enemies})
                for (const auto& entity : *side)
                    if (const auto* visual = entity->VisualEntity.As<EntityVisualBase>();
                        visual && visual->FlyingTextGroup)
                        read.Watch(*visual->FlyingTextGroup, entity->Name(), encounter);
        });
        EXPECT_GT(read.Ended(), 4) << encounter << ": the words were hardly seen";
        EXPECT_THAT(read.Unread(), testing::IsEmpty()) << encounter;
        std::printf("%s: words seen %d, the shortest for %.2f s\n", encounter, read.Ended(),
                    read.SeenFor().empty() ? 0.0f : read.SeenFor().front());
        UnloadBattle();
    }
}

/// How long a word may lie on its own figure's bar past its own time, in seconds: as a newer word of a flurry lifts
/// it past the bar, which it crosses in a few frames.
constexpr double CrossingABar = 0.25;

// Played out in rooms where figures stand close, a word kept up past its own time, as a hero's loss is, never stays on
// its own figure's bar: a hit's number may rise across the bar of the one struck, but one that hangs there would hide
// that figure's health while the player reads the field.
TEST_P(SlowFlyingTextsInAuthoredBattles, AWordKeptUpPastItsTimeNeverStaysOnItsOwnBar) {
    for (const char* encounter : {"Encounters/L0_R1_Progression_2", "Encounters/L0_R1_Miniboss"}) {
        Engine::Rng() = Engine::Random(3);
        LoadBattle(encounter, {"Auto/Paladin", "Auto/Sorcerer", "Auto/Gunslinger"}, 3);
        int faults = 0, kept = 0;
        // Since when each word past its own time has lain on its own figure's bar.
        std::map<const FlyingText*, double> onItsOwn;
        PlayToEnd([&] {
            const double now = Engine::Time().ScaledTime();
            for (const auto* side : {&Simulator->Players, &Simulator->Enemies})
                for (const auto& entity : *side) {
                    const auto* figure = entity->VisualEntity.As<EntityVisualBase>();
                    const CanvasHealthBarController* own = figure ? figure->HealthbarController.Get() : nullptr;
                    const CanvasHealthBarController* bar = own ? own->OverFigure() : nullptr;
                    if (!figure || !figure->FlyingTextGroup) continue;
                    for (const auto& item : figure->FlyingTextGroup->FlyingTexts) {
                        const bool past = item->Enabled() && item->WorldText->Color.a >= 0.2f &&
                                          !item->WorldText->GetText().empty() &&
                                          item->SeenSeconds() > item->DisplayTime;
                        kept += past ? 1 : 0;
                        if (!past || !bar || !bar->HealthbarRoot || !bar->HealthbarRoot->Owner().ActiveInHierarchy() ||
                            !Engine::Overlap(LineBox(*item), bar->MarkedScreenRect(), 0)) {
                            onItsOwn.erase(item.Get());
                            continue;
                        }
                        const double since = onItsOwn.try_emplace(item.Get(), now).first->second;
                        if (now - since > CrossingABar && ++faults <= 5)
                            ADD_FAILURE() << encounter << " " << item->WorldText->PlainText() << " over "
                                          << figure->Owner().Name() << " stays on its own bar at " << now
                                          << ", seen for " << item->SeenSeconds() << " s";
                    }
                }
        });
        EXPECT_EQ(faults, 0) << encounter;
        EXPECT_GT(kept, 0) << encounter << ": no word was kept up past its time";
        UnloadBattle();
    }
}

// Played out in rooms where figures stand close, no word ever lies over another figure's bar, crown or icons, in any
// frame: the health beside a blow is read while its words rise. Only a blow's bare number, with nothing left to drop,
// is held where it stood for the moment it takes to read, even where a neighbour has come under it.
TEST_P(SlowFlyingTextsInAuthoredBattles, NoWordEverLiesOverAnotherFiguresBar) {
    for (const char* encounter : {"Encounters/L0_R1_Progression_2", "Encounters/L0_R1_Miniboss"}) {
        Engine::Rng() = Engine::Random(3);
        LoadBattle(encounter, {"Auto/Paladin", "Auto/Sorcerer", "Auto/Gunslinger"}, 3);
        int faults = 0, seen = 0;
        PlayToEnd([&] {
            std::vector<std::pair<const EntityVisualBase*, Engine::Rect>> bars;
            std::vector<const EntityVisualBase*> figures;
            for (const auto* side : {&Simulator->Players, &Simulator->Enemies})
                for (const auto& entity : *side) {
                    const auto* figure = entity->VisualEntity.As<EntityVisualBase>();
                    if (!figure) continue;
                    figures.push_back(figure);
                    const CanvasHealthBarController* own = figure->HealthbarController.Get();
                    const CanvasHealthBarController* bar = own ? own->OverFigure() : nullptr;
                    if (bar && bar->IsActiveAndEnabled() && bar->HealthbarRoot &&
                        bar->HealthbarRoot->Owner().ActiveInHierarchy())
                        bars.emplace_back(figure, bar->MarkedScreenRect());
                }
            for (const EntityVisualBase* figure : figures) {
                if (!figure->FlyingTextGroup) continue;
                for (const auto& item : figure->FlyingTextGroup->FlyingTexts) {
                    if (!item->Enabled() || item->WorldText->Color.a < 0.2f || item->WorldText->GetText().empty())
                        continue;
                    ++seen;
                    const std::string said = item->WorldText->PlainText();
                    const bool bareNumber = std::ranges::all_of(said, [](char c) { return std::isdigit(c) != 0; });
                    if (bareNumber && item->SeenSeconds() < Testing::WordsRead::Readable) continue;
                    const Engine::Rect word = LineBox(*item);
                    for (const auto& [other, bar] : bars)
                        if (other != figure && Engine::Overlap(word, bar, 0) && ++faults <= 5)
                            ADD_FAILURE() << encounter << " " << item->WorldText->PlainText() << " over "
                                          << figure->Owner().Name() << " lies over the bar of " << other->Owner().Name()
                                          << " at " << Engine::Time().ScaledTime();
                }
            }
        });
        EXPECT_EQ(faults, 0) << encounter;
        EXPECT_GT(seen, 0) << encounter;
        UnloadBattle();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SlowFlyingTextsInAuthoredBattles, Testing::ScreenShapes, Testing::ShapeName);

}  // namespace

namespace {

// The hex says itself as it lands: its word rises over the foe that it weakens, with its name over the defence taken.
TEST_F(FlyingTextsInBattle, TheHexsWordRisesOverItsFoeAsItLands) {
    Define(R"(
Test/Caster: !TestFighter {Health: 30, Look: Visuals/Paladin, AbilityRecord: Heroes/Abilities/Hex, BehaviourOverride: Behaviours/Player}
Test/Armoured: !TestFighter {Health: 30, Defence: 6, Look: Visuals/Paladin, BehaviourOverride: Test/Idle}
)");
    Testing::ProvideTexts({{"COMBAT_TEXT_DEFENSE_DOWN", "Defence {0}"}, {"ABILITY_HEX", "Hex"}});
    LoadRoom("Legend: {r: Test/Armoured}\nMap: |\n  . . r . .\n  . . . . .\n  . . 1 . .", {"Test/Caster"});
    PlayToTurnOf(Hero());
    auto* control = dynamic_cast<Korvex::Combat::BehaviourPlayerControl*>(Hero().Behaviour.get());
    ASSERT_TRUE(control);
    StepUntil("the caster to wait for orders", [&] { return control->IsWaitingForInput(); });
    const FlyingTextGroup& group =
        *Engine::Ref(Enemy().VisualEntity.As<Korvex::Combat::EntityVisualBase>()->FlyingTextGroup);
    control->ActAsync(Korvex::Combat::BattleAction::Ability(*Enemy().OccupiedCell())).Forget();
    std::string said;
    StepUntil("the hex's word to rise", [&] {
        for (const auto& item : group.FlyingTexts)
            if (item->Enabled() && item->WorldText->Color.a > 0.5f) said = item->WorldText->GetText();
        return !said.empty();
    });
    EXPECT_EQ(said, "Hex\nDefence -3");
}

}  // namespace
