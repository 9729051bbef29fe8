/*
 * Fills the output folder and skips generated files whose inputs have not changed. The constructor
 * loads the stamps of the last build, Plan compares them and marks paths as wanted, and Run makes
 * a file and records its stamp. Flush has to come before Finish, which deletes unwanted files and
 * stores the stamps.
 */
#include "pack/output_folder.h"

#include <atomic>

#include "engine/base/files.h"
#include "engine/base/text.h"

namespace Pack {
namespace {

constexpr const char* StampsFile = "stamps.txt";

}

OutputFolder::OutputFolder(std::filesystem::path folder, Report& report) : Folder_(std::move(folder)), Report_(report) {
    for (const std::string& line : Engine::Split(Engine::ReadFile(Folder_ / StampsFile).value_or(""), '\n')) {
        // Splits at the first space only, so a path may contain spaces; the stamp is plain
        // hexadecimal.
        if (const size_t space = line.find(' '); space != line.npos)
            Stamps_[line.substr(space + 1)] = line.substr(0, space);
    }
    // Should this build be cut short, the old stamps must not vouch for the files that it has replaced.
    std::filesystem::remove(Folder_ / StampsFile);
}

void OutputFolder::Write(const std::string& path, std::string_view bytes) {
    Wanted_.insert(path);
    Stamps_.erase(path);
    // A missing file also compares as different, so it gets written.
    if (Engine::ReadFile(Folder_ / path) != bytes) Engine::WriteFile(Folder_ / path, bytes);
}

void OutputFolder::Generate(const std::string& path, std::string_view inputs, const Engine::SourcePlace& place,
                            std::function<std::string()> make) {
    if (std::optional<Job> job = Plan(path, inputs, place, std::move(make))) Jobs_.push_back(std::move(*job));
}

void OutputFolder::GenerateNow(const std::string& path, std::string_view inputs, const Engine::SourcePlace& place,
                               std::function<std::string()> make) {
    if (const std::optional<Job> job = Plan(path, inputs, place, std::move(make))) Run(*job);
}

std::optional<OutputFolder::Job> OutputFolder::Plan(const std::string& path, std::string_view inputs,
                                                    const Engine::SourcePlace& place,
                                                    std::function<std::string()> make) {
    // The first to claim a path keeps it; this also means that no two jobs write the same file.
    if (!Wanted_.insert(path).second) {
        Report_.Error(place, "something else already makes " + path);
        return std::nullopt;
    }
    std::string stamp = fmt::format("{:x}", std::hash<std::string>()(CodeVersion_ + std::string(inputs)));
    // A file that has disappeared is made again despite its stamp. A new path gets an empty entry
    // here, which matches no stamp.
    if (Stamps_[path] == stamp && std::filesystem::exists(Folder_ / path)) return std::nullopt;
    // Forgotten before the work starts, so that a failed job is tried again in the next build.
    Stamps_.erase(path);
    return Job{path, std::move(stamp), place, std::move(make)};
}

void OutputFolder::Run(const Job& job) {
    try {
        Engine::WriteFile(Folder_ / job.Path, job.Make());
        // Stamped only after the file is written. The lock covers just the shared map, so files
        // are still made in parallel.
        const std::scoped_lock lock(StampsMutex_);
        Stamps_[job.Path] = job.Stamp;
    } catch (const std::exception& error) {
        Report_.Error(job.Place, error.what());
    }
}

void OutputFolder::Flush() {
    const std::vector<Job> jobs = std::exchange(Jobs_, {});
    std::atomic<size_t> next = 0;
    std::vector<std::jthread> workers;
    // The core count may be reported as 0, hence at least one worker. Leaving the function joins
    // the workers before `next` and `jobs` go, since they were declared last.
    while (workers.size() < std::min<size_t>(jobs.size(), std::max(std::thread::hardware_concurrency(), 1u))) {
        workers.emplace_back([&] {
            // Each worker takes the next free index, so a slow job does not hold up the others.
            for (size_t index; (index = next++) < jobs.size();) Run(jobs[index]);
        });
    }
}

void OutputFolder::Finish() {
    std::vector<std::filesystem::path> stale;
    for (const char* part : {"files", "bucket"}) {
        std::filesystem::create_directories(Folder_ / part);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder_ / part)) {
            if (entry.is_regular_file() && !Wanted_.contains(entry.path().lexically_relative(Folder_)))
                stale.push_back(entry);
        }
    }
    // Removed after the walk, because deleting during it leaves open what the iterator sees.
    for (const std::filesystem::path& file : stale) std::filesystem::remove(file);

    std::string stamps;
    for (const auto& [path, stamp] : Stamps_) {
        if (Wanted_.contains(path)) stamps += fmt::format("{} {}\n", stamp, path);
    }
    Engine::WriteFile(Folder_ / StampsFile, stamps);
}

}  // namespace Pack
