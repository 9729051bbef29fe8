// Random gestures, for finding what no script thought of. The same seed makes the same gestures.
#include <random>

#include "drive/steps/steps.h"
#include "engine/application/application.h"

namespace Drive {
namespace {

using Kind = Engine::InputEvent::Kind;

// One generator for the whole life of the driver's kept state. Seeded stops a second `monkey` step
// from seeding again, so two steps of 50 gestures make one sequence of 100 and do not play the
// same 50 twice.
struct Monkey {
    std::mt19937 Random;
    bool Seeded = false;
};

/// One tap, hold, drag or back key somewhere on the screen, with a few frames after it.
void Gesture(Driver& driver, std::mt19937& random) {
    const Engine::Vec2 size(driver.App().ScreenSize());
    std::uniform_real_distribution<float> share(0.0f, 1.0f);
    const auto anywhere = [&] { return Engine::Vec2(share(random) * size.x, share(random) * size.y); };
    // Drawn before the kind is chosen, so even the back key uses up a point. Adding, dropping or
    // moving a draw changes all later gestures of a seed.
    const Engine::Vec2 from = anywhere();
    // Ten equal chances: one for the back key, two for a hold, two for a drag, and the remaining
    // five for a tap.
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
            driver.App().Post({.Type = Kind::Key, .Pressed = Engine::Key::Back});
            driver.Step();
            break;
        case 1:
        case 2: {
            Post(driver, Kind::PointerMove, from);
            Post(driver, Kind::PointerDown, from);
            // Between 0.6 and 1.6 seconds.
            driver.Wait(0.6 + share(random));
            Post(driver, Kind::PointerUp, from);
            break;
        }
        case 3:
        case 4: {
            const Engine::Vec2 to = anywhere();
            Post(driver, Kind::PointerMove, from);
            Post(driver, Kind::PointerDown, from);
            // Starts at 1, as the finger already lies at `from`, and frame 8 lands on `to`, where
            // it lifts. From x 100 to x 500 the moves go to 150, 200 and so on up to 500.
            for (int frame = 1; frame <= 8; ++frame)
                Post(driver, Kind::PointerMove, from + (to - from) * (frame / 8.0f));
            Post(driver, Kind::PointerUp, to);
            break;
        }
        default:
            Post(driver, Kind::PointerMove, from);
            Post(driver, Kind::PointerDown, from);
            Post(driver, Kind::PointerUp, from);
    }
    driver.Step(std::uniform_int_distribution<int>(1, 20)(random));
}

}  // namespace

void AddMonkeySteps(StepTable& steps) {
    steps.Add("monkey",
              "N [flaky]: N random taps, holds, drags and back keys anywhere on the screen, launching the game "
              "again if they quit it; when flaky, the network also comes and goes, and is back at the end",
              [](Driver& driver, Arguments& words) {
                  driver.App();
                  Monkey& monkey = driver.Keep<Monkey>();
                  if (!monkey.Seeded)
                      monkey.Random.seed(static_cast<std::mt19937::result_type>(driver.Options.Application.Seed));
                  monkey.Seeded = true;
                  const int count = words.Integer();
                  const bool flaky = words.Accept("flaky");
                  for (int gesture = 0; gesture < count; ++gesture) {
                      // The gestures go on in a new launch when they have found the way out of the game.
                      if (Engine::App().QuitRequested()) driver.Quit();
                      // One chance in forty before each gesture. The draw is made only when flaky,
                      // so the same seed gives other gestures with the word than without it.
                      if (flaky && std::uniform_int_distribution<int>(0, 39)(monkey.Random) == 0)
                          driver.Host->Online = !driver.Host->Online;
                      Gesture(driver, monkey.Random);
                  }
                  // An odd number of switches leaves the network off, and the steps that follow
                  // would inherit that.
                  if (flaky) driver.Host->Online = true;
              });
}

}  // namespace Drive
