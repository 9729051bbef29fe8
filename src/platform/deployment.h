// The values of one deployment of the game: its download address, buckets, databases and cloud project.
#pragma once

#include <filesystem>
#include <string>

namespace Platform {

/// The values that differ between deployments of the game. content/cloud/deployment.json describes each; the game
/// reaches them through `Platform::Deployment()`, and the content build loads the same file.
struct DeploymentSettings {
    static constexpr const char* FileName = "deployment.json";

    /// Throws std::runtime_error, naming the file and the setting, when one is missing or malformed.
    static DeploymentSettings Load(const std::filesystem::path& file);

    /// The database of "QA" or "LIVE"; for any other name that of "DEV".
    const std::string& DatabaseOf(std::string_view environment) const;

    /// Ends in "/". In the running game it is always a full address.
    std::string DownloadEndpoint;
    std::string UniversalBucket;
    std::string ContentBucket;

    std::string CipherKey;
    std::string CipherVector;

    std::string DEVDatabase;
    std::string QADatabase;
    std::string LiveDatabase;

    std::string ProjectId;
    std::string ApiKey;
    std::string WebClientId;
    std::string AccountKey;

    std::string SiteRoot;
    std::string LinkDomain;
    std::string AndroidPackage;
    std::string IosBundleId;
    std::string IosStoreId;
    std::string LinkPreviewImage;
};

}  // namespace Platform
