/*
 * Keeps the context data that callers set before a roll, in one map for conditions and one for
 * values, each keyed by class. A roll puts its table's group into a global slot, through which
 * code run by the roll can reach that data.
 */
#include "data/save/rolls/rollable_table_group.h"

#include "engine/application/globals.h"
#include "engine/base/log.h"
#include "engine/reflect/type.h"

namespace Studio::RollableTables {
namespace {

struct Current {
    Engine::Ref<RollableTableGroup> Group;
};

template <class Data>
using DataByType = std::unordered_map<std::type_index, std::shared_ptr<Data>>;

template <class Data>
void Store(DataByType<Data>& held, std::shared_ptr<Data> data) {
    // The key is the object's actual class, not the interface it was passed as. Lookups must name
    // exactly that class, so data stored as a derived class is not found under its base; the
    // getters' static_cast relies on this.
    if (const Data* object = data.get()) held[typeid(*object)] = std::move(data);
}

template <class Data>
Data* Find(const DataByType<Data>* held, const std::type_info& type, const char* kind) {
    // The map keeps ownership; the pointer lasts until the data is replaced or cleared, unless
    // someone else shares it.
    if (held && held->contains(type)) return held->at(type).get();
    Engine::Log::Error("{} Data not found for type: {}  data must be set before using tables that rely on it", kind,
                       Engine::DisplayName(type));
    return nullptr;
}

}  // namespace

// The context data is not listed, because callers set it at run time.
void RollableTableGroup::Describe(Engine::Type<RollableTableGroup>& type) {
    type.Field("GroupName", &RollableTableGroup::GroupName);
    type.Field("TableFiles", &RollableTableGroup::TableFiles);
    type.Field("LoadOnStart", &RollableTableGroup::LoadOnStart);
    type.Field("RequiredConditionalDataTypes", &RollableTableGroup::RequiredConditionalDataTypes);
    type.Field("RequiredValueDataTypes", &RollableTableGroup::RequiredValueDataTypes);
}

Engine::Ref<RollableTableGroup>& RollableTableGroup::CurrentGroup() {
    // Returns the slot itself, so that a roll can assign to it.
    return Engine::Global<Current>().Group;
}

void RollableTableGroup::SetConditionalData(std::shared_ptr<IRollableConditionalData> data) {
    Store(RollableConditionalData_, std::move(data));
}

void RollableTableGroup::SetValueData(std::shared_ptr<IRollableValueData> data) {
    Store(RollableValueData_, std::move(data));
}

IRollableConditionalData* RollableTableGroup::FindConditionalData(const RollableTableGroup* group,
                                                                  const std::type_info& type) {
    // A null group takes the same path as missing data: an error in the log and a null result.
    return Find(group ? &group->RollableConditionalData_ : nullptr, type, "Conditional");
}

IRollableValueData* RollableTableGroup::FindValueData(const RollableTableGroup* group, const std::type_info& type) {
    return Find(group ? &group->RollableValueData_ : nullptr, type, "Value");
}

}  // namespace Studio::RollableTables
