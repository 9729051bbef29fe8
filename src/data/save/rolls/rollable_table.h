// A list of weighted entries from which a roll draws. Owned by the manager that loaded it.
#pragma once

#include "data/save/rolls/rollable_object.h"
#include "data/save/rolls/rollable_table_group.h"

namespace Studio::RollableTables {

using RollableList = std::vector<std::shared_ptr<RollableObjectBase>>;

struct RollableTableEventArgs {
    /// The picks use this list as the handlers leave it.
    RollableList PotentialDrops;
};

struct RollableObjectChanceData {
    std::shared_ptr<RollableObjectBase> RollableObject;
    Engine::Ref<const RollableTable> OwningTable;
    float PercentageChance = 0.0f;
};

class RollableTable : public Engine::Object {
public:
    static void Describe(Engine::Type<RollableTable>& type);

    /// Every enabled always-drop entry, then `rollCount` weighted picks among the others. Generators of equal seed
    /// give equal results. Set the context data of `OwningGroup` first.
    RollableList Roll(int rollCount, const RollGenerator& rng = {}, bool includeTableRollables = false);

    /// The first result of a roll of one, or null.
    std::shared_ptr<RollableObjectBase> RollOnce(const RollGenerator& rng = {});

    /// Every enabled entry, whatever its conditions. These are the table's own entries: only read them.
    RollableList DropAll() const;

    /// The entries of class `T`, here and in the tables that this one refers to.
    template <class T>
    std::vector<std::shared_ptr<T>> GetRollablesOfType() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& entry : AllEntries()) {
            if (auto typed = std::dynamic_pointer_cast<T>(entry)) found.push_back(std::move(typed));
        }
        return found;
    }

    /// The handler lasts until the end of the next roll.
    template <class T>
    void RegisterRollablesPreRollEventCallback(
        const Engine::Object* owner, const std::function<void(RollableTable&, RollableObjectBase&)>& handler) {
        for (const auto& entry : Rollables) {
            if (dynamic_cast<T*>(entry.get())) entry->PreRollEvent.Subscribe(owner, handler);
        }
    }

    /// The chance of each entry, highest first, nested tables flattened; with a filter, of exactly that class.
    std::vector<RollableObjectChanceData> GetRollableDropPercentages(float runningPercentage = 1.0f,
                                                                     const std::type_info* filter = nullptr) const;

    void AddRollable(std::shared_ptr<RollableObjectBase> entry) { Rollables.push_back(std::move(entry)); }
    void DeleteRollable(const RollableObjectBase& entry);
    /// -1 when the entry is not in the table.
    int IndexOf(const RollableObjectBase& entry) const;

    RollableList Rollables;
    std::string TableName;
    /// Stored for display; a roll makes its own sums.
    float TotalWeight = 0.0f;

    std::shared_ptr<RollableTableGroup> OwningGroup;
    /// Raised before the picks. Its handlers last until the end of the next roll.
    Engine::Event<RollableTable&, RollableTableEventArgs&> PreRollEvent;

private:
    RollableList AllEntries() const;
    void CheckEntries(Engine::Problems& problems) const;
};

/// Rolls another table in its place.
class TableReferenceRollableObject : public RollableKind<TableReferenceRollableObject> {
public:
    static void Describe(Engine::Type<TableReferenceRollableObject>& type);

    /// The other table's name.
    std::string Value;
    int RollCount = 0;
    /// Linked by the manager; an unlinked reference gives nothing.
    Engine::Ref<RollableTable> Table;
};

/// Uses up a pick and gives nothing.
class NullRollableObject : public RollableKind<NullRollableObject> {};

}  // namespace Studio::RollableTables
