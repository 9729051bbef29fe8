/*
 * Decides whether a failed block plays, by comparing its authored class name with the registered
 * name of the failure.
 */
#include "combat/simulation/commands/block_commands.h"

#include "engine/reflect/type_registry.h"

namespace Korvex::Combat {

bool FailedContainerStart::Matches(const Engine::Object& failCondition) const {
    // The lookup uses the failure's own class, so a block that names a base class does not match,
    // and an unregistered class matches no block.
    const Engine::TypeRegistry::Class* found = Engine::Types().Find(typeid(failCondition));
    return found && found->Name == FailConditionType;
}

void CESCFailedContainerParallelStart::Describe(Engine::Type<CESCFailedContainerParallelStart>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("FailConditionType", &CESCFailedContainerParallelStart::FailConditionType, Engine::Required);
}

void CESCFailedContainerSeriesStart::Describe(Engine::Type<CESCFailedContainerSeriesStart>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("FailConditionType", &CESCFailedContainerSeriesStart::FailConditionType, Engine::Required);
}

}  // namespace Korvex::Combat
