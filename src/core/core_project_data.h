#pragma once

#include "engine/assets/asset.h"

namespace Studio::Core {

/// The settings of a deployment. The root object holds the one asset.
class CoreProjectData : public Engine::Asset {
public:
    static void Describe(Engine::Type<CoreProjectData>& type);

    /// The bucket, shared by all versions, that holds the version record.
    std::string GCUniversalBucketName;
    std::string DEVDatabase;
    std::string QADatabase;
    /// The preference under which the guest identity is stored.
    std::string AccountKey;
    std::string PluginRelativePath;
};

}  // namespace Studio::Core
