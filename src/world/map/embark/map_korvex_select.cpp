/*
 * Lets the player choose a team for the pending encounter and sends it into combat. Populate takes
 * the encounter and its source from the map system, merges the team saved for that source into
 * Team, and fills the slots, hero list and filters. Team holds hero IDs by slot position, with -1
 * for an empty place, and a change to it has to be followed by a refill of the slot and by
 * RefreshTeamDependentValues, which recomputes the ratings, button, hints and synergies. Embark
 * accepts only a full team, stores it according to the source, and hands it to the map system
 * before the state changes. ExplainWhyNotReady tells the player what is still lacking.
 */
#include "world/map/embark/map_korvex_select.h"

#include <fmt/format.h>

#include "combat/simulation/encounters/encounter_master.h"
#include "core/events/events.h"
#include "core/feature_controller.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_information_banner.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "engine/application/application.h"
#include "engine/base/log.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_master.h"
#include "heroes/data/character_static_data.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/tooltips/tool_tip_components.h"
#include "presentation/ui/lists/conveyor_grid.h"
#include "state/state_manager.h"
#include "widgets/filter_providers.h"
#include "widgets/synergy.h"
#include "world/map/dungeons/branch_data.h"
#include "world/map/dungeons/dungeon_branch.h"
#include "world/map/dungeons/dungeon_system.h"
#include "world/map/embark/korvex_slot.h"
#include "world/map/screen/map_mission_popup.h"

namespace Korvex::Map {

using Studio::Core::CoreManager;
using Studio::StateManagement::StateManager;

namespace {

// Missing and hidden objects are left out, so that the banner is not kept away from something the
// player cannot see.
std::vector<Engine::Rect> ShownRects(const std::vector<Engine::Ref<Engine::SceneObject>>& objects) {
    std::vector<Engine::Rect> rects;
    for (const auto& object : objects) {
        if (object && object->ActiveInHierarchy()) rects.push_back(Engine::RectTransform::Of(*object).ScreenRect());
    }
    return rects;
}

}  // namespace

void MapKorvexSelect::Describe(Engine::Type<MapKorvexSelect>& type) {
    type.Extends<Widgets::HeroListState>();
    type.Field("Title", &MapKorvexSelect::Title);
    type.Field("EncounterRating", &MapKorvexSelect::EncounterRating);
    type.Field("EncounterTeam", &MapKorvexSelect::EncounterTeam);
    type.Field("TeamRating", &MapKorvexSelect::TeamRating);
    type.Field("EncounterID", &MapKorvexSelect::EncounterID);
    type.Field("Slots", &MapKorvexSelect::Slots, Engine::Required);
    type.Field("HeroTray", &MapKorvexSelect::HeroTray);
    type.Field("TrayPrompt", &MapKorvexSelect::TrayPrompt);
    type.Field("EmbarkButton", &MapKorvexSelect::EmbarkButton, Engine::Required);
    type.Field("PlacesFilled", &MapKorvexSelect::PlacesFilled);
    type.Field("BadgeLegend", &MapKorvexSelect::BadgeLegend);
    type.Field("RestrictionObject", &MapKorvexSelect::RestrictionObject);
    type.Field("RestrictionText", &MapKorvexSelect::RestrictionText);
    type.Field("OwnTeamNote", &MapKorvexSelect::OwnTeamNote);
    type.Field("SynergyIndicator", &MapKorvexSelect::SynergyIndicator);
    type.Field("SynergyPopup", &MapKorvexSelect::SynergyPopup);
    type.Field("NoSynergies", &MapKorvexSelect::NoSynergies);
    type.Field("Synergies", &MapKorvexSelect::Synergies);
    type.Field("ConditionTooltip", &MapKorvexSelect::ConditionTooltip);
    type.Field("KeptInSight", &MapKorvexSelect::KeptInSight);
    type.Field("Header", &MapKorvexSelect::Header);
    type.Field("HeaderWords", &MapKorvexSelect::HeaderWords);
    type.Action("ClearTeamFromUI", &MapKorvexSelect::ClearTeamFromUI);
    type.Action("Back", &MapKorvexSelect::Back);
    type.Action("Embark", &MapKorvexSelect::Embark);
}

// The smallest of the three sizes bounds every index into Slots and Team. With 5 slots, a team of
// 5 and an encounter for 3 heroes the result is 3; with no encounter it is 0.
int MapKorvexSelect::VisibleSlots() const {
    const int count = Encounter_ ? Encounter_->CharacterCount : 0;
    return std::min({static_cast<int>(Slots.size()), count, static_cast<int>(Team.size())});
}

// Gives -1 for a slot that is not in the list and for null. The separate test for null matters
// because an unset entry in Slots would otherwise match it.
int MapKorvexSelect::PositionOf(const KorvexSlot* slot) const {
    const auto found = std::ranges::find(Slots, slot, &Engine::Ref<KorvexSlot>::Get);
    return found == Slots.end() || !slot ? -1 : static_cast<int>(found - Slots.begin());
}

// Counts the whole of Team, not only the visible places: {7, -1, 9} gives 2.
int MapKorvexSelect::ChosenCount() const {
    return static_cast<int>(std::ranges::count_if(Team, [](int id) { return id != -1; }));
}

// Starts the fill without waiting for its picture; the slot itself discards a load that a later
// fill has overtaken. Positions outside the list and unset slots are ignored.
void MapKorvexSelect::FillSlot(int position, Hero character) const {
    if (position >= 0 && position < static_cast<int>(Slots.size()) && Slots[position])
        Slots[position]->Populate(std::move(character)).Forget();
}

void MapKorvexSelect::OnUpdate() {
    if (!TrayPrompt) return;
    // A guide's box that comes is placed clear of the screen's words: these would push it from where it stands.
    const auto* dialogue = CoreManager::IsNull() ? nullptr : CoreManager::Dialogue();
    const bool guided = dialogue && (dialogue->IsRunning() || dialogue->ShownPanelRect());
    const bool shown = HeroTray && !HeroTray->ActiveSelf() && !guided;
    // Runs on every update, so the object is touched only when its state has to change.
    if (TrayPrompt->ActiveSelf() != shown) TrayPrompt->SetActive(shown);
}

void MapKorvexSelect::Populate() {
    const auto* map = CoreManager::Get<MapSystem>();
    const auto encounter = map ? map->PendingEncounterData() : nullptr;
    if (!encounter) return;
    Studio::Core::Events::LogEvent(Studio::Core::EventType::EmbarkEnter, 1,
                                   Studio::Core::Events::Battle(encounter->ID));
    // Set before the encounter is populated, because the saved team, the restriction and the note
    // are all chosen by it.
    Source = map->PendingEncounterSource;
    if (SynergyIndicator) SynergyIndicator->SetActive(FeatureController::IsFeatureUnlocked(Feature::Synergy));
    // Every slot is hidden and emptied first. The encounter's Populate then fills only the visible
    // ones, so the slots beyond its hero count stay hidden.
    for (const auto& slot : Slots) {
        if (slot) slot->Cleanup();
    }
    Populate(encounter);
}

// Needs a real encounter, as it is read without a test; the overload without arguments returns
// early when there is none.
void MapKorvexSelect::Populate(std::shared_ptr<Combat::Encounter> encounter) {
    Encounter_ = std::move(encounter);
    const std::string condition = Engine::ToUpper(Engine::EnumName(Encounter_->WinCondition));
    if (Title) Title->SetText(Map::MissionObjective(*Encounter_));
    if (ConditionTooltip) ConditionTooltip->MessageKey = "TOOLTIP_EMBARK_MISSION_" + condition;
    if (EncounterRating) EncounterRating->SetText(std::to_string(Encounter_->DisplayRating()));

    // Stays empty for a dialogue encounter, and for a dungeon whose branch has no record, so only
    // picks already in Team are shown then.
    std::vector<int> saved;
    if (Source == EncounterSource::Campaign || Source == EncounterSource::Test) saved = SavedTeam();
    if (Source == EncounterSource::Dungeon) {
        const auto* dungeons = CoreManager::Get<DungeonSystem>();
        if (const auto branch = dungeons ? dungeons->CurrentBranch() : nullptr) saved = branch->GetTeam();
    }
    // Limits the loop to places that exist in both teams and in the encounter: a saved team of 5
    // for an encounter of 3 offers only its first 3 heroes.
    const int merged =
        std::min({static_cast<int>(Team.size()), static_cast<int>(saved.size()), Encounter_->CharacterCount});
    // With Team {-1, 4, -1} and saved {4, 8, 6}, the first place stays empty because hero 4 is
    // already in the team, the second keeps its 4, and the third takes 6.
    for (int i = 0; i < merged; ++i) {
        // Picks kept from a look at a hero stay; a saved hero already placed elsewhere is not placed twice.
        if (Team[i] == -1 && RosterHero(saved[i]) && std::ranges::count(Team, saved[i]) == 0) Team[i] = saved[i];
    }
    const int visible = VisibleSlots();
    for (int i = 0; i < visible; ++i) FillSlot(i, Team[i] == -1 ? nullptr : RosterHero(Team[i]));
    // A slot chosen on an earlier visit may be hidden for this encounter: a pick there would field a hero too few.
    if (PositionOf(SelectedSlot()) >= visible) {
        SetSelectedSlot(nullptr);
        if (HeroTray) HeroTray->SetActive(false);
    }
    // The hero list and the filter handler are set before RefreshRestriction, which runs the
    // filter over that list.
    if (Populator) Populator->SetMasterItems(RosterHeroes());
    if (FilterMenu) {
        FilterMenu->Setup();
        FilterMenu->SetFilterHandler(this);
    }
    RefreshRestriction();
    // What the branch asks of the team says more, in the same place.
    if (OwnTeamNote) {
        // Read after RefreshRestriction, which decides whether RestrictionObject is on. The note
        // is for a dungeon branch that gave no saved team.
        OwnTeamNote->SetActive(Source == EncounterSource::Dungeon && saved.empty() &&
                               !(RestrictionObject && RestrictionObject->ActiveSelf()));
    }
    // The toggle is reset without its callback, and the grid is then switched explicitly, so each
    // visit starts with the same grid whatever the last one left.
    if (GridToggle) GridToggle->SetIsOnWithoutNotify(false);
    ShowGrid(false);
    // Comes after the slots are filled, because the badge legend asks each slot what it shows.
    RefreshTeamDependentValues();
    if (EncounterID) {
        EncounterID->SetText(Encounter_->ID);
        EncounterID->Owner().SetActive(false);
    }
    if (EncounterTeam) {
        std::string text;
        for (const auto& entry : Encounter_->EnemyAlignmentCounts) {
            // Alignments that no enemy has are skipped. A count of 2 adds that alignment's icon
            // followed by x2 and two spaces.
            if (entry.Count <= 0) continue;
            text += fmt::format("<sprite name=\"{0}\">x{1}  ", Engine::ToLower(Engine::EnumName(entry.Alignment)),
                                entry.Count);
        }
        EncounterTeam->SetText(text);
    }
    Owner().SetActive(true);
}

void MapKorvexSelect::Depopulate() {
    Widgets::HeroListState::Depopulate();
    // Cleaning the slots also releases their figures, which would otherwise outlive the visit.
    for (const auto& slot : Slots) {
        if (slot) slot->Cleanup();
    }
    if (FilterMenu) FilterMenu->Cleanup();
}

void MapKorvexSelect::OnGridToggled() {
    ShowGrid(GridToggle && GridToggle->IsOn());
}

// Only the items that the grids list as viewable are redrawn. Call it after Team has changed.
void MapKorvexSelect::RefreshThumbnails() const {
    for (const auto& grid : {SmallGrid, LargeGrid}) {
        if (!grid) continue;
        for (const auto& item : grid->ViewableListItems()) {
            if (item) item->Refresh();
        }
    }
}

void MapKorvexSelect::BeginFilter() {
    if (Populator) Populator->BeginFilter();
}

void MapKorvexSelect::DoFilter(const Studio::Presentation::FilterType& type, const std::vector<int>& allowedValues) {
    if (Populator) Populator->DoFilter(type, allowedValues);
}

// The first filter initialises a grid with the filtered count. Later ones set the new count before
// the reset, so that the conveyor is rebuilt for the right number of items.
void MapKorvexSelect::EndFilter() {
    if (!Populator) return;
    for (const auto& grid : {SmallGrid, LargeGrid}) {
        if (!grid) continue;
        if (grid->Initialised()) {
            grid->TotalItems = Populator->FilteredCount();
            grid->ResetConveyor();
        } else {
            grid->Initialise(Populator->FilteredCount());
        }
    }
}

// Narrows a panel to one value by switching off its other active toggles; those with value -1 or 0
// are left alone. With active toggles 0, 1, 2 and 3 and a target of 2, toggles 1 and 3 go off.
void MapKorvexSelect::FilterForRestriction(Studio::Presentation::FilterPanel* filterPanel,
                                           const Studio::Core::InspectableParam& /*req*/, int targetValue) {
    if (!filterPanel) return;
    for (const auto& toggle : filterPanel->Toggles) {
        if (toggle && toggle->IsActive && toggle->Value != -1 && toggle->Value != 0 && toggle->Value != targetValue)
            toggle->ToggleInternal(false);
    }
}

void MapKorvexSelect::SetSelectedSlot(KorvexSlot* slot) {
    SelectedSlot_ = slot;
    for (const auto& each : Slots) {
        // The added test of slot means that null clears every marker, which is how the selection
        // is removed.
        if (each && each->SelectedObject) each->SelectedObject->SetActive(each.Get() == slot && slot);
    }
}

bool MapKorvexSelect::CharacterInTeam(const Characters::CharacterInstanceData* character) const {
    return character && std::ranges::count(Team, HeroID(*character)) != 0;
}

void MapKorvexSelect::ClearTeamFromUI() {
    ClearTeam();
    // The next pick starts again from the first place.
    SetSelectedSlot(Slots.empty() ? nullptr : Slots.front().Get());
    for (const auto& slot : Slots) {
        // Only slots on show are emptied, because Populate switches its slot on and would reveal
        // those that this encounter hides.
        if (slot && slot->Owner().ActiveSelf()) slot->Populate(nullptr).Forget();
    }
    RefreshTeamDependentValues();
    RefreshThumbnails();
}

void MapKorvexSelect::ClearSlot(KorvexSlot* slot) {
    const int position = PositionOf(slot);
    if (position < 0) return;
    // Team changes first, since the refreshes below count and rate what it holds.
    Team[position] = -1;
    FillSlot(position, nullptr);
    RefreshTeamDependentValues();
    RefreshThumbnails();
}

// Puts the tapped hero into the selected slot. Tapping the hero already there takes it out, and a
// hero from another slot is moved, so that no hero stands in two places. Nothing happens while no
// slot is selected.
void MapKorvexSelect::CharacterClicked(Hero character) {
    KorvexSlot* selected = SelectedSlot();
    if (!character || !selected) return;
    const int id = HeroID(*character);
    if (selected->Character() == character) {
        ClearSlot(selected);
        return;
    }
    const auto other = std::ranges::find_if(Slots, [&](const Engine::Ref<KorvexSlot>& slot) {
        return slot && slot.Get() != selected && slot->Character() == character;
    });
    if (other != Slots.end()) {
        // The two heroes trade places. With Team {7, 9, -1} and the first slot selected, tapping 9
        // gives {9, 7, -1}; with the empty third slot selected, tapping 9 gives {7, -1, 9}. The
        // other slot must be refilled before the selected one, whose old hero is still read here.
        if (selected->Character()) {
            const int position = PositionOf(other->Get());
            Team[position] = HeroID(*selected->Character());
            FillSlot(position, selected->Character());
        } else {
            ClearSlot(other->Get());
        }
    }
    Team[PositionOf(selected)] = id;
    selected->Populate(character).Forget();
    const auto shown = std::ranges::count_if(
        Slots, [](const Engine::Ref<KorvexSlot>& slot) { return slot && slot->Character() != nullptr; });
    Studio::Core::Events::LogEvent(Studio::Core::EventType::KorvexCharacterSelected, 1,
                                   Studio::Core::Events::Count(static_cast<int>(shown)));
    // The cards and totals are refreshed once both slots are settled, so the middle of a swap does
    // not show.
    RefreshThumbnails();
    RefreshTeamDependentValues();
    // Moves on to the first empty place on show, which may lie before the one just filled. When
    // none is left the tray closes, and the selection stays where it was.
    const auto empty = std::ranges::find_if(Slots, [](const Engine::Ref<KorvexSlot>& slot) {
        return slot && slot->Owner().ActiveSelf() && !slot->Character();
    });
    if (empty != Slots.end()) {
        SetSelectedSlot(empty->Get());
    } else if (HeroTray) {
        HeroTray->SetActive(false);
    }
}

void MapKorvexSelect::RefreshRestriction() {
    // Undoes what an earlier encounter may have set, so that a visit without a requirement shows
    // the filter menu and no restriction.
    if (RestrictionObject) RestrictionObject->SetActive(false);
    if (RestrictionText) RestrictionText->SetText("");
    if (FilterMenu) FilterMenu->Owner().SetActive(true);
    const auto* dungeons = CoreManager::Get<DungeonSystem>();
    const auto branch = Source == EncounterSource::Dungeon && dungeons ? dungeons->CurrentBranchSO() : nullptr;
    if (branch && !branch->Requirements.empty()) {
        // The branch decides who may go: the player cannot change the filter.
        if (FilterMenu) FilterMenu->Owner().SetActive(false);
        // Only the first requirement is applied, and only one of type Alignment narrows the list.
        // The restriction is displayed for other types too.
        const Studio::Core::InspectableParam& requirement = branch->Requirements.front();
        if (requirement.ParamType == "Alignment") FilterForAlignment(requirement);
        if (RestrictionObject) RestrictionObject->SetActive(true);
        if (RestrictionText && !branch->RequirementStringLong.empty()) {
            RestrictionText->SetText(
                Studio::Presentation::TitleCased(Studio::Presentation::Localised(branch->RequirementStringLong)));
        }
    }
    if (FilterMenu) {
        // Run after the toggles are narrowed, so that the list follows them. Without a menu, the
        // empty begin and end still pass the hero count to the grids.
        FilterMenu->Filter();
    } else {
        BeginFilter();
        EndFilter();
    }
}

void MapKorvexSelect::FilterForAlignment(const Studio::Core::InspectableParam& requirement) {
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    // Remains 0 when no alignment has the required name; FilterForRestriction then switches off
    // every active toggle except those of value -1 and 0.
    int target = 0;
    if (roster && roster->CharacterMaster) {
        for (const auto& alignment : roster->CharacterMaster->Alignments) {
            if (alignment && Engine::EnumName(alignment->Alignment) == requirement.ParamValue) {
                target = alignment->FilterValue();
                break;
            }
        }
    }
    if (!FilterMenu) return;
    for (const auto& panel : FilterMenu->FilterPanels) {
        // The panel is recognised by the type of its provider, not by its position, and the search
        // ends at the first match.
        if (panel && dynamic_cast<const Widgets::AlignmentFilterProvider*>(panel->FilterProvider.get())) {
            FilterForRestriction(panel.Get(), requirement, target);
            return;
        }
    }
}

void MapKorvexSelect::RefreshTeamDependentValues() {
    const std::vector<int> team(Team.begin(), Team.end());
    if (TeamRating) TeamRating->SetText(std::to_string(TeamDisplayRating(team)));
    ColourRatingsByTeam(team);
    const int chosen = ChosenCount();
    // The count must match exactly. With 2 of 3 places filled the button is off and the text
    // receives 2 and 3; at 3 of 3 the button is on and the text is hidden.
    if (EmbarkButton) EmbarkButton->SetInteractable(Encounter_ && chosen == Encounter_->CharacterCount);
    if (PlacesFilled) {
        const bool unfilled = Encounter_ && chosen < Encounter_->CharacterCount;
        PlacesFilled->Owner().SetActive(unfilled);
        if (unfilled)
            PlacesFilled->SetText(
                Studio::Presentation::Localised("EMBARK_PLACES_FILLED", chosen, Encounter_->CharacterCount));
    }
    if (BadgeLegend)
        BadgeLegend->SetActive(
            std::ranges::any_of(Slots, [](const Engine::Ref<KorvexSlot>& slot) { return slot && slot->ShowsBadge(); }));
    RefreshSynergies();
}

// The map's card shows the mission's power red while the saved team is too weak for it. Here the same rule, with the
// team being chosen, colours the same number and the team's own, so that a red number means one thing on every screen;
// the heroes' cards keep their own comparison, each hero against the mission.
void MapKorvexSelect::ColourRatingsByTeam(const std::vector<int>& team) {
    const auto* map = CoreManager::Get<MapSystem>();
    const auto& master = map ? map->EncounterMaster : nullptr;
    // Without the master or an encounter both numbers keep the colour they have.
    if (!master || !Encounter_) return;
    const Engine::Color colour = PowerColour(team, *Encounter_, *master);
    if (EncounterRating) EncounterRating->Color = colour;
    if (TeamRating) TeamRating->Color = colour;
}

void MapKorvexSelect::RefreshSynergies() {
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    const auto active = roster ? roster->GetSynergiesForTeam({Team.begin(), Team.end()})
                               : std::vector<std::shared_ptr<Characters::SynergyData>>();
    if (NoSynergies) NoSynergies->SetActive(active.empty());
    // Every icon is cleared first, because the new team may have fewer synergies than the last
    // one.
    for (const auto& icon : Synergies) {
        if (icon) icon->Clear();
    }
    std::vector<std::string> ids;
    // The popup receives all the IDs even when the icons run out: with 4 active synergies and 3
    // icons, three are drawn and the popup gets four.
    for (size_t i = 0; i < active.size(); ++i) {
        if (active[i]) ids.push_back(active[i]->ID);
        if (i < Synergies.size() && Synergies[i] && active[i]) Synergies[i]->Setup(Owner(), *active[i]);
    }
    if (SynergyPopup) SynergyPopup->SetActiveSynergies(std::move(ids));
}

void MapKorvexSelect::Back() {
    switch (Source) {
        case EncounterSource::Campaign:
            StateManager::ChangeState<State::Campaign>();
            break;
        case EncounterSource::Dungeon:
            StateManager::ChangeState<State::Dungeon>();
            break;
        case EncounterSource::Test:
            StateManager::ChangeState<State::Hub>();
            break;
        // A dialogue encounter has no screen to return to from here, so Back leaves the state
        // unchanged.
        case EncounterSource::Dialogue:
            break;
    }
}

void MapKorvexSelect::ExplainWhyNotReady() const {
    auto* banner = CoreManager::InfoBanner();
    if (!Encounter_ || !banner) return;
    const int places = Encounter_->CharacterCount;
    const int empty = places - ChosenCount();
    // A full team needs no explanation.
    if (empty <= 0) return;
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    // With no roster to ask, the count is taken as sufficient, so the message speaks of empty
    // places.
    const int heroes = roster ? roster->CharacterCount() : places;
    using Studio::Presentation::Localised;
    // Owning too few heroes comes before empty places, since further picking cannot help then.
    // With 4 places, 1 chosen and 2 heroes owned, the text gives 4 and 2 instead of saying that 3
    // places are empty.
    const std::string why = heroes < places ? Localised("EMBARK_TOO_FEW_HEROES", places, heroes)
                            : empty == 1    ? Localised("EMBARK_ONE_EMPTY")
                                            : Localised("EMBARK_SOME_EMPTY", empty);
    banner->ShowInfoPopUp("", why, Studio::Presentation::InformationType::Negative, 3.5f);
    // It stays a while, so it leaves the places that it speaks of in sight: on a free part of the screen where there
    // is one, and else over the header's counters, down to the header's foot so that none of them peeks out below.
    if (banner->KeepClearOf(ShownRects(KeptInSight)) || !Header) return;
    std::vector<Engine::Rect> beside = ShownRects(HeaderWords);
    const float headerFoot = Engine::RectTransform::Of(*Header).ScreenRect().Min.y;
    // Marks the whole width of the screen below the header as taken, which leaves only the
    // header's own band. On a screen 1920 wide with the header's foot at 900, the block runs from
    // (0, 0) to (1920, 900).
    beside.push_back({{0, 0}, {static_cast<float>(Engine::App().ScreenSize().x), headerFoot}});
    banner->KeepClearOf(beside, 0.0f);
}

void MapKorvexSelect::Embark() {
    // Tested here as well as on the button, so no other caller can set out with a team of the
    // wrong size.
    if (!Encounter_ || ChosenCount() != Encounter_->CharacterCount) return;
    const std::vector<int> team(Team.begin(), Team.end());
    const auto* db = CoreManager::DB();
    const auto heroes = db ? db->Get<Characters::CharacterData>() : nullptr;
    switch (Source) {
        case EncounterSource::Campaign:
            // Campaign and test teams go through SaveTeam, the counterpart of the SavedTeam that
            // Populate reads. Only a campaign battle is also reported to the character data.
            SaveTeam(team);
            if (heroes) heroes->TeamEnterBattle(team);
            break;
        case EncounterSource::Dungeon:
            if (const auto* dungeons = CoreManager::Get<DungeonSystem>()) {
                // A dungeon team is kept with its branch, where Populate finds it again through
                // GetTeam.
                if (const auto branch = dungeons->CurrentBranch()) branch->SetTeam(team);
            }
            break;
        case EncounterSource::Test:
            SaveTeam(team);
            break;
        case EncounterSource::Dialogue:
            break;
    }
    // Done for every source, including a dialogue, which saves no team. It has to come before the
    // change to combat, so that the team is in place when that state begins.
    if (auto* map = CoreManager::Get<MapSystem>()) map->TeamIDs = team;
    if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxBtnEmbark);
    StateManager::ChangeState<State::Combat>();
}

}  // namespace Korvex::Map
