#pragma once

#include "pack/content_build.h"

namespace Pack {

/// Builds the version record from the "*.versions.yaml" files, each a map from versions of the app to their entries.
/// "Current" stands for the version that is being built. An entry that names no bucket gets the one being built.
void BuildVersionRecord(ContentBuild& build);

}  // namespace Pack
