// The calendar's screen as a player in German sees it: the month's hero and the stat that it was born gifted in.
#include <fmt/format.h>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/application/application.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"

namespace {

using Studio::Core::CoreManager;
using Studio::Presentation::Language;

class DailyLoginScreen : public Testing::HubFixture {};

// The gifted stat is written out as the hero's page names it, with no short form to guess at, and the mark that holds
// it stays within the hero's panel.
TEST_F(DailyLoginScreen, TheMonthsHerosGiftIsNamedInFullWithinItsPanel) {
    auto* texts = CoreManager::Loc();
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        texts->SetLanguage(language);
        for (const char* stat : {"STRENGTH", "DEFENCE", "DEXTERITY"}) {
            EXPECT_EQ(Studio::Presentation::Localised(std::string("CALENDAR_BOOST_") + stat),
                      "+" + Studio::Presentation::Localised(std::string("INSPECT_") + stat))
                << stat << " in language " << static_cast<int>(language);
        }
    }
    texts->SetLanguage(Language::English);

    Play(
        "language German\nstart from second_act\nwait state DailyLogin within 60\nwait no object LoadingScreen "
        "within 30\nwait 2");
    const std::string hero = "DailyLoginRoot/Screen/Body/Hero";
    Engine::SceneObject* label = Engine::Scenes().FindObject(hero + "/Marks/Defence/Label");
    ASSERT_NE(label, nullptr) << "the month's hero is gifted in defence";
    EXPECT_EQ(label->GetComponent<Engine::Text>()->GetText(), "+Verteidigung");
    const Engine::Rect mark = Engine::RectTransform::Of(*label->Parent()).ScreenRect();
    EXPECT_TRUE(Testing::Within(Engine::RectTransform::Of(*label).ScreenRect(), mark));
    EXPECT_TRUE(Testing::Within(mark, Engine::RectTransform::Of(*Engine::Scenes().FindObject(hero)).ScreenRect()));
}

// The month's hero is named, over its quality and class, and on a screen of 21:9 the days and the hero's panel stand
// together in the middle, with no wide empty band between them.
TEST_F(DailyLoginScreen, TheMonthsHeroIsNamedAndStandsBesideTheDays) {
    Play(
        "size 2520x1080\nlanguage Spanish\nstart from second_act\nwait state DailyLogin within 60\nwait no object "
        "LoadingScreen within 30\nwait 2");
    const std::string body = "DailyLoginRoot/Screen/Body";
    Engine::SceneObject* name = Engine::Scenes().FindObject(body + "/Hero/Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<Engine::Text>()->GetText(), Studio::Presentation::Localised("NAME_CALENDAR_VIGIL"));
    const Engine::Rect days = Engine::RectTransform::Of(*Engine::Scenes().FindObject(body + "/Days")).ScreenRect();
    const Engine::Rect panel = Engine::RectTransform::Of(*Engine::Scenes().FindObject(body + "/Hero")).ScreenRect();
    const Engine::Rect screen = Engine::RectTransform::Of(*Engine::Scenes().FindObject(body)).ScreenRect();
    const float gap = panel.Min.x - days.Max().x;
    EXPECT_GE(gap, 0.0f);
    EXPECT_LT(gap, days.Size.x * 0.1f) << "the days and the hero stand apart";
    // As much room is left on either side.
    EXPECT_NEAR(days.Min.x - screen.Min.x, screen.Max().x - panel.Max().x, 2.0f);
}

// Today's Collect button stands under the name of what the day gives with a clear band between them, on every shape
// of screen, so that the name does not read as the button's; and no day's card is left with an empty lower part under
// what it shows, as if something were missing there.
TEST_F(DailyLoginScreen, TodaysCollectStandsClearOfTheNameOfItsGiftAndNoDayLooksHalfEmpty) {
    for (const char* size : {"1024x768", "1280x720", "1920x1080", "2520x1080"}) {
        Play(fmt::format(
            "size {}\nstart from second_act\nwait state DailyLogin within 60\nwait no object LoadingScreen within 30\n"
            "wait object Day1/Collect within 30\nwait 1",
            size));
        const Engine::SceneObject* collect = Engine::Scenes().FindObject("Day1/Collect");
        const Engine::SceneObject* name = Engine::Scenes().FindObject("Day1/Item/Name");
        ASSERT_TRUE(collect && name) << size;
        const Engine::Rect button = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(*collect)).ScreenRect();
        const Engine::Rect words = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(*name)).ScreenRect();
        // In the interface's units, which a screen 1080 pixels high draws at their size.
        const float unit = static_cast<float>(Engine::App().ScreenSize().y) / 1080;
        EXPECT_GE(words.Min.y - button.Max().y, 6 * unit)
            << size << ": Collect " << Testing::Show(button) << " stands against the name " << Testing::Show(words);
        for (int day = 1; day <= 8; ++day) {
            const std::string card = fmt::format("Day{}", day);
            const Engine::Rect plate = Testing::ScreenRectOf(*Engine::Scenes().FindObject(card));
            // The screen's y runs up: the lowest of what the day shows.
            float lowest = plate.Max().y;
            for (const char* part : {"/Item/Name", "/Hero/Name", "/Collect"}) {
                const Engine::SceneObject* shown = Engine::Scenes().FindObject(card + part);
                if (shown && shown->ActiveInHierarchy()) lowest = std::min(lowest, Testing::ScreenRectOf(*shown).Min.y);
            }
            EXPECT_GE(lowest, plate.Min.y) << size << ", " << card << ": what it shows runs out of the card";
            EXPECT_LE(lowest - plate.Min.y, plate.Size.y * 0.15f)
                << size << ", " << card << ": the card " << Testing::Show(plate) << " is empty under " << lowest;
        }
    }
}

}  // namespace
