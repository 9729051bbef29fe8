// The screens built round a filtered list of the player's heroes: the barracks, the retire screen and the team
// selection. Two grid layouts, small and large, show the same populator.
#pragma once

#include "heroes/character_instance_data.h"
#include "presentation/ui/lists/conveyor_grid_populator.h"
#include "state/components/state_content_component.h"

namespace Engine {
class Toggle;
}

namespace Studio::Presentation {
class ConveyorGrid;
class FilterMenu;
class IFilterHandler;
}  // namespace Studio::Presentation

namespace Korvex::Widgets {

/// Feeds hero thumbnails to a grid, strongest first (weakest first on the retire screen).
class HeroThumbnailPopulator
    : public Studio::Presentation::ConveyorGridPopulatorT<std::shared_ptr<Characters::CharacterInstanceData>> {
public:
    void Populate(Studio::Presentation::ConveyorListItem& item, int index) override;
    /// A new list of the heroes by rating, as they stand now, unless the standing order is kept. The filter panels
    /// then narrow it.
    void BeginFilter() override;

    /// While set, the heroes keep the places of the last sort by rating, and a hero new since then follows them in
    /// order of rating: a level bought on a hero's page then moves no card under the player's finger.
    bool KeepStandingOrder = false;

private:
    /// The heroes of the last sort by rating, in the order shown.
    std::vector<std::weak_ptr<Characters::CharacterInstanceData>> StandingOrder_;
};

class HeroListState : public Studio::StateManagement::StateContentComponent {
public:
    static void Describe(Engine::Type<HeroListState>& type);

    void Populate() override {}
    void Depopulate() override;
    /// Shows the large grid while the toggle is on, and starts both from the top.
    void ToggleGrids();

protected:
    virtual void OnGridToggled() {}
    /// Shows one grid and hides the other, each with the scroll view that holds it, so that the hidden one neither
    /// shows nor takes the drags.
    void ShowGrid(bool large) const;
    /// Hands the filter menu to the screen and runs a pass; without a menu the screen shows its whole list.
    void ApplyFilters(Studio::Presentation::IFilterHandler& handler);

    Engine::Ref<Studio::Presentation::FilterMenu> FilterMenu;
    Engine::Ref<HeroThumbnailPopulator> Populator;
    Engine::Ref<Studio::Presentation::ConveyorGrid> SmallGrid;
    Engine::Ref<Studio::Presentation::ConveyorGrid> LargeGrid;
    Engine::Ref<Engine::Toggle> GridToggle;
};

}  // namespace Korvex::Widgets
