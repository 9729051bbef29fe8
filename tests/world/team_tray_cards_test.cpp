// The small hero cards of the team's tray, at 4:3, 16:9 and 21:9 and in each language: nothing of the card lies on
// the hero's face but the alignment's mark in its corner, and the name and the class are written whole inside the
// card's rim, the longest name of the company included. And the team's places beside the tray, the line over them
// that says what their red "+" means, and the banner that says why Embark is dark.
#include "dialogue/hints/hint_placement.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"

namespace {

using Engine::Rect;

using Testing::Overlap;
using Testing::ScreenRectOf;
using Testing::Show;
using Testing::Within;

constexpr const char* Cards = "Tray/Small/Viewport/Content";
constexpr const char* Legend = "Slots/PlusLegend";

/// A company with a legendary recruit of a long name, at the team of the story's next mission.
class TeamTrayCards : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    TeamTrayCards() { Options.Application.Size = GetParam(); }

    void OpenTray(const char* language) {
        Play(
            fmt::format("language {}\nstart from legendary_recruit\nwait state Hub within 60\n"
                        "wait no object LoadingScreen within 30\nwait 1\ntap Town/Buildings/WarTower\n"
                        "wait state Campaign within 20\nwait object L0_R1_Progression_2 within 10\n"
                        "tap L0_R1_Progression_2\nwait object Mission\nwait 1\ntap SelectTeam\n"
                        "wait state Embark within 20\nwait 2\ntap Slots/Slot0\nwait object Tray within 2\nwait 1.5",
                        language));
    }

    static std::vector<Rect> Glyphs(const Engine::SceneObject& card, const char* label) {
        const Engine::SceneObject* object = card.FindDescendant(label);
        if (!object || !object->ActiveInHierarchy()) return {};
        return Studio::Dialogue::TargetLabels(*object, nullptr);
    }

    static Engine::SceneObject* Shown(const std::string& path) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        return object && object->ActiveInHierarchy() ? object : nullptr;
    }

    /// Where a picture is drawn, its glow beyond its box included; nothing while it does not show.
    static Rect DrawnRect(const Engine::SceneObject* object) {
        if (!object || !object->ActiveInHierarchy()) return {};
        const Rect box = ScreenRectOf(*object);
        const Engine::Image* image = object->GetComponent<Engine::Image>();
        if (!image) return box;
        const Engine::Vec2 scale =
            box.Size / Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(*object)).LocalRect().Size;
        const Engine::Vec2 bleed = image->Bleed * scale;
        return {box.Min - bleed, box.Size + 2.0f * bleed};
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
            for (const Rect& glyphs : Studio::Dialogue::TargetLabels(*legend, nullptr))
                for (const Rect& drawn : {card, DrawnRect(place->FindChild("Selected"))})
                    EXPECT_FALSE(Overlap(glyphs, drawn)) << "the words " << Show(glyphs) << " run through " << slot
                                                         << "'s frame or glow " << Show(drawn);
            EXPECT_LT(line.Min.y - (card.Min.y + card.Size.y), 0.1f * card.Size.y)
                << Show(line) << " stands far above " << slot << " at " << Show(card);
            if (const Engine::SceneObject* badge = Shown(std::string(slot) + "/Hero/Badge")) {
                ++marks;
                EXPECT_FALSE(Overlap(line, ScreenRectOf(*badge))) << Show(line) << " covers the mark of " << slot;
            }
        }
        EXPECT_GT(marks, 0);
        for (const char* other : {"Restriction", "OwnTeam", "Mission"}) {
            if (const Engine::SceneObject* shown = Shown(std::string("EmbarkRoot/Embark/") + other))
                EXPECT_FALSE(Overlap(line, ScreenRectOf(*shown)))
                    << Show(line) << " meets " << other << " at " << Show(ScreenRectOf(*shown));
        }
    }
};

TEST_P(TeamTrayCards, TheirLabelsLeaveTheFaceClearAndFitInsideTheRim) {
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        OpenTray(language);
        const Engine::SceneObject* content = Engine::Scenes().FindObject(Cards);
        ASSERT_TRUE(content);
        int cards = 0;
        for (const auto& card : content->Children()) {
            const Engine::SceneObject* portrait = card->FindDescendant("Portrait");
            if (!card->ActiveInHierarchy() || !portrait || !portrait->ActiveInHierarchy()) continue;
            ++cards;
            SCOPED_TRACE(card->Name());
            const Rect face = ScreenRectOf(*portrait);
            const Rect whole = ScreenRectOf(*card);
            // The rim is drawn over the card's outer twentieth on each side.
            const float rim = whole.Size.x * 0.05f;
            const Rect inside{whole.Min + Engine::Vec2(rim), whole.Size - Engine::Vec2(2 * rim)};

            for (const char* label : {"Name", "Class", "XPText", "Level"}) {
                for (const Rect& glyphs : Glyphs(*card, label)) {
                    EXPECT_FALSE(Overlap(glyphs, face))
                        << label << " " << Show(glyphs) << " on the face " << Show(face);
                    EXPECT_TRUE(Within(glyphs, inside))
                        << label << " " << Show(glyphs) << " runs onto the rim of " << Show(inside);
                }
            }
            if (const Engine::SceneObject* badge = card->FindDescendant("LevelBadge");
                badge && badge->ActiveInHierarchy())
                EXPECT_FALSE(Overlap(ScreenRectOf(*badge), face))
                    << "the level's badge " << Show(ScreenRectOf(*badge)) << " on the face " << Show(face);
            EXPECT_FALSE(Glyphs(*card, "Name").empty()) << "the name is not shown";
            EXPECT_FALSE(Glyphs(*card, "Level").empty()) << "the level is not shown";
        }
        EXPECT_EQ(cards, 6) << "the whole company is in the tray";
    }
}

/// The team screen of a mission, reached from a save, and the places that it shows, as one rectangle.
struct TeamScreen {
    const char* Save;
    const char* Mission;
    size_t Places;
};

/// The rectangle around the places that show, and how many show.
std::pair<Rect, size_t> ShownPlaces() {
    std::optional<Rect> all;
    size_t count = 0;
    for (const char* slot : {"Slots/Slot0", "Slots/Slot1", "Slots/Slot2"}) {
        const Engine::SceneObject* object = Engine::Scenes().FindObject(slot);
        if (!object || !object->ActiveInHierarchy()) continue;
        ++count;
        const Rect rect = ScreenRectOf(*object);
        const Engine::Vec2 low = all ? glm::min(all->Min, rect.Min) : rect.Min;
        const Engine::Vec2 high = all ? glm::max(all->Max(), rect.Max()) : rect.Max();
        all = Rect{low, high - low};
    }
    return {all.value_or(Rect{}), count};
}

// The team's places stand clear of the tray, shown or not, at every shape of screen, for a team of two and of three:
// in the middle of the screen until the tray opens, or as near it as the tray's place lets them, just clear of that,
// and not crowded towards one side with the other empty, as two places laid out where three would stand were; once
// the tray opens, in the middle of the room that it leaves on their right.
TEST_P(TeamTrayCards, ThePlacesStandClearOfTheTrayAndInTheMiddleOfTheRoomThatItLeaves) {
    const float width = static_cast<float>(GetParam().x);
    const bool wide = width / static_cast<float>(GetParam().y) > 2.0f;
    for (const TeamScreen& team : {TeamScreen{"legendary_recruit", "L0_R1_Progression_2", 3},
                                   TeamScreen{"known_town", "L0_R1_Progression_1_Priestess_Tutorial", 2}}) {
        SCOPED_TRACE(team.Mission);
        Play(
            fmt::format("start from {}\nwait state Hub within 60\nwait no object LoadingScreen within 30\nwait 1\n"
                        "tap Town/Buildings/WarTower\nwait state Campaign within 20\nwait object {} within 10\n"
                        "tap {}\nwait object Mission\nwait 1\ntap SelectTeam\nwait state Embark within 20\nwait 2",
                        team.Save, team.Mission, team.Mission));
        // The tray is found beside the places while it is closed.
        const Engine::SceneObject& trayObject =
            *Engine::Ref(Engine::Ref(Engine::Ref(Engine::Scenes().FindObject("Slots"))->Parent())->FindChild("Tray"));
        const Rect tray = ScreenRectOf(trayObject);
        const auto [closed, shown] = ShownPlaces();
        ASSERT_EQ(shown, team.Places);
        ASSERT_GT(closed.Size.x, 0);
        EXPECT_GE(closed.Min.x, tray.Max().x)
            << "the places " << Show(closed) << " stand where the tray opens " << Show(tray);
        const bool middle = std::abs(closed.Center().x - width / 2) <= width * 0.01f;
        const bool justClear = closed.Min.x - tray.Max().x <= width * 0.03f;
        EXPECT_TRUE(middle || justClear) << "the places " << Show(closed) << " stand aside, right of the tray's place "
                                         << Show(tray);
        if (wide) EXPECT_TRUE(middle) << "the places " << Show(closed) << " stand aside";

        Play("tap Slots/Slot0\nwait object Tray within 2\nwait 1.5");
        const Rect open = ShownPlaces().first;
        ASSERT_TRUE(trayObject.ActiveInHierarchy());
        EXPECT_FALSE(Overlap(open, ScreenRectOf(trayObject))) << "the places " << Show(open) << " lie under the tray";
        if (wide)
            EXPECT_NEAR(open.Min.x - tray.Max().x, width - open.Max().x, width * 0.05f)
                << "the places " << Show(open) << " stand to one side of the room right of the tray " << Show(tray);
    }
}

// The red "+" of the team's places: the barracks leaves a new hero's first level unmarked and these places do not, so
// while one of them wears the mark, a line right over them says what it means, whole on the screen and clear of the
// places, their marks, the notes above them and the mission's panel, over a team of three and of two; with no mark, no
// line.
TEST_P(TeamTrayCards, APlaceThatWearsTheRedPlusIsExplainedOverThePlaces) {
    // Each saved team holds a hero still at the first level, whose level the tokens held can buy.
    const TeamScreen teams[] = {{"two_places_tokens", "L0_R1_Progression_1_Priestess_Tutorial", 2},
                                {"tokens_for_a_level", "L0_R1_Progression_2", 3}};
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        for (const TeamScreen& team : teams) {
            SCOPED_TRACE(team.Mission);
            Play(
                fmt::format("language {}\nstart from {}\nwait state Hub within 60\n"
                            "wait no object LoadingScreen within 30\nwait 1\ntap Town/Buildings/WarTower\n"
                            "wait state Campaign within 20\nwait object {} within 10\n"
                            "tap {}\nwait object Mission\nwait 1\ntap SelectTeam\n"
                            "wait state Embark within 20\nwait 2",
                            language, team.Save, team.Mission, team.Mission));
            ASSERT_EQ(ShownPlaces().second, team.Places);
            ExpectLegendWholeAndClear();
            // A tap on a place chooses it to be swapped, and its frame glows.
            Play("tap Slots/Slot0\nwait object Tray within 2\nwait 1.5");
            ASSERT_TRUE(Shown("Slots/Slot0/Selected"));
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

TEST_P(TeamTrayCards, WithNoPlusShownNoLineIs) {
    // The same company with no tokens: nobody can be made stronger now.
    Play(
        "start from legendary_recruit\nwait state Hub within 60\nwait no object LoadingScreen within 30\nwait 1\n"
        "tap Town/Buildings/WarTower\nwait state Campaign within 20\nwait object L0_R1_Progression_2 within 10\n"
        "tap L0_R1_Progression_2\nwait object Mission\nwait 1\ntap SelectTeam\nwait state Embark within 20\nwait 2");
    for (const char* slot : {"Slots/Slot0", "Slots/Slot1", "Slots/Slot2"})
        ASSERT_FALSE(Shown(std::string(slot) + "/Hero/Badge")) << slot;
    EXPECT_FALSE(Shown(Legend));
}

// A tap on the dark Embark says on the banner why it is dark. The banner stays a while, so it leaves in sight what it
// speaks of: the places, their red "+" and the line that says what it means, the notes over them, the tray, the
// mission and the header's own words, with the tray shut or open, on the war map's team and on a dungeon's.
TEST_P(TeamTrayCards, TheBannerOfARefusedEmbarkLeavesThePlacesTheirMarksAndTheirLineInSight) {
    const auto expectClear = [this](const char* when) {
        SCOPED_TRACE(when);
        Play("tap EmbarkButton\nwait 0.3");
        const Engine::SceneObject* band = Shown("Banner/Group/Root");
        ASSERT_TRUE(band) << "no banner says why Embark is dark";
        const Rect banner = ScreenRectOf(*band);
        EXPECT_TRUE(Within(banner, {{0, 0}, Engine::Vec2(GetParam())})) << Show(banner) << " leaves the screen";
        ASSERT_TRUE(Shown(Legend)) << "no place wears the red plus here";
        int marks = 0;
        for (const std::string slot : {"Slots/Slot0", "Slots/Slot1", "Slots/Slot2"}) {
            if (const Engine::SceneObject* badge = Shown(slot + "/Hero/Badge")) {
                ++marks;
                EXPECT_FALSE(Overlap(banner, ScreenRectOf(*badge))) << Show(banner) << " covers the mark of " << slot;
            }
        }
        EXPECT_GT(marks, 0);
        for (const char* other : {"Slots/Slot0", "Slots/Slot1", "Slots/Slot2", Legend, "Restriction", "OwnTeam", "Tray",
                                  "Mission", "Screen/Header/BackButton", "Screen/Header/Title", "EmbarkButton"}) {
            if (const Engine::SceneObject* shown = Shown(std::string("EmbarkRoot/Embark/") + other))
                EXPECT_FALSE(Overlap(banner, ScreenRectOf(*shown)))
                    << Show(banner) << " covers " << other << " at " << Show(ScreenRectOf(*shown));
        }
        // Over the header, where the screen has no room beside the places, it lies whole inside the header and covers
        // each of the counters there whole or not at all: nothing peeks out from under it.
        const Rect header = ScreenRectOf(*Shown("EmbarkRoot/Embark/Screen/Header"));
        if (Overlap(banner, header)) {
            EXPECT_TRUE(Within(banner, header)) << Show(banner) << " straddles the header's foot " << Show(header);
            for (const char* counter : {"Gold", "Gems", "Market"}) {
                if (const Engine::SceneObject* shown = Shown(std::string("CurrencyBar/Counters/") + counter)) {
                    const Rect box = ScreenRectOf(*shown);
                    // Half a pixel out does not show.
                    const Rect under{banner.Min - Engine::Vec2(0.5f), banner.Size + Engine::Vec2(1)};
                    EXPECT_TRUE(!Overlap(banner, box) || Within(box, under))
                        << counter << " at " << Show(box) << " peeks out from under " << Show(banner);
                }
            }
        }
        Play("wait 4");
    };
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        // The saved team of two leaves the third place empty, and the tokens held can buy a level of each of the two.
        Play(
            fmt::format("language {}\nstart from team_place_empty\nwait state Hub within 60\n"
                        "wait no object LoadingScreen within 30\nwait 1\ntap Town/Buildings/WarTower\n"
                        "wait state Campaign within 20\nwait object L0_R1_Progression_2 within 10\n"
                        "tap L0_R1_Progression_2\nwait object Mission\nwait 1\ntap SelectTeam\n"
                        "wait state Embark within 20\nwait 2",
                        language));
        expectClear("the tray shut");
        Play("tap Slots/Slot2\nwait object Tray within 2\nwait 1.5");
        expectClear("the tray open");
        // A dungeon's team, two places of three chosen, under the note that the dungeon keeps a team of its own.
        Play(
            "back\nwait state Campaign within 10\nback\nwait state Hub within 20\ntap NavBar/Dungeon\n"
            "wait state Dungeon within 10\nwait 2\ntap Card0\nwait 1\ntap Battle\nwait state Embark within 10\n"
            "wait 2\ntap Slots/Slot0\nwait 1\ntap Hero0\ntap Hero1\nwait 2");
        ASSERT_TRUE(Shown("OwnTeam"));
        expectClear("a dungeon's team");
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TeamTrayCards,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
