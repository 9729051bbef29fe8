/*
 * Turns the list of unsent changes into a file on the device and back. PendingChangesEncoding
 * keeps the encoded pieces between saves and adds only what is new, while PendingChangesFile picks
 * the path, writes the bytes through the cipher and checks each record on the way back. An empty
 * path switches the file off, and each operation tests for it. Reading tells two kinds of damage
 * apart: a garbled record is dropped alone, but a file that cannot be understood is set aside as a
 * whole.
 */
#include "data/save/database/pending_changes_file.h"

#include <nlohmann/json.hpp>

#include "data/content/encryption.h"
#include "engine/application/application.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/reflect/bounded_json.h"

namespace Studio::Data::Database {
namespace {

constexpr const char* RecordClass = "RemoteDatabaseChange";

const char* Suffix(Core::OnlineEnvironment environment) {
    using enum Core::OnlineEnvironment;
    // Each environment has a file of its own, so changes made in one are not replayed in another:
    // the id "abc" gives "abc_qa_pdc.encrypted" in QA.
    return environment == DEV ? "_dev" : environment == QA ? "_qa" : "";
}

Json ToJson(const RemoteDatabaseChange& change) {
    Json record = Json::object();
    // The members are appended straight to the container, which keeps their order but does not
    // look for a key that is already there, so the four names must differ.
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
    // The id becomes part of a path, and a separator or ".." in it could lead out of the data
    // folder.
    if (UserId_.find_first_of("/\\") != std::string::npos || Engine::Contains(UserId_, "..")) {
        Engine::Log::Error("The player's id cannot name a file, so unsent changes are not kept on the device");
    } else if (!UserId_.empty()) {
        Path_ = Engine::App().DataFolder() / (UserId_ + Suffix(environment) + "_pdc.encrypted");
    }
}

// Sync depends on all three fields being compared: two edits of one node with different JSON must
// not pass for the same change.
bool operator==(const RemoteDatabaseChange& first, const RemoteDatabaseChange& second) {
    return first.ChangeType == second.ChangeType && first.DatabaseRefPath == second.DatabaseRefPath &&
           first.SerialisedObject == second.SerialisedObject;
}

// The pieces are those that the whole list's encoding would be made of: an element of the BSON document is its type,
// its key and the record's own document, and an element of the JSON array is the record indented one level.
void PendingChangesEncoding::Sync(const std::vector<RemoteDatabaseChange>& changes) {
    // Only an unbroken run from the start can be kept, because each BSON key is the change's
    // position. With A, B, C encoded and A, B, D given, kept is 2, C's bytes are cut off, and D is
    // encoded under the key "2". An emptied list keeps nothing.
    size_t kept = 0;
    while (kept < Changes_.size() && kept < changes.size() && Changes_[kept].Change == changes[kept]) ++kept;
    Changes_.resize(kept);
    // The list of changes has to be shortened first, so that back() is the last one kept and its
    // end offsets say where to cut.
    BsonElements_.resize(kept ? Changes_.back().BsonEnd : 0);
    TextElements_.resize(kept ? Changes_.back().TextEnd : 0);

    for (size_t index = kept; index < changes.size(); ++index) {
        const Json record = ToJson(changes[index]);
        std::vector<std::uint8_t> document;
        Json::to_bson(record, document);
        // The type byte for an embedded document, then the key as text closed by a zero byte: the
        // record at index 12 begins with 3, '1', '2', 0.
        BsonElements_ += '\x03';
        BsonElements_ += std::to_string(index);
        BsonElements_ += '\0';
        BsonElements_.append(document.begin(), document.end());

        // Dumping the record inside an array of one gives it the indentation it has in the whole
        // list. Bytes that are not valid UTF-8 are replaced, where the default handler would
        // throw.
        const std::string alone = Json::array({record}).dump(2, ' ', false, Json::error_handler_t::replace);
        // The separator belongs to the later element, so cutting back to an earlier TextEnd never
        // leaves a comma hanging.
        if (index > 0) TextElements_ += ",\n";
        // "[\n" and "\n]" round the one element.
        TextElements_.append(alone, 2, alone.size() - 4);
        Changes_.push_back({changes[index], BsonElements_.size(), TextElements_.size()});
    }
}

std::string PendingChangesEncoding::Bson() const {
    // The length counts itself, the elements and the closing zero, so an empty list gives 5 bytes:
    // 5, 0, 0, 0, 0.
    const auto size = static_cast<std::uint32_t>(4 + BsonElements_.size() + 1);
    std::string bytes;
    bytes.reserve(size);
    // BSON wants the lowest byte first: a size of 300 is written as 0x2c, 0x01, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((size >> shift) & 0xff);
    bytes += BsonElements_;
    bytes += '\0';
    return bytes;
}

std::string PendingChangesEncoding::Text() const {
    return Changes_.empty() ? "[]" : "[\n" + TextElements_ + "\n]";
}

void PendingChangesFile::Save(const PendingChangesEncoding& changes) const {
    if (Path_.empty()) return;
    try {
        // In the order of the cipher's own file writing: the plain copy first.
        Engine::WriteFile(std::filesystem::path(Path_).replace_extension(".json"), changes.Text());
        Engine::WriteFile(Path_, Framework::Encryption().EncryptBsonToByteArray(changes.Bson()));
    } catch (const std::exception& error) {
        Engine::Log::Error("Unsent changes could not be kept on the device: {}", error.what());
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
            // Nothing from ReadChange skips this record only, while an exception from it gives up
            // the whole file in the handler below.
            if (std::optional<RemoteDatabaseChange> change = ReadChange(record)) changes.push_back(std::move(*change));
        }
        // What was dropped is not read again at the next start.
        if (changes.size() < records.size()) changes.empty() ? Delete() : Save(changes);
        return changes;
    } catch (const std::exception& error) {
        // The error code keeps a failed rename from throwing out of the handler.
        std::filesystem::rename(Path_, Path_.string() + ".damaged", ignored);
        Engine::Log::Error("The file of unsent changes cannot be read, and was moved aside: {}", error.what());
        return {};
    }
}

std::optional<RemoteDatabaseChange> PendingChangesFile::ReadChange(const Json& record) const {
    // A missing member or one of the wrong type throws as well, through at() and the conversions
    // below.
    if (record.at("$type") != RecordClass) throw std::runtime_error("a record is of an unknown class");
    RemoteDatabaseChange change{record.at("DatabaseRefPath"),
                                static_cast<DatabaseVariableChangeType>(record.at("ChangeType").get<int>()),
                                record.at("SerialisedObject")};

    // The cloud would refuse a garbled record at every start, and the save would never load again. A value nested too
    // deeply for any save would also overflow the stack of whatever walks it.
    const std::vector<std::string> segments = Engine::Split(change.DatabaseRefPath, '/');
    // In "PlayerData/abc/Level/" the second segment has to be this player's id, so a change for
    // another player does not pass.
    const bool isOwn = segments.size() > 2 && segments[1] == UserId_;
    // The path is tried as the inside of a JSON string, which a bare quote, a control character or
    // broken UTF-8 makes invalid. Only a path that passes is written to the log.
    const bool isText = Json::accept('"' + change.DatabaseRefPath + '"');
    // One such record costs that one change, not the others in the file.
    if (!isOwn || !isText || !Engine::AcceptBoundedJson(change.SerialisedObject)) {
        Engine::Log::Warning("An unsent change is garbled, and is dropped: {}", isText ? change.DatabaseRefPath : "");
        return std::nullopt;
    }
    return change;
}

// A file that is already gone is no error for remove, so calling this twice logs nothing.
void PendingChangesFile::Delete() const {
    std::error_code error;
    if (!Path_.empty()) std::filesystem::remove(Path_, error);
    if (error) Engine::Log::Error("Cannot delete {}: {}", Path_.string(), error.message());
}

}  // namespace Studio::Data::Database
