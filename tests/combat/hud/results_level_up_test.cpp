// The ribbon that the results hang under a hero who rose a level, at 4:3, 16:9 and 21:9 and in each language: it
// leaves the hero's face, name, level and experience and the gain over the card in sight, its words keep between its
// drawn ends, and it stops short of the ribbon under the next card.
#include "dialogue/hints/hint_placement.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "support/first_mission.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"

namespace {

using Engine::Rect;
using Testing::Overlap;
using Testing::Show;
using Testing::Within;

Rect ScreenRect(const Engine::SceneObject& object) {
    return Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(object)).ScreenRect();
}

/// A new player's first mission, won on auto-play by two heroes who both rise a level.
class ResultsLevelUp : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    ResultsLevelUp() { Options.Application.Size = GetParam(); }
};

TEST_P(ResultsLevelUp, TheRibbonHangsClearOfTheHerosFaceNameAndExperienceAndItsWordsFit) {
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        Play(fmt::format("language {}\nstart from known_town\nwait no object LoadingScreen within 30\nwait 3",
                         language));
        Testing::ChooseTheFirstMissionsTeam(*this);
        Play(R"(tap EmbarkButton
wait state Combat within 60
wait 3
tap AutoPlay
wait object Results/Window/Buttons/Continue within 300
wait object Results/Window/Heroes/H0/LevelUp within 10
wait object Results/Window/Heroes/H1/LevelUp within 10
wait 1)");
        for (const char* hero : {"H0", "H1"}) {
            SCOPED_TRACE(hero);
            const Engine::SceneObject* card =
                Engine::Scenes().FindObject(fmt::format("Results/Window/Heroes/{}", hero));
            ASSERT_TRUE(card);
            const Engine::SceneObject* portrait = card->FindDescendant("Portrait");
            const Engine::SceneObject* shownRibbon = card->FindChild("LevelUp");
            ASSERT_TRUE(portrait && shownRibbon && shownRibbon->FindChild("Title"));
            const Engine::SceneObject& ribbon = *shownRibbon;
            const Rect drawn = ScreenRect(ribbon);
            std::vector<std::pair<std::string, Rect>> kept{{"the face", ScreenRect(*portrait)}};
            for (const char* label : {"Gain", "Name", "XPText", "Level"}) {
                const Engine::SceneObject* shown = card->FindDescendant(label);
                if (!shown || !shown->ActiveInHierarchy()) continue;
                for (const Rect& glyphs : Studio::Dialogue::TargetLabels(*shown, nullptr))
                    kept.emplace_back(label, glyphs);
            }
            for (const auto& [what, rect] : kept)
                EXPECT_FALSE(Overlap(drawn, rect))
                    << "the ribbon " << Show(drawn) << " covers " << what << " " << Show(rect);
            // A word set smaller to fit fills the middle to its edges, give or take the rounding of a pixel.
            const Engine::SceneObject& title = *ribbon.FindChild("Title");
            const Rect middle{ScreenRect(title).Min - 1.0f, ScreenRect(title).Size + 2.0f};
            for (const Rect& word : Studio::Dialogue::TargetLabels(title, nullptr))
                EXPECT_TRUE(Within(word, middle))
                    << "the words " << Show(word) << " run onto the ribbon's ends " << Show(middle);
        }
        // Two heroes' ribbons side by side stand apart, each under its own card.
        const Engine::SceneObject* left = Engine::Scenes().FindObject("Results/Window/Heroes/H0/LevelUp");
        const Engine::SceneObject* right = Engine::Scenes().FindObject("Results/Window/Heroes/H1/LevelUp");
        ASSERT_TRUE(left && right);
        EXPECT_LT(ScreenRect(*left).Max().x + 2.0f, ScreenRect(*right).Min.x)
            << "the ribbons " << Show(ScreenRect(*left)) << " and " << Show(ScreenRect(*right)) << " touch";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ResultsLevelUp,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace

namespace {

/// The results window alone, laid out on a screen of the test's shape, with one to four heroes' cards.
class ResultRibbonsApart : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    ResultRibbonsApart() { Options.Application.Size = GetParam(); }
};

// However many heroes fought, each ribbon hangs under its own card with a clear gap to the next one's pointed end: a
// good share of the ribbon's own height, not a sliver that reads as one long band.
TEST_P(ResultRibbonsApart, EveryTwoRibbonsStandAClearGapApartAtEveryHeroCount) {
    Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
    Engine::SceneObject& results =
        Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Results"), &canvas);
    for (int heroes = 2; heroes <= 4; ++heroes) {
        SCOPED_TRACE(fmt::format("{} heroes", heroes));
        std::vector<Engine::SceneObject*> ribbons;
        for (int index = 0; index < 4; ++index) {
            Engine::SceneObject* card = results.FindDescendant(fmt::format("H{}", index));
            ASSERT_TRUE(card);
            card->SetActive(index < heroes);
            Engine::SceneObject* ribbon = card->FindChild("LevelUp");
            ASSERT_TRUE(ribbon);
            ribbon->SetActive(true);
            if (index < heroes) ribbons.push_back(ribbon);
        }
        Step(2);
        for (size_t index = 1; index < ribbons.size(); ++index) {
            const Rect left = ScreenRect(*ribbons[index - 1]), right = ScreenRect(*ribbons[index]);
            const float gap = right.Min.x - left.Max().x;
            EXPECT_GE(gap, left.Size.y * 0.4f)
                << "the ribbons " << Show(left) << " and " << Show(right) << " all but touch";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ResultRibbonsApart,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace

namespace {

class ResultWindowHeight : public ResultRibbonsApart {};

// Until the ways on come, the window is only as tall as what it shows: no wide empty band stands under the rewards. The
// band comes with the buttons, which then stand inside the frame, and nothing that hangs from the window's top moves.
TEST_P(ResultWindowHeight, TheWindowEndsShortlyUnderTheRewardsUntilItsButtonsComeWithTheirBand) {
    Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
    Engine::SceneObject& results =
        Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Results"), &canvas);
    Engine::SceneObject& window = *results.FindChild("Window");
    Engine::SceneObject& buttons = *window.FindChild("Buttons");
    Engine::SceneObject& continues = *buttons.FindChild("Continue");
    for (const auto& button : buttons.Children()) button->SetActive(false);
    Step(2);
    const Rect counting = ScreenRect(window);
    const float unit = counting.Size.x / 1180;
    const Engine::SceneObject* name = window.FindDescendant("Rewards")->FindDescendant("Name");
    ASSERT_TRUE(name);
    const float band = ScreenRect(*name).Min.y - counting.Min.y;
    EXPECT_GT(band, 0) << "the rewards' names run over the window's foot";
    EXPECT_LT(band, 100 * unit) << "an empty band of " << band / unit << " stands under the rewards";
    continues.SetActive(true);
    Step();
    const Rect offered = ScreenRect(window);
    EXPECT_NEAR(offered.Max().y, counting.Max().y, 0.5f) << "the window's top moved as its buttons came";
    EXPECT_TRUE(Within(ScreenRect(continues), offered))
        << "the button " << Show(ScreenRect(continues)) << " stands outside the window " << Show(offered);
    EXPECT_FALSE(Overlap(ScreenRect(continues), ScreenRect(*name))) << "the button stands over the rewards' names";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ResultWindowHeight,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
