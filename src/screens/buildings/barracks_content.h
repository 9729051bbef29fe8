// The barracks' screen, the content of the `Barracks` state: every hero of the roster in a small or a large grid
// (the player's choice, remembered on the device), the count of heroes against the capacity, and the barracks'
// upgrade panel. It follows the capacity track while it shows, so a capacity bought here resizes the grid at once.
// A tapped hero opens the hero inspect screen. The cards stand by power as it was when the player came in: a level
// bought on a hero's page moves no card while the player goes to and fro between the list and the pages, so that the
// next tap lands on the hero who stood there; the next visit sorts them again.
#pragma once

#include <optional>

#include "core/events/events.h"
#include "data/save/model/database_node.h"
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
/// The cell of a grid that lays that many cells, that far apart, into `room` (inside its padding) without scrolling:
/// the drawn cell scaled by the largest step of a twentieth from `least` to `most` times at which they fit, larger
/// than drawn only in one line unless `overLines`, or the drawn cell when none fits.
Engine::Vec2 CellForRoom(Engine::Vec2 room, Engine::Vec2 drawn, Engine::Vec2 spacing, int cells, float least,
                         float most, bool overLines = false);
/// How many cells each line holds when `cells` of size `cell` take more than one line of `room`: as even a share as
/// the lines allow; 0, for as many as fit, when one line holds them all.
int BalancedColumns(Engine::Vec2 room, Engine::Vec2 cell, Engine::Vec2 spacing, int cells);
/// The largest cell, the drawn one scaled by a step of a twentieth from `least` to `most` times, at which `cells` stand
/// in one line of `room`; none when even the smallest takes a second line.
std::optional<Engine::Vec2> CellInOneLine(Engine::Vec2 room, Engine::Vec2 drawn, Engine::Vec2 spacing, int cells,
                                          float least, float most);
/// The cell for `cells` that leave `foot` bare at the room's foot, for a guide's box: the larger of the cell of lines
/// above the foot, no smaller than `leastInLines` times as drawn, and the cell of one line above the foot, no smaller
/// than `leastInALine`; none when neither fits.
std::optional<Engine::Vec2> CellAboveAFoot(Engine::Vec2 room, Engine::Vec2 drawn, Engine::Vec2 spacing, int cells,
                                           float foot, float leastInALine, float leastInLines, float most);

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

    /// The child of a card that marks the hero just back from the hero's page; empty for no mark.
    std::string ReturnedMark;
    /// Seconds that the mark shows.
    float ReturnedMarkTime = 3;
    /// How much larger than drawn the large cards grow while their places fit in one line, and how much smaller they
    /// may be drawn so that every place fits without scrolling: a hall of four shows four cards sized to it rather
    /// than a row of small ones in a bare frame. 1 and 1 keep them as drawn.
    float LargeCardGrowth = 1;
    float LargeCardShrink = 1;
    /// How much smaller than drawn the large cards may be drawn while a dialogue runs here, so that every place stands
    /// in one line above its box at the frame's foot, where lines do not leave it room; where even one line of these
    /// does not hold them, the first line stays full. 1 keeps them to `LargeCardShrink`.
    float SpokenCardShrink = 1;
    /// The height that the cards leave bare at the frame's foot when they stand in more than one line while a dialogue
    /// runs here, in the interface's units: the room of its box.
    float SpokenFootRoom = 0;

protected:
    void OnGridToggled() override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void HandleEventLogged(const Studio::Core::EventsBase::EventArgs& args);
    BuildingUpgradePanel* Panel() const;
    /// Sizes the large cards for the room that the places leave.
    void FitLargeCards();
    static bool DialogueRuns();
    /// The grid on show.
    Studio::Presentation::ConveyorGrid* ShownGrid() const;
    /// Marks the card of the hero back from the hero's page, for a while.
    Engine::Task<> MarkReturnedHeroAsync(std::shared_ptr<Characters::CharacterInstanceData> hero);

    std::weak_ptr<Buildings::BuildingUpgradeData> CapacityEntry;
    /// The hero whose page was opened from here.
    std::weak_ptr<Characters::CharacterInstanceData> Opened_;
    /// Whether a dialogue's box showed at the last update.
    bool Spoken_ = false;
    /// Whether the large cards were last sized while a dialogue ran, which keeps them in the lines that leave its box
    /// room for the rest of the visit.
    std::optional<bool> FittedForDialogue_;
    /// The large grid's cell as drawn, before it was grown for the room.
    std::optional<Engine::Vec2> LargeCell_;
};

}  // namespace Korvex::BuildingScreens
