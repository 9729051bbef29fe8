// The barracks' screen, the content of the `Barracks` state: every hero of the roster in a small or a large grid
// (the player's choice, remembered on the device), the count of heroes against the capacity, and the barracks'
// upgrade panel. It follows the capacity track while it shows, so a capacity bought here resizes the grid at once.
// A tapped hero opens the hero inspect screen. The cards stand by power, so a level bought there can move the hero's
// card and those that it passes: back from his page, the cards come in where the player left them, his glowing, and
// then each glides to its new place, so that the eye follows the new order and the next tap does not land on another
// hero by surprise.
#pragma once

#include "core/events/events.h"
#include "data/save/model/database_node.h"
#include "engine/animation/curve.h"
#include "presentation/ui/filters/filter_menu.h"
#include "widgets/hero_list_state.h"
#include "widgets/hero_thumbnail.h"

namespace Engine {
class Text;
}

namespace Korvex::Buildings {
class BuildingUpgradeData;
}

namespace Studio::Presentation {
class ConveyorGrid;
}

namespace Korvex::BuildingScreens {

class BuildingUpgradePanel;

/// Gives a hero grid that many cells, from the top; the first time, builds its views.
void SetGridCells(Studio::Presentation::ConveyorGrid* grid, int cells);

class BarracksContent : public Widgets::HeroListState,
                        public Widgets::IHeroThumnailClickHandler,
                        public Studio::Presentation::IFilterHandler,
                        public Studio::Data::Database::INotifyDatabaseVariableChangedReceiver {
public:
    static void Describe(Engine::Type<BarracksContent>& type);

    static constexpr const char* GridPreference = "BarracksGridToggle";

    void Populate() override;
    void Depopulate() override;
    void CharacterClicked(std::shared_ptr<Characters::CharacterInstanceData> character) override;

    void BeginFilter() override;
    void DoFilter(const Studio::Presentation::FilterType& type, const std::vector<int>& allowedValues) override;
    void EndFilter() override;

    /// After a level of the capacity track was bought.
    void HandleVariableChangedEvent(Studio::Data::Database::INotifyDatabaseVariableChanged& sender,
                                    Studio::Data::Database::DatabaseVariableChangeEventArgs& args) override;

    Engine::Ref<Engine::Text> HeroCount;
    /// The line over the cards that says what their red + means. It stands aside while a dialogue's box shows, whose
    /// words say it themselves: a finger that points at a card then lies over the strip that it leaves, not over the
    /// hero's face.
    Engine::Ref<Engine::SceneObject> Legend;
    /// Grid cells: the larger of the number of heroes and the capacity.
    int Slots = 0;

    /// The child of a card that marks the hero just back from his page; empty for no mark.
    std::string ReturnedMark;
    /// Seconds that the mark shows, the slide included.
    float ReturnedMarkTime = 3;
    /// Seconds that the cards stand at their old places once the screen is in, and of their slide to the new ones.
    float ReturnSlideDelay = 0.4f;
    float ReturnSlideTime = 0.6f;
    Engine::Curve ReturnSlideCurve = Engine::Curve::EaseInOut();

protected:
    void OnGridToggled() override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void HandleEventLogged(const Studio::Core::EventsBase::EventArgs& args);
    BuildingUpgradePanel* Panel() const;
    /// The grid on show.
    Studio::Presentation::ConveyorGrid* ShownGrid() const;
    /// The hero whose card is drawn at that point of the screen, the frontmost one; none where no card is drawn.
    std::shared_ptr<Characters::CharacterInstanceData> HeroDrawnAt(Engine::Vec2 screenPoint) const;
    /// Marks the card of the hero back from his page, and slides every card in sight whose place changed since the
    /// list stood as `before` from its old place to its new one.
    Engine::Task<> MarkReturnedHeroAsync(std::shared_ptr<Characters::CharacterInstanceData> hero,
                                         std::vector<std::weak_ptr<Characters::CharacterInstanceData>> before);

    std::weak_ptr<Buildings::BuildingUpgradeData> CapacityEntry;
    /// The hero whose page was opened from here, and the list as it stood then.
    std::weak_ptr<Characters::CharacterInstanceData> Opened_;
    std::vector<std::weak_ptr<Characters::CharacterInstanceData>> OpenedOrder_;
    /// The cards that are drawn away from their places in the grid, front first. A tap goes to the grid's card under
    /// the finger, which is not the one that the player sees there while these stand at their old places or glide.
    std::vector<Engine::Ref<Widgets::HeroThumbnail>> Gliding_;
};

}  // namespace Korvex::BuildingScreens
