#pragma once

#include "pack/content_build.h"

namespace Pack {

/// Builds the ten content tables from the "*.records.yaml" files, and declares the ids as the name list "ContentID".
///
///     premium:                        the table
///       GemsSmall: {Quantity: 80}     a row, under its id
///       GemsSmall#2: {Quantity: 100, CohortName: Prices, CohortGroups: Generous}
void BuildRecords(ContentBuild& build);

}  // namespace Pack
