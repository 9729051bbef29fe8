/*
 * Turns JSON text into a DataNode tree whose scalars stay text for a Reader to parse later, and
 * reports malformed input through the log.
 */
#include "engine/reflect/json_reading.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"

namespace Engine {
namespace {

DataNode Convert(const nlohmann::ordered_json& json, const SourcePlace& place, int depth) {
    constexpr int deepest = 100;
    // ParseJson catches this, so data nested past depth 100 is rejected whole and the recursion
    // stays bounded.
    if (depth > deepest) throw std::runtime_error("it is nested too deeply");
    if (json.is_null()) return {.Place = place};
    if (json.is_primitive()) {
        // Numbers and booleans keep their JSON spelling, so 1.5 becomes the text "1.5"; Quoted
        // still tells them from strings.
        DataNode scalar = DataNode::Scalar(json.is_string() ? json.get<std::string>() : json.dump(), place);
        scalar.Quoted = json.is_string();
        return scalar;
    }
    DataNode node = json.is_array() ? DataNode::List(place) : DataNode::Map({}, place);
    node.Items.reserve(json.size());
    for (auto item = json.begin(); item != json.end(); ++item) {
        DataNode& converted = node.Items.emplace_back(Convert(*item, place, depth + 1));
        // key() throws on an array's iterator.
        if (json.is_object()) converted.Key = item.key();
    }
    return node;
}

}  // namespace

std::optional<DataNode> ParseJson(std::string_view text, const std::string& fileName) {
    try {
        return Convert(nlohmann::ordered_json::parse(text), {std::make_shared<const std::string>(fileName)}, 0);
    } catch (const std::exception& error) {
        Log::Error("{} cannot be read: {}", fileName, error.what());
        return std::nullopt;
    }
}

}  // namespace Engine
