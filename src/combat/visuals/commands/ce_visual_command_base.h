#pragma once

#include "combat/visuals/commands/visual_command_base.h"

namespace Korvex::Combat {

/// A command that a combat effect raises.
/// TODO: the roles by which an authored command finds its entities, and its repeat count.
class CEVisualCommandBase : public VisualCommandBase {
public:
    static void Describe(Engine::Type<CEVisualCommandBase>& type);

    CEVisualCommandBase() : VisualCommandBase(-1) {}
};

}  // namespace Korvex::Combat
