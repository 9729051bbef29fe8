// The cloud and the device's services: faults, sign-in answers, what is saved, and a second game.
#include <nlohmann/json.hpp>

#include "core/core_manager.h"
#include "core/services/i_accounts_manager.h"
#include "drive/cloud_access.h"
#include "drive/steps/steps.h"
#include "engine/base/text.h"
#include "platform/cloud/cloud.h"
#include "platform/deployment.h"
#include "platform/device/clipboard.h"
#include "platform/device/notifications.h"
#include "platform/scenario.h"

namespace Drive {
namespace {

using Platform::Fault;
using Platform::Json;
using Platform::Embedded::NodePath;
using Studio::Core::CoreManager;

// Hands out the scenario that the driver's options point to, not a copy, so what a step changes
// here stays changed for later steps. The pointer must be set before any of these steps runs.
Platform::Scenario& ScenarioOf(Driver& driver) {
    return *driver.Options.Platform.Scenario;
}

// The fault steps share one parser and differ only in the kind it captures. The kind is captured
// by value because the handler stays in the table after this function has returned.
void AddFaultSteps(StepTable& steps) {
    const auto add = [&steps](const char* name, const char* usage, Fault::Kind kind) {
        steps.Add(name, usage, [kind](Driver& driver, Arguments& words) {
            // Words are read in the order the usage gives them: "delay Login 2.5 times 3" makes a
            // fault with Match "Login", Seconds 2.5 and Times 3. Only a delay reads a number
            // straight after the call's name.
            Fault fault{.Match = words.Word(), .Type = kind};
            if (kind == Fault::Kind::Delay) fault.Seconds = words.Number();
            // Without "times" the fault keeps the default count that its own type declares.
            if (words.Accept("times")) fault.Times = words.Integer();
            // Faults pile up: a second one for the same CALL is added beside the first, and "mend
            // CALL" then ends both.
            ScenarioOf(driver).Faults.push_back(std::move(fault));
        });
    };
    add("fail", "CALL [times N]: calls whose name contains CALL; platform/scenario.h lists the names",
        Fault::Kind::Fail);
    add("cancel", "CALL [times N]: as if the player had cancelled", Fault::Kind::Cancel);
    add("silence", "CALL [times N]: never answers", Fault::Kind::Silence);
    add("delay", "CALL SECONDS [times N]", Fault::Kind::Delay);
    steps.Add("mend", "[CALL]: ends that fault, or all", [](Driver& driver, Arguments& words) {
        // No word leaves the match empty, which stands for every fault. A given word is compared
        // whole, so "mend Log" does not end a fault that was set for "Login".
        const std::string match = words.IsEmpty() ? "" : words.Word();
        const auto isMeant = [&](const Fault& fault) { return match.empty() || fault.Match == match; };
        // The erase returns how many faults it removed. None is a failure, also for a bare "mend",
        // so a misspelt name cannot pass unnoticed.
        if (!std::erase_if(ScenarioOf(driver).Faults, isMeant)) throw Failure("there is no such fault");
    });
    steps.Add("account", "PROVIDER NAME: the account that the player picks there",
              [](Driver& driver, Arguments& words) {
                  // Read in its own statement because an assignment evaluates its right side
                  // first: with both reads in one line, NAME would be taken before PROVIDER.
                  const std::string provider = words.Word();
                  ScenarioOf(driver).Accounts[provider] = words.Word();
              });
    steps.Add("device clock", "SECONDS: moves the device's clock, and not the server's",
              [](Driver& driver, Arguments& words) {
                  const double seconds = words.Number();
                  // The lead gives back what the clock gains, so their sum stays the same: from
                  // 1000 with a lead of 0, "device clock 60" gives 1060 and -60, which is still
                  // 1000.
                  driver.Host->Now += seconds;
                  ScenarioOf(driver).ServerClockLead -= seconds;
              });
}

/// Empty while nobody is signed in.
std::string SignedInUser() {
    // A missing manager counts as nobody signed in, so the waits below can ask on each frame, even
    // before the game has its services.
    const auto* accounts = CoreManager::AccountsManager();
    return accounts && accounts->CurrentUser() ? accounts->UserID() : "";
}

/// "Class/Member" is the signed-in player's; a path that starts with "/" is taken as it is.
NodePath SavePath(Driver& driver, std::string path) {
    if (path.starts_with('/')) return NodePath(path);
    // The user's ID becomes part of the path, so the path can only be built once somebody is
    // signed in.
    driver.StepUntil("a player to be signed in", [] { return !SignedInUser().empty(); });
    // The ID goes in before the first slash: for user u1, "Hero/Level" becomes "Hero/u1/Level".
    // Without a slash the search gives npos, which the minimum turns into the end of the text, so
    // "Hero" becomes "Hero/u1"; inserting at npos itself would throw.
    return NodePath(path.insert(std::min(path.find('/'), path.size()), "/" + SignedInUser()));
}

// The tree is named after the environment in force, which is read only once the version record is
// there. The wait may play frames of the game.
std::string CurrentTree(Driver& driver) {
    driver.StepUntil("the version record", [] { return CoreManager::VersionToServer() != nullptr; });
    return Platform::Deployment().DatabaseOf(Engine::EnumName(CoreManager::Env()));
}

/// A word that is not JSON is text.
Json ParseValue(const std::string& word) {
    // With exceptions switched off, a word that does not parse comes back as a discarded value
    // instead of throwing. So 5 is a number, true a boolean and null JSON's null, while Knight
    // becomes the text "Knight".
    const Json json = Json::parse(word, nullptr, false);
    return json.is_discarded() ? Json(word) : json;
}

void ExpectSaved(Driver& driver, Arguments& words) {
    const std::string name = words.Word();
    // The path is settled once, for the player signed in at this moment; a change of player during
    // the wait below does not move it.
    const NodePath path = SavePath(driver, name);
    const Json expected = ParseValue(words.Word());
    const std::string tree = CurrentTree(driver);
    const auto server = OpenCloud(driver);
    // Read afresh on each call, so the wait sees what the game writes meanwhile. A node that holds
    // a "Value" is compared by that value alone, any other node as a whole.
    const auto stored = [&] {
        const Json node = server->Trees.Read(tree, path);
        return node.contains("Value") ? node["Value"] : node;
    };
    // A wait that fails says only what was wanted. The failure is thrown again with what the cloud
    // holds by then, so that the script's report shows both.
    try {
        driver.StepUntil(
            fmt::format("{} to be {}", name, expected.dump()), [&] { return stored() == expected; }, words.Limit());
    } catch (const Failure& failure) {
        throw Failure(fmt::format("{}; the cloud has {}", failure.what(), stored().dump()));
    }
}

/// Beside the script or in a folder above it, so that scripts in sub-folders find the same files.
std::filesystem::path FindSaveFile(const Arguments& words, const std::string& name) {
    // Appending "." lets an empty script folder stand for the current one. From /a/b the search
    // goes through /a/b and /a and ends at the root, which has no relative part and is not
    // searched itself. The nearest folder that has the file wins.
    for (auto folder = std::filesystem::absolute(words.ScriptFolder / "."); folder.has_relative_path();
         folder = folder.parent_path()) {
        for (const char* saves : {"saves", "tests/saves"}) {
            if (const auto file = folder / saves / (name + ".json"); exists(file)) return file;
        }
    }
    throw Failure(fmt::format("there is no tests/saves/{}.json", name));
}

void AddSaveSteps(StepTable& steps) {
    steps.Add("start from", "SAVE: quits, and becomes a guest with the default save patched by tests/saves/SAVE.json",
              [](Driver& driver, Arguments& words) {
                  const std::string name = words.Word();
                  // "default" is a reserved name here: it patches with an empty object and looks
                  // for no file.
                  StartFromSave(driver,
                                name == "default" ? Json::object() : Platform::ReadJsonFile(FindSaveFile(words, name)));
              });
    steps.Add("expect saved", "Class/Member VALUE [within SECONDS]: in the cloud; null for nothing", ExpectSaved);
    steps.Add("cloud write", "Class/Member SAVE: puts tests/saves/SAVE.json there, as the game's makers would",
              [](Driver& driver, Arguments& words) {
                  // Read before the call below because C++ leaves the order of a call's arguments
                  // open, and Class/Member has to be taken before SAVE.
                  const NodePath path = SavePath(driver, words.Word());
                  OpenCloud(driver)->Trees.Write(CurrentTree(driver), path,
                                                 Platform::ReadJsonFile(FindSaveFile(words, words.Word())));
              });
    steps.Add("expect tracked", "EVENT [within SECONDS]: analytics has recorded it",
              [](Driver& driver, Arguments& words) {
                  const std::string name = words.Word();
                  const auto server = OpenCloud(driver);
                  // The name must match exactly, and one record is enough. Records made before
                  // this step count too, so the step can pass at once.
                  const auto isRecorded = [&] {
                      const auto records = server->Records(Platform::Embedded::RecordKind::Analytics);
                      return std::ranges::count(records, name, &Platform::Embedded::Record::Name) > 0;
                  };
                  driver.StepUntil("the event " + name, isRecorded, words.Limit());
              });
    steps.Add("expect sent",
              "KIND [within SECONDS]: the game has sent its makers such a record (Feedback, ShortLink...)",
              [](Driver& driver, Arguments& words) {
                  const std::string kind = words.Word();
                  // The kind is checked before the wait, so a misspelt one fails immediately
                  // instead of using up the time limit.
                  const auto parsed = Engine::ParseEnum<Platform::Embedded::RecordKind>(kind);
                  if (!parsed) throw std::runtime_error("no kind of record is called " + kind);
                  const auto server = OpenCloud(driver);
                  const auto isSent = [&] { return !server->Records(*parsed).empty(); };
                  driver.StepUntil("a record of " + kind, isSent, words.Limit());
              });
}

// The script's own names for users, each with the ID that was signed in when the name was first
// expected. It is kept in the driver, so it lasts from step to step.
struct KnownUsers {
    std::map<std::string, std::string> ByName;
};

void AddUserSteps(StepTable& steps) {
    steps.Add("expect user", "NAME [within SECONDS]: is signed in; a new NAME stands for a user not named before",
              [](Driver& driver, Arguments& words) {
                  const std::string name = words.Word();
                  auto& known = driver.Keep<KnownUsers>().ByName;
                  const auto isSignedIn = [&] {
                      const std::string user = SignedInUser();
                      // A known name waits for its own user, a new one for any user without a name
                      // yet. If Ann is u1, "expect user Ben" waits for somebody other than u1, and
                      // a later "expect user Ann" waits for u1 again.
                      if (known.contains(name)) return known[name] == user;
                      return !user.empty() &&
                             std::ranges::none_of(known, [&](const auto& entry) { return entry.second == user; });
                  };
                  driver.StepUntil(name + " to be signed in", isSignedIn, words.Limit());
                  known[name] = SignedInUser();
              });
    steps.Add("expect no user", "(once the start-up sign-in has ended)", [](Driver& driver, Arguments&) {
        // Before the start-up sign-in has ended there is no user either, so without this wait the
        // check would pass too early.
        driver.StepUntil("the start-up sign-in", [] {
            auto* accounts = CoreManager::AccountsManager();
            return accounts && accounts->AccountsSocialWaitHandle().IsSet();
        });
        if (!SignedInUser().empty()) throw Failure("a player is signed in");
    });
}

// Owns the second game's driver, and is null until "second game" has run.
struct SecondGame {
    std::unique_ptr<Driver> Player;
};

void AddSecondGameSteps(StepTable& steps) {
    steps.Add("second game", "[same account]: another installation on the same cloud",
              [](Driver& driver, Arguments& words) {
                  const bool sameAccount = words.Accept("same") && words.Accept("account");
                  // The new installation is made before the assignment destroys an earlier one.
                  driver.Keep<SecondGame>().Player = SecondInstallation(driver, sameAccount);
              });
    steps.Add("second", "STEP...: plays that step in the second game", [](Driver& driver, Arguments& words) {
        Driver* second = driver.Keep<SecondGame>().Player.get();
        if (!second) throw Failure("there is no second game");
        // The words have lost their quotes by now, so each is quoted again; otherwise a word with
        // a space in it would be split in two when the line is played.
        std::string line;
        while (!words.IsEmpty()) line += '"' + words.Word() + "\" ";
        // Names given in the first game mean the same users in the second. The copy replaces the
        // second game's list at each "second" step and goes one way only.
        second->Keep<KnownUsers>() = driver.Keep<KnownUsers>();
        Play(*second, line);
        second->FailOnUnexpectedErrors();
        // App() launches a game that is not running, so a first game that was quit must not be
        // asked for here.
        if (driver.IsRunning()) driver.App();
    });
}

void AddDeviceServiceSteps(StepTable& steps) {
    steps.Add("expect notifications", "COUNT: are scheduled", [](Driver& driver, Arguments& words) {
        driver.App();
        // Counted once, without waiting; the signed size compares cleanly with the step's integer.
        const auto count = std::ssize(Platform::Notifications::Scheduled());
        if (count != words.Integer()) throw Failure(fmt::format("{} are scheduled", count));
    });
    steps.Add("tapped notification", "INTENT: what launches the game from now on",
              [](Driver& driver, Arguments& words) { ScenarioOf(driver).LaunchIntent = words.Word(); });
    steps.Add("receive link", "ADDRESS", [](Driver& driver, Arguments& words) {
        // The link is raised at once and not stored for a later launch, as a tapped notification's
        // intent is, so the game has to be running first.
        driver.App();
        Platform::Cloud().Links().LinkReceived.Raise(words.Word());
    });
    steps.Add("expect clipboard", "TEXT [within SECONDS]: contains it; sharing ends there too",
              [](Driver& driver, Arguments& words) {
                  const std::string part = words.Word();
                  driver.StepUntil(
                      part + " on the clipboard", [&] { return Engine::Contains(Platform::Clipboard::Text(), part); },
                      words.Limit());
              });
}

}  // namespace

void AddCloudSteps(StepTable& steps) {
    AddFaultSteps(steps);
    AddSaveSteps(steps);
    AddUserSteps(steps);
    AddSecondGameSteps(steps);
    AddDeviceServiceSteps(steps);
}

}  // namespace Drive
