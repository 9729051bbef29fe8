// Following the state machine, and what start-up depends on.
#include "core/core_manager.h"
#include "drive/steps/steps.h"
#include "engine/base/text.h"
#include "platform/deployment.h"
#include "state/state_manager.h"

namespace Drive {
namespace {

using Studio::Core::CoreManager;
using Studio::StateManagement::StateManager;
using Studio::StateManagement::StateType;

// An unknown name ends the step here with a message that quotes it, so a misspelt state fails at
// once instead of running a wait to its limit.
StateType StateNamed(const std::string& name) {
    const StateType state = StateType::Named(name);
    if (!state) throw Failure(fmt::format("'{}' is not a state", name));
    return state;
}

// The current state alone is not enough: it can match while a change is still under way, so the
// change must have ended as well.
bool IsSettledIn(Driver& driver, StateType state) {
    driver.App();
    return StateManager::CurrentState() == state && !StateManager::IsChangingState();
}

void WaitForState(Driver& driver, StateType state, double limit) {
    driver.StepUntil("the state " + state.Name(), [&] { return IsSettledIn(driver, state); }, limit);
}

/// The kind of the critical error that is shown; empty when none is.
std::string ShownError(Driver& driver) {
    // The manager may not exist yet, so `IsNull` has to be asked before `Instance` is used.
    driver.App();
    if (CoreManager::IsNull() || !CoreManager::Instance()->CriticalError()) return {};
    return Engine::EnumName(*CoreManager::Instance()->CriticalError());
}

// Registered below as a reporter. It gives an empty text while no game runs or no state is
// current, and this test must come before the calls that need either.
std::string DescribeState(Driver& driver) {
    if (!driver.IsRunning() || !StateManager::CurrentState()) return {};
    std::string text = fmt::format("state: {} under {}", StateManager::CurrentState().Name(),
                                   StateManager::CurrentMajorState().Name());
    if (StateManager::IsChangingState()) text += ", changing to " + StateManager::NextState().Name();
    if (!ShownError(driver).empty()) text += ", critical error " + ShownError(driver);
    return text;
}

/// Makes the next launches find `record` in place of the packed version record, through a content folder whose other
/// entries are links to the packed ones.
void PublishVersionRecord(Driver& driver, const std::string& record) {
    namespace fs = std::filesystem;
    struct OwnContent : Engine::TemporaryFolder {};

    // Read from the game's own options, not from `driver.Options`, which the last line redirects:
    // a second call would otherwise take the folder of links for the packed one.
    const fs::path packed = Korvex::GameOptions().Application.ContentFolder;
    const fs::path own = driver.Keep<OwnContent>().Path();
    const auto settings = Platform::DeploymentSettings::Load(driver.Options.Platform.SettingsFolder /
                                                             Platform::DeploymentSettings::FileName);
    const fs::path buckets = settings.DownloadEndpoint;
    // The record goes in before any link. Its folders are then real ones in `own`, so the loop
    // passes over them and does not link the packed folders in their place.
    Engine::WriteFile(own / buckets / settings.UniversalBucket / Studio::Core::VersionToServerInfo::FileName, record);
    // Two levels are enough: `packed/x` becomes the link `own/x`, and the entries beside the
    // universal bucket are linked one level down, each as a whole.
    for (const fs::path& folder : {packed, packed / buckets}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const fs::path link = own / entry.path().lexically_relative(packed);
            // `create_symlink` throws when the path is taken, so what is already there is left
            // alone.
            if (!fs::exists(link)) fs::create_symlink(entry.path(), link);
        }
    }
    driver.Options.Application.ContentFolder = own;
}

}  // namespace

void AddStateSteps(StepTable& steps) {
    steps.Add("wait state", "STATE [within SECONDS]: until it is current and the change has ended",
              [](Driver& driver, Arguments& words) {
                  // The words are consumed in the order in which the script has them, so the state
                  // is read in a statement of its own before the limit. C++ does not fix the order
                  // in which the arguments of one call are evaluated.
                  const StateType state = StateNamed(words.Word());
                  WaitForState(driver, state, words.Limit());
              });
    steps.Add("expect state", "STATE", [](Driver& driver, Arguments& words) {
        // Looks once and does not wait: a state that is current but still changing fails.
        if (!IsSettledIn(driver, StateNamed(words.Word()))) throw Failure("the game is not resting in that state");
    });
    steps.Add("go to state", "STATE [under MAJOR]: requests the change as code would, and waits for it",
              [](Driver& driver, Arguments& words) {
                  const StateType state = StateNamed(words.Word());
                  driver.App();
                  // Without "under", a default `StateType` is passed as the major state.
                  StateManager::ChangeState(state, words.Accept("under") ? StateNamed(words.Word()) : StateType());
                  WaitForState(driver, state, Driver::DefaultWaitLimit);
              });
    steps.Add("wait critical error", "KIND [within SECONDS]", [](Driver& driver, Arguments& words) {
        const std::string kind = words.Word();
        // The kind is compared as text and not checked beforehand, so a misspelt one is only
        // noticed when the wait reaches its limit.
        driver.StepUntil("the critical error " + kind, [&] { return ShownError(driver) == kind; }, words.Limit());
    });
    steps.Add("app version", "VERSION|own: what the next launches take themselves to be",
              [](Driver& driver, Arguments& words) {
                  driver.Options.Application.Version = words.Accept("own") ? Korvex::Version() : words.Word();
              });
    steps.Add("version record", "TEXT|own: what the next launches download; ' stands for a double quote",
              [](Driver& driver, Arguments& words) {
                  // The folder is reset first, so "own" needs nothing more, and a new record never
                  // builds on the previous one.
                  driver.Options.Application.ContentFolder = Korvex::GameOptions().Application.ContentFolder;
                  // Each ' is replaced, so {'Version': '2'} becomes {"Version": "2"}, and the
                  // record cannot contain an apostrophe.
                  if (!words.Accept("own")) PublishVersionRecord(driver, Engine::ReplaceAll(words.Word(), "'", "\""));
              });
    steps.Reporters.push_back(DescribeState);
}

}  // namespace Drive
