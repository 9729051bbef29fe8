// The two prompts that a new player meets before the first game, the welcome with its sign-in offer and the terms: on
// every screen shape and in every language each stands whole in the middle of the screen, the second where the first
// was, over the title's picture without the game's name, with its words whole and drawn at a size that reads.
#include <fmt/format.h>

#include <cmath>

#include "app/game.h"
#include "engine/application/application.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/game_fixture.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"

namespace {

class FirstPrompts : public Testing::GameFixture, public testing::WithParamInterface<Testing::ShapeAndLanguage> {
protected:
    FirstPrompts() {
        Options.FirstScene = Korvex::GameOptions().FirstScene;
        Options.Application.Size = GetParam().Size;
    }

    /// The prompt's window, once every word in it is found whole and no lower than a caption reads, 13 pixels.
    static Engine::Rect ReadWindow(const std::string& prompt) {
        Engine::SceneObject* window = Engine::Scenes().FindObject(prompt + "/Window");
        if (!window || !window->ActiveInHierarchy()) {
            ADD_FAILURE() << "no " << prompt << " is shown";
            return {};
        }
        int read = 0;
        for (const Engine::Text* text : window->GetComponentsInChildren<Engine::Text>()) {
            if (!text->IsActiveAndEnabled() || text->PlainText().empty()) continue;
            ++read;
            const Engine::RectTransform& box = Engine::RectTransform::Of(text->Owner());
            const float drawn = text->Layout().FontSize * box.ScreenRect().Size.y / box.Size().y;
            EXPECT_GE(drawn, 13) << prompt << ": \"" << text->PlainText() << "\"";
            EXPECT_FALSE(text->Layout().Overflows) << prompt << ": \"" << text->PlainText() << "\" runs out of its box";
        }
        // The title, the message and two buttons.
        EXPECT_GE(read, 4) << prompt;
        return Testing::ScreenRectOf(*window);
    }
};

TEST_P(FirstPrompts, StandWholeInTheMiddleOneAfterTheOther) {
    const Engine::Vec2 screen(GetParam().Size);
    Play(fmt::format("wait object StartupPrompt within 20\nlanguage {}\nwait 1", GetParam().Language));
    const Engine::Rect welcome = ReadWindow("StartupPrompt");
    EXPECT_TRUE(Testing::Within(welcome, {{0, 0}, screen})) << Testing::Show(welcome);
    EXPECT_NEAR(welcome.Center().x, screen.x / 2, 1) << Testing::Show(welcome);
    // Within a tenth of the screen's height of its middle: a window at the screen's foot reads as misplaced.
    EXPECT_NEAR(welcome.Center().y, screen.y / 2, screen.y / 10) << Testing::Show(welcome);
    // The game's name on the picture behind would show round the window's banner, which names the game itself.
    Play("expect object LoadingScreen/Vista\nexpect no object LoadingScreen/Logo");

    Play("tap StartupPrompt/Window/Buttons/Continue\nwait object TermsPopup within 20\nwait 1");
    const Engine::Rect terms = ReadWindow("TermsPopup");
    EXPECT_TRUE(Testing::Within(terms, {{0, 0}, screen})) << Testing::Show(terms);
    EXPECT_NEAR(terms.Center().x, welcome.Center().x, 1) << Testing::Show(terms);
    EXPECT_NEAR(terms.Center().y, welcome.Center().y, 1) << Testing::Show(terms);
    Play("expect no object LoadingScreen/Logo");
}

INSTANTIATE_TEST_SUITE_P(Shapes, FirstPrompts, testing::ValuesIn(Testing::InEveryLanguage()),
                         Testing::ShapeAndLanguageName);

}  // namespace
