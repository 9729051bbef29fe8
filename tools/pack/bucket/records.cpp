/*
 * Turns the "records" sources into one JSON table per content kind. Definitions are expanded
 * first, then each row is checked by reading it as its record type, and the row itself is stored.
 */
#include "pack/bucket/records.h"

#include <nlohmann/json.hpp>

#include "data/content/content_layer.h"
#include "data/content/tables/content_table.h"
#include "pack/yaml.h"

namespace Pack {

using Engine::DataNode;
using Korvex::Content::TableKind;
using Korvex::Content::TableKinds;

void BuildRecords(ContentBuild& build) {
    std::map<std::string_view, nlohmann::ordered_json> tables;
    // A kind without rows still gets its array, so its table is written empty.
    for (const TableKind& kind : TableKinds()) tables[kind.Name] = nlohmann::ordered_json::array();

    std::set<std::string> ids;
    for (const DataNode& file : build.TakeSources("records")) {
        for (DataNode& table : build.Definitions.Expand(file).Items) {
            const auto kind = std::ranges::find(TableKinds(), table.Key, &TableKind::Name);
            if (kind == TableKinds().end()) {
                build.Mistakes.Error(table, fmt::format("there is no content table '{}'", table.Key));
                continue;
            }
            for (DataNode& row : table.Items) {
                // "GemsSmall#2" gives the id "GemsSmall"; a key without '#' is kept whole.
                const std::string id = row.Key.substr(0, row.Key.find('#'));
                row.Set("ID", id);
                Engine::Reader reader(&build);
                // The record is dropped afterwards: reading it serves to report mistakes through
                // `build`.
                if (const auto record = kind->Create()->ReadRow(row, reader)) record->OnDeserialized();
                // A row with a `CohortName` is never entered in `ids`, so it may share the id of a
                // plain row.
                if (!row.Find("CohortName") && !ids.insert(id).second)
                    build.Mistakes.Error(row, "the id " + id + " is taken");
                build.DeclareName("ContentID", id);
                tables[kind->Name].push_back(ToJson(row));
            }
        }
    }
    for (const TableKind& kind : TableKinds()) build.Bucket.AddJson(kind.Path(), tables[kind.Name]);
}

}  // namespace Pack
