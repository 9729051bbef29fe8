// The small hero cards of the team's tray, at 4:3, 16:9 and 21:9 and in each language: nothing of the card lies on
// the hero's face but the alignment's mark in its corner, and the name and the class are written whole inside the
// card's rim, the longest name of the company included.
#include "dialogue/hints/hint_placement.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"

namespace {

using Engine::Rect;

using Testing::Overlap;
using Testing::ScreenRectOf;
using Testing::Show;
using Testing::Within;

constexpr const char* Cards = "Tray/Small/Viewport/Content";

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

INSTANTIATE_TEST_SUITE_P(Shapes, TeamTrayCards,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
