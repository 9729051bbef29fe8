// Launching and quitting, time, the network, the log and screenshots.
#include <iomanip>
#include <sstream>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "drive/steps/steps.h"

#include "core/device/kernel.h"

namespace Drive {
namespace {

using Kind = Engine::InputEvent::Kind;

// The unit is required: "2 hours" gives 7200 and "1.5 minutes" gives 90, while a bare number
// throws.
double Duration(Arguments& words) {
    const double amount = words.Number();
    for (const auto& [unit, seconds] : {std::pair{"days", 86400}, {"hours", 3600}, {"minutes", 60}, {"seconds", 1}}) {
        if (words.Accept(unit)) return amount * seconds;
    }
    throw Failure("expected seconds, minutes, hours or days");
}

// What a language step works with, taken anew by each step. The texts are the game's own, held by
// reference and not owned.
struct NamedLanguage {
    Studio::Presentation::ILocalisationManager& Texts;
    Studio::Presentation::Language Language;
};

/// The language that the step names, and the game's texts once they are loaded.
NamedLanguage TakeLanguage(Driver& driver, Arguments& words) {
    // The texts belong to a running game, so the game is launched before they are asked for.
    driver.App();
    const std::string name = words.Word();
    // Checked before the wait for the texts, so a misspelt language fails without it.
    const auto language = Engine::ParseEnum<Studio::Presentation::Language>(name);
    if (!language) throw Failure("there is no language " + name);
    auto* texts = Studio::Core::CoreManager::Loc();
    if (!texts) throw Failure("the game has no texts yet");
    driver.Await(texts->InitialisedWaitHandle().WaitAsync());
    return {*texts, *language};
}

/// Gives the device the processor, graphics card and shaders of a phone that the game's profiling puts at that graphics
/// level, whatever its memory and screen.
void SetGraphicsFacts(Engine::DeviceFacts& device, const std::string& level) {
    // A default-constructed set of facts serves as the desktop. Its four values are put back
    // first, so nothing remains of an earlier level: after Low, Medium would otherwise keep the
    // shader level of 30, which it does not set itself. High is these defaults and nothing more.
    const Engine::DeviceFacts desktop;
    device.ProcessorCount = desktop.ProcessorCount;
    device.ProcessorMegahertz = desktop.ProcessorMegahertz;
    device.GraphicsMemoryMegabytes = desktop.GraphicsMemoryMegabytes;
    device.ShaderLevel = desktop.ShaderLevel;
    if (level == "Low") {
        device.ProcessorCount = 1;
        device.ProcessorMegahertz = 1000;
        device.GraphicsMemoryMegabytes = 256;
        device.ShaderLevel = 30;
    } else if (level == "Medium") {
        device.ProcessorCount = 4;
        device.ProcessorMegahertz = 2600;
        device.GraphicsMemoryMegabytes = 512;
    } else if (level != "High") {
        throw Failure("expected Low, Medium or High");
    }
}

// Steps that only set the driver's options or its host do not launch the game; the values wait
// there for the next launch. Steps that need the game's own state call App() first, which launches
// it if necessary.
void AddLaunchSteps(StepTable& steps) {
    steps.Add("scene", "NAME: the first scene of the next launch",
              [](Driver& driver, Arguments& words) { driver.Options.FirstScene = words.Word(); });
    steps.Add("size", "WxH: quits, and launches at that size from now on", [](Driver& driver, Arguments& words) {
        // Only quits: the next step that needs the game launches it at the new size.
        driver.Quit();
        driver.Options.Application.Size = Korvex::ParseScreenSize(words.Word());
    });
    steps.Add("memory", "MEGABYTES: the device's memory from the next launch on",
              [](Driver& driver, Arguments& words) { driver.Host->Device.MemoryMegabytes = words.Integer(); });
    steps.Add("language", "English|German|Spanish: chosen as in the settings, and kept for the next launches",
              [](Driver& driver, Arguments& words) {
                  // Waits until the texts are loaded, so the choice is made on a manager that has
                  // finished initialising.
                  const NamedLanguage named = TakeLanguage(driver, words);
                  named.Texts.SetLanguage(named.Language);
              });
    // One script plays a flow in every language, and says in each what the screen must read.
    steps.Add("in", "English|German|Spanish STEP...: plays the step only while the game speaks that language",
              [](Driver& driver, Arguments& words) {
                  const NamedLanguage named = TakeLanguage(driver, words);
                  std::ostringstream step;
                  // The step is put together again as one line for Play. Plain words go in as they
                  // are; an empty word, or one with a space, a quote or a "#", is quoted so that
                  // it stays a single word: Play Now becomes "Play Now", and an empty word becomes
                  // "".
                  while (!words.IsEmpty()) {
                      const std::string word = words.Word();
                      if (word.empty() || word.find_first_of(" \"#") != std::string::npos)
                          step << std::quoted(word) << ' ';
                      else
                          step << word << ' ';
                  }
                  // A position of 0 means that no word followed the language. This is checked
                  // before the languages are compared, so a step left out fails whatever the game
                  // speaks.
                  if (step.tellp() == 0) throw Failure("the step needs a step to play");
                  // In any other language the step is passed over without being looked up, so a
                  // mistake in it shows only when the game speaks this one.
                  if (named.Texts.CurrentLanguage() == named.Language) Play(driver, step.str());
              });
    steps.Add("device graphics", "Low|Medium|High: the device's graphics level from the next launch on",
              [](Driver& driver, Arguments& words) { SetGraphicsFacts(driver.Host->Device, words.Word()); });
    steps.Add("expect graphics", "Low|Medium|High: the graphics level in force", [](Driver& driver, Arguments& words) {
        driver.App();
        const std::string wanted = words.Word();
        // Levels are compared by name, so a misspelt level fails as a mismatch that shows both
        // words. The level is read once, without waiting.
        const std::string level(Engine::EnumName(Studio::Core::Kernel::GraphicsLevel()));
        if (level != wanted) throw Failure(fmt::format("the graphics level is {}, not {}", level, wanted));
    });
    steps.Add("launch", "(any step that needs the game launches it)", [](Driver& driver, Arguments&) { driver.App(); });
    steps.Add("quit", "", [](Driver& driver, Arguments&) { driver.Quit(); });
    steps.Add("kill", "(ends the game with no warning)", [](Driver& driver, Arguments&) { driver.Kill(); });
    // Quitting first matters: App() alone would give back the game that is already running.
    steps.Add("relaunch", "", [](Driver& driver, Arguments&) {
        driver.Quit();
        driver.App();
    });
    steps.Add("wait quit", "[within SECONDS]: until the game asks to end", [](Driver& driver, Arguments& words) {
        // The game only asks to end; it goes on until the driver quits it in the next line.
        driver.StepUntil("the game to quit", [] { return Engine::App().QuitRequested(); }, words.Limit());
        driver.Quit();
    });
    steps.Add("pause", "(sends the game to the background)", [](Driver& driver, Arguments&) {
        // Focus goes before the pause begins, and "resume" undoes the two in reverse: the pause
        // ends first, then focus returns.
        driver.App().Post({.Type = Kind::Focus, .Flag = false});
        Send(driver, {.Type = Kind::Pause, .Flag = true});
    });
    steps.Add("resume", "", [](Driver& driver, Arguments&) {
        driver.App().Post({.Type = Kind::Pause, .Flag = false});
        Send(driver, {.Type = Kind::Focus, .Flag = true});
    });
}

void AddTimeSteps(StepTable& steps) {
    steps.Add("wait", "SECONDS", [](Driver& driver, Arguments& words) { driver.Wait(words.Number()); });
    steps.Add("frames", "COUNT", [](Driver& driver, Arguments& words) { driver.Step(words.Integer()); });
    steps.Add("advance", "N seconds|minutes|hours|days: that much time passes at once",
              [](Driver& driver, Arguments& words) {
                  // The unit is read before anything moves, so a wrong one leaves the time as it
                  // was.
                  const double seconds = Duration(words);
                  // A running game gets the whole time as one step: "advance 2 hours" is a single
                  // step of 7200 seconds, not thousands of short frames. With no game running,
                  // only the host's time advances, and nothing is launched.
                  driver.IsRunning() ? driver.App().Step(seconds) : driver.Host->Advance(seconds);
              });
}

}  // namespace

void AddDeviceSteps(StepTable& steps) {
    AddLaunchSteps(steps);
    AddTimeSteps(steps);
    // The path is taken from the folder of the script that includes it, not from the working
    // directory; an absolute path replaces that folder.
    steps.Add("include", "SCRIPT",
              [](Driver& driver, Arguments& words) { PlayScriptFile(driver, words.ScriptFolder / words.Word()); });
    steps.Add("back", "(the back key)",
              [](Driver& driver, Arguments&) { Send(driver, {.Type = Kind::Key, .Pressed = Engine::Key::Back}); });
    // Set on the host and not in the game, so it works before a launch too, and holds until
    // "online" sets it back.
    steps.Add("offline", "", [](Driver& driver, Arguments&) { driver.Host->Online = false; });
    steps.Add("online", "", [](Driver& driver, Arguments&) { driver.Host->Online = true; });
    steps.Add("storage", "full|read-only|writable: what the device does with every file the game writes from now on",
              [](Driver& driver, Arguments& words) {
                  // An unknown word throws before anything is assigned, so the storage stays as it
                  // was.
                  const std::string state = words.Word();
                  if (state == "full") {
                      driver.Host->Storage = Engine::Storage::Full;
                  } else if (state == "read-only") {
                      driver.Host->Storage = Engine::Storage::ReadOnly;
                  } else if (state == "writable") {
                      driver.Host->Storage = Engine::Storage::Writable;
                  } else {
                      throw Failure("expected full, read-only or writable");
                  }
              });
    steps.Add("expect error", "TEXT: from here on such errors are in order, and one must come",
              [](Driver& driver, Arguments& words) { driver.ExpectError(words.Word()); });
    steps.Add("allow error", "TEXT", [](Driver& driver, Arguments& words) { driver.AllowError(words.Word()); });
    // Launches the game if none is running.
    steps.Add("screenshot", "NAME: writes NAME.png to the shots folder",
              [](Driver& driver, Arguments& words) { driver.App().SaveScreenshot(driver.ShotFile(words.Word())); });
    // Replaces an earlier prefix instead of adding to it.
    steps.Add("shot names", "PREFIX: begins the name of every later screenshot with PREFIX",
              [](Driver& driver, Arguments& words) { driver.ShotPrefix = words.Word(); });
}

}  // namespace Drive
