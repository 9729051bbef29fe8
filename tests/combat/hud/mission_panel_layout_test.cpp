// The battle's mission panel at 4:3, 16:9 and 21:9, in Spanish, whose goals run longest: on the way to a tower's exit,
// with its rounds counted, the goal is set no smaller than the panel's plain lines are meant to be, and the goal, the
// round and the room stay inside the panel and clear of one another.
#include "dialogue/hints/hint_placement.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"

namespace {

using Engine::Rect;
using Testing::Overlap;
using Testing::ScreenRectOf;
using Testing::Show;
using Testing::Within;

class MissionPanelLayout : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    MissionPanelLayout() { Options.Application.Size = GetParam(); }
};

TEST_P(MissionPanelLayout, TheLongestGoalStaysReadableAndEveryLineKeepsToThePanel) {
    Play(R"(language Spanish
start from act_one_boss
wait state Hub within 60
wait no object LoadingScreen within 30
fight Encounters/L0_R1_Miniboss Themes/Forest by hand
wait 8)");
    const std::string panelPath = "Hud/SafeArea/Parts/Mission";
    const Engine::SceneObject* panel = Engine::Scenes().FindObject(panelPath);
    ASSERT_TRUE(panel);
    const auto& goal = *Engine::Ref(panel->FindChild("Goal")->GetComponent<Engine::Text>());
    const auto& round = *Engine::Ref(panel->FindChild("Round")->GetComponent<Engine::Text>());
    ASSERT_EQ(goal.GetText(), "Todos tus héroes a la salida: faltan 3");
    ASSERT_EQ(round.GetText(), "Ronda 1 de 11");

    EXPECT_GE(goal.Layout().FontSize, round.FontSize())
        << "the goal shrinks below the size of the lines under it, to " << goal.Layout().FontSize;

    const Rect inside = ScreenRectOf(*panel);
    std::vector<std::pair<std::string, std::vector<Rect>>> lines;
    for (const char* line : {"Goal", "Round", "Room"}) {
        lines.emplace_back(line, Studio::Dialogue::TargetLabels(*panel->FindChild(line), nullptr));
        ASSERT_FALSE(lines.back().second.empty()) << line << " shows nothing";
        for (const Rect& glyphs : lines.back().second)
            EXPECT_TRUE(Within(glyphs, inside)) << line << " " << Show(glyphs) << " leaves the panel " << Show(inside);
    }
    for (size_t one = 0; one < lines.size(); ++one)
        for (size_t other = one + 1; other < lines.size(); ++other)
            for (const Rect& a : lines[one].second)
                for (const Rect& b : lines[other].second)
                    EXPECT_FALSE(Overlap(a, b))
                        << lines[one].first << " " << Show(a) << " runs into " << lines[other].first << " " << Show(b);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MissionPanelLayout,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
