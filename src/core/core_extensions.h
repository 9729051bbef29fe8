// Operations on lists, enumerations and texts that the standard library and the engine lack.
#pragma once

#include <map>

#include "engine/application/globals.h"
#include "engine/reflect/enum_table.h"

namespace Studio::Core::CoreExtensions {

/// True when the item was not there yet and has been appended.
template <class T>
bool AddUnique(std::vector<T>& list, const std::type_identity_t<T>& item) {
    if (std::find(list.begin(), list.end(), item) != list.end()) return false;
    list.push_back(item);
    return true;
}

template <class T, class Range>
void AddUniqueRange(std::vector<T>& list, const Range& range) {
    for (const auto& item : range) AddUnique(list, item);
}

/// Does nothing when either index lies outside the list.
template <class T>
std::vector<T>& Swap(std::vector<T>& list, int from, int to) {
    if (std::min(from, to) >= 0 && std::max(from, to) < std::ssize(list)) std::swap(list[from], list[to]);
    return list;
}

template <class T>
void Shuffle(std::vector<T>& list) {
    for (int count = static_cast<int>(list.size()); count > 1; --count)
        Swap(list, Engine::Rng().Range(0, count), count - 1);
}

/// The map must not be empty.
template <class Map>
auto& RandomValue(Map& map) {
    return std::next(map.begin(), Engine::Rng().Range(0, static_cast<int>(map.size())))->second;
}

/// The member with exactly that name, or else `fallback`.
template <Engine::NamedEnum E>
E ToEnum(std::string_view text, E fallback) {
    for (const Engine::EnumTable::Member& member : EnumTableOf(E{}).Members) {
        if (member.Name == text) return static_cast<E>(member.Value);
    }
    return fallback;
}

/// The members, by rising value, all of whose bits are in `value`. A member that is 0 is always among them.
template <Engine::NamedEnum E>
std::vector<E> GetFlaggedValues(E value) {
    std::vector<E> members = Engine::EnumValues<E>();
    std::erase_if(members, [value](E member) { return !Engine::HasAll(value, member); });
    std::ranges::sort(members, {}, [](E member) { return static_cast<unsigned>(member); });
    return members;
}

template <Engine::NamedEnum E>
int FlagCount(E value) {
    return static_cast<int>(GetFlaggedValues(value).size());
}

/// Drops empty parts, and trims none.
std::vector<std::string> SplitToStrings(std::string_view input, char delimiter);

/// Drops the parts that are not integers.
std::vector<int> SplitToInts(std::string_view input, char delimiter);

std::string CamelCaseToUnderscores(std::string_view original);

/// Changes ASCII letters only.
std::string ToTitleCase(std::string_view original);

/// Appends a random query, so that no cache on the way answers the request.
std::string URLAntiCacheRandomizer(std::string_view url);

/// Values are not percent-decoded. Of a repeated name the first counts.
std::map<std::string, std::string> ParseQueryString(std::string_view uri);

}  // namespace Studio::Core::CoreExtensions
