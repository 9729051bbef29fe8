#include "pack/steps.h"

#include "app/game_types.h"
#include "engine/application/application.h"
#include "engine/base/files.h"
#include "pack/bucket/records.h"
#include "pack/bucket/texts.h"
#include "pack/bucket/version_record.h"
#include "pack/content_build.h"
#include "pack/credits/credits.h"
#include "pack/images/images.h"
#include "pack/models/models.h"
#include "pack/portraits/portraits.h"
#include "pack/rolls/roll_tables.h"
#include "pack/rooms/rooms.h"
#include "pack/sounds/sounds.h"
#include "platform/services.h"

namespace Pack {
namespace {

/// Turns one kind of recipe or table into files and plain definitions.
struct Step {
    /// The sub-folder of this tool that holds the step's code.
    const char* Folder;
    void (*Run)(ContentBuild&);
};

/// In the order in which they run: a step sees the definitions and files of those before it.
const std::vector<Step> Steps = {
    // clang-format off
    {"images", BuildDrawings},
    {"images", BuildIcons},
    {"images", BuildFonts},
    {"bucket", BuildTexts},
    {"bucket", BuildRecords},
    {"credits", BuildCredits},
    {"sounds", BuildSounds},
    {"bucket", BuildVersionRecord},
    {"rolls", BuildRollTables},
    {"rolls", BuildCohortTable},
    {"models", BuildModels},
    {"rooms", BuildRooms},
    // clang-format on
};

/// It draws the finished assets, so it follows all the others.
const Step LastStep = {"portraits", BuildPortraits};

std::string CodeVersion(const std::filesystem::path& folder) {
    std::string code;
    for (const std::filesystem::path& file : FilesBelow(folder)) code += Engine::ReadFile(file).value_or("");
    return std::to_string(std::hash<std::string>()(code));
}

}  // namespace

std::vector<std::string> BuildContent(const std::filesystem::path& sourceFolder,
                                      const std::filesystem::path& outputFolder,
                                      const std::filesystem::path& codeFolder) {
    std::vector<std::string> errors;
    const Engine::TemporaryFolder scratch;
    const Engine::Application application({
        .Title = "morvane-pack",
        .Types = &Korvex::GameTypes(),
        .DataFolder = scratch.Path(),
        .Log =
            [&errors](Engine::LogLevel level, std::string_view message) {
                if (level == Engine::LogLevel::Error) errors.emplace_back(message);
            },
    });

    Platform::Options platform;
    platform.SettingsFolder = sourceFolder / "cloud";
    Platform::Configure(platform);

    ContentBuild build(sourceFolder, outputFolder);
    const auto run = [&](const Step& step) {
        if (!codeFolder.empty()) build.Output.SetCodeVersion(CodeVersion(codeFolder / step.Folder));
        step.Run(build);
        build.Output.Flush();
    };
    std::ranges::for_each(Steps, run);
    run(LastStep);
    for (const std::string& logged : std::exchange(errors, {})) build.Report({}, logged);
    build.Finish();
    errors.insert(errors.begin(), build.Mistakes.Errors().begin(), build.Mistakes.Errors().end());
    return errors;
}

}  // namespace Pack
