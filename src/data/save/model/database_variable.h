#pragma once

#include "data/save/model/database_node.h"

namespace Studio::Data::Database {

namespace Detail {

/// Null is the text that was never set.
using StoredValue = std::variant<std::nullptr_t, bool, int64_t, double, std::string>;

void WriteVariable(Json& json, const StoredValue& value);

/// False, and no change, when the variable holds no value.
bool ReadVariable(const Json& json, bool& value);
bool ReadVariable(const Json& json, int& value);
bool ReadVariable(const Json& json, int64_t& value);
bool ReadVariable(const Json& json, double& value);
bool ReadVariable(const Json& json, std::string& value);

}  // namespace Detail

/// One saved value, stored as {"Value": x}: a bool, int, int64_t, double, std::string or enumeration.
template <class T>
class DatabaseObjectVariable final : public DatabaseObjectVariableBase {
public:
    using ValueType = T;
    using DatabaseObjectVariableBase::DatabaseObjectVariableBase;

    /// A text that was never set reads as empty; `IsSet` tells the two apart.
    const T& Value() const { return Value_; }
    const T& DisplayValue() const { return Value_; }
    bool IsSet() const { return IsSet_; }

    /// Raises a change even when the value is the same.
    void SetValue(T value) {
        Value_ = std::move(value);
        IsSet_ = true;
        RaiseChange(DatabaseVariableChangeType::Edit);
    }

    /// Back to the fresh state, which for a text is stored as null.
    void Unset() {
        Value_ = {};
        IsSet_ = false;
        RaiseChange(DatabaseVariableChangeType::Edit);
    }

    void WriteTo(Json& json) const override {
        if constexpr (std::is_same_v<T, std::string>) {
            Detail::WriteVariable(json, IsSet_ ? Detail::StoredValue(Value_) : nullptr);
        } else if constexpr (std::is_enum_v<T>) {
            Detail::WriteVariable(json, static_cast<int64_t>(Value_));
        } else {
            Detail::WriteVariable(json, Value_);
        }
    }

    void ReadFrom(const Json& json, UnreadValues* /*unread*/) override {
        std::conditional_t<std::is_enum_v<T>, int, T> stored{};
        IsSet_ = Detail::ReadVariable(json, stored);
        Value_ = static_cast<T>(std::move(stored));
    }

private:
    T Value_{};
    bool IsSet_ = false;
};

}  // namespace Studio::Data::Database
