// What the engine knows about a described class, with the C++ types erased. type.h builds these.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/object.h"

namespace Engine {

struct DataNode;
class Reader;
class Copier;

/// How to read and copy the values of one C++ type.
struct ValueCodec {
    const std::type_info& Type;
    void (*Read)(void* value, const DataNode& node, Reader& reader);
    void (*Copy)(void* to, const void* from, Copier& copier);
    /// A small value of the type as content would write it, for tests that fill every field. Null for a link or an
    /// asset, which need something to point at, and for a short form of the class's own; `depth` ends recursion.
    DataNode (*Sample)(int depth);
};

struct FieldRules {
    bool IsRequired = false;
    /// The list that the field's text (or each of its texts) must be in; the content build checks it.
    const char* NameList = nullptr;
};

inline constexpr FieldRules Required{.IsRequired = true};

/// For a field that holds a name from a list, such as `NameIn("Text")` for a localisation key.
constexpr FieldRules NameIn(const char* list) {
    return {.NameList = list};
}

constexpr FieldRules operator|(FieldRules a, FieldRules b) {
    return {a.IsRequired || b.IsRequired, a.NameList ? a.NameList : b.NameList};
}

/// What a class finds wrong with its own authored values.
using Problems = std::vector<std::string>;

/// The bytes of a pointer to member.
using MemberBits = std::array<char, sizeof(void (Object::*)())>;

struct FieldInfo {
    const char* Name;
    FieldRules Rules;
    const ValueCodec* Codec;
    MemberBits Member;
    void* (*Locate)(void* instance, const MemberBits& member);
};

struct ActionInfo {
    const char* Name;
    MemberBits Member;
    /// Reads the argument, and then calls the method unless `instance` is null.
    void (*Invoke)(void* instance, const MemberBits& member, const DataNode& argument, Reader& reader);
};

struct CheckInfo {
    MemberBits Member;
    void (*Run)(const void* instance, const MemberBits& member, Problems& problems);
};

/// A field of one instance.
struct BoundField {
    /// Null unless the field has exactly that type.
    template <class T>
    T* As() const {
        return Info && Info->Codec->Type == typeid(T) ? static_cast<T*>(Value) : nullptr;
    }
    explicit operator bool() const { return Info != nullptr; }

    const FieldInfo* Info = nullptr;
    void* Value = nullptr;
};

/// An action of one instance.
struct BoundAction {
    explicit operator bool() const { return Info != nullptr; }

    const ActionInfo* Info = nullptr;
    void* Instance = nullptr;
};

/// Wherever it takes an `instance`, that points to an object of exactly this class.
struct TypeInfo {
    /// These three include what the class inherits.
    std::vector<BoundField> FieldsOf(void* instance) const;
    BoundField FindField(void* instance, std::string_view name) const;
    BoundAction FindAction(void* instance, std::string_view name) const;

    void RunChecks(void* instance, Problems& problems) const;

    /// A definition with a sample value in every field that can have one, its base's included. Empty past a few
    /// records nested in records.
    DataNode Sample(int depth = 0) const;

    const TypeInfo* Base = nullptr;
    void* (*ToBase)(void* instance) = nullptr;
    std::vector<FieldInfo> Fields;
    std::vector<ActionInfo> Actions;
    std::vector<CheckInfo> Checks;
};

}  // namespace Engine
