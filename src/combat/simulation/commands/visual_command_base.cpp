/*
 * Gives visual commands their identity, a readable class name and the check of their conditions.
 * CheckConditions leaves its verdict in DisabledByConditions, which the runner reads before it
 * plays a command.
 */
#include "combat/simulation/commands/visual_command_base.h"

#include "engine/application/globals.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

namespace {

struct CommandCounter {
    int Next = 0;
};

}  // namespace

void VisualCommandBase::Describe(Engine::Type<VisualCommandBase>& type) {
    type.Field("ForceUnique", &VisualCommandBase::ForceUnique);
    type.Field("Conditions", &VisualCommandBase::Conditions);
    type.Field("SourceVisuallCommandSet", &VisualCommandBase::SourceVisuallCommandSet);
}

int VisualCommandBase::NextID() {
    return Engine::Global<CommandCounter>().Next++;
}

void VisualCommandBase::CheckConditions(CombatSimulator& combatSimulator) {
    // Each pass overwrites the flag, so pass, fail, pass leaves the command enabled. Without
    // conditions the flag keeps its earlier value.
    for (const auto& condition : Conditions) DisabledByConditions = !condition->CheckCondition(combatSimulator, *this);
}

std::string VisualCommandBase::Name() const {
    const std::string name = Engine::DisplayName(typeid(*this));
    // Without a dot, rfind gives npos and adding 1 wraps to 0, which keeps the whole name;
    // "Combat.Roar" becomes "Roar".
    return name.substr(name.rfind('.') + 1);
}

}  // namespace Korvex::Combat
