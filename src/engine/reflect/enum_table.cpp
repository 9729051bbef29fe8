/*
 * Translates enum values to names and back, and builds the tables from declarations. Each
 * `EnumMember` constructed records its value in a list of its thread, and `FinishEnumTable` pairs
 * that list with the declared names by position, so both must come in the same order on one
 * thread.
 */
#include "engine/reflect/enum_table.h"

#include "engine/base/text.h"

namespace Engine {
namespace {

thread_local std::vector<int> recordedValues;

}

std::string EnumTable::NameOf(int value) const {
    if (const auto exact = std::ranges::find(Members, value, &Member::Value); exact != Members.end())
        return exact->Name;

    std::vector<std::string> names;
    int remaining = value;
    // Goes backwards, so that a combination declared after its parts is taken before them. With
    // flags A = 1, B = 2 and C = 4, 5 gives "A, C", while 9 leaves 8 over and is written as a
    // number.
    for (auto member = Members.rbegin(); IsFlags && member != Members.rend(); ++member) {
        if (member->Value == 0 || (remaining & member->Value) != member->Value) continue;
        names.insert(names.begin(), member->Name);
        remaining &= ~member->Value;
    }
    return remaining == 0 && !names.empty() ? Join(names, ", ") : std::to_string(value);
}

std::optional<int> EnumTable::Parse(std::string_view name) const {
    if (const size_t comma = name.find(','); IsFlags && comma != name.npos) {
        const std::optional<int> first = Parse(Trim(name.substr(0, comma)));
        const std::optional<int> rest = Parse(Trim(name.substr(comma + 1)));
        // One unknown name makes the whole list fail.
        return first && rest ? std::optional(*first | *rest) : std::nullopt;
    }
    const auto member = std::ranges::find(Members, name, &Member::Name);
    return member != Members.end() ? std::optional(member->Value) : std::nullopt;
}

// Counts on from the member before, as C++ does, and from 0 at the first.
Detail::EnumMember::EnumMember() : EnumMember(recordedValues.empty() ? 0 : recordedValues.back() + 1) {}

Detail::EnumMember::EnumMember(int value) : Value(value) {
    recordedValues.push_back(value);
}

EnumTable Detail::FinishEnumTable(const char* name, bool isFlags, std::string_view declaration) {
    EnumTable table{name, isFlags, {}};
    // Emptied as it is taken, so the next enum starts from 0 again.
    const std::vector<int> values = std::exchange(recordedValues, {});
    for (const std::string& member : Split(declaration, ',')) {
        const std::string_view memberName = Trim(std::string_view(member).substr(0, member.find('=')));
        // `at` throws if there are more names than recorded values.
        table.Members.push_back({std::string(memberName), values.at(table.Members.size())});
    }
    return table;
}

}  // namespace Engine
