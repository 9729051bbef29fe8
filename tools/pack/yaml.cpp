/*
 * Reads YAML into a tree of DataNodes that remember their file and line, and turns such a tree
 * into JSON or a comparable text. Scalars stay text in the tree; ToJson alone decides which are
 * numbers or booleans, guided by the Quoted flag that Convert sets.
 */
#include "pack/yaml.h"

#include <yaml-cpp/yaml.h>

#include <nlohmann/json.hpp>

#include "engine/base/text.h"

namespace Pack {
namespace {

using Engine::DataNode;

DataNode Convert(const YAML::Node& yaml, const Engine::SourcePlace& place, Report& report) {
    DataNode node{.Place = place};
    const std::string& tag = yaml.Tag();
    // "!Room" gives the class "Room". A lone "!" is yaml-cpp's mark for a quoted scalar, not a
    // class.
    if (tag.size() > 1 && tag[0] == '!') node.Class = tag.substr(1);

    if (yaml.IsSequence()) {
        node.Kind = DataNode::Shape::List;
        for (const YAML::Node& item : yaml) node.Add(Convert(item, {place.File, item.Mark().line + 1}, report));
    } else if (yaml.IsMap()) {
        node.Kind = DataNode::Shape::Map;
        std::unordered_set<std::string> keys;
        for (const auto& entry : yaml) {
            DataNode& value =
                node.Items.emplace_back(Convert(entry.second, {place.File, entry.first.Mark().line + 1}, report));
            value.Key = entry.first.Scalar();
            // The repeated entry is reported but stays in Items.
            if (!keys.insert(value.Key).second) report.Error(value, fmt::format("'{}' is written twice", value.Key));
        }
    } else if (!node.Class.empty() && yaml.Scalar().empty()) {
        // A bare "!Class" is that class with its defaults.
        node.Kind = DataNode::Shape::Map;
    } else if (yaml.IsScalar()) {
        node.Kind = DataNode::Shape::Scalar;
        node.Text = yaml.Scalar();
        node.Quoted = tag == "!";
    }
    return node;
}

}  // namespace

DataNode ParseYaml(const std::string& text, const std::string& fileName, Report& report) {
    // One copy of the name, shared by the places of all nodes.
    const auto file = std::make_shared<const std::string>(fileName);
    try {
        return Convert(YAML::Load(text), {file, 1}, report);
    } catch (const YAML::Exception& error) {
        report.Error(Engine::SourcePlace{file, error.mark.line + 1}, error.msg);
        return {};
    }
}

nlohmann::ordered_json ToJson(const DataNode& node) {
    if (node.IsNull()) return nullptr;
    if (node.IsScalar()) {
        if (node.Quoted) return node.Text;
        if (node.Text == "true" || node.Text == "false") return node.Text == "true";
        // Whole numbers are tried first, as a double would lose digits of those beyond 2^53.
        if (const auto whole = Engine::ParseInt64(node.Text)) return *whole;
        // JSON has no infinity or NaN, so those stay text.
        if (const auto number = Engine::ParseDouble(node.Text); number && std::isfinite(*number)) return *number;
        return node.Text;
    }
    auto json = node.IsList() ? nlohmann::ordered_json::array() : nlohmann::ordered_json::object();
    for (const DataNode& item : node.Items) (node.IsList() ? json.emplace_back() : json[item.Key]) = ToJson(item);
    return json;
}

// Leaves out Place, so moving a node changes nothing. `Peak: 0.5` gives "Peak!=0.5()", with
// children nested inside the brackets.
std::string Fingerprint(const DataNode& node) {
    std::string text = fmt::format("{}!{}={}(", node.Key, node.Class, node.Text);
    for (const DataNode& item : node.Items) text += Fingerprint(item);
    return text + ")";
}

}  // namespace Pack
