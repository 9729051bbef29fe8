/*
 * Checks how a credits line is composed for a language, and how the column of lines fills, waits,
 * rolls and stops. The line's test calls a plain function; the column's tests run in the hub,
 * where the fixture opens the settings screen and then the credits inside it. They read the
 * column's place from its content, whose y grows as the lines roll up. The waits in the scrolling
 * test are tied to the view's delay and speed and must change with them.
 */
#include "core/core_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/settings/credits_table.h"
#include "screens/settings/credits_view.h"
#include "screens/settings/settings_menu.h"
#include "support/hub_fixture.h"
#include "world/hub/hub_ui.h"

namespace Studio::Presentation {
namespace {

TEST(CreditsLineTest, StylesOpenBeforeTheTextOfTheLanguage) {
    const CreditsDataObject line{.DisplayText = "Fonts",
                                 .FRENCH = "Polices",
                                 .GERMAN = "Schriften",
                                 .SPANISH = "Fuentes",
                                 .ITALIAN = "Caratteri",
                                 .Bold = true,
                                 .Italic = true};
    // Bold opens before italic, and the line does not close its tags. Japanese is given no text
    // above and comes out as its own name, not as the English Fonts.
    const std::pair<Language, const char*> cases[] = {
        {Language::English, "<b><i>Fonts"},     {Language::German, "<b><i>Schriften"},
        {Language::Spanish, "<b><i>Fuentes"},   {Language::French, "<b><i>Polices"},
        {Language::Italian, "<b><i>Caratteri"}, {Language::Japanese, "<b><i>Japanese"}};
    for (const auto& [language, shown] : cases) EXPECT_EQ(CreditsItem::Compose(line, language), shown);
    EXPECT_EQ(CreditsItem::Compose({.DisplayText = "x", .Underlined = true}, Language::English), "<u>x");
}

class CreditsTest : public Testing::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        const auto overlays = Engine::Scenes().FindComponents<Korvex::Buildings::HubUI>();
        ASSERT_EQ(overlays.size(), 1u);
        Screen = overlays.front()->Owner().FindDescendant("SettingsScreen");
        ASSERT_NE(Screen, nullptr);
        Screen->SetActive(true);
        Menu = Screen->GetComponent<SettingsMenu>();
        ASSERT_TRUE(Menu && Menu->Credits && Menu->CreditsButton);
        // The button may show later than the screen does, so the credits open only once it is up.
        StepUntil("the credits", [this] { return Menu->CreditsButton->ActiveSelf(); });
        Menu->Credits->Owner().SetActive(true);
    }

    Engine::RectTransform& Content() const { return *Menu->Credits->ScrollRectComponent->Content; }
    float Position() const { return Content().AnchoredPosition().y; }

    Engine::SceneObject* Screen = nullptr;
    SettingsMenu* Menu = nullptr;
};

TEST_F(CreditsTest, TheColumnHoldsTheTablesLinesOnce) {
    const auto* lines = CreditsTable::Instance()->Credits();
    ASSERT_NE(lines, nullptr);
    ASSERT_GT(lines->size(), 3u);
    const auto items = Content().Owner().GetComponentsInChildren<CreditsItem>(Engine::Inactive::Include);
    ASSERT_EQ(items.size(), lines->size());
    EXPECT_EQ(items.front()->TextField->GetText(), CreditsItem::Compose(lines->front(), Language::English));
    EXPECT_GT(Menu->Credits->ContentHeight, Menu->Credits->ScrollRectComponent->Transform().Size().y);

    // Showing the screen again must not fill the column twice; the wait leaves time for a second
    // set of lines to turn up.
    Screen->SetActive(false);
    Screen->SetActive(true);
    Play("wait 1");
    EXPECT_EQ(Content().Owner().GetComponentsInChildren<CreditsItem>(Engine::Inactive::Include).size(), lines->size());
}

TEST_F(CreditsTest, TheColumnWaitsThenRollsUpUnlessHeldAndStopsAtItsEnd) {
    CreditsView& view = *Menu->Credits;
    view.ResetScroll();
    Play("wait 0.7");
    EXPECT_EQ(Position(), 0.0f);
    // 1.75 seconds since the reset, less a second of rolling, leave a delay near 0.75; the tenth
    // allowed below admits 0.65 to 0.85.
    Play("wait 1.05");
    // About one second of rolling at its speed.
    EXPECT_NEAR(Position(), view.ScrollSpeed, view.ScrollSpeed * 0.1f);

    view.HandleFingerDown();
    const float held = Position();
    Play("wait 1");
    EXPECT_EQ(Position(), held);
    view.HandleFingerUp();
    // Half a second is shorter than the opening delay, so the rolling must resume without it.
    Play("wait 0.5");
    EXPECT_GT(Position(), held);

    // Time for the whole table to pass; a longer table or a slower roll needs more.
    Play("wait 60");
    const float end = Position();
    EXPECT_GE(end + view.ScrollRectComponent->Transform().Size().y, Content().Size().y);
    Play("wait 1");
    EXPECT_EQ(Position(), end);

    // Each showing of the menu starts again from the top, after the delay.
    Screen->SetActive(false);
    Screen->SetActive(true);
    Menu->Credits->Owner().SetActive(true);
    // Still within the delay, so any place but zero would be one kept from the last showing.
    Play("wait 0.5");
    EXPECT_EQ(Position(), 0.0f);
}

}  // namespace
}  // namespace Studio::Presentation
