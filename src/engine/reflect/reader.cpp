/*
 * Fills described objects from a DataNode tree, reporting mistakes and carrying on. ReadFields
 * matches each map entry to a field and hands it to the field's codec, which may come back here
 * for scalars, nested structs, shared objects or links. Mistakes end in Error, whose failure flag
 * also decides whether class checks still run. Required fields, name lists and class checks are
 * tested only with a checker. Links are resolved from Holder, so it must be set before they are
 * read.
 */
#include "engine/reflect/reader.h"

#include <charconv>

#include "engine/assets/asset_store.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/component.h"

namespace Engine {
namespace {

std::optional<bool> ParseBool(std::string_view text) {
    return text == "true" || text == "false" ? std::optional(text == "true") : std::nullopt;
}

// Goes through 64 bits so that -1 and 4294967296 are refused instead of wrapping round.
std::optional<unsigned> ParseUnsigned(std::string_view text) {
    const std::optional<int64_t> value = ParseInt64(text);
    return value && std::in_range<unsigned>(*value) ? std::optional(static_cast<unsigned>(*value)) : std::nullopt;
}

std::optional<std::string> ParseText(std::string_view text) {
    return std::string(text);
}

// The caller has already checked for the '#'. Six or eight digits must follow, hexadecimal to the
// last. Six get an opaque alpha appended: "#ff8000" becomes 0xff8000ff, which is about (1, 0.502,
// 0, 1) after the division.
std::optional<Color> ParseColor(std::string_view text) {
    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    if ((text.size() != 7 && text.size() != 9) || std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return {};
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    return Color(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF) / 255.0f;
}

std::string NamesOf(const std::vector<BoundField>& fields) {
    std::vector<std::string> names;
    for (const BoundField& field : fields) names.emplace_back(field.Info->Name);
    return names.empty() ? "none" : Join(names, ", ");
}

}  // namespace

void Reader::Error(const DataNode& node, std::string message) {
    // Nothing in this class clears the flag, so one mistake marks everything read through this
    // Reader as failed.
    Failed_ = true;
    if (Checker_) return Checker_->Report(node.Place, std::move(message));
    Log::Error("{}: {}", node.Place.ToString(), message);
}

bool Reader::ExpectMap(const DataNode& node) {
    if (node.IsMap() || node.IsNull()) return true;
    Error(node, fmt::format("'{}' should be a map of names and values", node.Key.empty() ? node.Text : node.Key));
    return false;
}

// On failure the value is left as it was, so a field keeps its default.
template <class T>
void Reader::ReadScalar(T& value, const DataNode& node, std::optional<T> (*parse)(std::string_view),
                        const char* expected) {
    if (const std::optional<T> parsed = node.IsScalar() ? parse(node.Text) : std::nullopt) {
        value = *parsed;
    } else {
        Error(node, fmt::format("'{}' should be {}", node.IsScalar() ? node.Text : node.Key, expected));
    }
}

void Reader::Read(bool& value, const DataNode& node) {
    ReadScalar(value, node, ParseBool, "true or false");
}
void Reader::Read(int& value, const DataNode& node) {
    ReadScalar(value, node, ParseInt, "a whole number");
}
void Reader::Read(unsigned& value, const DataNode& node) {
    ReadScalar(value, node, ParseUnsigned, "0 or more");
}
void Reader::Read(int64_t& value, const DataNode& node) {
    ReadScalar(value, node, ParseInt64, "a whole number");
}
void Reader::Read(float& value, const DataNode& node) {
    ReadScalar(value, node, ParseFloat, "a number");
}
void Reader::Read(double& value, const DataNode& node) {
    ReadScalar(value, node, ParseDouble, "a number");
}
void Reader::Read(std::string& value, const DataNode& node) {
    ReadScalar(value, node, ParseText, "a text");
}

// The span must not be empty, as a lone number is read into parts[0] and then copied to the rest:
// 2 for a Vec3 gives (2, 2, 2).
void Reader::ReadFloats(std::span<float> parts, const DataNode& node) {
    if (node.IsScalar()) {
        Read(parts[0], node);
        std::ranges::fill(parts, parts[0]);
    } else if (node.IsList() && node.Items.size() == parts.size()) {
        for (size_t index = 0; index < parts.size(); ++index) Read(parts[index], node.Items[index]);
    } else {
        Error(node, fmt::format("'{}' should be a list of {} numbers", node.Key, parts.size()));
    }
}

void Reader::Read(Vec2& value, const DataNode& node) {
    ReadFloats({&value[0], 2}, node);
}
void Reader::Read(Vec3& value, const DataNode& node) {
    ReadFloats({&value[0], 3}, node);
}

void Reader::Read(Vec2i& value, const DataNode& node) {
    Vec2 parts;
    Read(parts, node);
    value = {RoundToInt(parts.x), RoundToInt(parts.y)};
}

void Reader::Read(Vec4& value, const DataNode& node) {
    if (node.Text.starts_with('#')) return ReadScalar(value, node, ParseColor, "#rrggbb or #rrggbbaa");
    // Three items fill only red, green and blue, so alpha is set beforehand. Other shapes ask for
    // four parts, and a lone 0.5 therefore makes alpha 0.5 too.
    value.a = 1.0f;
    ReadFloats({&value[0], node.Items.size() == 3 ? 3u : 4u}, node);
}

void Reader::Read(Quat& value, const DataNode& node) {
    Vec3 degrees;
    Read(degrees, node);
    value = FromEuler(degrees);
}

void Reader::Read(Rect& value, const DataNode& node) {
    std::array<float, 4> parts{};
    ReadFloats(parts, node);
    value = {{parts[0], parts[1]}, {parts[2], parts[3]}};
}

int Reader::ReadEnum(const EnumTable& table, const DataNode& node) {
    int value = 0;
    // A plain enumeration is treated as a list of one name. Flags combine with OR: where Wall is 1
    // and Pit is 2, a list of both gives 3. An unknown name adds 0 after its error.
    for (const DataNode& name : table.IsFlags ? node.AsList() : std::span(&node, 1)) {
        std::optional<int> member = table.Parse(name.Text);
        if (!member && Lenient) member = ParseInt(name.Text);
        if (!member) Error(name, fmt::format("'{}' is not a member of {}", name.Text, table.Name));
        value |= member.value_or(0);
    }
    return value;
}

void Reader::ReadFields(const TypeInfo& type, void* instance, const DataNode& node) {
    AssignFields(type, instance, node);
    RunChecks(type, instance, node);
}

void Reader::AssignFields(const TypeInfo& type, void* instance, const DataNode& node) {
    if (!ExpectMap(node)) return;
    for (const DataNode& entry : node.Items) {
        const BoundField field = type.FindField(instance, entry.Key);
        if (!field) {
            if (Lenient) continue;
            Error(entry,
                  fmt::format("unknown field '{}' (there are: {})", entry.Key, NamesOf(type.FieldsOf(instance))));
        } else if (!entry.AsList().empty() || entry.IsList()) {
            // A null entry does not get here, so its field keeps its default. An empty list does,
            // so that it can clear a vector with default items.
            field.Info->Codec->Read(field.Value, entry, *this);
        }
    }
    // The checks below look at the authored node, not the instance, where a default value would
    // hide a missing field.
    if (!Checker_) return;
    for (const BoundField& field : type.FieldsOf(instance)) {
        const FieldRules& rules = field.Info->Rules;
        const std::span<const DataNode> values = node[field.Info->Name].AsList();
        if (rules.IsRequired && values.empty())
            Error(node, fmt::format("the field '{}' is required", field.Info->Name));
        for (const DataNode& value : values) {
            if (rules.NameList && !value.Text.empty()) Checker_->ExpectName(rules.NameList, value);
        }
    }
}

// Nested structs run their checks while the outer fields are being assigned, so a problem in one
// also stops the outer class's checks.
void Reader::RunChecks(const TypeInfo& type, void* instance, const DataNode& node) {
    // A class may rely on its required fields, so it is asked only when all has been well.
    if (!Checker_ || Failed_) return;
    Problems problems;
    type.RunChecks(instance, problems);
    for (std::string& problem : problems) Error(node, std::move(problem));
}

std::shared_ptr<Object> Reader::ReadShared(const DataNode& node, ObjectTest test, const std::type_info& wanted) {
    // A !Class tag with no content goes on from here and makes a new object.
    if (node.IsNull() && node.Class.empty()) return nullptr;
    if (node.IsScalar() && node.Class.empty()) {
        std::shared_ptr<Object> asset = Assets().Link(node, *this);
        if (!asset || test(*asset)) return asset;
        Error(node, fmt::format("the asset '{}' is not a {}", node.Text, DisplayName(wanted)));
        return nullptr;
    }

    const TypeRegistry::Class* entry = node.Class.empty() ? Types().Find(wanted) : Types().Find(node.Class);
    if (!entry) {
        Error(node, node.Class.empty() ? fmt::format("name a kind of {} with a !Class tag", DisplayName(wanted))
                                       : fmt::format("unknown class '{}'", node.Class));
        return nullptr;
    }
    std::shared_ptr<Object> object = entry->Create();
    // Tested before any field is read, as the caller's own cast would turn a wrong class into null
    // without an error.
    if (!test(*object)) {
        Error(node, fmt::format("{} is not a {}", entry->Name, DisplayName(wanted)));
        return nullptr;
    }
    if (auto* asset = dynamic_cast<Asset*>(object.get())) {
        // "items/sword" gives "sword". Without a slash, npos + 1 is 0, so the whole key is the
        // name.
        asset->SetName(node.Key.substr(node.Key.rfind('/') + 1));
        asset->Load(*entry->Type, node, *this);
    } else {
        // Field accessors cast the void pointer straight to the described class, so it must be the
        // address of the complete object, which may differ from that of its Object base.
        ReadFields(*entry->Type, dynamic_cast<void*>(object.get()), node);
    }
    return object;
}

Object* Reader::ReadLink(const DataNode& node, ObjectTest test, const std::type_info& wanted) {
    if (node.IsNull()) return nullptr;
    const size_t at = node.Text.find('@');
    const std::string path = node.Text.substr(0, at);
    SceneObject* target = Holder && node.IsScalar() ? Holder->FindNearest(path) : nullptr;
    if (!target) {
        Error(node, fmt::format("there is no object named '{}' here", path));
        return nullptr;
    }
    // Only a name without '@' can mean the scene object itself; "Door@Lever" also finds "Door",
    // but then goes on to its components.
    if (at == node.Text.npos && test(*target)) return target;

    const TypeRegistry::Class* named = at == node.Text.npos ? nullptr : Types().Find(node.Text.substr(at + 1));
    for (const std::shared_ptr<Component>& owned : target->Components()) {
        Component& component = *owned;
        if (test(component) && (at == node.Text.npos || Types().Find(typeid(component)) == named)) return &component;
    }
    Error(node, fmt::format("'{}' has no {}", node.Text, DisplayName(wanted)));
    return nullptr;
}

}  // namespace Engine
