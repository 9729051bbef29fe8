/*
 * Turns the readable roll-table and cohort sources into files for the bucket. MakeRollFiles sets
 * up one TableSet per manifest and hands it the tables listed under its manager. Each table is
 * freed of shorthand, read into the game's own class, and kept both as source and as read object.
 * Once all sources are in, references are followed and each set writes its tables and then its
 * manifest. The JSON comes from the source while weights and references come from the read object,
 * so both must list their entries in the same order.
 */
#include "pack/rolls/roll_tables.h"

#include <nlohmann/json.hpp>

#include "core/items/game_object_type.h"
#include "data/save/cohorts/cohort_system.h"
#include "data/save/rolls/game_rollable_managers.h"
#include "engine/base/text.h"
#include "engine/reflect/type_registry.h"
#include "pack/yaml.h"

namespace Pack {
namespace {

using Engine::DataNode;
using Json = nlohmann::ordered_json;
using Studio::RollableTables::RollableTable;
using Studio::RollableTables::TableReferenceRollableObject;
using Files = std::vector<std::pair<std::string, Json>>;

// The name of a manifest's folder is the key by which sources address its manager, so a manager
// can be used only if its manifest is listed here.
constexpr const char* Manifests[] = {
    Korvex::GachaRollableManager::ManifestFile,          Korvex::ShopDailyItemsRollableManager::ManifestFile,
    Korvex::BoostedStatsRollableManager::ManifestFile,   Korvex::SummonRollableManager::ManifestFile,
    Korvex::CharacterClassRollableManager::ManifestFile,
};

/// Like `ToJson`, with each object's class as its first member.
Json ToTypedJson(const DataNode& node) {
    // A tagged node always goes on to the code below, since it needs an object to hold its class.
    if (node.Class.empty() && !node.IsMap() && !node.IsList()) return ToJson(node);
    Json json = node.IsList() ? Json::array() : Json::object();
    if (!node.Class.empty()) json["$type"] = node.Class;
    // For a list, emplace_back appends a null that the assignment then fills. A map's members stay
    // in the order of the source, because Json is an ordered_json.
    for (const DataNode& item : node.Items) (node.IsList() ? json.emplace_back() : json[item.Key]) = ToTypedJson(item);
    return json;
}

// {Free: 0, SoftCurrency: 300} becomes a list of two maps in that order, the second with a
// CostValue of 300. Each key is read as a GameObjectTypeName and written as its number, and each
// map keeps the place of its cost for later messages.
DataNode StorePrices(const DataNode& costs, ContentBuild& build) {
    DataNode prices = DataNode::List(costs.Place);
    for (const DataNode& cost : costs.Items) {
        const int currency = build.Read<Studio::Core::GameObjectTypeName>(DataNode::Scalar(cost.Key, cost.Place));
        DataNode& price = prices.Add(DataNode::Map("DailyStoreItemRollableMetaData", cost.Place));
        price.Set("CostType", std::to_string(currency));
        price.Set("CostValue", cost);
    }
    return prices;
}

// Works on its own copy, because Take removes the shorthand keys so that they do not reach the
// written file.
DataNode WithoutShorthand(DataNode entry, ContentBuild& build) {
    if (Engine::Types().Find(entry.Class + "RollableObject")) entry.Class += "RollableObject";
    // A bare tag such as !Iron has no fields; it becomes an empty map that keeps its class, so
    // that fields can be set on it.
    if (entry.IsNull()) entry = DataNode::Map(entry.Class, entry.Place);
    if (!entry.IsMap()) return entry;

    if (entry.Class == "TableReferenceRollableObject" && !entry.Find("RollCount")) entry.Set("RollCount", "1");
    if (const DataNode costs = entry.Take("Costs"); !costs.IsNull()) entry.Set("MetaDatas", StorePrices(costs, build));
    if (const DataNode item = entry.Take("Item"); !item.IsNull()) {
        build.ExpectName("ContentID", item);
        // The id is a hash of the item's text, so changing that text changes the id. Quoted marks
        // the digits as text rather than as a number.
        entry.Set("_ID", std::to_string(Studio::Core::CoreUtilities::To32BitFnv1aHash(item.Text))).Quoted = true;
    }
    return entry;
}

/// The tables of one manager, which all load at its start.
class TableSet {
public:
    TableSet(std::filesystem::path manifest, ContentBuild& build) : Manifest_(std::move(manifest)), Build_(build) {}

    std::string Name() const { return Manifest_.parent_path().filename(); }

    // The table is registered only after it has been read. One that holds a null entry is left
    // out, because WithChances dereferences every entry.
    void Add(const DataNode& entries) {
        DataNode source = DataNode::Map("RollableTable", entries.Place);
        DataNode& rollables = source.Set("Rollables", DataNode::List());
        for (const DataNode& entry : entries.AsList()) rollables.Add(WithoutShorthand(entry, Build_));
        source.Set("TableName", entries.Key).Quoted = true;

        const auto read = Build_.Read<std::shared_ptr<RollableTable>>(source);
        if (std::ranges::count(read->Rollables, nullptr) > 0) return;
        // The game fetches a table's file under its name in lower case.
        if (!Tables_.TryAdd(Engine::ToLower(entries.Key), {source, read})) {
            Build_.Report(entries.Place, fmt::format("there is already a table '{}'", entries.Key));
        }
    }

    // Needs the complete set, since a table may refer to one that was added later or from another
    // source.
    void CheckReferences() {
        for (const auto& [key, table] : Tables_) {
            std::vector<std::string> chain;
            Follow(table, chain);
        }
    }

    void AddFilesTo(Files& files) const {
        Json paths = Json::array();
        for (const auto& [key, table] : Tables_) {
            paths.push_back((Manifest_.parent_path() / (key + ".rt.encrypted")).string());
            files.emplace_back(paths.back(), WithChances(table));
        }
        const Json group{{"$type", "RollableTableGroup"},
                         {"GroupName", Name()},
                         {"TableFiles", paths},
                         {"LoadOnStart", true},
                         {"RequiredConditionalDataTypes", Json::array()},
                         {"RequiredValueDataTypes", Json::array()}};
        files.emplace_back(Manifest_.string(), Json{{Name(), group}});
    }

private:
    struct Table {
        DataNode Source;
        std::shared_ptr<RollableTable> Read;
    };

    // Walks depth first through the references; chain holds the names from the starting table to
    // the current one. A repeated name ends the walk, and is reported only if it is the name that
    // the chain began with. With A > B > A, the walks from A and from B each report their own
    // loop, while a table C that leads into it stops at the second A without a report.
    void Follow(const Table& table, std::vector<std::string>& chain) {
        const bool isCycle = std::ranges::count(chain, table.Read->TableName) > 0;
        chain.push_back(table.Read->TableName);
        if (isCycle && chain.front() == chain.back()) {
            Build_.Report(table.Source.Place, "the table refers to itself: " + Engine::Join(chain, " > "));
        }
        for (size_t index = 0; !isCycle && index < table.Read->Rollables.size(); ++index) {
            const auto* reference = dynamic_cast<TableReferenceRollableObject*>(table.Read->Rollables[index].get());
            if (!reference) continue;
            const Table* target = Tables_.Find(Engine::ToLower(reference->Value));
            // The lookup ignores case but the reference must not: materials finds the table
            // Materials and is still reported.
            if (target && target->Read->TableName == reference->Value) {
                Follow(*target, chain);
            } else {
                // The read object has no place in a source, so the entry at the same index of the
                // source supplies it.
                Build_.Report(table.Source["Rollables"].Items[index].Place,
                              fmt::format("{} has no table '{}'", Name(), reference->Value));
            }
        }
        chain.pop_back();
    }

    // Weights of 3 and 1 give a TotalWeight of 4 and DropPercentage values of 0.75 and 0.25.
    // Entries that are disabled or always drop count as 0 in the total and get a share of 0.
    static Json WithChances(const Table& table) {
        const auto pickWeight = [](const auto& entry) {
            return entry->Enabled && !entry->AlwaysDrop ? entry->DropWeight : 0.0f;
        };
        float total = 0.0f;
        for (const auto& entry : table.Read->Rollables) total += pickWeight(entry);

        Json file = ToTypedJson(table.Source);
        file["TotalWeight"] = total;
        // A total of 0 would mean dividing by zero, so such a table gets no DropPercentage at all.
        for (size_t index = 0; total > 0.0f && index < table.Read->Rollables.size(); ++index) {
            file["Rollables"][index]["DropPercentage"] = pickWeight(table.Read->Rollables[index]) / total;
        }
        return file;
    }

    std::filesystem::path Manifest_;
    ContentBuild& Build_;
    Engine::OrderedMap<std::string, Table> Tables_;
};

}  // namespace

// Every manager gets a manifest, even when no source names it; its list of files is then empty.
Files MakeRollFiles(ContentBuild& build) {
    std::vector<TableSet> sets;
    for (const char* manifest : Manifests) sets.emplace_back(manifest, build);

    for (const DataNode& source : build.TakeSources("rolls")) {
        for (const DataNode& manager : build.Definitions.Expand(source).Items) {
            const auto set = std::ranges::find(sets, manager.Key, &TableSet::Name);
            if (set == sets.end()) {
                build.Report(manager.Place, fmt::format("there is no roll-table manager '{}'", manager.Key));
                continue;
            }
            for (const DataNode& table : manager.Items) set->Add(table);
        }
    }

    Files files;
    for (TableSet& set : sets) {
        // All sources have been added by now, so a name that is not found here is missing for
        // good.
        set.CheckReferences();
        set.AddFilesTo(files);
    }
    return files;
}

void BuildRollTables(ContentBuild& build) {
    for (const auto& [name, file] : MakeRollFiles(build)) build.Bucket.AddBson(name, file);
}

// Writes one row per group, so a cohort with two groups gives two rows. The weight goes out as
// written, without scaling to a sum.
void BuildCohortTable(ContentBuild& build) {
    Json rows = Json::array();
    for (const DataNode& source : build.TakeSources("cohorts")) {
        for (const DataNode& cohort : source.Items) {
            for (const DataNode& group : cohort.Items) {
                const float weight = build.Read<float>(group);
                if (weight < 0.0f) build.Report(group.Place, "a weight must not be negative");
                rows.push_back({{"Cohort", cohort.Key}, {"Group", group.Key}, {"Percentage", weight}});
            }
        }
    }
    build.Bucket.AddJson(Studio::Data::Database::CohortSystem::TableFile, Json{{"DataList", rows}});
}

}  // namespace Pack
