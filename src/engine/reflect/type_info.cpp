/*
 * Answers questions about an instance by walking a class's description and then its base's. Each
 * step up the chain sends the pointer through `ToBase`, because the base part may lie at another
 * address than the whole object. Lookups by name ask the class before its base, so its own entry
 * hides one of the same name further up; listings, checks and samples begin at the base instead.
 */
#include "engine/reflect/type_info.h"

#include "engine/reflect/data_node.h"

namespace Engine {

std::vector<BoundField> TypeInfo::FieldsOf(void* instance) const {
    std::vector<BoundField> fields = Base ? Base->FieldsOf(ToBase(instance)) : std::vector<BoundField>();
    fields.reserve(fields.size() + Fields.size());
    for (const FieldInfo& field : Fields) fields.push_back({&field, field.Locate(instance, field.Member)});
    return fields;
}

BoundField TypeInfo::FindField(void* instance, std::string_view name) const {
    for (const FieldInfo& field : Fields) {
        if (name == field.Name) return {&field, field.Locate(instance, field.Member)};
    }
    return Base ? Base->FindField(ToBase(instance), name) : BoundField();
}

BoundAction TypeInfo::FindAction(void* instance, std::string_view name) const {
    for (const ActionInfo& action : Actions) {
        if (name == action.Name) return {&action, instance};
    }
    return Base ? Base->FindAction(ToBase(instance), name) : BoundAction();
}

void TypeInfo::RunChecks(void* instance, Problems& problems) const {
    if (Base) Base->RunChecks(ToBase(instance), problems);
    for (const CheckInfo& check : Checks) check.Run(instance, check.Member, problems);
}

DataNode TypeInfo::Sample(int depth) const {
    // Deep enough for a record of records; a record that holds its own kind would otherwise never end.
    constexpr int deepest = 4;
    DataNode sample = Base ? Base->Sample(depth) : DataNode::Map();
    // The base was given the same depth and has stopped as well, so a record at depth 4 comes out
    // as an empty map.
    if (depth >= deepest) return sample;
    for (const FieldInfo& field : Fields) {
        DataNode value = field.Codec->Sample(depth + 1);
        if (!value.IsNull()) sample.Set(field.Name, std::move(value));
    }
    return sample;
}

}  // namespace Engine
