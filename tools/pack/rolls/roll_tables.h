// Roll tables and the cohort table, from readable sources to the files that the game downloads.
//
// A "name.rolls.yaml" file maps managers (gacha, shopdailyitems, boostedstats, summon, characterclass) to their tables
// by name. Several files may add to one manager. An entry's tag is its class, with or without "RollableObject":
//
//     shopdailyitems:
//       DailyItemsRoot:
//         - !TableReference {Value: Materials, DropWeight: 3}        # RollCount is 1 unless it is given
//         - !Essence {Item: EssenceLight, Quantity: 2}               # a content record, by its id
//       Materials:
//         - !Iron {Quantity: 40, Costs: {Free: 0, SoftCurrency: 300}}   # the daily store's prices, in order
//
// A "name.cohorts.yaml" file maps cohorts to the weights of their groups.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "pack/content_build.h"

namespace Pack {

/// The manifests and tables, not yet enciphered, by their names in the bucket.
std::vector<std::pair<std::string, nlohmann::ordered_json>> MakeRollFiles(ContentBuild& build);

void BuildRollTables(ContentBuild& build);
void BuildCohortTable(ContentBuild& build);

}  // namespace Pack
