#pragma once

#include <nlohmann/json_fwd.hpp>

#include "pack/output_folder.h"
#include "platform/deployment.h"

namespace Studio::Data::Framework {
class Cipher;
}

namespace Pack {

/// The files that the game downloads, enciphered and listed in the two hash manifests as its loader expects.
/// The bucket's names and the cipher's key come from the deployment's settings.
class Bucket {
public:
    /// The folder of the built files. The version record must name the same.
    static constexpr int DataVersion = 1;

    Bucket(OutputFolder& output, std::filesystem::path settingsFile);

    const Platform::DeploymentSettings& Settings();

    /// `name` has no ".encrypted"; the stored file does.
    void AddJson(const std::string& name, const nlohmann::ordered_json& json);

    /// `name` is the stored name, with its ".encrypted".
    void AddBson(const std::string& name, const nlohmann::ordered_json& object);

    /// A plain file of the bucket that all versions share.
    void AddUniversal(const std::string& name, std::string_view text);

    /// Writes the hash manifests.
    void Finish();

private:
    Studio::Data::Framework::Cipher Cipher();
    void WriteBuiltFile(const std::string& name, std::string_view bytes);

    OutputFolder& Output_;
    std::filesystem::path SettingsFile_;
    std::optional<Platform::DeploymentSettings> Settings_;
    std::map<std::string, std::string> JsonHashes_;
    std::map<std::string, std::string> BsonHashes_;
};

}  // namespace Pack
