// The ribbon that the results hang under a hero who rose a level, at 4:3, 16:9 and 21:9 and in each language: it
// leaves the hero's face, name, level and experience and the gain over the card in sight, its words keep between its
// drawn ends, and it stops short of the ribbon under the next card.
#include "dialogue/hints/hint_placement.h"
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
