#include "combat/hud/results/hero_mission_end_thumbnail.h"
#include "core/core_manager.h"
#include "dialogue/hints/kept_in_sight.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/async/clock.h"
#include "engine/base/rectangles.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/data/character_static_data.h"
#include "support/game_fixture.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "widgets/hero_thumbnail.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

using Korvex::Combat::XPBarProgress;

/// Steps the bar at 60 frames a second, and counts the level-ups it shows.
int LevelUpsShown(XPBarProgress& bar, const std::vector<int>& table, int finalLevel) {
    int levelUps = 0;
    for (int frame = 0; frame < 6000; ++frame) {
        const bool going = bar.Step(1 / 60.0f, table, finalLevel);
        levelUps += bar.LeveledUp;
        if (!going) break;
    }
    return levelUps;
}

TEST(XPBar, FillsThroughEveryLevelReachedAndNoFurther) {
    // Entry L is what level L takes; the short table ends at level 3.
    const std::vector<int> table{0, 100, 200, 300}, shortTable{0, 100, 200};
    struct Case {
        int Level, XP, Gain, FinalLevel, LevelUps, EndLevel;
        float EndExperience;
        const std::vector<int>* Table;
    };
    for (const Case& row : {
             // Two levels crossed, the rest shown on the new level.
             Case{1, 50, 300, 3, 2, 3, 50, &table},
             // Just short of a level: the overshooting last step shows no level-up.
             Case{1, 0, 99, 1, 0, 1, 100, &table},
             // A level at the table's end has no bar to fill, but reaching it is shown.
             Case{2, 150, 100, 3, 1, 3, 0, &shortTable},
             Case{3, 0, 500, 3, 0, 3, 0, &shortTable},
             Case{1, 10, 0, 1, 0, 1, 10, &table},
         }) {
        XPBarProgress bar{static_cast<float>(row.Gain), row.Level, static_cast<float>(row.XP),
                          XPBarProgress::Required(*row.Table, row.Level)};
        EXPECT_EQ(LevelUpsShown(bar, *row.Table, row.FinalLevel), row.LevelUps) << row.Level << "+" << row.Gain;
        EXPECT_EQ(bar.Level, row.EndLevel) << row.Level << "+" << row.Gain;
        EXPECT_NEAR(bar.Experience, row.EndExperience, 2.0f) << row.Level << "+" << row.Gain;
    }
    EXPECT_EQ(XPBarProgress::Required(table, 4), 0);
}

TEST(XPBar, FillsAtFortyPercentOfTheLevelEachSecond) {
    const std::vector<int> table{0, 100, 200};
    XPBarProgress bar{1000, 1, 0, 100};
    for (int frame = 0; frame < 60; ++frame) bar.Step(1 / 60.0f, table, 2);
    EXPECT_NEAR(bar.Experience, 40, 0.5f);
}

// A gain that the plain pace shows within the bound keeps that pace; a longer one is quickened to end at the bound, and
// passes through the same levels.
TEST(XPBar, ALongGainEndsWithinTheLongestFill) {
    const std::vector<int> table{0, 100, 200, 300};
    struct Case {
        float XP, Gain;
        int FinalLevel;
        float Seconds, Filled;
    };
    // 50 of 100, then 200 and 50 of 300: half a level, a whole one and a sixth, 2.5 s a level.
    for (const Case& row : {Case{0, 50, 1, 1.25f, 1.25f}, Case{50, 300, 3, 1.25f + 2.5f + 2.5f / 6, 3}}) {
        XPBarProgress bar{row.Gain, 1, row.XP, 100};
        EXPECT_NEAR(bar.Seconds(table, row.FinalLevel), row.Seconds, 0.01f) << row.Gain;
        bar.KeepWithin(3, table, row.FinalLevel);
        float seconds = 0;
        while (bar.Step(1 / 60.0f, table, row.FinalLevel)) seconds += 1 / 60.0f;
        EXPECT_NEAR(seconds, row.Filled, 0.05f) << row.Gain;
        EXPECT_EQ(bar.Level, row.FinalLevel) << row.Gain;
    }
}

}  // namespace

namespace {

class ResultHero : public Testing::HubFixture {};

// The mark on the card of a hero who fell is said in words where the gain would stand; a hero who stood shows the
// gain and no such word. The words say that he was knocked out, and a lost battle's that he was carried off alive: the
// mark is no skull, the sign that the battle gives to death.
TEST_F(ResultHero, AHeroWhoFellIsSaidToHaveFallenWhereTheGainWouldStand) {
    auto quality = std::make_shared<Korvex::Characters::CharacterQualityData>();
    quality->MaxLevelByQuality = {5, 10, 15, 20, 25, 30};
    quality->XPRequiredByLevel = {0, 100, 120, 140, 160};
    Build("CharacterFactory: {}").GetComponent<Korvex::Characters::CharacterFactory>()->QualityData = quality;
    Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
    Engine::SceneObject& results =
        Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Results"), &canvas);
    const auto slots =
        results.GetComponentsInChildren<Korvex::Combat::HeroMissionEndThumbnail>(Engine::Inactive::Include);
    ASSERT_GE(slots.size(), 2u);
    for (const bool fell : {false, true}) {
        SCOPED_TRACE(fell ? "fell" : "stood");
        auto& slot = *slots[fell ? 1 : 0];
        auto hero = std::make_shared<Korvex::Characters::CharacterInstanceData>();
        hero->ClassData = std::make_shared<Korvex::Characters::CharacterClassData>();
        hero->Name = "Brannoc";
        hero->Level = 1;
        Engine::AsyncManualResetEvent xp;
        slot.Populate({.Instance = hero, .InitialLevel = 1, .TotalXPGain = fell ? 0 : 40, .Died = fell}, xp);
        Step();
        ASSERT_TRUE(slot.FellNote);
        EXPECT_EQ(slot.FellNote->ActiveInHierarchy(), fell);
        EXPECT_EQ(slot.XPIncreaseText->Owner().ActiveInHierarchy(), !fell);
        if (!fell) continue;
        EXPECT_EQ(slot.FellNote->GetComponent<Engine::Text>()->PlainText(), "Knocked out: no XP");
        const Engine::SceneObject* mark = slot.Thumbnail->DiedMarker();
        ASSERT_TRUE(mark && mark->ActiveInHierarchy());
        const auto* picture = mark->GetComponentInChildren<Engine::Image>();
        ASSERT_TRUE(picture && picture->Sprite);
        EXPECT_NE(picture->Sprite, Engine::Assets().Get<Engine::Sprite>("Icons/skull"))
            << "a fallen hero is no dead one";
    }
}

/// The results on a screen of that shape.
class FallenCard : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    FallenCard() { Options.Application.Size = GetParam(); }
};

// The mark on a fallen hero's card lies on the card's corner, clear of the face, the level, the experience and the
// name, and of the card beside it; it takes the corner of the faction, whose icon the fallen hero's card leaves out.
TEST_P(FallenCard, TheMarkLiesInACornerClearOfTheFaceAndTheNumbers) {
    Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
    Engine::SceneObject& results =
        Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Results"), &canvas);
    const auto slots =
        results.GetComponentsInChildren<Korvex::Combat::HeroMissionEndThumbnail>(Engine::Inactive::Include);
    ASSERT_GE(slots.size(), 2u);
    auto hero = std::make_shared<Korvex::Characters::CharacterInstanceData>();
    hero->ClassData = std::make_shared<Korvex::Characters::CharacterClassData>();
    hero->FactionData = std::make_shared<Korvex::Characters::FactionData>();
    hero->FactionData->FactionIcon = Engine::Assets().Get<Engine::Sprite>("Icons/skull");
    ASSERT_TRUE(hero->FactionData->FactionIcon);
    hero->Name = "Brannoc";
    hero->Level = 1;
    Engine::AsyncManualResetEvent beside;
    slots[1]->Populate({.Instance = hero, .InitialLevel = 1}, beside);
    for (const bool fell : {false, true}) {
        SCOPED_TRACE(fell ? "fell" : "stood");
        auto& slot = *slots[0];
        Engine::AsyncManualResetEvent xp;
        slot.Populate({.Instance = hero, .InitialLevel = 1, .Died = fell}, xp);
        Step();
        Korvex::Widgets::HeroThumbnail& card = *slot.Thumbnail;
        ASSERT_TRUE(card.FactionIcon() && card.DiedMarker());
        EXPECT_EQ(card.FactionIcon()->Owner().ActiveInHierarchy(), !fell);
        if (!fell) continue;
        ASSERT_TRUE(card.DiedMarker()->ActiveInHierarchy());
        const Engine::Rect mark = Engine::RectTransform::Of(*card.DiedMarker()).ScreenRect();
        const Engine::Rect own = Engine::RectTransform::Of(card.Owner()).ScreenRect();
        EXPECT_TRUE(own.Contains(mark.Center())) << Testing::Show(mark) << " lies off " << Testing::Show(own);
        // What the card shows and says, the face as the portrait frames it among them.
        std::vector<std::pair<std::string, Engine::Rect>> shown;
        for (const auto* kept : card.Owner().GetComponentsInChildren<Studio::Dialogue::KeptInSight>()) {
            if (const auto face = Studio::Dialogue::FaceOnScreen(*kept)) shown.emplace_back("the face", *face);
        }
        ASSERT_EQ(shown.size(), 1u) << "the card says of no face";
        for (const Engine::Text* text : card.Owner().GetComponentsInChildren<Engine::Text>()) {
            if (text->IsActiveAndEnabled() && !text->PlainText().empty())
                shown.emplace_back(text->PlainText(), Engine::RectTransform::Of(text->Owner()).ScreenRect());
        }
        for (const auto* image : card.Owner().GetComponentsInChildren<Engine::Image>()) {
            const std::string& name = image->Owner().Name();
            if (image->IsActiveAndEnabled() && (name == "LevelBadge" || name == "Alignment"))
                shown.emplace_back(name, Engine::RectTransform::Of(image->Owner()).ScreenRect());
        }
        EXPECT_GE(shown.size(), 5u) << "the face, the level, the experience, the name and the alignment";
        for (const auto& [what, rect] : shown)
            EXPECT_FALSE(Engine::Overlap(mark, rect, 0.5f))
                << "the mark " << Testing::Show(mark) << " covers " << what << " " << Testing::Show(rect);
        const Engine::Rect next = Engine::RectTransform::Of(slots[1]->Thumbnail->Owner()).ScreenRect();
        EXPECT_FALSE(Engine::Overlap(mark, next, 0.5f)) << "the mark lies on the next card";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FallenCard,
                         testing::Values(Engine::Vec2i{1024, 768}, Engine::Vec2i{1280, 720}, Engine::Vec2i{2520, 1080}),
                         [](const testing::TestParamInfo<Engine::Vec2i>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

/// The results on a screen of that shape, built but not yet filled by a battle.
class ResultShape : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    ResultShape() { Options.Application.Size = GetParam(); }

    Engine::SceneObject& Results() {
        Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
        return Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Results"), &canvas);
    }

    static Engine::Rect Of(Engine::SceneObject& shown) { return Engine::RectTransform::Of(shown).ScreenRect(); }
};

// The experience bar and its numbers stand on their own strip under the hero's picture: laid over the picture's foot,
// they ran across the heroes' chins and collars. The level beside the bar and the name under it keep clear of both.
TEST_P(ResultShape, TheBarStandsUnderThePictureClearOfTheFace) {
    const auto slots =
        Results().GetComponentsInChildren<Korvex::Combat::HeroMissionEndThumbnail>(Engine::Inactive::Include);
    ASSERT_FALSE(slots.empty());
    auto& slot = *slots[0];
    auto hero = std::make_shared<Korvex::Characters::CharacterInstanceData>();
    hero->ClassData = std::make_shared<Korvex::Characters::CharacterClassData>();
    hero->Name = "Brannoc";
    hero->Level = 1;
    Engine::AsyncManualResetEvent xp;
    slot.Populate({.Instance = hero, .InitialLevel = 1, .TotalXPGain = 40}, xp);
    Step();
    Korvex::Widgets::HeroThumbnail& card = *slot.Thumbnail;
    const auto kept = card.Owner().GetComponentsInChildren<Studio::Dialogue::KeptInSight>();
    ASSERT_EQ(kept.size(), 1u) << "the card says of no face";
    const auto face = Studio::Dialogue::FaceOnScreen(*kept[0]);
    ASSERT_TRUE(face);
    ASSERT_TRUE(card.XPSliderControl() && card.XPSliderControl()->Owner().ActiveInHierarchy());
    ASSERT_TRUE(card.XPText() && card.LevelText());
    const Engine::Rect picture = Of(kept[0]->Owner()), bar = Of(card.XPSliderControl()->Owner());
    EXPECT_TRUE(Of(card.Owner()).Contains(bar.Center())) << Testing::Show(bar) << " lies off the card";
    const std::vector<std::pair<std::string, Engine::Rect>> strip{{"the bar", bar},
                                                                  {"the bar's numbers", Of(card.XPText()->Owner())},
                                                                  {"the level", Of(card.LevelText()->Owner())}};
    for (const auto& [what, rect] : strip) {
        EXPECT_FALSE(Engine::Overlap(rect, *face, 0.5f))
            << what << " " << Testing::Show(rect) << " covers the face " << Testing::Show(*face);
        EXPECT_FALSE(Engine::Overlap(rect, picture, 0.5f))
            << what << " " << Testing::Show(rect) << " lies on the picture " << Testing::Show(picture);
    }
    const auto texts = card.Owner().GetComponentsInChildren<Engine::Text>();
    const auto named = std::ranges::find(texts, std::string("Brannoc"), &Engine::Text::PlainText);
    ASSERT_NE(named, texts.end()) << "the card shows no name";
    const Engine::Rect name = Of((*named)->Owner());
    EXPECT_FALSE(Engine::Overlap(bar, name, 0.5f)) << "the bar lies on the name " << Testing::Show(name);
    EXPECT_FALSE(Engine::Overlap(picture, name, 0.5f)) << "the picture runs into the name";
}

// After a defeat the window wins no rewards, and leaves out their band: the buttons come right under the words on the
// fall, with no empty band between that would part the window in two. After a win, the band stays for the rewards.
TEST_P(ResultShape, TheButtonsComeUnderWhatTheWindowShows) {
    Engine::SceneObject& results = Results();
    Engine::SceneObject* rewards = results.FindChild("Window/Rewards");
    Engine::SceneObject* fallen = results.FindChild("Window/Fallen");
    Engine::SceneObject* buttons = results.FindChild("Window/Buttons");
    ASSERT_TRUE(rewards && fallen && buttons);
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        rewards->SetActive(won);
        fallen->SetActive(!won);
        Step();
        const Engine::Rect above = Of(won ? *rewards : *fallen), row = Of(*buttons);
        const float unit = row.Size.y / 96;
        const float gap = above.Min.y - row.Max().y;
        EXPECT_GE(gap, -0.5f) << "the buttons run into what stands over them";
        EXPECT_LT(gap, 48 * unit) << "an empty band of " << gap / unit << " stands over the buttons";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ResultShape,
                         testing::Values(Engine::Vec2i{1024, 768}, Engine::Vec2i{1280, 720}, Engine::Vec2i{2520, 1080}),
                         [](const testing::TestParamInfo<Engine::Vec2i>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

// A hero who came into the battle at the top level of his quality gained nothing: he is told, in the gain's place once
// the bar has filled, that experience stops there until he ascends, with no ribbon. One who reached the top level in
// this battle gained experience and a level: he shows the gain and the ribbon, and no such word.
TEST_F(ResultHero, OnlyAHeroWhoCameInAtTheTopLevelIsToldThatHeGainsNoMoreUntilHeAscends) {
    const auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
    const int top = roster.QualityData->MaxLevelByQuality.at(static_cast<size_t>(Korvex::Quality::OneStar));
    const int lastStep = roster.QualityData->XPRequiredByLevel.at(static_cast<size_t>(top - 1));
    Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
    auto& slot = *Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Results"), &canvas)
                      .GetComponentsInChildren<Korvex::Combat::HeroMissionEndThumbnail>(Engine::Inactive::Include)
                      .at(0);
    struct Case {
        int initialLevel, initialXP, gain, finalLevel;
        bool died, told, ribbon;
    };
    for (const Case& c :
         {Case{top - 1, 0, 40, top - 1, false, false, false}, Case{top - 1, lastStep - 20, 20, top, false, false, true},
          Case{top, 0, 0, top, false, true, false}, Case{top, 0, 0, top, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.initialLevel << " + " << c.gain << (c.died ? " fell" : ""));
        auto hero = std::make_shared<Korvex::Characters::CharacterInstanceData>();
        hero->ClassData = std::make_shared<Korvex::Characters::CharacterClassData>();
        hero->Quality = Korvex::Quality::OneStar;
        hero->Level = c.finalLevel;
        Engine::AsyncManualResetEvent xp;
        slot.Populate({.Instance = hero,
                       .InitialLevel = c.initialLevel,
                       .InitialXP = c.initialXP,
                       .TotalXPGain = c.gain,
                       .Died = c.died},
                      xp);
        Step();
        ASSERT_TRUE(slot.TopLevelNote);
        EXPECT_FALSE(slot.TopLevelNote->ActiveInHierarchy()) << "before the bar fills";
        xp.Set();
        Play("wait 4");
        EXPECT_EQ(slot.TopLevelNote->ActiveInHierarchy(), c.told);
        EXPECT_EQ(slot.XPIncreaseText->Owner().ActiveInHierarchy(), c.gain > 0);
        ASSERT_TRUE(slot.LevelUp);
        EXPECT_EQ(slot.LevelUp->ActiveInHierarchy(), c.ribbon);
        if (c.told) {
            EXPECT_EQ(slot.TopLevelNote->GetComponent<Engine::Text>()->PlainText(), "No XP until ascended");
        }
    }
}

}  // namespace

namespace {

class ResultCard : public Testing::HubFixture {};

/// What a card shows at one moment: the gain, the line under it, the level disc and the bar's words.
struct CardSeen {
    std::string Gain, Outcome;
    int Level = 0;
    std::string XP;
};

CardSeen Seen(const Korvex::Combat::HeroMissionEndThumbnail& slot) {
    const auto& card = *slot.Thumbnail;
    return {slot.XPIncreaseText->Owner().ActiveInHierarchy() ? slot.XPIncreaseText->PlainText() : "",
            slot.OutcomeText->Owner().ActiveInHierarchy() ? slot.OutcomeText->PlainText() : "",
            std::stoi(card.LevelText()->GetText()), card.XPText()->GetText()};
}

// A stranger who glances at a card while its bar fills must read one reward, not a small one followed by a big one: the
// gain over the card is the whole gain from the first frame, and the bar fills up to it, never past it nor beyond the
// hero's level. The line under the gain names the levels as the disc counts them, and nothing before the first; at
// the end it names where the gain led (short of a level, the experience before and after), which are the saved values
// that the card then shows.
TEST_F(ResultCard, CountsTheGainAndTheLevelsAsTheBarAndDiscCountThem) {
    const auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
    const std::vector<int>& table = roster.QualityData->XPRequiredByLevel;
    const int top = roster.QualityData->MaxLevelByQuality.at(static_cast<size_t>(Korvex::Quality::OneStar));
    // The experience that a hero has gathered over all his levels, as the bar shows it.
    const auto gathered = [&](int level, const std::string& xp) {
        int sum = 0;
        for (int l = 1; l < level; ++l) sum += table.at(static_cast<size_t>(l));
        return sum + (xp == "Max level" ? 0 : std::stoi(xp.substr(0, xp.find('/'))));
    };
    const auto required = [&](int level) { return table.at(static_cast<size_t>(level)); };
    Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
    auto& slot = *Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Results"), &canvas)
                      .GetComponentsInChildren<Korvex::Combat::HeroMissionEndThumbnail>(Engine::Inactive::Include)
                      .at(0);
    ASSERT_TRUE(slot.OutcomeText);
    struct Case {
        const char* name;
        int level, xp, gain, finalLevel, finalXP;
        std::string outcome, endXP;
    };
    const int two = required(1) + required(2);
    for (const Case& c : {
             Case{"no level", 1, 20, 60, 1, 80, "20 → 80/100 XP", "80/100"},
             Case{"one level", 1, 0, 200, 2, 100, "Level 1 → Level 2", "100/120"},
             Case{"two levels", 1, 50, two, 3, 50, "Level 1 → Level 3", fmt::format("50/{}", required(3))},
             Case{"the top level", top - 1, 0, required(top - 1), top, 0,
                  fmt::format("Level {} → {} (max)", top - 1, top), "Max level"},
         }) {
        SCOPED_TRACE(c.name);
        auto hero = std::make_shared<Korvex::Characters::CharacterInstanceData>();
        hero->ClassData = std::make_shared<Korvex::Characters::CharacterClassData>();
        hero->Quality = Korvex::Quality::OneStar;
        hero->Level = c.finalLevel;
        hero->XP = c.finalXP;
        Engine::AsyncManualResetEvent xp;
        slot.Populate({.Instance = hero, .InitialLevel = c.level, .InitialXP = c.xp, .TotalXPGain = c.gain}, xp);
        const int before = gathered(c.level, fmt::format("{}/", c.xp));
        const auto expectAgrees = [&](const char* moment, int shownAtLeast) {
            SCOPED_TRACE(moment);
            const bool ended = !slot.IsFilling();
            const CardSeen now = Seen(slot);
            const std::string counted = now.Level <= c.level ? ""
                                        : now.Level == top   ? fmt::format("Level {} → {} (max)", c.level, now.Level)
                                                             : fmt::format("Level {} → Level {}", c.level, now.Level);
            if (ended)
                EXPECT_EQ(now.Outcome, c.outcome) << "the line says other than where the gain led";
            else
                EXPECT_EQ(now.Outcome, counted) << "the line says other than the disc, which shows " << now.Level;
            EXPECT_GE(now.Level, c.level);
            EXPECT_LE(now.Level, c.finalLevel) << "the bar shows a level beyond the one named";
            const int shown = gathered(now.Level, now.XP) - before;
            EXPECT_EQ(now.Gain, fmt::format("+{} XP", c.gain)) << "the gain over the card is not the whole gain";
            EXPECT_GE(shown, shownAtLeast) << now.XP;
            EXPECT_LE(shown, c.gain) << now.XP;
            return now;
        };
        Step();
        const CardSeen first = expectAgrees("first frame", 0);
        EXPECT_EQ(first.Level, c.level);
        EXPECT_EQ(first.XP, fmt::format("{}/{}", c.xp, required(c.level)));
        EXPECT_EQ(gathered(first.Level, first.XP) - before, 0) << "the bar moved before the window was seen";
        xp.Set();
        Play("wait 1");
        expectAgrees("mid-fill", 1);
        // Frame by frame through the rest of the fill, across every level that it passes.
        for (int frame = 0; frame < 600 && !HasFailure(); ++frame) {
            Step();
            expectAgrees("filling", 1);
        }
        Play("wait 2");
        ASSERT_FALSE(slot.IsFilling());
        const CardSeen end = expectAgrees("end", c.gain);
        EXPECT_EQ(end.Level, c.finalLevel);
        EXPECT_EQ(end.XP, c.endXP);
        // The card ends where the gain leads, which is the start plus the gain.
        EXPECT_EQ(gathered(end.Level, end.XP) - before, c.gain);
        EXPECT_EQ(slot.LevelUp->ActiveInHierarchy(), c.finalLevel > c.level);
    }
    // A tap while the bar fills shows its end at once: the level named, the saved experience and the ribbon.
    {
        SCOPED_TRACE("hurried");
        auto hero = std::make_shared<Korvex::Characters::CharacterInstanceData>();
        hero->ClassData = std::make_shared<Korvex::Characters::CharacterClassData>();
        hero->Quality = Korvex::Quality::OneStar;
        hero->Level = 3;
        hero->XP = 50;
        Engine::AsyncManualResetEvent xp;
        slot.Populate({.Instance = hero, .InitialLevel = 1, .InitialXP = 50, .TotalXPGain = two}, xp);
        xp.Set();
        Play("wait 0.3");
        EXPECT_EQ(Seen(slot).Level, 1) << "the fill has only begun";
        Play("tap at 0.5 0.5\nframes 2");
        const CardSeen end = Seen(slot);
        EXPECT_EQ(end.Outcome, "Level 1 → Level 3");
        EXPECT_EQ(end.Gain, fmt::format("+{} XP", two));
        EXPECT_EQ(end.Level, 3);
        EXPECT_EQ(end.XP, fmt::format("50/{}", required(3)));
        EXPECT_TRUE(slot.LevelUp->ActiveInHierarchy());
        EXPECT_NEAR(slot.Thumbnail->XPSliderControl()->Value(), 50.0f / static_cast<float>(required(3)), 1e-4f);
    }
    // No gain, no line: a hero who fell, and one who came in at the top level.
    for (const auto& [level, died] : {std::pair{1, true}, std::pair{top, false}}) {
        auto hero = std::make_shared<Korvex::Characters::CharacterInstanceData>();
        hero->ClassData = std::make_shared<Korvex::Characters::CharacterClassData>();
        hero->Quality = Korvex::Quality::OneStar;
        hero->Level = level;
        Engine::AsyncManualResetEvent xp;
        slot.Populate({.Instance = hero, .InitialLevel = level, .Died = died}, xp);
        Step();
        EXPECT_FALSE(slot.OutcomeText->Owner().ActiveInHierarchy()) << level << (died ? " fell" : "");
    }
}

}  // namespace

namespace {

class ResultRibbons : public Testing::HubFixture {};

// The ribbons hang in the order of the cards, whichever bar passes a level first: a hero who came in a few points short
// of his next level waits for the ribbon of the hero before him, and hangs his at once when that one rises no level.
TEST_F(ResultRibbons, HangInTheOrderOfTheCards) {
    Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
    const auto slots = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Results"), &canvas)
                           .GetComponentsInChildren<Korvex::Combat::HeroMissionEndThumbnail>(Engine::Inactive::Include);
    ASSERT_GE(slots.size(), 2u);
    Korvex::Combat::HeroMissionEndThumbnail& first = *slots[0];
    Korvex::Combat::HeroMissionEndThumbnail& second = *slots[1];
    const auto hero = [](int level) {
        auto made = std::make_shared<Korvex::Characters::CharacterInstanceData>();
        made->ClassData = std::make_shared<Korvex::Characters::CharacterClassData>();
        made->Quality = Korvex::Quality::OneStar;
        made->Level = level;
        return made;
    };
    for (const bool firstRises : {true, false}) {
        SCOPED_TRACE(firstRises ? "the first card rises a level too" : "the first card rises none");
        Engine::AsyncManualResetEvent xp;
        // The first hero needs the whole of his level, the second only the last few points of his.
        first.Populate({.Instance = hero(firstRises ? 2 : 1), .InitialLevel = 1, .TotalXPGain = firstRises ? 100 : 60},
                       xp);
        second.Populate({.Instance = hero(2), .InitialLevel = 1, .InitialXP = 95, .TotalXPGain = 10}, xp, &first);
        Step();
        xp.Set();
        double secondHung = -1;
        const double from = Engine::Time().ScaledTime();
        for (int frame = 0; frame < 400 && (first.IsFilling() || second.IsFilling()); ++frame) {
            Step();
            if (second.LevelUp->ActiveInHierarchy() && secondHung < 0) secondHung = Engine::Time().ScaledTime() - from;
            if (firstRises)
                EXPECT_TRUE(!second.LevelUp->ActiveInHierarchy() || first.LevelUp->ActiveInHierarchy())
                    << "the second card's ribbon hangs before the first's, at frame " << frame;
        }
        EXPECT_EQ(first.LevelUp->ActiveInHierarchy(), firstRises);
        EXPECT_TRUE(second.LevelUp->ActiveInHierarchy());
        // Its bar passes the level at once: where nobody before it rises, it does not wait.
        if (!firstRises) EXPECT_LT(secondHung, 0.2) << "the ribbon waited for a card that hangs none";
        if (firstRises) EXPECT_GT(secondHung, 1.0) << "the first card's ribbon came sooner than its bar could fill";
    }
}

}  // namespace

namespace {

class ResultCount : public Testing::HubFixture {};

// On a device too slow for its frames, the count still ends within a few seconds of the window: it follows the time
// that passes, not the frames' capped steps, which stretched a count of two levels over a quarter of a minute.
TEST_F(ResultCount, EndsSoonOnASlowDevice) {
    const auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
    const std::vector<int>& table = roster.QualityData->XPRequiredByLevel;
    Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
    auto& slot = *Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Results"), &canvas)
                      .GetComponentsInChildren<Korvex::Combat::HeroMissionEndThumbnail>(Engine::Inactive::Include)
                      .at(0);
    auto hero = std::make_shared<Korvex::Characters::CharacterInstanceData>();
    hero->ClassData = std::make_shared<Korvex::Characters::CharacterClassData>();
    hero->Quality = Korvex::Quality::OneStar;
    hero->Level = 3;
    Engine::AsyncManualResetEvent xp;
    slot.Populate({.Instance = hero, .InitialLevel = 1, .TotalXPGain = table.at(1) + table.at(2)}, xp);
    Step();
    // Two frames a second.
    FrameSeconds = 0.5;
    xp.Set();
    ASSERT_TRUE(slot.IsFilling());
    Play("wait 1");
    EXPECT_TRUE(slot.IsFilling()) << "the count is seen to run";
    Play("wait 3");
    EXPECT_FALSE(slot.IsFilling()) << "the count outlasted its few seconds";
    EXPECT_EQ(std::stoi(slot.Thumbnail->LevelText()->GetText()), 3);
}

// While the heroes' bars count the battle's experience, the screen offers no way on: a tap, or the back key, shows the
// end of the count and leaves the player on the results to see it; Continue comes then, and the next tap on it leads
// on.
class ResultWayOn : public Testing::HubFixture, public testing::WithParamInterface<bool> {};

TEST_P(ResultWayOn, ATapWhileTheBarsCountShowsTheirEndAndLeadsNowhere) {
    const bool byBackKey = GetParam();
    ReachHub();
    Play(
        "fight Encounters/L0_R1_Filler_2 Themes/Forest\nwait state PostBattle within 400\nwait object Results/Window "
        "within 30");
    auto& screen = Find<Korvex::Combat::EndOfMissionScreen>("Results");
    ASSERT_TRUE(screen.Victory());
    // The bars count from the frame that first shows the window, or the next: a whole gain over a bar that stood still
    // for a moment read as a miscount.
    if (!screen.XPAllowedWaitHandle.IsSet()) Step();
    ASSERT_TRUE(screen.XPAllowedWaitHandle.IsSet()) << "the window shows its heroes' bars standing still";
    ASSERT_TRUE(screen.BarsFilling()) << "no hero gained anything to count";
    const auto continueShown = [&] { return screen.ContinueButton->ActiveInHierarchy(); };
    EXPECT_FALSE(continueShown()) << "Continue takes a tap before the bars end";
    if (byBackKey) {
        Play("back");
    } else {
        // Where Continue will stand: the middle of the buttons' row.
        Engine::SceneObject* buttons = Engine::Scenes().FindObject("Results/Window/Buttons");
        ASSERT_TRUE(buttons);
        TapInOneFrame(Engine::RectTransform::Of(*buttons).ScreenRect().Center());
    }
    Step();
    EXPECT_FALSE(screen.BarsFilling()) << "the count went on";
    Play("frames 2\nexpect state PostBattle");
    EXPECT_TRUE(continueShown());
    Play("tap Results/Window/Buttons/Continue\nwait state Campaign within 60");
}

INSTANTIATE_TEST_SUITE_P(TapOrBackKey, ResultWayOn, testing::Bool());

}  // namespace
