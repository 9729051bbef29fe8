#pragma once

#include <typeindex>

#include "engine/reflect/type_info.h"

namespace Studio::RollableTables {

/// What a caller tells the conditions of a group's tables before it rolls.
class IRollableConditionalData {
public:
    virtual ~IRollableConditionalData() = default;
};

/// What a caller tells the data-driven entries.
class IRollableValueData {
public:
    virtual ~IRollableValueData() = default;
};

/// Table files that load together, and the context data that their rolls read. Shared by its manager and its tables.
class RollableTableGroup : public Engine::Object {
public:
    static void Describe(Engine::Type<RollableTableGroup>& type);

    /// The group of the table whose roll started last. A nested roll does not put the outer group back.
    static Engine::Ref<RollableTableGroup>& CurrentGroup();

    /// Each replaces earlier data of the same class, and ignores null.
    void SetConditionalData(std::shared_ptr<IRollableConditionalData> data);
    void SetValueData(std::shared_ptr<IRollableValueData> data);

    /// Each logs an error and gives null when no such data has been set.
    template <class T>
    T* GetConditionalData() const {
        return static_cast<T*>(FindConditionalData(this, typeid(T)));
    }

    template <class T>
    T* GetValueData() const {
        return static_cast<T*>(FindValueData(this, typeid(T)));
    }

    /// The same, for a group that may be null.
    static IRollableConditionalData* FindConditionalData(const RollableTableGroup* group, const std::type_info& type);
    static IRollableValueData* FindValueData(const RollableTableGroup* group, const std::type_info& type);

    void ClearConditionalData() { RollableConditionalData_.clear(); }
    void ClearValueData() { RollableValueData_.clear(); }

    std::string GroupName;
    std::vector<std::string> TableFiles;
    bool LoadOnStart = false;
    /// Notes for designers; the game does not read them.
    std::vector<std::string> RequiredConditionalDataTypes;
    std::vector<std::string> RequiredValueDataTypes;

private:
    std::unordered_map<std::type_index, std::shared_ptr<IRollableConditionalData>> RollableConditionalData_;
    std::unordered_map<std::type_index, std::shared_ptr<IRollableValueData>> RollableValueData_;
};

}  // namespace Studio::RollableTables
