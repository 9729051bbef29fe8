// Describing a class to the engine. A class lists its authored fields and bindable operations once, in its .cpp:
//
//     void MapMissionPopup::Describe(Engine::Type<MapMissionPopup>& type) {
//         type.Extends<PopUp>();
//         type.Field("Title", &MapMissionPopup::Title, Engine::Required);
//         type.Action("SelectTeam", &MapMissionPopup::SelectTeam);
//     }
//
// That list serves loading, copying, bindings and the content build's checks. A class that adds nothing to its base
// needs no `Describe`.
//
// A field can be: a number, bool, text, vector, colour or named enumeration; a `Ref` to an object or component of the
// same scene or template; a `shared_ptr` to an asset or to an inline record; a struct with a `Describe` of its own; a
// vector, array, optional or `OrderedMap` of any of these; or a class with a short form of its own, through
// `void Read(const DataNode&, Reader&)` and, if it holds links, `void CopyFrom(const T&, Copier&)`.
#pragma once

#include <cstring>
#include <optional>

#include "engine/base/ordered_map.h"
#include "engine/reflect/copier.h"
#include "engine/reflect/reader.h"

namespace Engine {

template <class T>
const TypeInfo& TypeOf();

template <class T>
void ReadValue(T& value, const DataNode& node, Reader& reader);

template <class T>
void CopyValue(T& to, const T& from, Copier& copier);

namespace Detail {

template <class T>
concept Described = requires { &T::Describe; };

template <class T>
struct Codec {
    static void Read(T& value, const DataNode& node, Reader& reader) {
        if constexpr (requires { value.Read(node, reader); }) {
            value.Read(node, reader);
        } else if constexpr (Described<T>) {
            reader.ReadFields(TypeOf<T>(), &value, node);
        } else if constexpr (NamedEnum<T>) {
            value = static_cast<T>(reader.ReadEnum(EnumTableOf(T{}), node));
        } else {
            reader.Read(value, node);
        }
    }

    static DataNode Sample(int depth) {
        if constexpr (requires(T value, const DataNode& node, Reader& reader) { value.Read(node, reader); }) {
            return {};
        } else if constexpr (Described<T>) {
            return TypeOf<T>().Sample(depth);
        } else if constexpr (NamedEnum<T>) {
            const EnumTable& table = EnumTableOf(T{});
            return table.Members.empty() ? DataNode() : DataNode::Scalar(table.Members.front().Name);
        } else if constexpr (std::is_same_v<T, bool>) {
            return DataNode::Scalar("true");
        } else if constexpr (std::is_integral_v<T>) {
            return DataNode::Scalar("1");
        } else if constexpr (std::is_floating_point_v<T>) {
            return DataNode::Scalar("0.5");
        } else if constexpr (std::is_same_v<T, Quat> || std::is_same_v<T, Rect>) {
            DataNode parts = DataNode::List();
            for (const char* part : {"0", "90", "1"}) parts.Add(DataNode::Scalar(part));
            if constexpr (std::is_same_v<T, Rect>) parts.Add(DataNode::Scalar("1"));
            return parts;
        } else {
            // A text, a vector (one number for all its parts) or raw data.
            static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec2i> ||
                          std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> || std::is_same_v<T, DataNode>);
            return DataNode::Scalar("1");
        }
    }

    static void Copy(T& to, const T& from, Copier& copier) {
        if constexpr (requires { to.CopyFrom(from, copier); }) {
            to.CopyFrom(from, copier);
        } else if constexpr (Described<T>) {
            copier.CopyFields(TypeOf<T>(), &to, &from);
        } else {
            to = from;
        }
    }
};

template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& value, const DataNode& node, Reader& reader) {
        value = dynamic_cast<T*>(reader.ReadLink(node, IsA<T>, typeid(T)));
    }

    static void Copy(Ref<T>& to, const Ref<T>& from, Copier& copier) {
        Object* copy = copier.CopyOf(dynamic_cast<const Object*>(from.Get()));
        to = copy ? Ref<T>(dynamic_cast<T*>(copy)) : from;
    }

    static DataNode Sample(int) { return {}; }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& value, const DataNode& node, Reader& reader) {
        value = std::dynamic_pointer_cast<T>(reader.ReadShared(node, IsA<T>, typeid(T)));
    }

    static void Copy(std::shared_ptr<T>& to, const std::shared_ptr<T>& from, Copier& copier) {
        to = std::dynamic_pointer_cast<T>(copier.CopyShared(std::dynamic_pointer_cast<Object>(from)));
    }

    /// An inline record is a registered class, which is filled in its own turn.
    static DataNode Sample(int) { return {}; }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& values, const DataNode& node, Reader& reader) {
        values.clear();
        for (const DataNode& item : node.AsList()) {
            T value{};
            ReadValue(value, item, reader);
            values.push_back(std::move(value));
        }
    }

    static void Copy(std::vector<T>& to, const std::vector<T>& from, Copier& copier) {
        to.clear();
        for (const T& original : from) {
            T value{};
            CopyValue(value, original, copier);
            to.push_back(std::move(value));
        }
    }

    static DataNode Sample(int depth) {
        DataNode item = Codec<T>::Sample(depth);
        if (item.IsNull()) return {};
        DataNode items = DataNode::List();
        items.Add(std::move(item));
        return items;
    }
};

template <class T, size_t Size>
struct Codec<std::array<T, Size>> {
    static void Read(std::array<T, Size>& values, const DataNode& node, Reader& reader) {
        if (node.AsList().size() != Size) return reader.Error(node, "expected " + std::to_string(Size) + " items");
        for (size_t index = 0; index < Size; ++index) ReadValue(values[index], node.AsList()[index], reader);
    }

    static void Copy(std::array<T, Size>& to, const std::array<T, Size>& from, Copier& copier) {
        for (size_t index = 0; index < Size; ++index) CopyValue(to[index], from[index], copier);
    }

    static DataNode Sample(int depth) {
        DataNode items = DataNode::List();
        for (size_t index = 0; index < Size; ++index) items.Add(Codec<T>::Sample(depth));
        return Size == 0 || items.Items.front().IsNull() ? DataNode() : items;
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(std::optional<T>& value, const DataNode& node, Reader& reader) {
        if (!node.IsNull()) ReadValue(value.emplace(), node, reader);
    }

    static void Copy(std::optional<T>& to, const std::optional<T>& from, Copier& copier) {
        from ? CopyValue(to.emplace(), *from, copier) : to.reset();
    }

    static DataNode Sample(int depth) { return Codec<T>::Sample(depth); }
};

template <class Key, class Value>
struct Codec<OrderedMap<Key, Value>> {
    static void Read(OrderedMap<Key, Value>& map, const DataNode& node, Reader& reader) {
        map.clear();
        if (!reader.ExpectMap(node)) return;
        for (const DataNode& entry : node.Items) {
            Key key{};
            ReadValue(key, DataNode::Scalar(entry.Key, entry.Place), reader);
            ReadValue(map[key], entry, reader);
        }
    }

    static void Copy(OrderedMap<Key, Value>& to, const OrderedMap<Key, Value>& from, Copier& copier) {
        to.clear();
        for (const auto& [originalKey, value] : from) {
            Key key{};
            CopyValue(key, originalKey, copier);
            CopyValue(to[key], value, copier);
        }
    }

    static DataNode Sample(int depth) {
        const DataNode key = Codec<Key>::Sample(depth);
        DataNode value = Codec<Value>::Sample(depth);
        if (!key.IsScalar() || value.IsNull()) return {};
        DataNode map = DataNode::Map();
        map.Set(key.Text, std::move(value));
        return map;
    }
};

template <class T>
inline constexpr ValueCodec CodecOf{
    typeid(T),
    [](void* value, const DataNode& node, Reader& reader) { Codec<T>::Read(*static_cast<T*>(value), node, reader); },
    [](void* to, const void* from, Copier& copier) {
        Codec<T>::Copy(*static_cast<T*>(to), *static_cast<const T*>(from), copier);
    },
    [](int depth) { return Codec<T>::Sample(depth); }};

template <class Member>
MemberBits ToBits(Member member) {
    MemberBits bits{};
    std::memcpy(bits.data(), &member, sizeof(member));
    return bits;
}

template <class Member>
Member FromBits(const MemberBits& bits) {
    Member member;
    std::memcpy(&member, bits.data(), sizeof(member));
    return member;
}

template <class Result, class Class, class Argument>
std::remove_cvref_t<Argument> ArgumentOf(Result (Class::*)(Argument));

template <class Result, class Class, class Argument>
std::remove_cvref_t<Argument> ArgumentOf(Result (Class::*)(Argument) const);

template <class Describer>
Describer* DescriberOf(void (*)(Type<Describer>&));

}  // namespace Detail

/// Reads anything that can be a field.
template <class T>
void ReadValue(T& value, const DataNode& node, Reader& reader) {
    Detail::Codec<T>::Read(value, node, reader);
}

template <class T>
void CopyValue(T& to, const T& from, Copier& copier) {
    Detail::Codec<T>::Copy(to, from, copier);
}

/// What a class's `Describe` fills in.
template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : Info_(info) {}

    /// Inherits the fields, actions and checks of `Base`.
    template <class Base>
    void Extends() {
        Info_.Base = &TypeOf<Base>();
        Info_.ToBase = [](void* instance) -> void* { return static_cast<Base*>(static_cast<T*>(instance)); };
    }

    template <class Value, class Class>
    void Field(const char* name, Value Class::* member, FieldRules rules = {}) {
        Info_.Fields.push_back({name, rules, &Detail::CodecOf<Value>, Detail::ToBits(member),
                                [](void* instance, const MemberBits& bits) -> void* {
                                    return &(static_cast<T*>(instance)->*Detail::FromBits<Value Class::*>(bits));
                                }});
    }

    /// A method with no or one argument that buttons, animation events and timelines may call. A coroutine is started
    /// and not awaited.
    template <class Method>
    void Action(const char* name, Method method) {
        Info_.Actions.push_back({name, Detail::ToBits(method), &Invoke<Method>});
    }

    /// A method by which an object tells the content build what is wrong with its authored values.
    void Check(void (T::*method)(Problems&) const) {
        Info_.Checks.push_back(
            {Detail::ToBits(method), [](const void* instance, const MemberBits& bits, Problems& found) {
                 (static_cast<const T*>(instance)->*Detail::FromBits<decltype(method)>(bits))(found);
             }});
    }

private:
    template <class Method>
    static void Invoke(void* instance, const MemberBits& bits, const DataNode& argument, Reader& reader) {
        const auto method = Detail::FromBits<Method>(bits);
        if constexpr (std::is_invocable_v<Method, T&>) {
            if (instance) static_cast<void>((static_cast<T*>(instance)->*method)());
        } else {
            decltype(Detail::ArgumentOf(method)) value{};
            if (!argument.IsNull()) ReadValue(value, argument, reader);
            if (instance) static_cast<void>((static_cast<T*>(instance)->*method)(std::move(value)));
        }
    }

    TypeInfo& Info_;
};

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = [] {
        TypeInfo described;
        if constexpr (Detail::Described<T>) {
            using Describer = std::remove_pointer_t<decltype(Detail::DescriberOf(&T::Describe))>;
            Type<T> type(described);
            if constexpr (std::is_same_v<Describer, T>) {
                T::Describe(type);
            } else {
                type.template Extends<Describer>();
            }
        }
        return described;
    }();
    return info;
}

}  // namespace Engine
