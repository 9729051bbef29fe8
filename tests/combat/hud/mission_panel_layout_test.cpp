// The battle's mission panel at 4:3, 16:9 and 21:9, in each language: on the way to a tower's exit, with its rounds
// counted, the goal is set no smaller than the panel's plain lines are meant to be, the count of heroes at the exit
// stays on one line with its words, and the goal, the round and the room stay inside the panel and clear of one
// another.
#include <map>
#include <set>
#include <string_view>

#include "core/services/i_localisation_manager.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "engine/ui/typesetting/rich_text.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"

namespace {

using Engine::Rect;
using Testing::Overlap;
using Testing::ScreenRectOf;
using Testing::Show;
using Testing::Within;

/// The panel's words as a player reads them: the goal, its count, which must not be parted, and the round.
struct Said {
    const char* Goal;
    const char* Count;
    const char* Round;
};

const std::map<std::string_view, Said> InEachLanguage = {
    {"English", {"Heroes at the exit: 0 of 3\nor defeat every enemy", "0 of 3", "Round 1 of 11"}},
    {"German", {"Helden am Ausgang: 0 von 3\noder besiege alle Feinde", "0 von 3", "Runde 1 von 11"}},
    {"Spanish", {"Héroes en la salida: 0 de 3\no derrota a los enemigos", "0 de 3", "Ronda 1 de 11"}},
};

class MissionPanelLayout : public Testing::HubFixture, public testing::WithParamInterface<Testing::ShapeAndLanguage> {
protected:
    MissionPanelLayout() { Options.Application.Size = GetParam().Size; }

    /// The encounter fought by hand, in the test's language, up to the first hero's turn.
    void FightByHand(const std::string& encounter) {
        Play(fmt::format(R"(language {}
start from act_one_boss
wait state Hub within 60
wait no object LoadingScreen within 30
fight {} Themes/Forest by hand
wait 8)",
                         GetParam().Language, encounter));
    }
};

/// The text with its no-break spaces read as spaces.
std::string AsRead(std::string text) {
    for (size_t at = text.find("\u00a0"); at != std::string::npos; at = text.find("\u00a0", at + 1))
        text.replace(at, 2, " ");
    return text;
}

/// The baselines that the characters from `begin` on, `count` of them, are set on.
std::set<float> BaselinesOf(const Engine::TextLayout& layout, size_t begin, size_t count) {
    std::set<float> lines;
    for (size_t index = begin; index < begin + count && index < layout.Characters.size(); ++index)
        lines.insert(layout.Characters[index].Pen.y);
    return lines;
}

TEST_P(MissionPanelLayout, TheLongestGoalStaysReadableAndEveryLineKeepsToThePanel) {
    const Said& said = InEachLanguage.at(GetParam().Language);
    FightByHand("Encounters/L0_R1_Miniboss");
    const std::string panelPath = "Hud/SafeArea/Parts/Mission";
    const Engine::SceneObject* panel = Engine::Scenes().FindObject(panelPath);
    ASSERT_TRUE(panel);
    const auto& goal = *Engine::Ref(panel->FindChild("Goal")->GetComponent<Engine::Text>());
    const auto& round = *Engine::Ref(panel->FindChild("Round")->GetComponent<Engine::Text>());
    const std::string read = AsRead(goal.GetText());
    ASSERT_EQ(read, said.Goal);
    ASSERT_EQ(round.GetText(), said.Round);
    // The layout counts characters, not bytes: before the count lie as many as its text has code points.
    const std::string before = read.substr(0, read.find(said.Count));
    const size_t at = Engine::DecodeUtf8(before).size(), length = Engine::DecodeUtf8(said.Count).size();
    EXPECT_EQ(BaselinesOf(goal.Layout(), at, length).size(), 1u) << "'" << said.Count << "' is parted over two lines";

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

// Every goal that the panel names in one line stands on one line, whole in the panel, and no smaller than its smallest
// lines: a goal broken after its verb ("Töte den / Deserteurhauptmann") reads as two goals. The heroes at the exit and
// what else wins the room are two lines, broken where their words say.
TEST_P(MissionPanelLayout, EveryGoalOfOneLineStaysOnOneLine) {
    FightByHand("Encounters/L0_R1_Progression_2");
    const Engine::SceneObject* panel = Engine::Scenes().FindObject("Hud/SafeArea/Parts/Mission");
    ASSERT_TRUE(panel);
    auto& goal = *Engine::Ref(panel->FindChild("Goal")->GetComponent<Engine::Text>());
    // The smallest that the panel's lines are set.
    constexpr float Readable = 22;
    using Studio::Presentation::Localised;
    // Each goal, with the lines it takes.
    std::vector<std::pair<std::string, int>> goals{{Localised("MISSION_TYPE_KILL"), 1},
                                                   {Localised("MISSION_TYPE_SURVIVE"), 1},
                                                   {Localised("MISSION_TYPE_ASSASSINATE"), 1},
                                                   {Localised("MISSION_TYPE_REACHTHEEXIT"), 1},
                                                   {Localised("MISSION_TYPE_REACHTHEEXIT_COUNT", 0, 3), 1},
                                                   {Localised("MISSION_TYPE_REACHTHEEXIT_OR_CLEAR", 0, 3), 2}};
    for (const char* leader :
         {"GOAL_DESERTER_CAPTAIN", "GOAL_THORN_WARDEN", "GOAL_TOMB_KEEPER", "GOAL_DROWNED_KNIGHT", "GOAL_QUARTERMASTER",
          "GOAL_GARRISON_CAPTAIN", "GOAL_BISHOP", "GOAL_ARBITER", "GOAL_MATRON", "GOAL_BOOMER"})
        goals.emplace_back(Localised("MISSION_TYPE_ASSASSINATE_LEADER", Localised(leader)), 1);
    for (const auto& [words, lines] : goals) {
        goal.SetText(words);
        const std::string read = AsRead(goal.PlainText());
        EXPECT_EQ(goal.Layout().LineCount, lines) << "\"" << read << "\"";
        EXPECT_FALSE(goal.Layout().Overflows) << "\"" << read << "\" leaves the panel";
        EXPECT_GE(goal.Layout().FontSize, Readable) << "\"" << read << "\" shrinks to " << goal.Layout().FontSize;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MissionPanelLayout, testing::ValuesIn(Testing::InEveryLanguage()),
                         [](const auto& info) {
                             return fmt::format("{}x{}{}", info.param.Size.x, info.param.Size.y, info.param.Language);
                         });

}  // namespace
