/*
 * Converts parsed JSON into the engine's DataNode tree, then lets the reflection reader fill typed
 * objects from that tree. Both public readers share one template, whose checker throws at the
 * first reported mistake, so a caller gets a complete object or an exception.
 */
#include "data/save/rolls/rollable_files.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/type.h"

namespace Studio::RollableTables {
namespace {

using Engine::DataNode;
using Json = nlohmann::ordered_json;

DataNode ToNode(const Json& json) {
    if (json.is_null()) return {};
    // A string is taken as it is, because dump() would wrap it in quotes. Other scalars become
    // their JSON text, so the number 5 gives "5".
    if (json.is_primitive()) return DataNode::Scalar(json.is_string() ? json.get<std::string>() : json.dump());
    DataNode node = json.is_array() ? DataNode::List() : DataNode::Map();
    for (const auto& member : json.items()) {
        if (json.is_array()) {
            node.Add(ToNode(member.value()));
        } else if (member.key() == "$type") {
            if (!member.value().is_string()) throw std::runtime_error("\"$type\" does not name a class");
            // The class name is kept on the node itself, not among its fields.
            node.Class = member.value().get<std::string>();
        } else {
            node.Set(member.key(), ToNode(member.value()));
        }
    }
    return node;
}

class StopAtMistake final : public Engine::ContentChecker {
    void Report(const Engine::SourcePlace&, std::string message) override { throw std::runtime_error(message); }
    void ExpectName(std::string_view, const DataNode&) override {}
    void ExpectAsset(const DataNode&, Engine::ObjectTest, const std::type_info&) override {}
};

template <class T>
T Read(const Json& file) {
    if (!file.is_object()) throw std::runtime_error("the file holds no object");
    StopAtMistake checker;
    Engine::Reader reader(&checker);
    T value;
    Engine::ReadValue(value, ToNode(file), reader);
    return value;
}

}  // namespace

GroupsByName ReadGroupManifest(const Json& file) {
    GroupsByName groups = Read<GroupsByName>(file);
    for (const auto& [name, group] : groups) {
        // The manager reads LoadOnStart through this pointer without testing it for null.
        if (!group) throw std::runtime_error("the group " + name + " is empty");
    }
    return groups;
}

std::shared_ptr<RollableTable> ReadTable(const Json& file) {
    return Read<std::shared_ptr<RollableTable>>(file);
}

}  // namespace Studio::RollableTables
