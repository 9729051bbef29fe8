// The team screen with every place filled, at 4:3, 16:9 and 21:9 and in each language: where the tray of heroes opens,
// the screen says how it is opened while it is closed, so that its half of the screen is not bare once a guide's box
// has gone; the words stand whole in the tray's place, clear of the mission and of the places, and give way to the
// tray, and to a guide's box that stands there.
#include <nlohmann/json.hpp>

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/json_file.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"

namespace {

using Testing::Overlap;
using Testing::ScreenRectOf;
using Testing::Show;
using Testing::Within;

constexpr const char* Prompt = "TrayPrompt";
constexpr const char* Words = "TrayPrompt/Words";

/// A company of three, its team saved, on the way to the story's next mission; `guided`: the guide has not yet said
/// on a team screen that every place wants a hero.
std::string Company(bool guided) {
    Platform::Json patch = Platform::ReadJsonFile("tests/saves/tokens_for_a_level.json");
    if (guided) {
        auto& done = patch["DialogueData"]["_CompletedDialogues"];
        for (auto entry = done.begin(); entry != done.end(); ++entry) {
            if ((*entry)["Value"] != "Embark_EveryPlace") continue;
            done.erase(entry);
            break;
        }
    }
    return patch.dump();
}

class TeamTrayPrompt : public Testing::HubFixture, public testing::WithParamInterface<Testing::ShapeAndLanguage> {
protected:
    TeamTrayPrompt() {
        Options.Application.Size = GetParam().Size;
        SavePatch = Company(false);
    }

    void OpenTheTeam() {
        ReachHub();
        Play(std::string("language ") + GetParam().Language);
        Play(
            "wait 1\ntap NavBar/Campaign\nwait state Campaign within 20\nwait object L0_R1_Progression_2 within 10\n"
            "tap L0_R1_Progression_2\nwait object Mission\nwait 1\ntap SelectTeam\nwait state Embark within 20\n"
            "wait 2");
    }

    static bool Shown(const char* path) {
        const Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        return object && object->ActiveInHierarchy();
    }
};

TEST_P(TeamTrayPrompt, TheTraysPlaceSaysHowItOpensAndGivesWayToTheTray) {
    OpenTheTeam();
    ASSERT_FALSE(Shown("Tray")) << "a full team opens with its tray closed";
    ASSERT_TRUE(Shown(Prompt)) << "the tray's place is bare";
    const Engine::SceneObject& words = *Engine::Scenes().FindObject(Words);
    const Engine::Text& text = *words.GetComponent<Engine::Text>();
    EXPECT_FALSE(text.Layout().Overflows) << text.GetText();
    const Engine::Rect at = ScreenRectOf(words);
    // The tray is closed, so it is found beside the words rather than by a search of what shows.
    const Engine::SceneObject* tray = Engine::Scenes().FindObject(Prompt)->Parent()->FindChild("Tray");
    ASSERT_TRUE(tray);
    EXPECT_TRUE(Within(at, ScreenRectOf(*tray))) << "the words " << Show(at) << " stand outside the tray's place";
    for (const char* part : {"Mission", "Slots/Slot0", "EmbarkButton"}) {
        const Engine::Rect other = ScreenRectOf(*Engine::Scenes().FindObject(part));
        EXPECT_FALSE(Overlap(at, other)) << "the words " << Show(at) << " run into " << part << " " << Show(other);
    }
    Play("tap Slots/Slot0\nwait object Tray within 2\nframes 2");
    EXPECT_FALSE(Shown(Prompt)) << "the words stay under the open tray";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TeamTrayPrompt, testing::ValuesIn(Testing::InEveryLanguage()),
                         Testing::ShapeAndLanguageName);

/// The same company, whom the guide has still to tell about the places.
class GuidedTeamTrayPrompt : public TeamTrayPrompt {
protected:
    GuidedTeamTrayPrompt() { SavePatch = Company(true); }
};

// While the guide's box stands on the left, the words are not said under it; once it has gone and a hero is chosen
// for a place, which closes the tray again, they are.
TEST_P(GuidedTeamTrayPrompt, TheWordsComeOnceTheGuidesBoxHasGone) {
    OpenTheTeam();
    Play("wait object Dialogue/Box/Content within 10\nwait 1");
    EXPECT_FALSE(Shown(Prompt)) << "the words stand under the guide's box";
    Play("wait 5\ntap Slots/Slot0\nwait object Tray within 2");
    Play(
        "tap Tray/Small/Viewport/Content/Hero3\nwait no object Tray within 2\nwait no object Dialogue/Box/Content "
        "within 10\nframes 2");
    EXPECT_TRUE(Shown(Prompt)) << "the tray's place is bare once the guide's words have gone";
}

INSTANTIATE_TEST_SUITE_P(Shapes, GuidedTeamTrayPrompt, testing::Values(Testing::ShapeAndLanguage{{1280, 720}}),
                         Testing::ShapeAndLanguageName);

}  // namespace
