// The red "+" of the team's places, at 4:3, 16:9 and 21:9 and in each language: the barracks leaves a new hero's first
// level unmarked and these places do not, so while one of them wears the mark, a line right over them says what it
// means, whole on the screen and clear of the places, their marks and the notes above them; with no mark, no line.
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

constexpr const char* Legend = "Slots/PlusLegend";

class TeamBadgeLegend : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    TeamBadgeLegend() { Options.Application.Size = GetParam(); }

    static Engine::SceneObject* Shown(const std::string& path) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        return object && object->ActiveInHierarchy() ? object : nullptr;
    }

    /// The line is whole on the screen, right over the places, and clear of them, of their marks and of the notes.
    void ExpectLegendWholeAndClear() {
        const Engine::SceneObject* legend = Shown(Legend);
        ASSERT_TRUE(legend) << "a place wears the red plus, and nothing says what it means";
        EXPECT_FALSE(legend->FindChild("Text")->GetComponent<Engine::Text>()->Layout().Overflows)
            << "the line is whole";
        const Rect line = ScreenRectOf(*legend);
        EXPECT_TRUE(Within(line, {{0, 0}, Engine::Vec2(GetParam())})) << Show(line);
        int marks = 0;
        for (const char* slot : {"Slots/Slot0", "Slots/Slot1", "Slots/Slot2"}) {
            const Engine::SceneObject* place = Shown(slot);
            if (!place) continue;
            const Rect card = ScreenRectOf(*place);
            EXPECT_FALSE(Overlap(line, card)) << Show(line) << " lies on " << slot << " at " << Show(card);
            EXPECT_LT(line.Min.y - (card.Min.y + card.Size.y), 0.1f * card.Size.y)
                << Show(line) << " stands far above " << slot << " at " << Show(card);
            if (const Engine::SceneObject* badge = Shown(std::string(slot) + "/Hero/Badge")) {
                ++marks;
                EXPECT_FALSE(Overlap(line, ScreenRectOf(*badge))) << Show(line) << " covers the mark of " << slot;
            }
        }
        EXPECT_GT(marks, 0);
        for (const char* note : {"Restriction", "OwnTeam"}) {
            if (const Engine::SceneObject* shown = Shown(note))
                EXPECT_FALSE(Overlap(line, ScreenRectOf(*shown))) << Show(line) << " meets the note " << note;
        }
    }
};

TEST_P(TeamBadgeLegend, APlaceThatWearsTheRedPlusIsExplainedOverThePlaces) {
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        // The saved team holds a hero still at the first level, whose level the tokens held can buy.
        Play(
            fmt::format("language {}\nstart from tokens_for_a_level\nwait state Hub within 60\n"
                        "wait no object LoadingScreen within 30\nwait 1\ntap Town/Buildings/WarTower\n"
                        "wait state Campaign within 20\nwait object L0_R1_Progression_2 within 10\n"
                        "tap L0_R1_Progression_2\nwait object Mission\nwait 1\ntap SelectTeam\n"
                        "wait state Embark within 20\nwait 2",
                        language));
        ASSERT_TRUE(Shown("Slots/Slot2/Hero/Badge")) << "the hero at the first level wears no plus here";
        {
            SCOPED_TRACE("the campaign's team");
            ExpectLegendWholeAndClear();
        }
        // A dungeon's team screen says over the places that the dungeon keeps a team of its own.
        Play(
            "back\nwait state Campaign within 10\nback\nwait state Hub within 20\ntap NavBar/Dungeon\n"
            "wait state Dungeon within 10\nwait 2\ntap Card0\nwait 1\ntap Battle\nwait state Embark within 10\n"
            "wait 2\ntap Slots/Slot0\nwait 1\ntap Hero0\ntap Hero1\ntap Hero2\nwait 2");
        {
            SCOPED_TRACE("a dungeon's team");
            ASSERT_TRUE(Shown("OwnTeam"));
            ExpectLegendWholeAndClear();
        }
    }
}

TEST_P(TeamBadgeLegend, WithNoPlusShownNoLineIs) {
    // The same company with no tokens: nobody can be made stronger now.
    Play(
        "start from legendary_recruit\nwait state Hub within 60\nwait no object LoadingScreen within 30\nwait 1\n"
        "tap Town/Buildings/WarTower\nwait state Campaign within 20\nwait object L0_R1_Progression_2 within 10\n"
        "tap L0_R1_Progression_2\nwait object Mission\nwait 1\ntap SelectTeam\nwait state Embark within 20\nwait 2");
    for (const char* slot : {"Slots/Slot0", "Slots/Slot1", "Slots/Slot2"})
        ASSERT_FALSE(Shown(std::string(slot) + "/Hero/Badge")) << slot;
    EXPECT_FALSE(Shown(Legend));
}

INSTANTIATE_TEST_SUITE_P(Shapes, TeamBadgeLegend,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
