// The pages of the act's end at 4:3, 16:9 and 21:9, in each language: every page that any act opens sets its heading
// and its words at the sizes authored for them, as every other page does, and a long page runs on down the room beside
// its picture instead of shrinking, clear of the page markers under it.
#include <fmt/format.h>

#include "combat/simulation/encounters/encounter_master.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"
#include "world/map/acts/end_of_act_content.h"
#include "world/map/map_system.h"

namespace {

using Testing::Show;

// The cast is needed because RectTransform::Of takes a mutable object; the rectangle is only read.
Engine::Rect ScreenRect(const Engine::SceneObject& object) {
    return Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(object)).ScreenRect();
}

class EndOfActPages : public Testing::HubFixture, public testing::WithParamInterface<Testing::ShapeAndLanguage> {
protected:
    // Set in the constructor because googletest runs it before SetUp, so the size is in place by
    // then.
    EndOfActPages() { Options.Application.Size = GetParam().Size; }
};

TEST_P(EndOfActPages, EveryPageKeepsItsSizesAndItsWordsInTheRoomBesideThePicture) {
    Play(
        fmt::format("language {}\nstart from act_one_boss\nwait state Hub within 60\nwait no object LoadingScreen "
                    "within 30",
                    GetParam().Language));
    // The campaign's own EncounterMaster supplies the acts, so pages added to it are measured here
    // without changing the test.
    const auto* map = Studio::Core::CoreManager::Get<Korvex::Map::MapSystem>();
    ASSERT_TRUE(map && map->EncounterMaster);
    Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
    Engine::SceneObject& root = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Map/EndOfAct"), &canvas);
    auto& screen = *root.GetComponent<Korvex::Map::EndOfActContent>();
    // The page texts are filled in directly below, so the unlock panel is switched on by hand and
    // the rewards are hidden.
    screen.UnlockObject->SetActive(true);
    screen.RewardsObject->SetActive(false);
    Engine::Text& heading = *screen.UnlockedHeading;
    Engine::Text& body = *screen.UnlockedBody;
    const Engine::SceneObject* room = heading.Owner().Parent();
    const Engine::SceneObject* blips = root.FindDescendant("Blips");
    ASSERT_TRUE(room && blips);
    int pages = 0;
    // Starts at 1 because these are the pages shown on reaching an act, and the first act is not
    // reached from another.
    for (int loop = 1; loop < static_cast<int>(map->EncounterMaster->Loops.size()); ++loop) {
        screen.CalculateUnlocks(loop);
        for (const Korvex::Map::EndOfActUnlockData& page : screen.Unlocks()) {
            SCOPED_TRACE(page.Heading);
            ++pages;
            heading.SetText(page.Heading);
            body.SetText(page.Body);
            // The layout is read only after a step, once the new heading and words have been laid
            // out.
            Step();
            for (const Engine::Text* text : {&heading, &body}) {
                // If the text had been shrunk to fit, the size used in the layout would differ
                // from the authored one.
                EXPECT_EQ(text->Layout().FontSize, text->FontSize()) << "shrunk to fit: " << text->GetText();
                EXPECT_FALSE(text->Layout().Overflows) << text->GetText();
            }
            const Engine::Rect words = ScreenRect(body.Owner());
            // Y grows upwards, so Min.y is the bottom edge. One unit of slack allows for rounding.
            EXPECT_GE(words.Min.y + 1.0f, ScreenRect(*room).Min.y)
                << "the words " << Show(words) << " run out of the room " << Show(ScreenRect(*room));
            // The markers get no slack: the words must end at or above their top edge.
            EXPECT_GE(words.Min.y, ScreenRect(*blips).Max().y) << "the words run onto the page markers";
            EXPECT_LE(words.Max().y, ScreenRect(heading.Owner()).Min.y + 1.0f) << "the heading covers the words";
        }
    }
    // Without this count the test would pass even if no act opened a page.
    EXPECT_GE(pages, 3) << "the acts open fewer pages than the campaign has";
}

INSTANTIATE_TEST_SUITE_P(Shapes, EndOfActPages, testing::ValuesIn(Testing::InEveryLanguage()),
                         Testing::ShapeAndLanguageName);

}  // namespace
