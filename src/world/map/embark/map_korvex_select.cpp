#include "world/map/embark/map_korvex_select.h"

#include <fmt/format.h>

#include "combat/simulation/encounters/encounter_master.h"
#include "core/core_extensions.h"
#include "core/events/events.h"
#include "data/save/i_database_manager.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "heroes/character_data.h"
#include "heroes/character_instance_data.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/localisation/i_localisation_manager.h"
#include "state/state_manager.h"
#include "world/map/dungeons/branch_data.h"
#include "world/map/dungeons/dungeon_branch.h"
#include "world/map/dungeons/dungeon_system.h"
#include "world/map/embark/korvex_slot.h"

namespace Korvex::Map {

using Studio::Core::CoreManager;
using Studio::StateManagement::StateManager;

void MapKorvexSelect::Describe(Engine::Type<MapKorvexSelect>& type) {
    type.Extends<StateContentComponent>();
    type.Field("Title", &MapKorvexSelect::Title);
    type.Field("EncounterRating", &MapKorvexSelect::EncounterRating);
    type.Field("EncounterTeam", &MapKorvexSelect::EncounterTeam);
    type.Field("TeamRating", &MapKorvexSelect::TeamRating);
    type.Field("EncounterID", &MapKorvexSelect::EncounterID);
    type.Field("Slots", &MapKorvexSelect::Slots, Engine::Required);
    type.Field("HeroTray", &MapKorvexSelect::HeroTray);
    type.Field("EmbarkButton", &MapKorvexSelect::EmbarkButton, Engine::Required);
    type.Field("RestrictionObject", &MapKorvexSelect::RestrictionObject);
    type.Field("RestrictionText", &MapKorvexSelect::RestrictionText);
    type.Field("HeroList", &MapKorvexSelect::HeroList);
    type.Field("HeroButton", &MapKorvexSelect::HeroButton);
    type.Action("ClearTeamFromUI", &MapKorvexSelect::ClearTeamFromUI);
    type.Action("Back", &MapKorvexSelect::Back);
    type.Action("Embark", &MapKorvexSelect::Embark);
}

int MapKorvexSelect::VisibleSlots() const {
    const int count = Encounter_ ? Encounter_->CharacterCount : 0;
    return std::min({static_cast<int>(Slots.size()), count, static_cast<int>(Team.size())});
}

int MapKorvexSelect::PositionOf(const KorvexSlot* slot) const {
    const auto found = std::ranges::find(Slots, slot, &Engine::Ref<KorvexSlot>::Get);
    return found == Slots.end() || !slot ? -1 : static_cast<int>(found - Slots.begin());
}

int MapKorvexSelect::ChosenCount() const {
    return static_cast<int>(std::ranges::count_if(Team, [](int id) { return id != -1; }));
}

void MapKorvexSelect::FillSlot(int position, Hero character) const {
    if (position >= 0 && position < static_cast<int>(Slots.size()) && Slots[position])
        Slots[position]->Populate(std::move(character)).Forget();
}

void MapKorvexSelect::Populate() {
    const auto* map = CoreManager::Get<MapSystem>();
    const auto encounter = map ? map->PendingEncounterData() : nullptr;
    if (!encounter) return;
    Studio::Core::Events::LogEvent(Studio::Core::EventType::EmbarkEnter, 1);
    Source = map->PendingEncounterSource;
    for (const auto& slot : Slots) {
        if (slot) slot->Cleanup();
    }
    Populate(encounter);
}

void MapKorvexSelect::Populate(std::shared_ptr<Combat::Encounter> encounter) {
    Encounter_ = std::move(encounter);
    const std::string condition = Engine::ToUpper(Engine::EnumName(Encounter_->WinCondition));
    if (Title) Title->SetText(Studio::Presentation::Localised("MISSION_TYPE_" + condition));
    if (EncounterRating) EncounterRating->SetText(std::to_string(Encounter_->DisplayRating()));

    std::vector<int> saved;
    if (Source == EncounterSource::Campaign || Source == EncounterSource::Test) saved = SavedTeam();
    if (Source == EncounterSource::Dungeon) {
        const auto* dungeons = CoreManager::Get<DungeonSystem>();
        if (const auto branch = dungeons ? dungeons->CurrentBranch() : nullptr) saved = branch->GetTeam();
    }
    const int merged =
        std::min({static_cast<int>(Team.size()), static_cast<int>(saved.size()), Encounter_->CharacterCount});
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
    RefreshRestriction();
    BuildHeroListAsync().Forget();
    RefreshTeamDependentValues();
    if (EncounterID) {
        EncounterID->SetText(Encounter_->ID);
        EncounterID->Owner().SetActive(false);
    }
    if (EncounterTeam) {
        std::string text;
        for (const auto& entry : Encounter_->EnemyAlignmentCounts) {
            if (entry.Count <= 0) continue;
            text += fmt::format("<sprite name=\"alignment_{0}\">x{1}  ",
                                Engine::ToLower(Engine::EnumName(entry.Alignment)), entry.Count);
        }
        EncounterTeam->SetText(text);
    }
    Owner().SetActive(true);
}

Engine::Task<> MapKorvexSelect::BuildHeroListAsync() {
    if (!HeroList || !HeroButton.IsValid()) co_return;
    for (const auto& child : HeroList->Children()) child->Destroy();
    for (const Hero& hero : RosterHeroes()) {
        const Engine::Ref<Engine::SceneObject> made = co_await HeroButton.InstantiateObjectAsync(HeroList);
        if (made) {
            if (auto* button = made->GetComponent<EmbarkHeroButton>()) button->Setup(hero);
        }
    }
}

void MapKorvexSelect::Depopulate() {
    for (const auto& slot : Slots) {
        if (slot) slot->Cleanup();
    }
}

void MapKorvexSelect::SetSelectedSlot(KorvexSlot* slot) {
    SelectedSlot_ = slot;
    for (const auto& each : Slots) {
        if (each && each->SelectedObject) each->SelectedObject->SetActive(each.Get() == slot && slot);
    }
}

bool MapKorvexSelect::CharacterInTeam(const Characters::CharacterInstanceData* character) const {
    return character && std::ranges::count(Team, HeroID(*character)) != 0;
}

void MapKorvexSelect::ClearTeamFromUI() {
    ClearTeam();
    SetSelectedSlot(Slots.empty() ? nullptr : Slots.front().Get());
    for (const auto& slot : Slots) {
        if (slot && slot->Owner().ActiveSelf()) slot->Populate(nullptr).Forget();
    }
    RefreshTeamDependentValues();
}

void MapKorvexSelect::ClearSlot(KorvexSlot* slot) {
    const int position = PositionOf(slot);
    if (position < 0) return;
    Team[position] = -1;
    FillSlot(position, nullptr);
    RefreshTeamDependentValues();
}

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
    Studio::Core::Events::LogEvent(Studio::Core::EventType::KorvexCharacterSelected, 1);
    if (HeroList) {
        for (auto* button : HeroList->GetComponentsInChildren<EmbarkHeroButton>()) button->Refresh();
    }
    RefreshTeamDependentValues();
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
    if (RestrictionObject) RestrictionObject->SetActive(false);
    if (RestrictionText) RestrictionText->SetText("");
    if (Source != EncounterSource::Dungeon) return;
    const auto* dungeons = CoreManager::Get<DungeonSystem>();
    const auto branch = dungeons ? dungeons->CurrentBranchSO() : nullptr;
    if (!branch || branch->Requirements.empty()) return;
    // TODO: narrow the hero list to the required alignment once the tray has the filter menu.
    if (RestrictionObject) RestrictionObject->SetActive(true);
    if (RestrictionText && !branch->RequirementStringLong.empty()) {
        RestrictionText->SetText(Studio::Core::CoreExtensions::ToTitleCase(
            Engine::ToLower(Studio::Presentation::Localised(branch->RequirementStringLong))));
    }
}

void MapKorvexSelect::RefreshTeamDependentValues() {
    if (TeamRating) TeamRating->SetText(std::to_string(TeamDisplayRating({Team.begin(), Team.end()})));
    if (EmbarkButton) EmbarkButton->SetInteractable(Encounter_ && ChosenCount() == Encounter_->CharacterCount);
    // TODO: the team's synergies, once the roster knows them.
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
        case EncounterSource::Dialogue:
            break;
    }
}

void MapKorvexSelect::Embark() {
    if (!Encounter_ || ChosenCount() != Encounter_->CharacterCount) return;
    const std::vector<int> team(Team.begin(), Team.end());
    const auto* db = CoreManager::DB();
    const auto heroes = db ? db->Get<Characters::CharacterData>() : nullptr;
    switch (Source) {
        case EncounterSource::Campaign:
            SaveTeam(team);
            if (heroes) heroes->TeamEnterBattle(team);
            break;
        case EncounterSource::Dungeon:
            if (const auto* dungeons = CoreManager::Get<DungeonSystem>()) {
                if (const auto branch = dungeons->CurrentBranch()) branch->SetTeam(team);
            }
            break;
        case EncounterSource::Test:
            SaveTeam(team);
            break;
        case EncounterSource::Dialogue:
            break;
    }
    if (auto* map = CoreManager::Get<MapSystem>()) map->TeamIDs = team;
    if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxBtnEmbark);
    StateManager::ChangeState<State::Combat>();
}

void EmbarkHeroButton::Describe(Engine::Type<EmbarkHeroButton>& type) {
    type.Field("Name", &EmbarkHeroButton::Name);
    type.Field("Rating", &EmbarkHeroButton::Rating);
    type.Field("Selected", &EmbarkHeroButton::Selected);
    type.Action("Select", &EmbarkHeroButton::Select);
}

void EmbarkHeroButton::Setup(Hero hero) {
    Character = std::move(hero);
    if (Name && Character) Name->SetText(Character->Name);
    if (Rating && Character) Rating->SetText(std::to_string(HeroRating(*Character)));
    Refresh();
}

void EmbarkHeroButton::Select() {
    if (auto* handler = Owner().GetComponentInParent<MapKorvexSelect>()) handler->CharacterClicked(Character);
}

void EmbarkHeroButton::Refresh() {
    const auto* states = StateManager::Instance();
    const auto* screen = states ? states->GetContentComponent<State::Embark, MapKorvexSelect>() : nullptr;
    if (Selected) Selected->SetActive(screen && screen->CharacterInTeam(Character.get()));
}

}  // namespace Korvex::Map
