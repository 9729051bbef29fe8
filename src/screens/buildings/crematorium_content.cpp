/*
 * Lets the player pick heroes from the roster, previews what they yield, and removes them for
 * rewards once confirmed. `Populate` gathers the reward slots, loads the roster and empties the
 * choice; each tap then toggles a hero in `ToCremate_`. The buttons, count, preview and
 * confirmation are derived from that list, so a change to it has to be followed by their
 * refreshes. `TryCremate` opens the confirmation, and `Cremate` closes it and starts a coroutine.
 * `Cremating_` is set while that coroutine runs and turns away taps and a second run.
 */
#include "screens/buildings/crematorium_content.h"

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_reward_receiver.h"
#include "economy/popups/pop_up_handler.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "online/analytics/mv_analytics_system.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/ui/lists/conveyor_grid.h"
#include "screens/buildings/barracks_content.h"
#include "widgets/item_thumbnail.h"
#include "world/hub/buildings/crematorium_rewards.h"

namespace Korvex::BuildingScreens {

using Studio::Core::CoreManager;
namespace Db = Studio::Data::Database;

namespace {

// Slot and reward pair up by index. With four slots and two rewards, slots 0 and 1 are filled and
// the others stay cleared; with six rewards the last two are left out.
void FillSlots(const std::vector<Engine::Ref<Widgets::ItemThumbnail>>& slots,
               const std::vector<Db::RewardData>& rewards) {
    // Clearing comes first, so that a shorter list does not leave rewards of the previous one
    // standing.
    for (const auto& slot : slots) {
        if (slot) slot->Clear();
    }
    for (size_t i = 0; i < slots.size() && i < rewards.size(); ++i) {
        if (slots[i]) slots[i]->Populate(static_cast<const Db::ItemData&>(rewards[i]));
    }
}

}  // namespace

void CrematoriumConfirmPopup::Describe(Engine::Type<CrematoriumConfirmPopup>& type) {
    type.Field("Leaving", &CrematoriumConfirmPopup::Leaving);
    type.Field("MoreLeaving", &CrematoriumConfirmPopup::MoreLeaving);
    type.Field("RareLeaving", &CrematoriumConfirmPopup::RareLeaving);
    type.Action("Close", &CrematoriumConfirmPopup::Close);
}

// With five heroes and three cards, three heroes are shown and `MoreLeaving` counts two. An unset
// card is passed over without using up a hero.
void CrematoriumConfirmPopup::ShowLeaving(
    const std::vector<std::shared_ptr<Characters::CharacterInstanceData>>& heroes) {
    std::size_t shown = 0;
    for (const auto& card : Leaving) {
        if (!card) continue;
        // Spare cards are given null instead of being skipped, because the same cards serve each
        // opening and could still hold a hero of the last one.
        card->Populate(shown < heroes.size() ? heroes[shown] : nullptr);
        if (shown < heroes.size()) ++shown;
    }
    // This comes before the return below, so a layout without `MoreLeaving` still names the rarest
    // hero.
    ShowRareLeaving(heroes);
    if (!MoreLeaving) return;
    // `shown` stops at the number of heroes, so this unsigned subtraction cannot wrap.
    const std::size_t more = heroes.size() - shown;
    MoreLeaving->Owner().SetActive(more > 0);
    MoreLeaving->SetText(more > 0 ? Studio::Presentation::Localised("CREMATORIUM_CONFIRM_MORE", more) : std::string());
}

void CrematoriumConfirmPopup::ShowRareLeaving(
    const std::vector<std::shared_ptr<Characters::CharacterInstanceData>>& heroes) {
    if (!RareLeaving) return;
    std::shared_ptr<Characters::CharacterInstanceData> rarest;
    // The comparison is strict, so among heroes of equal quality the one chosen first is named.
    // Below three stars `rarest` stays null and the line is hidden.
    for (const auto& hero : heroes)
        if (hero && hero->Quality >= Quality::ThreeStar && (!rarest || hero->Quality > rarest->Quality)) rarest = hero;
    RareLeaving->Owner().SetActive(rarest != nullptr);
    if (!rarest) return;
    RareLeaving->SetText(
        Studio::Presentation::Localised("CREMATORIUM_CONFIRM_RARE", rarest->Name, Characters::QualityNameOf(*rarest)));
}

void CrematoriumConfirmPopup::Show(const std::vector<Db::RewardData>& rewards) {
    Rewards.clear();
    // The pop-up may still be inactive at this point, so inactive children have to be included or
    // no slot would be found.
    for (auto* thumb : Owner().GetComponentsInChildren<Widgets::ItemThumbnail>(Engine::Inactive::Include))
        Rewards.emplace_back(thumb);
    FillSlots(Rewards, rewards);
    Owner().SetActive(true);
}

void CrematoriumConfirmPopup::Close() {
    Owner().SetActive(false);
}

void CrematoriumContent::Describe(Engine::Type<CrematoriumContent>& type) {
    type.Extends<Widgets::HeroListState>();
    type.Field("Config", &CrematoriumContent::Config, Engine::Required);
    type.Field("HeroesSelectedText", &CrematoriumContent::HeroesSelectedText);
    type.Field("ConfirmPopup", &CrematoriumContent::ConfirmPopup, Engine::Required);
    type.Field("CremateButton", &CrematoriumContent::CremateButton, Engine::Required);
    type.Field("CremateWarning", &CrematoriumContent::CremateWarning);
    type.Action("TryCremate", &CrematoriumContent::TryCremate);
    type.Action("Cremate", &CrematoriumContent::Cremate);
}

void CrematoriumContent::Populate() {
    Rewards.clear();
    // The confirmation's own slots are not the preview's.
    const Engine::SceneObject* popup = ConfirmPopup ? &ConfirmPopup->Owner() : nullptr;
    for (auto* thumb : Owner().GetComponentsInChildren<Widgets::ItemThumbnail>(Engine::Inactive::Include)) {
        if (popup && (&thumb->Owner() == popup || thumb->Owner().IsChildOf(*popup))) continue;
        Rewards.emplace_back(thumb);
    }
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    Populator->SetMasterItems(roster ? roster->CharacterList() : std::vector<Hero>{});
    // The choice is emptied before the filters run, so that `IsHeroSelected` no longer answers for
    // heroes of an earlier visit.
    ToCremate_.clear();
    // Both are hidden directly. `RefreshButtons` would show the warning at once for a roster of
    // two, since 2 - 0 is already below `KeptHeroes`.
    SetActive(CremateButton.Get(), false);
    SetActive(CremateWarning.Get(), false);
    ApplyFilters(*this);
    // The toggle is set without its event, so the grid has to be switched by the explicit call
    // that follows.
    GridToggle->SetIsOnWithoutNotify(true);
    ShowGrid(true);
    UpdateHeroesSelectedText();
    UpdateRewardsPreview();
}

// Clearing the choice here does not disturb a removal already under way, which works from its own
// copy of the list.
void CrematoriumContent::Depopulate() {
    Widgets::HeroListState::Depopulate();
    ToCremate_.clear();
    if (ConfirmPopup) ConfirmPopup->Close();
}

// Heroes are matched by address, not by value, so the instance asked about must be the very one
// that was chosen.
bool CrematoriumContent::IsHeroSelected(const Characters::CharacterInstanceData& character) const {
    return std::ranges::any_of(ToCremate_, [&](const Hero& hero) { return hero.get() == &character; });
}

void CrematoriumContent::CharacterClicked(Hero character) {
    // A locked hero's card lies under its lock, which takes the tap: what reaches here is chosen.
    if (!character || Cremating_) return;
    // A second tap takes the hero out again. Erasing keeps the order of the rest, which is the
    // order of the confirmation's cards.
    if (const auto chosen = std::ranges::find(ToCremate_, character); chosen != ToCremate_.end()) {
        ToCremate_.erase(chosen);
    } else {
        ToCremate_.push_back(character);
    }
    RefreshThumbnails(*character);
    RefreshButtons();
    UpdateHeroesSelectedText();
    UpdateRewardsPreview();
}

// With eight heroes and five chosen, three remain and the button shows; a sixth choice leaves two,
// which swaps the button for the warning. With nothing chosen out of eight, neither shows.
void CrematoriumContent::RefreshButtons() {
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    const int remaining = (roster ? roster->CharacterCount() : 0) - static_cast<int>(ToCremate_.size());
    SetActive(CremateButton.Get(), !ToCremate_.empty() && remaining >= KeptHeroes);
    SetActive(CremateWarning.Get(), remaining < KeptHeroes);
}

// Both grids are searched, but just cards that are active and hold this very hero are redrawn;
// list items of another type fail the cast and are skipped.
void CrematoriumContent::RefreshThumbnails(const Characters::CharacterInstanceData& character) {
    for (const auto& grid : {SmallGrid, LargeGrid}) {
        if (!grid) continue;
        for (const auto& view : grid->ViewableListItems()) {
            auto* thumb = dynamic_cast<Widgets::HeroThumbnail*>(view.Get());
            if (thumb && thumb->Owner().ActiveInHierarchy() && thumb->Character.get() == &character) thumb->Refresh();
        }
    }
}

void CrematoriumContent::UpdateHeroesSelectedText() {
    if (!HeroesSelectedText) return;
    auto* loc = CoreManager::Loc();
    const int count = static_cast<int>(ToCremate_.size());
    HeroesSelectedText->SetText(loc ? loc->LocaliseQuantity("CREMATORIUM_SELECTED", count).value_or("") : "");
}

std::vector<Db::RewardData> CrematoriumContent::CalculateRewards() const {
    return Config ? Config->CalculateRewards(ToCremate_) : std::vector<Db::RewardData>{};
}

void CrematoriumContent::UpdateRewardsPreview() {
    FillSlots(Rewards, CalculateRewards());
}

void CrematoriumContent::TryCremate() {
    if (ToCremate_.empty() || Cremating_ || !ConfirmPopup) return;
    // The cards are filled first because `Show` also makes the pop-up visible.
    ConfirmPopup->ShowLeaving(ToCremate_);
    ConfirmPopup->Show(CalculateRewards());
}

void CrematoriumContent::Cremate() {
    if (ConfirmPopup) ConfirmPopup->Close();
    DoCremateAsyncVoid();
}

void CrematoriumContent::DoCremateAsyncVoid() {
    DoCremateAsync().Forget();
}

Engine::Task<> CrematoriumContent::DoCremateAsync() {
    auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    // A second confirmation while the first still removes its heroes would pay them twice.
    if (Cremating_ || ToCremate_.empty() || !roster) co_return;
    // The limit is checked again here, since the button's state dates from the last tap.
    // `std::ssize` keeps the subtraction signed: four heroes less two chosen gives 2, which stops
    // the run.
    if (roster->CharacterCount() - std::ssize(ToCremate_) < KeptHeroes) co_return;
    Cremating_ = true;
    // The rewards are worked out while the choice is still intact, before the first removal
    // suspends the coroutine.
    std::vector<Db::RewardData> rewards = CalculateRewards();
    // The loop awaits each removal, and `Depopulate` can clear `ToCremate_` in between; iterating
    // over the member would then be invalid.
    const std::vector<Hero> heroes = ToCremate_;
    for (const Hero& hero : heroes) {
        if (!hero || !hero->InitData) continue;
        if (auto* analytics = CoreManager::Get<Studio::Analytics::MvAnalyticsSystem>()) {
            analytics->TrackCharacterSpent(hero->ClassData ? hero->ClassData->ID : std::string(),
                                           Engine::EnumName(hero->Quality), "Retire", "Retire");
        }
        co_await roster->AsyncRemoveCharacterFromCollection(hero->InitData->ID.Value(), false);
    }
    if (auto* receiver = CoreManager::Rewards()) receiver->ApplyRewards(rewards, true).Forget();
    if (auto* popups = CoreManager::Get<Studio::Shop::PopUpHandler>()) popups->ShowRewards(rewards);

    // The shortened roster has to be in place before the filters run again, or the removed heroes
    // would be listed once more.
    Populator->SetMasterItems(roster->CharacterList());
    ToCremate_.clear();
    // When the filter menu serves another handler, or there is none, the pass is run by hand with
    // no filter between its begin and end.
    if (FilterMenu && FilterMenu->FilterHandler() == this) {
        FilterMenu->Filter();
    } else {
        BeginFilter();
        EndFilter();
    }
    if (auto* audio = CoreManager::AudioManager())
        audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxHeroCremation);
    SetActive(CremateButton.Get(), false);
    SetActive(CremateWarning.Get(), false);
    UpdateHeroesSelectedText();
    UpdateRewardsPreview();
    // Released last, once the list, choice and texts agree again.
    Cremating_ = false;
}

void CrematoriumContent::BeginFilter() {
    Populator->BeginFilter();
}

void CrematoriumContent::DoFilter(const Studio::Presentation::FilterType& type, const std::vector<int>& allowedValues) {
    Populator->DoFilter(type, allowedValues);
}

// The filtered count sizes both grids, whichever of them is showing, so it must be read after the
// filters have been applied.
void CrematoriumContent::EndFilter() {
    const int count = Populator->FilteredCount();
    SetGridCells(SmallGrid.Get(), count);
    SetGridCells(LargeGrid.Get(), count);
}

}  // namespace Korvex::BuildingScreens
