// Touching the screen where no object names the place (the town's and the map's ground, a swipe), and opening a
// development scene over the running game, with all of its services.
#include <fmt/format.h>

#include "drive/steps/steps.h"
#include "engine/application/application.h"
#include "engine/scene/world.h"

namespace Drive {
namespace {

/// From fractions of the screen, from its bottom left. A point off the screen is a slip in the script, as pixels
/// written for fractions: a finger there would touch nothing, and whatever the script expects of nothing would pass.
Engine::Vec2 ScreenPoint(Driver& driver, Arguments& words) {
    const Engine::Vec2 size(driver.App().ScreenSize());
    const double x = words.Number(), y = words.Number();
    if (x < 0 || x > 1 || y < 0 || y > 1)
        throw Failure(fmt::format("{} {} lies off the screen: X and Y are fractions of it, from 0 to 1", x, y));
    return {static_cast<float>(x) * size.x, static_cast<float>(y) * size.y};
}

}  // namespace

void AddGestureSteps(StepTable& steps) {
    steps.Add("open scene", "NAME: loads it beside the scenes of the running game",
              [](Driver& driver, Arguments& words) {
                  driver.App();
                  Engine::Scenes().LoadScene(words.Word());
                  driver.Step(2);
              });
    steps.Add("tap at", "X Y: presses and releases there; X and Y are fractions of the screen from the bottom left",
              [](Driver& driver, Arguments& words) {
                  const Engine::Vec2 point = ScreenPoint(driver, words);
                  Post(driver, Engine::InputEvent::Kind::PointerMove, point);
                  Post(driver, Engine::InputEvent::Kind::PointerDown, point);
                  Post(driver, Engine::InputEvent::Kind::PointerUp, point);
              });
    steps.Add("hold at",
              "X Y [for SECONDS]: presses there, keeps the finger down (one second unless said), and lifts it; X and Y "
              "are fractions of the screen from the bottom left",
              [](Driver& driver, Arguments& words) {
                  const Engine::Vec2 point = ScreenPoint(driver, words);
                  const double seconds = words.Accept("for") ? words.Number() : 1.0;
                  Post(driver, Engine::InputEvent::Kind::PointerMove, point);
                  Post(driver, Engine::InputEvent::Kind::PointerDown, point);
                  driver.Wait(seconds);
                  Post(driver, Engine::InputEvent::Kind::PointerUp, point);
              });
    steps.Add("type", "TEXT: as typed on the keyboard, into whatever has the focus; quote a text with blanks",
              [](Driver& driver, Arguments& words) {
                  driver.App().Post({.Type = Engine::InputEvent::Kind::Text, .Text = words.Word()});
                  driver.Step();
              });
    steps.Add(
        "scroll", "X Y NOTCHES: turns the wheel there; positive notches scroll up",
        [](Driver& driver, Arguments& words) {
            const Engine::Vec2 point = ScreenPoint(driver, words);
            const auto notches = static_cast<float>(words.Number());
            Post(driver, Engine::InputEvent::Kind::PointerMove, point);
            driver.App().Post({.Type = Engine::InputEvent::Kind::Wheel, .Position = point, .Scroll = {0, notches}});
            driver.Step(30);
        });
    steps.Add("drag",
              "X1 Y1 X2 Y2 [over SECONDS] [showing NAME]: a finger moves from one point to the other, and lifts; "
              "with showing, a screenshot is written just before it lifts",
              [](Driver& driver, Arguments& words) {
                  const Engine::Vec2 from = ScreenPoint(driver, words), to = ScreenPoint(driver, words);
                  const double seconds = words.Accept("over") ? words.Number() : 0.5;
                  const std::optional<std::string> shot =
                      words.Accept("showing") ? std::optional(words.Word()) : std::nullopt;
                  Drag(driver, from, to, static_cast<int>(seconds * 60), shot);
              });
}

}  // namespace Drive
