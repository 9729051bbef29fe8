#include "data/save/database/pending_changes_file.h"

#include <nlohmann/json.hpp>

#include "data/content/encryption.h"
#include "engine/application/application.h"
#include "engine/base/text.h"
#include "engine/reflect/bounded_json.h"

namespace Studio::Data::Database {
namespace {

constexpr const char* RecordClass = "RemoteDatabaseChange";

const char* Suffix(Core::OnlineEnvironment environment) {
    using enum Core::OnlineEnvironment;
    return environment == DEV ? "_dev" : environment == QA ? "_qa" : "";
}

Json ToJson(const RemoteDatabaseChange& change) {
    Json record = Json::object();
    auto& members = record.get_ref<Json::object_t&>();
    members.reserve(4);
    members.emplace_back("$type", RecordClass);
    members.emplace_back("DatabaseRefPath", change.DatabaseRefPath);
    members.emplace_back("ChangeType", static_cast<int>(change.ChangeType));
    members.emplace_back("SerialisedObject", change.SerialisedObject);
    return record;
}

}  // namespace

PendingChangesFile::PendingChangesFile(std::string userId, Core::OnlineEnvironment environment)
    : UserId_(std::move(userId)) {
    if (UserId_.find_first_of("/\\") != std::string::npos || Engine::Contains(UserId_, "..")) {
        Engine::Log::Error("The player's id cannot name a file, so unsent changes are not kept on the device");
    } else if (!UserId_.empty()) {
        Path_ = Engine::App().DataFolder() / (UserId_ + Suffix(environment) + "_pdc.encrypted");
    }
}

void PendingChangesFile::Save(const std::vector<RemoteDatabaseChange>& changes) const {
    if (Path_.empty()) return;
    Json records = Json::array();
    for (const RemoteDatabaseChange& change : changes) records.push_back(ToJson(change));
    try {
        Framework::Encryption().EncryptObjectToBsonFile(records, Path_, Path_);
    } catch (const std::exception& error) {
        Engine::Log::Error("Unsent changes could not be kept on the device: {}", error.what());
    }
}

std::vector<RemoteDatabaseChange> PendingChangesFile::Read() const {
    std::error_code ignored;
    if (Path_.empty() || !std::filesystem::exists(Path_, ignored)) return {};
    try {
        std::vector<RemoteDatabaseChange> changes;
        const Json records = Framework::Encryption().DecryptObjectFromBsonFile(Path_, Framework::BsonRoot::Array);
        for (const Json& record : records) {
            if (std::optional<RemoteDatabaseChange> change = ReadChange(record)) changes.push_back(std::move(*change));
        }
        // What was dropped is not read again at the next start.
        if (changes.size() < records.size()) changes.empty() ? Delete() : Save(changes);
        return changes;
    } catch (const std::exception& error) {
        std::filesystem::rename(Path_, Path_.string() + ".damaged", ignored);
        Engine::Log::Error("The file of unsent changes cannot be read, and was moved aside: {}", error.what());
        return {};
    }
}

std::optional<RemoteDatabaseChange> PendingChangesFile::ReadChange(const Json& record) const {
    if (record.at("$type") != RecordClass) throw std::runtime_error("a record is of an unknown class");
    RemoteDatabaseChange change{record.at("DatabaseRefPath"),
                                static_cast<DatabaseVariableChangeType>(record.at("ChangeType").get<int>()),
                                record.at("SerialisedObject")};

    // The cloud would refuse a garbled record at every start, and the save would never load again. A value nested too
    // deeply for any save would also overflow the stack of whatever walks it.
    const std::vector<std::string> segments = Engine::Split(change.DatabaseRefPath, '/');
    const bool isOwn = segments.size() > 2 && segments[1] == UserId_;
    const bool isText = Json::accept('"' + change.DatabaseRefPath + '"');
    // One such record costs that one change, not the others in the file.
    if (!isOwn || !isText || !Engine::AcceptBoundedJson(change.SerialisedObject)) {
        Engine::Log::Warning("An unsent change is garbled, and is dropped: {}", isText ? change.DatabaseRefPath : "");
        return std::nullopt;
    }
    return change;
}

void PendingChangesFile::Delete() const {
    std::error_code error;
    if (!Path_.empty()) std::filesystem::remove(Path_, error);
    if (error) Engine::Log::Error("Cannot delete {}: {}", Path_.string(), error.message());
}

}  // namespace Studio::Data::Database
