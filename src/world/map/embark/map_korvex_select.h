// The team selection: the content of the `Embark` state. It shows the mission, a row of hero slots and the heroes to
// choose from, and embarking stores the team where the encounter's source keeps it and starts the battle.
#pragma once

#include "core/events/events.h"
#include "presentation/ui/filters/filter_menu.h"
#include "widgets/hero_list_state.h"
#include "widgets/hero_thumbnail.h"
#include "world/map/map_system.h"
#include "world/map/roster_queries.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korvex::Widgets {
class SynergyIcon;
class SynergyPopup;
}  // namespace Korvex::Widgets

namespace Studio::Presentation {
class ToolTipComponent;
}

namespace Korvex::Map {

class KorvexSlot;

class MapKorvexSelect : public Widgets::HeroListState,
                        public Widgets::IHeroThumnailClickHandler,
                        public Widgets::IHeroThumbnailSelection,
                        public Studio::Presentation::IFilterHandler {
public:
    static void Describe(Engine::Type<MapKorvexSelect>& type);

    void Populate() override;
    void Populate(std::shared_ptr<Combat::Encounter> encounter);
    void Depopulate() override;

    KorvexSlot* SelectedSlot() const { return SelectedSlot_.Get(); }
    void SetSelectedSlot(KorvexSlot* slot);
    void CharacterClicked(Hero character) override;
    bool CharacterInTeam(const Characters::CharacterInstanceData* character) const;
    bool IsHeroSelected(const Characters::CharacterInstanceData& character) const override {
        return CharacterInTeam(&character);
    }

    void BeginFilter() override;
    void DoFilter(const Studio::Presentation::FilterType& type, const std::vector<int>& allowedValues) override;
    void EndFilter() override;
    /// Switches off, without a filter pass, every option of the panel but `targetValue` and the all option.
    static void FilterForRestriction(Studio::Presentation::FilterPanel* filterPanel,
                                     const Studio::Core::InspectableParam& req, int targetValue);
    /// Opens the screen's synergy pop-up on that synergy.
    void OpenSynergyMenu(const std::string& synergy);
    /// Empties the chosen team and nothing else.
    void ClearTeam() { Team.fill(-1); }
    void ClearTeamFromUI();
    void ClearSlot(KorvexSlot* slot);
    void Back();
    void Embark();
    /// Says why Embark is dark: the places still empty, or a company too small to fill them.
    void ExplainWhyNotReady() const;
    void RefreshTeamDependentValues();
    /// Shows what a dungeon branch asks of the team.
    void RefreshRestriction();
    void ColourRatingsByTeam(const std::vector<int>& team);
    void RefreshSynergies();

    const std::shared_ptr<Combat::Encounter>& Encounter() const { return Encounter_; }
    /// How many heroes the encounter takes, and so how many slots show.
    int VisibleSlots() const;

    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> EncounterRating;
    Engine::Ref<Engine::Text> EncounterTeam;
    Engine::Ref<Engine::Text> TeamRating;
    Engine::Ref<Engine::Text> EncounterID;
    Engine::Ref<Engine::SceneObject> RestrictionObject;
    Engine::Ref<Engine::Text> RestrictionText;
    /// Says that a dungeon keeps a team of its own, while the branch has none yet: the war map's team is not brought
    /// in, which a player who finds the places empty would otherwise take for a lost team.
    Engine::Ref<Engine::SceneObject> OwnTeamNote;
    std::vector<Engine::Ref<KorvexSlot>> Slots;
    Engine::Ref<Engine::SceneObject> HeroTray;
    /// In the tray's place while it is closed and no guide's box stands there: how it is opened, so that the half of
    /// the screen that it leaves is not simply bare.
    Engine::Ref<Engine::SceneObject> TrayPrompt;
    Engine::Ref<Engine::Button> EmbarkButton;
    /// Beside Embark while it is dark: how many of the places hold a hero, so that the dark button says why.
    Engine::Ref<Engine::Text> PlacesFilled;
    /// What the red "+" of the chosen heroes means, while one of them wears it. The barracks leaves a new hero's first
    /// level unmarked and these cards do not, so the mark is explained where it is seen.
    Engine::Ref<Engine::SceneObject> BadgeLegend;
    /// Shown only once the synergies are unlocked.
    Engine::Ref<Engine::SceneObject> SynergyIndicator;
    Engine::Ref<Widgets::SynergyPopup> SynergyPopup;
    Engine::Ref<Engine::SceneObject> NoSynergies;
    std::vector<Engine::Ref<Widgets::SynergyIcon>> Synergies;
    /// Explains the win condition; its message is set for each encounter.
    Engine::Ref<Studio::Presentation::ToolTipComponent> ConditionTooltip;
    /// What the banner that says why Embark is dark leaves in sight, where the screen has room for it beside them.
    std::vector<Engine::Ref<Engine::SceneObject>> KeptInSight;
    /// Where the screen has no such room, the banner lies over the header, clear of these words of its own: the header
    /// holds nothing else that the player needs while a place is empty.
    Engine::Ref<Engine::SceneObject> Header;
    std::vector<Engine::Ref<Engine::SceneObject>> HeaderWords;
    /// Hero ids by slot; -1 is an empty slot.
    std::array<int, 3> Team{-1, -1, -1};
    EncounterSource Source = EncounterSource::Campaign;

private:
    void OnUpdate() override;

    int PositionOf(const KorvexSlot* slot) const;
    int ChosenCount() const;
    void FillSlot(int position, Hero character) const;
    void FilterForAlignment(const Studio::Core::InspectableParam& requirement);

    void RefreshThumbnails() const;
    /// Each grid lies in its own scroll view, which is shown with it.
    void OnGridToggled() override;

    Engine::Ref<KorvexSlot> SelectedSlot_;
    std::shared_ptr<Combat::Encounter> Encounter_;
};

}  // namespace Korvex::Map
