#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "pack/report.h"

namespace Pack {

/// The folder that a content build fills. It remembers what each file was made from, and makes again only what changed.
/// Paths are relative to the folder: "files/..." for what assets name, "bucket/..." for what the game downloads.
class OutputFolder {
public:
    OutputFolder(std::filesystem::path folder, Report& report);

    const std::filesystem::path& Path() const { return Folder_; }

    /// Mixed into the inputs of what is generated from now on, so that changed code makes its files again.
    void SetCodeVersion(std::string version) { CodeVersion_ = std::move(version); }

    /// Writes at once, unless the file already holds these bytes.
    void Write(const std::string& path, std::string_view bytes);

    /// Has `make` produce the file unless `inputs` are those of last time. It runs by the end of the step, on another
    /// thread, so it must own its data and leave the engine alone. What it throws is reported at `place`.
    void Generate(const std::string& path, std::string_view inputs, const Engine::SourcePlace& place,
                  std::function<std::string()> make);

    /// The same, but `make` runs inside the call, on this thread.
    void GenerateNow(const std::string& path, std::string_view inputs, const Engine::SourcePlace& place,
                     std::function<std::string()> make);

    /// Runs what `Generate` has queued.
    void Flush();

    /// Deletes the files that this build did not ask for, and stores what the others were made from.
    void Finish();

private:
    struct Job {
        std::string Path;
        std::string Stamp;
        Engine::SourcePlace Place;
        std::function<std::string()> Make;
    };

    std::optional<Job> Plan(const std::string& path, std::string_view inputs, const Engine::SourcePlace& place,
                            std::function<std::string()> make);
    void Run(const Job& job);

    std::filesystem::path Folder_;
    Report& Report_;
    std::string CodeVersion_;
    std::vector<Job> Jobs_;
    std::set<std::string> Wanted_;
    std::mutex StampsMutex_;
    std::map<std::string, std::string> Stamps_;
};

}  // namespace Pack
