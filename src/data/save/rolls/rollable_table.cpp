/*
 * Rolls a table by copying its entries, letting handlers and conditions change the copies, and
 * then collecting always-drop entries before weighted picks. A reference entry rolls its linked
 * table recursively with the same generator and adds those results in its place. The listing
 * methods walk the same nested tables without drawing, and work on the original entries. The
 * recursion ends only because the manager refuses links that form a cycle.
 */
#include "data/save/rolls/rollable_table.h"

#include "engine/application/globals.h"
#include "engine/base/log.h"
#include "engine/reflect/type.h"

namespace Studio::RollableTables {
namespace {

/// Null unless the entry is a linked reference.
RollableTable* ReferencedTable(const RollableObjectBase& entry) {
    const auto* reference = dynamic_cast<const TableReferenceRollableObject*>(&entry);
    return reference ? reference->Table.Get() : nullptr;
}

template <class T>
void Append(std::vector<T>& list, const std::vector<T>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

/// The results of one roll, as they come together.
struct Drops {
    void AddRollableToResult(const std::shared_ptr<RollableObjectBase>& entry) {
        if (entry->TreatAsNullValue || dynamic_cast<NullRollableObject*>(entry.get())) return;
        const auto* reference = dynamic_cast<TableReferenceRollableObject*>(entry.get());
        // Lets a later draw by the returned entry continue this roll's random sequence, which
        // keeps equal seeds repeatable.
        if (!reference) entry->RNG = Rng;
        if (!reference || IncludeTableRollables) Results.push_back(entry);
        // A RollCount of 0 still gives the nested table's always-drop entries. The nested call
        // does not pass IncludeTableRollables on, so references inside that table are not listed.
        if (reference && reference->Table) Append(Results, reference->Table->Roll(reference->RollCount, Rng));
    }

    void Pick(RollableList candidates, int rollCount) {
        while (rollCount > 0) {
            // Summed again for each pick, because unique entries leave the list. An empty list
            // sums to 0 and ends the picks, so there may be fewer results than rolls.
            float sum = 0.0f;
            for (const auto& candidate : candidates) sum += candidate->DropWeight;
            if (sum <= 0.0f || !std::isfinite(sum)) return;

            const double draw = Rng ? Rng->Sample() * sum : Engine::Rng().Range(0.0f, sum);
            double total = 0.0;
            // Takes the first entry whose running total exceeds the draw. With weights 1 and 3, a
            // draw of 0.5 takes the first, and draws of 1 or 2.5 take the second. An entry of
            // weight 0 does not raise the total, so it is passed over.
            const auto picked = std::ranges::find_if(
                candidates, [&](const auto& candidate) { return (total += candidate->DropWeight) > draw; });
            // A draw of the whole sum picks nothing, and is made again.
            if (picked == candidates.end()) continue;

            AddRollableToResult(*picked);
            // Counts even when the entry gave nothing, which is how null entries use up a pick.
            --rollCount;
            // Other entries stay and can be picked again; the results then hold the same copy
            // twice, not two copies. The erase comes last because it invalidates the iterator.
            if ((*picked)->IsUnique) candidates.erase(picked);
        }
    }

    RollGenerator Rng;
    bool IncludeTableRollables;
    RollableList Results;
};

}  // namespace

void RollableTable::Describe(Engine::Type<RollableTable>& type) {
    type.Field("Rollables", &RollableTable::Rollables);
    // Required because the manager stores and links tables by this name.
    type.Field("TableName", &RollableTable::TableName, Engine::Required);
    type.Field("TotalWeight", &RollableTable::TotalWeight);
    type.Check(&RollableTable::CheckEntries);
}

void RollableTable::CheckEntries(Engine::Problems& problems) const {
    // Rolling and listing dereference the entries without a null test.
    if (std::ranges::count(Rollables, nullptr) > 0) problems.push_back("a roll table must not hold an empty entry");
}

RollableList RollableTable::Roll(int rollCount, const RollGenerator& rng, bool includeTableRollables) {
    // Set before the handlers and conditions run, so that they can find this group's context data.
    RollableTableGroup::CurrentGroup() = OwningGroup;
    RollableList copies;
    for (const auto& entry : Rollables) copies.push_back(entry->ToCopy());
    // Handlers are registered on the table's entries but receive the copies, so their changes end
    // with this roll.
    for (const auto& copy : copies) copy->PreRollEvent.Raise(*this, *copy);

    Drops drops{rng, includeTableRollables, {}};
    RollableTableEventArgs candidates;
    for (const auto& copy : copies) {
        copy->CheckConditionals();
        if (!copy->Enabled) continue;
        copy->AlwaysDrop ? drops.AddRollableToResult(copy) : candidates.PotentialDrops.push_back(copy);
    }

    if (rollCount > 0 && !candidates.PotentialDrops.empty()) {
        PreRollEvent.Raise(*this, candidates);
        drops.Pick(std::move(candidates.PotentialDrops), rollCount);
    } else if (rollCount > 0 && drops.Results.empty()) {
        // Reached only when there was nothing to pick from and no always-drop entry gave a result.
        // Picks that all gave nothing are not an error.
        Engine::Log::Error("Drop results empty for table: {}", TableName);
    }

    PreRollEvent.Clear();
    for (const auto& entry : Rollables) entry->Reset();
    return drops.Results;
}

std::shared_ptr<RollableObjectBase> RollableTable::RollOnce(const RollGenerator& rng) {
    const RollableList results = Roll(1, rng);
    // Always-drop results come first, so a table that has one returns it here instead of the
    // weighted pick.
    return results.empty() ? nullptr : results.front();
}

RollableList RollableTable::DropAll() const {
    RollableTableGroup::CurrentGroup() = OwningGroup;
    RollableList all;
    for (const auto& entry : Rollables) {
        if (!entry->Enabled) continue;
        const RollableTable* nested = ReferencedTable(*entry);
        // A linked reference is replaced by its table's entries, listed once whatever its
        // RollCount; an unlinked one is listed itself.
        nested ? Append(all, nested->DropAll()) : all.push_back(entry);
    }
    return all;
}

RollableList RollableTable::AllEntries() const {
    RollableList all;
    for (const auto& entry : Rollables) {
        all.push_back(entry);
        if (const RollableTable* nested = ReferencedTable(*entry)) Append(all, nested->AllEntries());
    }
    return all;
}

std::vector<RollableObjectChanceData> RollableTable::GetRollableDropPercentages(float runningPercentage,
                                                                                const std::type_info* filter) const {
    std::vector<RollableObjectChanceData> chances;
    for (const auto& held : Rollables) {
        const RollableObjectBase& entry = *held;
        // Shares multiply on the way down: a reference with a share of 0.5 to a table whose entry
        // has 0.2 gives that entry 0.1. Enabled, conditions and RollCount play no part.
        const float chance = entry.AlwaysDrop ? runningPercentage : entry.DropPercentage * runningPercentage;
        if (const RollableTable* nested = ReferencedTable(entry)) {
            Append(chances, nested->GetRollableDropPercentages(chance, filter));
        } else if (!filter || typeid(entry) == *filter) {
            chances.push_back({held, this, chance});
        }
    }
    std::ranges::stable_sort(chances, std::greater(), &RollableObjectChanceData::PercentageChance);
    return chances;
}

void RollableTable::DeleteRollable(const RollableObjectBase& entry) {
    if (const int index = IndexOf(entry); index >= 0) Rollables.erase(Rollables.begin() + index);
}

int RollableTable::IndexOf(const RollableObjectBase& entry) const {
    // Compares addresses, so the copies that a roll returns are not found, and DeleteRollable does
    // nothing for them.
    const auto found = std::ranges::find(Rollables, &entry, &std::shared_ptr<RollableObjectBase>::get);
    return found == Rollables.end() ? -1 : static_cast<int>(found - Rollables.begin());
}

void TableReferenceRollableObject::Describe(Engine::Type<TableReferenceRollableObject>& type) {
    type.Extends<RollableObjectBase>();
    type.Field("Value", &TableReferenceRollableObject::Value);
    type.Field("RollCount", &TableReferenceRollableObject::RollCount);
}

}  // namespace Studio::RollableTables
