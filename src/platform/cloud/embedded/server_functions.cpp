// The callable functions. Each acts for its caller alone, whatever its arguments say.
#include <nlohmann/json.hpp>

#include "engine/base/text.h"
#include "platform/cloud/embedded/server.h"
#include "platform/deployment.h"

namespace Platform::Embedded {
namespace {

constexpr int64_t HighestFloor = 9999;

void RequireArgument(bool isValid, std::string_view name) {
    if (isValid) return;
    throw CloudError(CloudErrorCode::InvalidArgument, fmt::format("The argument '{}' is missing or invalid", name));
}

// A missing field and one of another type fail alike, because get_if gives null for both. Nothing
// is converted: a floor sent as the floating-point 3.0 is refused where an integer is asked for.
// The result refers into the arguments and must not outlive them.
template <class T>
const T& Argument(const CloudFields& arguments, std::string_view name) {
    const T* value = std::get_if<T>(FindField(arguments, name));
    RequireArgument(value != nullptr, name);
    return *value;
}

const std::string& TextArgument(const CloudFields& arguments, std::string_view name) {
    const auto& text = Argument<std::string>(arguments, name);
    RequireArgument(!text.empty(), name);
    return text;
}

}  // namespace

CloudValue Server::CallFunction(const std::string& name, const std::optional<std::string>& caller,
                                const CloudFields& arguments) {
    // Opened before the name is looked at, so that a cloud whose file is out of reach refuses even
    // a call that needs no data, such as the one for the time.
    File.Open();
    // Called just in the branches that need a player, which leaves the others open to callers who
    // are not signed in.
    const auto user = [&]() -> const std::string& {
        if (!caller) throw CloudError(CloudErrorCode::NotSignedIn, name + " needs a signed-in player");
        return *caller;
    };

    if (name == "requestTime") return static_cast<int64_t>(Options.Clock() * 1000.0);
    if (name == "requestCurrentUserToken") return Users.IssueToken(TokenKind::Custom, user());
    // A guest has no session yet, so the user comes from the text in the argument instead of from
    // the caller.
    if (name == "requestGuestToken") {
        return Users.IssueToken(TokenKind::Custom, Users.UserOfGuest(TextArgument(arguments, "in")));
    }

    if (name == "resetUserSaveVersion4") {
        ResetSave(user(), TextArgument(arguments, "env"));
    } else if (name == "completeDungeonFloorDev") {
        // The environment is fixed by the function's name here, whereas a reset takes it from an
        // argument.
        CompleteDungeonFloor(user(), "DEV", arguments);
    } else if (name == "completeDungeonFloorQa") {
        CompleteDungeonFloor(user(), "QA", arguments);
    } else if (name == "completeDungeonFloorLive") {
        CompleteDungeonFloor(user(), "LIVE", arguments);
    } else if (name == "sendUserFeedback") {
        // The tutorial offers feedback before anybody is signed in.
        const std::string& message = Argument<std::string>(arguments, "userMessage");
        // An absent caller is stored as an empty user id. The message has to be there but may be
        // empty, as it is not read through TextArgument.
        AddRecord(RecordKind::Feedback, {caller.value_or(""), name, {{"userMessage", message}}});
    } else if (name == "subscribeToMailingList") {
        AddRecord(RecordKind::MailingList, {user(), name, {{"email", TextArgument(arguments, "email")}}});
    } else {
        throw CloudError(CloudErrorCode::NotFound, "The cloud has no function " + name);
    }
    return {};
}

void Server::ResetSave(const std::string& userId, const std::string& environment) {
    // Tested before the environment is used to find a tree, so an unknown one is reported as a bad
    // argument.
    RequireArgument(environment == "DEV" || environment == "QA" || environment == "LIVE", "env");
    WriteSave(TreeOf(environment), userId, DefaultSave());
}

void Server::CompleteDungeonFloor(const std::string& userId, std::string_view environment,
                                  const CloudFields& arguments) {
    const std::string& branch = TextArgument(arguments, "branch");
    const int64_t floorWon = Argument<int64_t>(arguments, "floor");
    // The branch becomes one key of a node path below. With a slash, "a/b" would be split into two
    // keys and the floors would land one level deeper.
    RequireArgument(!Engine::Contains(branch, "/"), "branch");
    RequireArgument(floorWon >= 0 && floorWon <= HighestFloor, "floor");

    const std::string tree = TreeOf(environment);
    const Json settings = ReadJsonFile(Options.SettingsFolder / "dungeon_standings.json");
    // The standing and the counts made from it are stored together. If the settings lack the
    // rivals or the path is refused, the new standing is undone as well.
    File.Transaction([&] {
        // Counting anew from where each player stands makes a repeated call harmless.
        File.Query("REPLACE INTO standings VALUES(?, ?, ?, ?)", {tree, branch, userId, floorWon + 1});
        std::map<int, int> counts;
        // The position in the list is the floor, and the number there is how many rivals stand on
        // it. Rivals of [3, 1] and one player who has won floor 0, and so stands on floor 1, give
        // 3 on floor 0 and 2 on floor 1.
        for (int floor = 0; const Json& count : settings.at("Rivals")) counts[floor++] = count.get<int>();
        for (const auto& row :
             File.Query("SELECT floor FROM standings WHERE tree = ? AND branch = ?", {tree, branch})) {
            ++counts[Engine::ParseInt(row[0]).value_or(0)];
        }

        Json floors;
        for (const auto& [floor, count] : counts) floors[fmt::format("Floor{}", floor)]["PlayerCount"]["Value"] = count;
        // Replaces the whole node, so a floor where no player stands any more and that has no
        // entry among the rivals disappears.
        Trees.Write(tree, NodePath("GlobalDungeonData/Branches/" + branch + "/Floors"), floors);
    });
}

std::string Server::TreeOf(std::string_view environment) const {
    return DeploymentSettings::Load(Options.SettingsFolder / DeploymentSettings::FileName).DatabaseOf(environment);
}

}  // namespace Platform::Embedded
