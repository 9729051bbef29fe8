// The forge's and the guild's own screens, the contents of the `Forge` and `Guild` states. They hold the building's
// upgrade panel, beside a guide to what the building does for a hero, which is done from the hero's inspect screen, and
// a note of when it opens while it cannot do it yet.
#pragma once

#include <memory>
#include <string>

#include "state/components/state_content_component.h"

namespace Engine {
class Text;
}

namespace Korvex::Buildings {
class BuildingMaster;
}

namespace Korvex::BuildingScreens {

/// Says on a building's screen why the building cannot serve the heroes yet: the act it opens in, or that it waits to
/// be set up in the town. `Note` shows only then. Filled by the screen's content as it is populated.
class BuildingClosedNote : public Engine::Component {
public:
    static void Describe(Engine::Type<BuildingClosedNote>& type);
    void Refresh();

    std::string State;
    std::shared_ptr<Buildings::BuildingMaster> BuildingMaster;
    Engine::Ref<Engine::SceneObject> Note;
    Engine::Ref<Engine::Text> Text;
};

/// Fills the upgrade panel found under the screen, and the note of when the building opens.
class BuildingPanelContent : public Studio::StateManagement::StateContentComponent {
public:
    void Populate() override;
    void Depopulate() override {}
};

/// The forge's screen counts what it spends, the gold and the iron of its upgrades and of the heroes' weapons and
/// armour, so that what it asks can be weighed against what is held.
class ForgeContent : public BuildingPanelContent {
public:
    static void Describe(Engine::Type<ForgeContent>& type);
    void Populate() override;
    void Depopulate() override;
};

class GuildContent : public BuildingPanelContent {
public:
    static void Describe(Engine::Type<GuildContent>& type);
};

}  // namespace Korvex::BuildingScreens
