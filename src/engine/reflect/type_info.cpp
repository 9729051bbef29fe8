#include "engine/reflect/type_info.h"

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

}  // namespace Engine
