#include "platform/cloud/embedded/cloud_file.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/files.h"

namespace Platform::Embedded {
namespace {

/// Another game holds the lock for a millisecond or so; anything longer is not going to end.
constexpr int LockPatienceMilliseconds = 500;

constexpr const char* FormatVersion = "1";
/// One transaction, so that the new file waits on the disk once and not once for each table.
constexpr const char* Schema = R"(
    BEGIN;
    CREATE TABLE users(id TEXT PRIMARY KEY, display_name TEXT NOT NULL DEFAULT '', guest_hash TEXT UNIQUE);
    CREATE TABLE providers(provider TEXT, account TEXT, user TEXT NOT NULL, PRIMARY KEY(provider, account));
    CREATE TABLE tokens(hash TEXT PRIMARY KEY, kind TEXT, subject TEXT, nonce_hash TEXT, expires REAL);
    CREATE TABLE nodes(tree TEXT, root TEXT, json TEXT NOT NULL, PRIMARY KEY(tree, root));
    CREATE TABLE documents(collection TEXT, id TEXT, json TEXT NOT NULL, PRIMARY KEY(collection, id));
    CREATE TABLE standings(tree TEXT, branch TEXT, user TEXT, floor INTEGER, PRIMARY KEY(tree, branch, user));
    CREATE TABLE records(id INTEGER PRIMARY KEY, kind TEXT, time REAL, user TEXT, name TEXT, json TEXT);
    CREATE INDEX records_by_kind ON records(kind, id);
    PRAGMA user_version = 1;
    COMMIT;
)";
/// The tables that the schema makes: a file of ours that lacks one has lost what it held there.
constexpr std::array Tables{"users", "providers", "tokens", "nodes", "documents", "standings", "records"};

struct Binder {
    int operator()(std::monostate) const { return sqlite3_bind_null(Statement, Index); }
    int operator()(bool value) const { return sqlite3_bind_int(Statement, Index, value); }
    int operator()(int64_t value) const { return sqlite3_bind_int64(Statement, Index, value); }
    int operator()(double value) const { return sqlite3_bind_double(Statement, Index, value); }
    int operator()(const std::string& text) const {
        return sqlite3_bind_text64(Statement, Index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    sqlite3_stmt* Statement;
    int Index;
};

CloudFile::Row ReadRow(sqlite3_stmt* statement) {
    CloudFile::Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        row.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
    }
    return row;
}

}  // namespace

void CloudFile::Open() {
    if (Connection_) return;
    try {
        std::error_code ignored;
        std::filesystem::create_directories(Path_.parent_path(), ignored);
        // A cloud is new only where there is no file. One that is there, even empty, may be a save that lost its
        // contents, and is never made new over it.
        if (!std::filesystem::exists(std::filesystem::symlink_status(Path_, ignored))) Create();
        Check(sqlite3_open_v2(Path_.c_str(), &Connection_, SQLITE_OPEN_READWRITE, nullptr));
        sqlite3_busy_timeout(Connection_, LockPatienceMilliseconds);
        Prepare();
    } catch (const CloudError&) {
        Close();
        throw;
    }
}

void CloudFile::Create() {
    // Made whole under a name of its own and linked into place, so that the file is never seen half made, and a game
    // that got there first keeps its own.
    std::string made = Path_.string() + ".XXXXXX";
    const int descriptor = mkstemp(made.data());
    if (descriptor < 0) Refuse(errno);
    // As the database would make it; only the files of the sign-in are the owner's alone.
    fchmod(descriptor, 0644);
    close(descriptor);
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(made.c_str(), &connection);
    const int built = status == SQLITE_OK ? sqlite3_exec(connection, Schema, nullptr, nullptr, nullptr) : status;
    const int reason = built == SQLITE_OK || !connection ? 0 : sqlite3_system_errno(connection);
    sqlite3_close(connection);
    const int linked = built == SQLITE_OK ? link(made.c_str(), Path_.c_str()) : 0;
    const int linkReason = errno;
    unlink(made.c_str());
    if (built != SQLITE_OK) Refuse(reason, sqlite3_errstr(built));
    if (linked != 0 && linkReason != EEXIST) Refuse(linkReason);
}

void CloudFile::Refuse(int reason, std::string_view what) const {
    if (Engine::IsStorageRefusal(reason)) Engine::NoteRefusedWrite(reason);
    Fail(fmt::format("cannot be used: {}", what.empty() ? std::strerror(reason) : what));
}

void CloudFile::Prepare() {
    // Nothing is written before the file has proved sound and ours.
    if (QueryValue("PRAGMA quick_check(1)") != "ok") FailDamaged("is damaged");
    if (QueryValue("SELECT count(*) FROM sqlite_master") == "0") FailDamaged("is damaged: it has lost all it held");
    if (QueryValue("PRAGMA user_version") != FormatVersion) Fail("belongs to another program or version");
    for (const char* table : Tables) {
        if (QueryValue("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {std::string(table)}) !=
            "1") {
            FailDamaged(fmt::format("is damaged: it has lost its table {}", table));
        }
    }
    Query("PRAGMA synchronous = NORMAL");
    Query("PRAGMA journal_mode = WAL");
}

void CloudFile::Close() {
    for (const auto& [sql, statement] : std::exchange(Statements_, {})) sqlite3_finalize(statement);
    sqlite3_close(std::exchange(Connection_, nullptr));
}

std::vector<CloudFile::Row> CloudFile::Query(const char* sql, Parameters parameters) {
    Open();
    sqlite3_stmt*& statement = Statements_[sql];
    if (!statement) Check(sqlite3_prepare_v2(Connection_, sql, -1, &statement, nullptr));
    int index = 0;
    for (const CloudValue& parameter : parameters) Check(std::visit(Binder{statement, ++index}, parameter));

    std::vector<Row> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) rows.push_back(ReadRow(statement));
    // Resetting repeats the status of a step that failed.
    Check(sqlite3_reset(statement));
    return rows;
}

std::optional<std::string> CloudFile::QueryValue(const char* sql, Parameters parameters) {
    std::vector<Row> rows = Query(sql, parameters);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front().front()));
}

void CloudFile::Transaction(const std::function<void()>& work) {
    Open();
    if (!sqlite3_get_autocommit(Connection_)) return work();
    Query("BEGIN IMMEDIATE");
    try {
        work();
        Query("COMMIT");
    } catch (...) {
        sqlite3_exec(Connection_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::string CloudFile::Revision() {
    const std::string byOthers = QueryValue("PRAGMA data_version").value();
    return fmt::format("{}.{}", byOthers, sqlite3_total_changes64(Connection_));
}

void CloudFile::NoteRefusal(int status) const {
    // The file lies in the game's data folder, so a device that refuses it refuses the game's other files too, and
    // the player is told so in the same way.
    const int primary = status & 0xff;
    int reason = Connection_ ? sqlite3_system_errno(Connection_) : 0;
    if (primary == SQLITE_CANTOPEN && !Engine::IsStorageRefusal(reason)) {
        // The database falls back on reading, whose error hides the refusal of the write, unless it kept its own.
        const int probe = open(Path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        reason = probe < 0 ? errno : 0;
        if (probe >= 0) close(probe);
    }
    if (!Engine::IsStorageRefusal(reason)) {
        if (primary == SQLITE_FULL) reason = ENOSPC;
        if (primary == SQLITE_READONLY) reason = EROFS;
    }
    if (Engine::IsStorageRefusal(reason)) Engine::NoteRefusedWrite(reason);
}

void CloudFile::Fail(std::string_view reason) const {
    throw CloudError(CloudErrorCode::Unavailable, fmt::format("The cloud file {} {}", Path_.string(), reason));
}

void CloudFile::FailDamaged(std::string_view reason) const {
    // The player's save lives in this file, and is told so in words of their own rather than as a missing server.
    Engine::NoteDamagedSaveFile();
    Fail(reason);
}

void CloudFile::Check(int status) const {
    if (status == SQLITE_OK) return;
    if (status == SQLITE_BUSY || status == SQLITE_LOCKED) Fail("is locked by another program");
    if (status == SQLITE_CORRUPT || status == SQLITE_NOTADB) FailDamaged("is damaged");
    NoteRefusal(status);
    Fail(fmt::format("cannot be used: {}", sqlite3_errstr(status)));
}

}  // namespace Platform::Embedded
