// Enumerations with name tables, declared once:
//
//     ENGINE_ENUM(Quality, Common, Rare = 2, Epic);
//     ENGINE_FLAGS(Category, None = 0, Wall = 1, Pit = 1 << 1, Blocked = Wall | Pit);
//
// The list takes no trailing comma. Inside a class use ENGINE_NESTED_ENUM. An enumeration declared some other way joins
// in by providing `const EnumTable& EnumTableOf(E)` in its own namespace.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

struct EnumTable {
    struct Member {
        std::string Name;
        int Value;
    };

    /// The first member with that value; for flags else the members' names joined by ", "; else the number.
    std::string NameOf(int value) const;

    /// Exact case, and no numbers. Flags may be joined by commas.
    std::optional<int> Parse(std::string_view name) const;

    std::string Name;
    bool IsFlags = false;
    std::vector<Member> Members;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTableOf(E{}); };

template <NamedEnum E>
std::string EnumName(E value) {
    return EnumTableOf(E{}).NameOf(static_cast<int>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    const std::optional<int> value = EnumTableOf(E{}).Parse(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

/// Every member, in declaration order.
template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumTable::Member& member : EnumTableOf(E{}).Members) values.push_back(static_cast<E>(member.Value));
    return values;
}

/// True when `value` has every bit of `flags`.
template <NamedEnum E>
constexpr bool HasAll(E value, E flags) {
    return (value & flags) == flags;
}

template <NamedEnum E>
constexpr bool HasAny(E value, E flags) {
    return (value & flags) != E{};
}

namespace Detail {

/// The macros declare the member list a second time, as variables of this class, so that the compiler works out the
/// values. Each constructor records one.
struct EnumMember {
    EnumMember();
    EnumMember(int value);
    EnumMember(const EnumMember& other) : EnumMember(other.Value) {}
    operator int() const { return Value; }

    int Value;
};

/// Pairs the values just recorded with the names in `declaration`.
EnumTable FinishEnumTable(const char* name, bool isFlags, std::string_view declaration);

}  // namespace Detail
}  // namespace Engine

#define ENGINE_DETAIL_ENUM(linkage, E, isFlags, ...)                             \
    enum class E : int { __VA_ARGS__ };                                          \
    [[maybe_unused]] linkage const ::Engine::EnumTable& EnumTableOf(E) {         \
        static const ::Engine::EnumTable table = [] {                            \
            [[maybe_unused]] const ::Engine::Detail::EnumMember __VA_ARGS__;     \
            return ::Engine::Detail::FinishEnumTable(#E, isFlags, #__VA_ARGS__); \
        }();                                                                     \
        return table;                                                            \
    }                                                                            \
    static_assert(true)

#define ENGINE_ENUM(E, ...) ENGINE_DETAIL_ENUM(inline, E, false, __VA_ARGS__)
#define ENGINE_NESTED_ENUM(E, ...) ENGINE_DETAIL_ENUM(friend, E, false, __VA_ARGS__)

// clang-format off
#define ENGINE_FLAGS(E, ...)                                                                 \
    ENGINE_DETAIL_ENUM(inline, E, true, __VA_ARGS__);                                        \
    [[maybe_unused]] constexpr E operator|(E a, E b) { return E(int(a) | int(b)); }          \
    [[maybe_unused]] constexpr E operator&(E a, E b) { return E(int(a) & int(b)); }          \
    [[maybe_unused]] constexpr E operator^(E a, E b) { return E(int(a) ^ int(b)); }          \
    [[maybe_unused]] constexpr E operator~(E a) { return E(~int(a)); }                       \
    [[maybe_unused]] constexpr E& operator|=(E& a, E b) { return a = a | b; }                \
    [[maybe_unused]] constexpr E& operator&=(E& a, E b) { return a = a & b; }                \
    static_assert(true)
// clang-format on
