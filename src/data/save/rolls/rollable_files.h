// Turns the deciphered files of a roll-table manager into objects. "$type" must name a registered class that fits its
// place; that, like any other mistake, throws std::runtime_error.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "data/save/rolls/rollable_table.h"
#include "engine/base/ordered_map.h"

namespace Studio::RollableTables {

using GroupsByName = Engine::OrderedMap<std::string, std::shared_ptr<RollableTableGroup>>;

GroupsByName ReadGroupManifest(const nlohmann::ordered_json& file);
std::shared_ptr<RollableTable> ReadTable(const nlohmann::ordered_json& file);

}  // namespace Studio::RollableTables
