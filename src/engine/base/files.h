// Whole-file reads and writes. Bytes travel in std::string.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Nothing when the file is missing or unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

enum class FileAccess { Everyone, OwnerOnly };

/// Whether a written file must outlast a power cut or a crash of the system.
enum class Durability {
    /// The player's progress, identity, purchases and settings: the file, and then its folder, are flushed to the disk
    /// before the call returns, so a cut leaves the old file or the new one, whole.
    Durable,
    /// A copy that the game can fetch or make again, and whose reader checks it and does so when it is damaged. The
    /// system writes it back when it likes, which spares the waits on the disk; a cut may leave the old file, the new
    /// one, or a new one that is short or empty, never a mix of the two.
    Cache,
};

/// Writes under a temporary name and renames, so that a reader finds the old file or the new one and never a part.
/// Creates missing folders. Throws std::system_error, naming the file, when it cannot.
void WriteFile(const std::filesystem::path& path, std::string_view bytes, FileAccess access = FileAccess::Everyone,
               Durability durability = Durability::Durable);

/// The flushes to the disk that the game's file writes have made in this run, a file's and its folder's each counting
/// one. None when no application is running.
int FlushesToDisk();

/// The writes that have failed in this run, so that the game can tell the player when the device refuses its files.
struct WriteFailures {
    int Count = 0;
    /// The errno of the latest.
    int LastError = 0;
    /// Runs of failures with no successful write between them, and whether the latest write failed.
    int Runs = 0;
    bool Failing = false;
};

/// None when no application is running.
const WriteFailures& FailedWrites();

/// Counts a write that some other writer of the game's files, such as a database, was refused, with its errno.
void NoteRefusedWrite(int reason);

/// Notes that a file of the player's save on this device proved damaged and was left as it is, so that the game can
/// say so in place of a failure to reach its server.
void NoteDamagedSaveFile();

/// Whether a file of the save has proved damaged in this run. False when no application is running.
bool IsSaveFileDamaged();

/// Whether an errno says that the device refuses to store anything: its storage is full, or the folder is locked.
bool IsStorageRefusal(int reason);

/// Whether a relative name that outside data gives, such as a file of a download's manifest, stays inside the folder or
/// address that it is joined to: it has no root, no "." or ".." step, no backslash and nothing that an address would
/// decode or cut off ("%", "?", "#", control characters). With `oneStep`, it has no "/" either.
bool StaysInside(std::string_view name, bool oneStep = false);

/// The folder that holds the running program.
std::filesystem::path ProgramFolder();

/// A new, empty folder that is removed, with all it holds, along with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return Path_; }

private:
    std::filesystem::path Path_;
};

}  // namespace Engine
