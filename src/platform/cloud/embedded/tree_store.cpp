/*
 * Stores trees of JSON as one row per root, where a root is a shared class or one class of one
 * player. A NodePath splits a path into the root and the keys beneath it. Reading loads the root,
 * walks down the keys and restores arrays; writing converts the value to its stored form, puts it
 * into the loaded root and replaces the row, all in one transaction. Stored trees hold neither
 * nulls nor empty containers, which is why writing null removes a node.
 */
#include "platform/cloud/embedded/tree_store.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/reflect/bounded_json.h"

namespace Platform::Embedded {
namespace {

// The first key of a path decides: these classes have no owner, and in any other class the second
// key is the owner's id.
constexpr std::array SharedClasses{"GlobalInboxData", "GlobalDungeonData"};

/// A larger key is no index, so that one stray number cannot make a read allocate gigabytes of gaps.
constexpr int LargestIndex = 65535;
constexpr size_t DeepestNode = 64;

[[noreturn]] void Refuse(std::string_view what, std::string_view text) {
    throw CloudError(CloudErrorCode::InvalidArgument, fmt::format("'{}' is not a valid {}", text, what));
}

bool IsValidKey(std::string_view key) {
    // The character is taken as unsigned, so the bytes of non-ASCII text do not count as control
    // characters.
    const auto isForbidden = [](unsigned char character) { return character < ' ' || character == '/'; };
    return !key.empty() && key != "." && key != ".." && std::ranges::none_of(key, isForbidden);
}

std::optional<size_t> AsIndex(const std::string& key) {
    const std::optional<int> index = Engine::ParseInt(key);
    // Comparing with the number's own text admits one spelling per index: "7" is an index, but
    // "007" is not and stays an object's key.
    if (!index || *index < 0 || *index > LargestIndex || std::to_string(*index) != key) return std::nullopt;
    return static_cast<size_t>(*index);
}

/// Arrays become objects keyed by index, so that removing an element moves no other. What is empty becomes null.
Json ToStored(const Json& value, size_t depth) {
    if (!value.is_structured()) return value;
    if (depth >= DeepestNode) throw CloudError(CloudErrorCode::InvalidArgument, "The value is nested too deeply");
    // Starts as null and becomes an object with the first child that is kept. Thus [null, "x"] is
    // stored as {"1": "x"}, and an object of nothing but nulls vanishes from its parent.
    Json stored;
    for (const auto& [key, child] : value.items()) {
        if (!IsValidKey(key)) Refuse("key", key);
        if (Json kept = ToStored(child, depth + 1); !kept.is_null()) stored[key] = std::move(kept);
    }
    return stored;
}

// An object becomes an array if all its keys are indices, and gaps are filled with null: {"0":
// "a", "2": "c"} reads as ["a", null, "c"]. An object that was written with such keys therefore
// comes back as an array too.
Json FromStored(const Json& stored) {
    if (!stored.is_object()) return stored;
    bool isArray = true;
    for (const auto& [key, child] : stored.items()) isArray = isArray && AsIndex(key);
    Json value;
    for (const auto& [key, child] : stored.items()) (isArray ? value[*AsIndex(key)] : value[key]) = FromStored(child);
    return value;
}

void Put(Json& node, std::span<const std::string> keys, Json value) {
    if (keys.empty()) {
        node = std::move(value);
        return;
    }
    // A plain value in the way gives place to an object when something is written beneath it.
    // Removing something beneath it changes nothing.
    if (!node.is_object()) {
        if (value.is_null()) return;
        node = Json::object();
    }
    Json& child = node[keys.front()];
    Put(child, keys.subspan(1), std::move(value));
    // Indexing has created the child if it was missing, so one that is still null must go again.
    // An object emptied by this turns null in turn, and its parent erases it as the recursion
    // returns.
    if (child.is_null()) node.erase(keys.front());
    if (node.empty()) node = nullptr;
}

}  // namespace

NodePath::NodePath(std::string_view path) : Keys(Engine::Split(path, '/')) {
    // Leading, trailing and doubled slashes leave empty parts, which are ignored.
    std::erase(Keys, "");
    if (Keys.empty() || Keys.size() > DeepestNode || !std::ranges::all_of(Keys, IsValidKey)) Refuse("path", path);
    const bool isShared = std::ranges::find(SharedClasses, Keys.front()) != SharedClasses.end();
    const size_t rootLength = isShared ? 1 : 2;
    if (Keys.size() < rootLength) {
        throw CloudError(CloudErrorCode::PermissionDenied, fmt::format("'{}' holds other players' data", path));
    }
    if (!isShared) Owner = Keys[1];
    // Root and owner are taken before the keys are cut. "InboxData/u1/Messages/0" gives the owner
    // "u1", the root "InboxData/u1" and the remaining keys "Messages" and "0".
    Root = Engine::Join(std::span(Keys).first(rootLength), "/");
    Keys.erase(Keys.begin(), Keys.begin() + static_cast<ptrdiff_t>(rootLength));
}

Json TreeStore::Read(const std::string& tree, const NodePath& path) {
    const Json root = LoadRoot(tree, path);
    const Json* node = &root;
    for (const std::string& key : path.Keys) {
        // Also false when the node is a plain value, so a path that leads through one reads as
        // null.
        if (!node->contains(key)) return {};
        node = &node->at(key);
    }
    return FromStored(*node);
}

void TreeStore::Write(const std::string& tree, const NodePath& path, const Json& value) {
    File_.Transaction([&] {
        Json root = LoadRoot(tree, path);
        // The depth starts at the length of the path, so that path and value together stay within
        // the depth to which LoadRoot parses.
        Put(root, path.Keys, ToStored(value, path.Keys.size()));
        File_.Query("REPLACE INTO nodes VALUES(?, ?, ?)", {tree, path.Root, ToText(root)});
    });
}

void TreeStore::Check(const NodePath& path, const Json& value) {
    // The converted value is dropped; what counts is that a bad key or too deep a nesting throws.
    ToStored(value, path.Keys.size());
}

void TreeStore::Write(const std::string& tree, std::span<const std::pair<NodePath, Json>> writes) {
    File_.Transaction([&] {
        // Each root is loaded once and stored once. Writes to the same root build on one another
        // in their order, so the later of two to the same node wins.
        std::vector<std::pair<std::string, Json>> roots;
        for (const auto& [path, value] : writes) {
            auto root = std::ranges::find(roots, path.Root, &std::pair<std::string, Json>::first);
            if (root == roots.end()) root = roots.insert(roots.end(), {path.Root, LoadRoot(tree, path)});
            Put(root->second, path.Keys, ToStored(value, path.Keys.size()));
        }
        for (const auto& [root, json] : roots)
            File_.Query("REPLACE INTO nodes VALUES(?, ?, ?)", {tree, root, ToText(json)});
    });
}

Json TreeStore::LoadRoot(const std::string& tree, const NodePath& path) {
    const auto text = File_.QueryValue("SELECT json FROM nodes WHERE tree = ? AND root = ?", {tree, path.Root});
    // Only damage, or a hand that edits the file, leaves a root that the cloud would not write. What can be read of
    // it is kept, so that the player loses the damaged values and no others; the next write stores it mended.
    Engine::JsonDamage damage;
    // A root that was never written has no row and is read as null.
    Json root = Engine::ParseJsonSalvaging<Json>(text.value_or("null"), DeepestNode, damage);
    // The set limits the log to one message per root for as long as this store lives, since a
    // damaged root may be read many times.
    if (damage && ReportedDamage_.insert(tree + "/" + path.Root).second) {
        Engine::Log::Error("The cloud's {} in {} is damaged ({}); what can be read of it is kept", path.Root, tree,
                           damage.Describe());
    }
    return root;
}

}  // namespace Platform::Embedded
