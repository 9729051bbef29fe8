// The team selection: the content of the `Embark` state. It shows the mission, a row of hero slots and the heroes to
// choose from, and embarking stores the team where the encounter's source keeps it and starts the battle.
#pragma once

#include "state/components/state_content_component.h"
#include "world/map/map_system.h"
#include "world/map/roster_queries.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korvex::Map {

class KorvexSlot;

/// A hero of the tray, which tells the nearest handler above it when it is tapped.
class IHeroThumnailClickHandler {
public:
    virtual ~IHeroThumnailClickHandler() = default;

    virtual void CharacterClicked(Hero character) = 0;
};

class MapKorvexSelect : public Studio::StateManagement::StateContentComponent, public IHeroThumnailClickHandler {
public:
    static void Describe(Engine::Type<MapKorvexSelect>& type);

    void Populate() override;
    void Populate(std::shared_ptr<Combat::Encounter> encounter);
    void Depopulate() override;

    KorvexSlot* SelectedSlot() const { return SelectedSlot_.Get(); }
    void SetSelectedSlot(KorvexSlot* slot);
    void CharacterClicked(Hero character) override;
    bool CharacterInTeam(const Characters::CharacterInstanceData* character) const;
    /// Opens the screen's synergy pop-up on that synergy.
    void OpenSynergyMenu(const std::string& synergy);
    /// Empties the chosen team and nothing else.
    void ClearTeam() { Team.fill(-1); }
    void ClearTeamFromUI();
    void ClearSlot(KorvexSlot* slot);
    void Back();
    void Embark();
    void RefreshTeamDependentValues();
    /// Shows what a dungeon branch asks of the team.
    void RefreshRestriction();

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
    std::vector<Engine::Ref<KorvexSlot>> Slots;
    Engine::Ref<Engine::SceneObject> HeroTray;
    Engine::Ref<Engine::Button> EmbarkButton;
    /// TODO: the filterable grids of hero thumbnails, once the hero screens have them.
    Engine::Ref<Engine::SceneObject> HeroList;
    Engine::TemplateReference HeroButton;
    /// Hero ids by slot; -1 is an empty slot.
    std::array<int, 3> Team{-1, -1, -1};
    EncounterSource Source = EncounterSource::Campaign;

private:
    int PositionOf(const KorvexSlot* slot) const;
    int ChosenCount() const;
    void FillSlot(int position, Hero character) const;
    Engine::Task<> BuildHeroListAsync();

    Engine::Ref<KorvexSlot> SelectedSlot_;
    std::shared_ptr<Combat::Encounter> Encounter_;
};

/// One hero of the tray.
class EmbarkHeroButton : public Engine::Component {
public:
    static void Describe(Engine::Type<EmbarkHeroButton>& type);

    void Setup(Hero hero);
    void Select();
    /// Marks the hero when the team holds it.
    void Refresh();

    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Text> Rating;
    Engine::Ref<Engine::SceneObject> Selected;
    Hero Character;
};

}  // namespace Korvex::Map
