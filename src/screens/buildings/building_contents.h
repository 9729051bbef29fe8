// The forge's and the guild's own screens, the contents of the `Forge` and `Guild` states. They hold only the
// building's upgrade panel; what the buildings do for a hero is done from the hero's inspect screen.
#pragma once

#include "state/components/state_content_component.h"

namespace Korvex::BuildingScreens {

/// Fills the upgrade panel found under the screen.
class BuildingPanelContent : public Studio::StateManagement::StateContentComponent {
public:
    void Populate() override;
    void Depopulate() override {}
};

class ForgeContent : public BuildingPanelContent {
public:
    static void Describe(Engine::Type<ForgeContent>& type);
};

class GuildContent : public BuildingPanelContent {
public:
    static void Describe(Engine::Type<GuildContent>& type);
};

}  // namespace Korvex::BuildingScreens
