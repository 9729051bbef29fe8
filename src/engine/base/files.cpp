/*
 * Reads and replaces whole files, and tallies flushes and failed writes in the running
 * application's globals. WriteFile fills a temporary file beside the target, closes it and renames
 * it into place, then hands the outcome to NoteOutcome, whose record FailedWrites returns. With no
 * application running nothing is tallied, and the queries answer zero, false or an empty record.
 */
#include "engine/base/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/application/application.h"

namespace Engine {
namespace {

// The system may take only part of the bytes, so the loop drops what was taken and offers the
// rest. A call interrupted by a signal is tried again; another failure leaves its errno for the
// caller.
bool WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

struct DiskFlushes {
    int Count = 0;
};

int Flush(int handle) {
    if (Application::Current()) ++Global<DiskFlushes>().Count;
    return fsync(handle);
}

/// Makes a rename in the folder last through a power cut. A file system that cannot do so has nothing to flush.
void SyncFolderOf(const std::filesystem::path& path) {
    // A bare file name has an empty parent, which cannot be opened, so the current folder is named
    // instead.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    Flush(handle);
    close(handle);
}

/// The error that the host's storage gives every write, when it is faked to refuse them.
int RefusalOfStorage() {
    const Application* application = Application::Current();
    if (!application) return 0;
    switch (application->Host().Storage) {
        case Storage::Full:
            return ENOSPC;
        case Storage::ReadOnly:
            return EROFS;
        case Storage::Writable:
            return 0;
    }
    return 0;
}

// A run is counted only at the step from working to failing: fail, fail, succeed, fail gives a
// Count of 3 and 2 Runs. A success clears Failing but keeps LastError.
void NoteOutcome(int reason) {
    if (!Application::Current()) return;
    WriteFailures& failures = Global<WriteFailures>();
    if (reason != 0) {
        ++failures.Count;
        failures.LastError = reason;
        if (!failures.Failing) ++failures.Runs;
    }
    failures.Failing = reason != 0;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    // Only a plain file has a size; opening anything else, such as a pipe, could wait for ever.
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes(size, '\0');
    // A file that shrank after its size was taken reads short and counts as unreadable. An empty
    // file gives an empty string, not nothing.
    if (!file.read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes, FileAccess access, Durability durability) {
    // A faked refusal ends the call before the disk is touched, yet is tallied and thrown as a
    // real one is.
    if (const int refusal = RefusalOfStorage()) {
        NoteOutcome(refusal);
        throw std::system_error(refusal, std::generic_category(), "Cannot write " + path.string());
    }
    std::error_code folderError;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), folderError);
    if (folderError) {
        NoteOutcome(folderError.value());
        throw std::system_error(folderError, "Cannot write " + path.string());
    }
    // It lies in the target's own folder because a rename cannot cross file systems.
    const std::string temporary = path.string() + ".part";
    // A leftover would keep its old permissions.
    unlink(temporary.c_str());
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
    // The mode applies only when a file is created, so O_EXCL insists on a new one. The umask can
    // still narrow it.
    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    // Flushed before the rename: else a power cut can leave the new name on a file whose bytes never reached the disk.
    const bool durable = durability == Durability::Durable;
    const bool written = file >= 0 && WriteAll(file, bytes) && (!durable || Flush(file) == 0);
    // Runs even after a failed write, so that the handle is not leaked. An error reported only on
    // closing also prevents the rename.
    const bool closed = file >= 0 && close(file) == 0;
    if (written && closed && rename(temporary.c_str(), path.c_str()) == 0) {
        if (durable) SyncFolderOf(path);
        NoteOutcome(0);
        return;
    }

    // Taken before the unlink, which could overwrite errno.
    const int reason = errno;
    unlink(temporary.c_str());
    NoteOutcome(reason);
    throw std::system_error(reason, std::generic_category(), "Cannot write " + path.string());
}

void NoteRefusedWrite(int reason) {
    NoteOutcome(reason);
}

namespace {
struct DamagedSaveFile {
    bool IsDamaged = false;
};
}  // namespace

void NoteDamagedSaveFile() {
    if (Application::Current()) Global<DamagedSaveFile>().IsDamaged = true;
}

bool IsSaveFileDamaged() {
    return Application::Current() && Global<DamagedSaveFile>().IsDamaged;
}

bool StaysInside(std::string_view name, bool oneStep) {
    // The character is unsigned so that the bytes of UTF-8 letters, above 0x7f, are not mistaken
    // for control characters.
    const auto isForbidden = [](unsigned char character) {
        return character < ' ' || character == 0x7f ||
               std::string_view("\\%?#").find(character) != std::string_view::npos;
    };
    if (name.empty() || name.front() == '/' || std::ranges::any_of(name, isForbidden)) return false;
    if (oneStep && name.find('/') != std::string_view::npos) return false;
    // Checks whole steps: "a/../b" is refused at its second, while "a..b" passes as one ordinary
    // name. Empty steps, as in "a//b", pass too.
    for (size_t start = 0; start <= name.size();) {
        const size_t end = std::min(name.find('/', start), name.size());
        if (const std::string_view step = name.substr(start, end - start); step == "." || step == "..") return false;
        start = end + 1;
    }
    return true;
}

// An exhausted quota or file size limit counts as well, but a fault such as EIO does not.
bool IsStorageRefusal(int reason) {
    switch (reason) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
        case EROFS:
        case EACCES:
        case EPERM:
            return true;
        default:
            return false;
    }
}

int FlushesToDisk() {
    return Application::Current() ? Global<DiskFlushes>().Count : 0;
}

const WriteFailures& FailedWrites() {
    // Gives the returned reference something lasting to point to when there is no application.
    static const WriteFailures none;
    return Application::Current() ? Global<WriteFailures>() : none;
}

std::filesystem::path ProgramFolder() {
    // Linux links this path to the running program, so the answer does not depend on the current
    // folder. Throws when the link cannot be read.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

TemporaryFolder::TemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "morvane-XXXXXX";
    // mkdtemp replaces the X's in place, so the name must be writable and holds the real path
    // afterwards.
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), "Cannot create " + name);
    Path_ = name;
}

TemporaryFolder::~TemporaryFolder() {
    // A destructor must not throw, so a folder that cannot be removed is left behind silently.
    std::error_code ignored;
    std::filesystem::remove_all(Path_, ignored);
}

}  // namespace Engine
