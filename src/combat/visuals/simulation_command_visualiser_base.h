#pragma once

#include "engine/scene/component.h"

namespace Korvex::Combat {

/// A component that plays visual commands.
/// TODO: registration with the runner.
class SimulationCommandVisualiserBase : public Engine::Component {
public:
    virtual void ResetVisualiser() {}
};

}  // namespace Korvex::Combat
