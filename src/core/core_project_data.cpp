/*
 * Ties the field names of the deployment settings to the members that hold them, marking only the
 * bucket name and the account key as required.
 */
#include "core/core_project_data.h"

#include "engine/reflect/type.h"

namespace Studio::Core {

void CoreProjectData::Describe(Engine::Type<CoreProjectData>& type) {
    type.Field("GCUniversalBucketName", &CoreProjectData::GCUniversalBucketName, Engine::Required);
    type.Field("DEVDatabase", &CoreProjectData::DEVDatabase);
    type.Field("QADatabase", &CoreProjectData::QADatabase);
    type.Field("AccountKey", &CoreProjectData::AccountKey, Engine::Required);
    type.Field("PluginRelativePath", &CoreProjectData::PluginRelativePath);
}

}  // namespace Studio::Core
