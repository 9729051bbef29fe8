// The file that the embedded cloud keeps everything in, through SQLite. The server owns it.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "platform/cloud/cloud_types.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform::Embedded {

/// The SQLite file that holds the whole embedded cloud. Owned by the server.
///
/// It is opened at first use, and again after a failure. A file that is locked, damaged or not ours is left as it is,
/// and every operation throws `CloudError` with the file's name and the reason.
class CloudFile {
public:
    using Row = std::vector<std::string>;
    using Parameters = std::initializer_list<CloudValue>;

    explicit CloudFile(std::filesystem::path path) : Path_(std::move(path)) {}
    CloudFile(const CloudFile&) = delete;
    ~CloudFile() { Close(); }

    void Open();

    /// `sql` is a literal: whatever varies is bound.
    std::vector<Row> Query(const char* sql, Parameters parameters = {});

    /// The first column of the first row.
    std::optional<std::string> QueryValue(const char* sql, Parameters parameters = {});

    /// All of `work` is stored, or none of it. One that is begun inside another joins it.
    void Transaction(const std::function<void()>& work);

    /// Differs whenever this game or another has changed the file.
    std::string Revision();

private:
    void Create();
    /// Throws, and counts a refusal of the device as a refused write.
    [[noreturn]] void Refuse(int reason, std::string_view what = {}) const;
    void Prepare();
    void Close();
    [[noreturn]] void Fail(std::string_view reason) const;
    /// As Fail, for a file that is there but whose contents are lost or broken.
    [[noreturn]] void FailDamaged(std::string_view reason) const;
    void Check(int status) const;
    void NoteRefusal(int status) const;

    std::filesystem::path Path_;
    sqlite3* Connection_ = nullptr;
    std::map<const char*, sqlite3_stmt*> Statements_;
};

}  // namespace Platform::Embedded
