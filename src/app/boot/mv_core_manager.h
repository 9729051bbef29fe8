#pragma once

#include "core/core_manager.h"

namespace Korvex {

/// The game's root object: it adds the roll tables and the world map to the framework's start-up.
class MvCoreManager : public Studio::Core::CoreManager {
public:
    Engine::Task<> Initialise() override;

private:
    Engine::Task<> InitEndPhaseOne() override;
    Engine::Task<> InitBeginPhaseTwo() override;
    Engine::Task<> InitPhaseTwoPreShop() override;
};

}  // namespace Korvex
