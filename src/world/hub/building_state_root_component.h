// The state roots of the building screens. They find the town's overlay and the navigation bar when they load, and
// show the right wait indicator while a building's screen is still loading.
#pragma once

#include "state/components/state_root_component.h"

namespace Korvex::Buildings {

class HubUI;
class NavBarController;

class BuildingStateRootComponent : public Studio::StateManagement::StateRootComponent {
public:
    Engine::Task<> LoadAsync() override;
    Engine::Task<> HandleDelayedStateStillLoadingAsync(const Studio::StateManagement::StateInfo* stateInfo) override;
    Engine::Task<> HandleDelayedStateCompletedLoadingAsync(
        const Studio::StateManagement::StateInfo* stateInfo) override;

    Engine::Ref<Buildings::NavBarController> NavBarController;
    Engine::Ref<Buildings::HubUI> HubUI;
};

/// The barracks' screen also waits for the roster.
class BarracksRootComponent : public BuildingStateRootComponent {
public:
    Engine::Task<> LoadAsync() override;
};

}  // namespace Korvex::Buildings
