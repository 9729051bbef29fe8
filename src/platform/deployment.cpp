/*
 * Reads a deployment's settings from a JSON file and checks them at load, so that a bad value is
 * reported by name before anything uses it.
 */
#include "platform/deployment.h"

#include <nlohmann/json.hpp>

#include "platform/json_file.h"

namespace Platform {

DeploymentSettings DeploymentSettings::Load(const std::filesystem::path& file) {
    const Json json = ReadJsonFile(file);
    const auto require = [&](bool condition, std::string_view name, std::string_view rule) {
        if (!condition) throw std::runtime_error(fmt::format("{}: {} must {}", file.string(), name, rule));
    };
    const auto text = [&](const char* name) {
        // The test for presence must come first, because indexing a const Json with an absent key
        // is undefined in nlohmann's library. An empty text passes here.
        require(json.contains(name) && json[name].is_string(), name, "be given as text");
        return json[name].get<std::string>();
    };

    // Braced initialisers run in order, so the first bad setting in this list is the one reported.
    // The list must follow the order of the struct's declarations.
    DeploymentSettings settings{.DownloadEndpoint = text("DownloadEndpoint"),
                                .UniversalBucket = text("UniversalBucket"),
                                .ContentBucket = text("ContentBucket"),
                                .CipherKey = text("CipherKey"),
                                .CipherVector = text("CipherVector"),
                                .DEVDatabase = text("DEVDatabase"),
                                .QADatabase = text("QADatabase"),
                                .LiveDatabase = text("LiveDatabase"),
                                .ProjectId = text("ProjectId"),
                                .ApiKey = text("ApiKey"),
                                .WebClientId = text("WebClientId"),
                                .AccountKey = text("AccountKey"),
                                .SiteRoot = text("SiteRoot"),
                                .LinkDomain = text("LinkDomain"),
                                .AndroidPackage = text("AndroidPackage"),
                                .IosBundleId = text("IosBundleId"),
                                .IosStoreId = text("IosStoreId"),
                                .LinkPreviewImage = text("LinkPreviewImage")};
    require(settings.DownloadEndpoint.ends_with('/'), "DownloadEndpoint", "end in /");
    // The size counts bytes, so sixteen accented letters in UTF-8 would be refused.
    require(settings.CipherKey.size() == 16, "CipherKey", "have 16 ASCII characters");
    require(settings.CipherVector.size() == 16, "CipherVector", "have 16 ASCII characters");
    return settings;
}

// The match is exact, so "live" gives the DEV database. The reference is valid as long as these
// settings are.
const std::string& DeploymentSettings::DatabaseOf(std::string_view environment) const {
    if (environment == "QA") return QADatabase;
    return environment == "LIVE" ? LiveDatabase : DEVDatabase;
}

}  // namespace Platform
