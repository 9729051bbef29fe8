/*
 * Draws the calendar of the current month and carries out the claim of its next day. `DoPopulate`
 * gathers the day slots, shows the hero that `DailyLoginSystem` has loaded, fills the slots from
 * the saved progress and starts two timers, one for the countdown text and one for the turn of the
 * UTC day. The collect button of a slot and the claim button both end in `ClaimInternal`. It
 * writes the progress before anything else, then either grants an item and redraws, or adds the
 * hero to the collection and moves on to the reveal state. Whether a claim is allowed is asked of
 * the system and not stored here.
 */
#include "economy/daily_login/daily_login_content.h"

#include "core/core_manager.h"
#include "core/input_gate.h"
#include "core/localised_formats.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "economy/daily_login/daily_login_data.h"
#include "economy/daily_login/daily_login_system.h"
#include "economy/popups/pop_up_handler.h"
#include "economy/recruitment/projected_rating.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/data/character_static_data.h"
#include "heroes/scriptable_character_init_data.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/tooltips/tool_tip_components.h"
#include "state/state_manager.h"
#include "widgets/character_data_inspect.h"
#include "widgets/colour_tag.h"
#include "widgets/enum_sprite_tables.h"
#include "widgets/hero_thumbnail.h"
#include "widgets/item_thumbnail.h"
#include "widgets/new_hero_reveal.h"

namespace Korvex::Economy {

using Studio::Core::CoreManager;
namespace TimerManager = Studio::Core::TimerManager;
using Studio::Data::Database::RewardData;

namespace {

DailyLoginSystem* System() {
    return CoreManager::Get<DailyLoginSystem>();
}

// Null while there is no database, so callers test the result before they read the progress.
std::shared_ptr<DailyLoginData> Progress() {
    auto* database = CoreManager::DB();
    return database ? database->Get<DailyLoginData>() : nullptr;
}

}  // namespace

// `HeroThumbnail` is the one required reference, because `LoadThumbnailAsync` uses it without a
// test; the optional ones are tested where they are used.
void DailyLoginHeroItem::Describe(Engine::Type<DailyLoginHeroItem>& type) {
    type.Field("HeroThumbnail", &DailyLoginHeroItem::HeroThumbnail, Engine::Required);
    type.Field("HeroBG", &DailyLoginHeroItem::HeroBG);
    type.Field("HeroFrame", &DailyLoginHeroItem::HeroFrame);
    type.Field("ImageLoadingWidget", &DailyLoginHeroItem::ImageLoadingWidget);
    type.Field("HeroName", &DailyLoginHeroItem::HeroName);
    type.Field("BGTable", &DailyLoginHeroItem::BGTable);
    type.Field("FrameTable", &DailyLoginHeroItem::FrameTable);
}

// Background, frame and name are set at once, while the thumbnail follows when it has loaded. A
// null hero hides the whole item instead of leaving the last hero on it.
void DailyLoginHeroItem::SetData(std::shared_ptr<Characters::CharacterInstanceData> hero) {
    if (!hero) return Clear();
    if (HeroBG && BGTable) HeroBG->Sprite = BGTable->Get(hero->Quality);
    if (HeroFrame && FrameTable) HeroFrame->Sprite = FrameTable->Get(hero->Quality);
    if (HeroName) HeroName->SetText(hero->Name);
    LoadThumbnailAsync(std::move(hero)).Forget();
    Owner().SetActive(true);
}

// Takes the hero by value, so that this coroutine keeps it alive across the wait even if the
// calendar drops its own pointer.
Engine::Task<> DailyLoginHeroItem::LoadThumbnailAsync(std::shared_ptr<Characters::CharacterInstanceData> hero) {
    SetActive(ImageLoadingWidget, true);
    // Only the alpha goes to zero, so the sprite of an earlier hero does not show under the
    // loading widget; the colour is set again once the new sprite is in place.
    HeroThumbnail->Color.a = 0;
    auto sprite = co_await hero->AsyncGetThumb();
    HeroThumbnail->Sprite = std::move(sprite);
    SetActive(ImageLoadingWidget, false);
    HeroThumbnail->Color = Engine::Color(1);
}

void DailyLoginHeroItem::Clear() {
    Owner().SetActive(false);
}

void DailyLoginDay::Describe(Engine::Type<DailyLoginDay>& type) {
    type.Field("Tag", &DailyLoginDay::Tag);
    type.Field("ToCollect", &DailyLoginDay::ToCollect);
    type.Field("Collected", &DailyLoginDay::Collected);
    type.Field("CollectButton", &DailyLoginDay::CollectButton);
    type.Field("Quantity", &DailyLoginDay::Quantity);
    type.Field("DayNumber", &DailyLoginDay::DayNumber);
    type.Field("Item", &DailyLoginDay::Item);
    type.Field("Hero", &DailyLoginDay::Hero);
    type.Action("Claim", &DailyLoginDay::Claim);
}

// Fills one slot. A reward takes precedence over a hero, and with neither the item and hero views
// stay as `Clear` left them. `RefreshGrid` passes a reward for the item days and only the hero for
// the last day.
void DailyLoginDay::SetData(DailyLoginContent& parent, int dayNumber, State state, std::optional<RewardData> reward,
                            std::shared_ptr<Characters::CharacterInstanceData> hero) {
    Parent = &parent;
    if (DayNumber) DayNumber->SetText(std::to_string(dayNumber));
    // Set before the raise is started below, since `RaiseWhenShownAsync` compares this state when
    // its wait is over.
    CurrentState = state;
    SetActive(Tag, state != State::Collected);
    SetActive(ToCollect, state == State::ToCollect);
    SetActive(CollectButton, state == State::ToCollect);
    SetActive(Collected, state == State::Collected);
    SetActive(Quantity, state != State::Collected);
    if (reward)
        SetItem(*reward);
    else if (hero)
        SetHero(std::move(hero));
    Owner().SetActive(true);
    if (state == State::ToCollect) RaiseWhenShownAsync().Forget();
}

// Polls once per update until the slot and its parents are active, and only then adds the canvas.
// The test of `RaisedCanvas` keeps a second pending call from adding another canvas to the same
// slot.
Engine::Task<> DailyLoginDay::RaiseWhenShownAsync() {
    while (!Owner().ActiveInHierarchy()) co_await Engine::NextUpdate();
    // Cleared, or set up again as another day, while it waited.
    if (CurrentState != State::ToCollect || RaisedCanvas) co_return;
    auto& canvas = Owner().AddComponent<Engine::Canvas>();
    canvas.OverrideSorting = true;
    canvas.SortOrder = 3;
    RaisedCanvas = &canvas;
}

// Forgets the canvas as well as destroying it, since a reference left behind would make the next
// `RaiseWhenShownAsync` give up.
void DailyLoginDay::Lower() {
    if (RaisedCanvas) RaisedCanvas->Destroy();
    RaisedCanvas = nullptr;
}

// A slot holds both an item view and a hero view, so filling one clears the other; `SetHero` does
// the same the other way round.
void DailyLoginDay::SetItem(const RewardData& reward) {
    if (Hero) Hero->Clear();
    if (Item) Item->Populate(static_cast<const Studio::Data::Database::ItemData&>(reward));
}

void DailyLoginDay::SetHero(std::shared_ptr<Characters::CharacterInstanceData> hero) {
    if (Item) Item->Clear();
    if (Hero) Hero->SetData(std::move(hero));
}

// Returns the slot to its unused look. Going back to `Upcoming` also stops a raise that is still
// waiting, and keeps the highlight search in `RefreshGrid` from picking this slot.
void DailyLoginDay::Clear() {
    if (Hero) Hero->Clear();
    if (Item) Item->Clear();
    Lower();
    CurrentState = State::Upcoming;
    Owner().SetActive(false);
}

// The slot passes on neither its number nor its state: `ClaimInternal` takes the day from the
// saved progress and checks the rule itself.
void DailyLoginDay::Claim() {
    if (Parent) Parent->ClaimInternal().Forget();
}

void DailyLoginContent::Describe(Engine::Type<DailyLoginContent>& type) {
    type.Extends<Studio::StateManagement::StateContentComponent>();
    type.Field("QualityData", &DailyLoginContent::QualityData);
    type.Field("GridParent", &DailyLoginContent::GridParent, Engine::Required);
    type.Field("DayHighlight", &DailyLoginContent::DayHighlight);
    type.Field("BackButton", &DailyLoginContent::BackButton);
    type.Field("BackButtonHighlight", &DailyLoginContent::BackButtonHighlight);
    type.Field("ClaimHint", &DailyLoginContent::ClaimHint);
    type.Field("HeroName", &DailyLoginContent::HeroName);
    type.Field("Class", &DailyLoginContent::Class);
    type.Field("ClassImage", &DailyLoginContent::ClassImage);
    type.Field("ClassImageLoadingSpinnerObject", &DailyLoginContent::ClassImageLoadingSpinnerObject);
    type.Field("FactionObject", &DailyLoginContent::FactionObject);
    type.Field("FactionIcon", &DailyLoginContent::FactionIcon);
    type.Field("FactionTooltip", &DailyLoginContent::FactionTooltip);
    type.Field("Ability", &DailyLoginContent::Ability);
    type.Field("Perk", &DailyLoginContent::Perk);
    type.Field("CharacterInspect", &DailyLoginContent::CharacterInspect);
    type.Field("BoostedStrength", &DailyLoginContent::BoostedStrength);
    type.Field("BoostedDefence", &DailyLoginContent::BoostedDefence);
    type.Field("BoostedDexterity", &DailyLoginContent::BoostedDexterity);
    type.Field("RefreshTimerObject", &DailyLoginContent::RefreshTimerObject);
    type.Field("RefreshText", &DailyLoginContent::RefreshText);
    type.Action("ClaimReward", &DailyLoginContent::ClaimReward);
    type.Action("InspectAbility", &DailyLoginContent::InspectAbility);
    type.Action("InspectPerk", &DailyLoginContent::InspectPerk);
}

// The back button's highlight is switched off only here. `RefreshGrid` switches it on while a
// reward waits and the button itself is hidden, so that after an item claim the button returns
// already highlighted.
void DailyLoginContent::Populate() {
    SetActive(BackButtonHighlight, false);
    DoPopulate();
}

// The timers call into this object, so they end with the screen.
void DailyLoginContent::Depopulate() {
    Character.reset();
    ClearTimers();
}

// Both handles are emptied after clearing, which makes a second call harmless; `DoPopulate` and
// `Depopulate` can each call this without knowing whether timers are running.
void DailyLoginContent::ClearTimers() {
    if (RefreshTextTimerHandle) TimerManager::ClearTimer(*RefreshTextTimerHandle);
    if (ClaimRewardTimer) TimerManager::ClearTimer(*ClaimRewardTimer);
    RefreshTextTimerHandle.reset();
    ClaimRewardTimer.reset();
}

// Runs when the screen opens, after an item claim and when the day turns, so it rebuilds the slot
// list and replaces the timers instead of adding to them.
void DailyLoginContent::DoPopulate() {
    SetActive(DayHighlight, false);
    Days.clear();
    // Inactive slots are included because `Clear` deactivates them, and a later run would
    // otherwise miss them. The position in `Days` is the day index, so the order in which the
    // slots are found decides which day each one shows.
    for (DailyLoginDay* day : GridParent->GetComponentsInChildren<DailyLoginDay>(Engine::Inactive::Include))
        Days.emplace_back(day);
    auto* system = System();
    // The system loads this hero as the data of the state; it is null when no month is current.
    Character = system ? system->Character : nullptr;

    if (Character) {
        const Engine::Color colour =
            QualityData ? QualityData->GetTextColourByQuality(Character->Quality) : Engine::Color(1);
        using Studio::Presentation::Localised;
        const std::string quality = Characters::QualityNameOf(*Character);
        const std::string heroClass = Characters::ClassNameOf(*Character);
        // The two keys take different numbers of values, so a hero without faction data gets its
        // own line instead of an empty third value.
        const std::string line = Character->FactionData ? Localised("HERO_QUALITY_CLASS_FACTION", quality, heroClass,
                                                                    Character->FactionData->LocalisedName())
                                                        : Localised("HERO_QUALITY_CLASS", quality, heroClass);
        if (HeroName) HeroName->SetText(Character->Name);
        if (Class) Class->SetText(Widgets::ColourTagged(colour, line));
        SetActive(BoostedStrength, Character->StrengthBoost > 0);
        SetActive(BoostedDefence, Character->DefenseBoost > 0);
        SetActive(BoostedDexterity, Character->DexterityBoost > 0);
        SetActive(FactionObject, false);
        if (Character->FactionData) {
            SetActive(FactionObject, true);
            if (FactionIcon) FactionIcon->Sprite = Character->FactionData->FactionIcon;
            if (FactionTooltip) FactionTooltip->MessageKey = Character->FactionData->Tooltip;
        }
        LoadPortraitAsync(Character).Forget();
        // The image callbacks below capture this copy, so they still have their hero after
        // `Depopulate` has reset `Character`.
        const auto hero = Character;
        if (Ability) {
            Ability->SetData(hero->AbilityData, [hero] { return hero->AsyncGetAbilityImage(); }, -1, false);
            Ability->Owner().SetActive(hero->AbilityData != nullptr);
        }
        if (Perk) {
            Perk->SetData(hero->PerkData, [hero] { return hero->AsyncGetPerkImage(); }, -1, false);
            Perk->Owner().SetActive(hero->PerkData != nullptr);
        }
    }
    RefreshGrid();
    UpdateTimerText();

    // Has to come before the new timers are added; otherwise each redraw would leave the previous
    // pair running beside the new one.
    ClearTimers();
    RefreshTextTimerHandle = TimerManager::AddTimer(1.0, 0, this, [this] { UpdateTimerText(); });
    const auto handle =
        TimerManager::AddTimerAtSpecifiedTime(TimerManager::StartOfNextDay(), this, [this] { OnNextDay().Forget(); });
    // Only a valid handle is kept, so `ClearTimers` is not given one that refers to no timer.
    if (handle.IsValid()) ClaimRewardTimer = handle;
}

// Hides the old portrait behind the spinner while the new one loads. The image is tested again
// after the wait, because the reference may have become empty in the meantime.
Engine::Task<> DailyLoginContent::LoadPortraitAsync(std::shared_ptr<Characters::CharacterInstanceData> hero) {
    if (!ClassImage) co_return;
    SetActive(ClassImageLoadingSpinnerObject, true);
    ClassImage->Color.a = 0;
    auto portrait = co_await hero->AsyncGetPortrait();
    if (!ClassImage) co_return;
    ClassImage->Sprite = std::move(portrait);
    SetActive(ClassImageLoadingSpinnerObject, false);
    ClassImage->Color = Engine::Color(1);
}

// The day to collect is tested first. With a next index of 4 and a claim allowed, days 0 to 3 are
// collected, 4 is to collect and 5 is upcoming; once today's claim is used, index 4 is upcoming
// too.
DailyLoginDay::State DailyLoginContent::GetState(int dayIndex, int nextClaimIndex, bool canClaim) {
    if (dayIndex == nextClaimIndex && canClaim) return DailyLoginDay::State::ToCollect;
    if (dayIndex < nextClaimIndex) return DailyLoginDay::State::Collected;
    return DailyLoginDay::State::Upcoming;
}

// Clears every slot first, so that slots past the end of a shorter month stay hidden and no canvas
// from the last claimable day remains raised.
void DailyLoginContent::RefreshGrid() {
    for (const auto& day : Days)
        if (day) day->Clear();
    auto* system = System();
    const auto data = Progress();
    const bool canClaim = system && system->CanClaimReward();
    const auto month = system ? system->GetCurrentMonth() : nullptr;
    if (!month || !data) return;

    const int next = data->NextClaimIndex_.Value();
    const int rewards = static_cast<int>(month->Rewards.size());
    // Bounded by both counts, so a month with more rewards than the grid has slots shows only the
    // days that fit.
    for (int index = 0; index < rewards && index < static_cast<int>(Days.size()); ++index) {
        if (Days[index])
            Days[index]->SetData(*this, index + 1, GetState(index, next, canClaim), month->Rewards[index], nullptr);
    }
    // The hero day takes the slot right after the last reward: with 27 rewards it is index 27,
    // shown as day 28. Without a free slot it is not drawn.
    if (rewards < static_cast<int>(Days.size()) && Days[rewards])
        Days[rewards]->SetData(*this, rewards + 1, GetState(rewards, next, canClaim), std::nullopt, Character);

    // Back button and hint exchange places, so while a reward waits the screen offers the claim
    // instead of the way back.
    SetActive(BackButton, !canClaim);
    SetActive(ClaimHint, canClaim);
    if (!canClaim) return;
    SetActive(BackButtonHighlight, true);
    SetActive(DayHighlight, true);
    // `GetState` gives `ToCollect` for one index only, so the search can stop at the first match.
    // The highlight becomes a child of that slot's own marker and follows its position.
    for (const auto& day : Days) {
        if (day && day->CurrentState == DailyLoginDay::State::ToCollect && day->ToCollect && DayHighlight) {
            DayHighlight->SetParent(day->ToCollect.Get());
            break;
        }
    }
}

// While a claim is open there is nothing to count down to, so the timer is hidden and its text
// emptied. Called by the timer as well as by `DoPopulate`, so the display follows a claim without
// a separate signal.
void DailyLoginContent::UpdateTimerText() {
    auto* system = System();
    if (system && system->CanClaimReward()) {
        SetActive(RefreshTimerObject, false);
        if (RefreshText) RefreshText->SetText("");
        return;
    }
    SetActive(RefreshTimerObject, true);
    if (RefreshText) {
        // The day turns at midnight UTC, which the player knows only as an hour of their own clock.
        RefreshText->SetText(Studio::Presentation::Localised(
            "CALENDAR_REFRESH",
            Studio::Core::CoreUtilities::GetLocalisedTimeString(DailyLoginSystem::TimeUntilAvailable(), 2),
            Studio::Core::CoreUtilities::GetLocalisedTimeOfDay(0)));
    }
}

// Hands over the sprite that the thumbnail already shows instead of loading it again; without an
// image control the sprite is null.
void DailyLoginContent::InspectAbility() {
    if (!Character || !CharacterInspect || !Ability) return;
    const Engine::Image* image = Ability->ImageControl();
    CharacterInspect->InspectAbility(*Character, image ? image->Sprite : nullptr, Ability->Owner());
}

void DailyLoginContent::InspectPerk() {
    if (!Character || !CharacterInspect || !Perk) return;
    const Engine::Image* image = Perk->ImageControl();
    CharacterInspect->InspectPerk(*Character, image ? image->Sprite : nullptr, Perk->Owner());
}

// `DoPopulate` clears the very timer whose callback started this, so the wait of one update lets
// that callback return first.
Engine::Task<> DailyLoginContent::OnNextDay() {
    co_await Engine::NextUpdate();
    DoPopulate();
}

// Claims the day at the saved index. In a month of three rewards, indices 0 to 2 grant items and
// redraw this screen, while index 3 grants the hero and leads to the reveal.
Engine::Task<> DailyLoginContent::ClaimInternal() {
    auto* system = System();
    const auto data = Progress();
    // Fetched before the progress is written. After the hero day the refresh below moves the
    // record to another month, and this pointer still names the one whose reward is due.
    const auto month = system ? system->GetCurrentMonth() : nullptr;
    if (!system || !data || !month || !system->CanClaimReward()) co_return;

    // Written before any wait, so that a second tap finds the rule false.
    const int index = data->NextClaimIndex_.Value();
    data->LastClaimedTime_.SetValue(TimerManager::GetTime());
    data->NextClaimIndex_.SetValue(index + 1);
    system->RefreshDailyLoginData();

    if (index < static_cast<int>(month->Rewards.size())) {
        // The tracking fields are written to a copy, so the authored month stays unchanged.
        std::vector<RewardData> claimed{month->Rewards[index]};
        claimed[0].TrackingSource = Studio::Data::Database::RewardSourceType::DailyLogin;
        claimed[0].TrackingSourceData = month->ID;
        CoreManager::Require<Studio::Data::Database::IRewardReceiver>().ApplyRewards(claimed, true).Forget();
        if (auto* popUps = CoreManager::Get<Studio::Shop::PopUpHandler>()) popUps->ShowRewards(claimed);
        Studio::Presentation::PlaySound(Studio::Presentation::SoundEvent::SfxCollectReward);
        co_return DoPopulate();
    }

    using Studio::Core::EventSystemSingleton;
    // Input is off during the waits below. An early return added between here and `Enable` would
    // leave it off.
    if (auto* gate = EventSystemSingleton::Instance()) gate->Disable();
    auto& factory = CoreManager::Require<Characters::CharacterFactory>();
    auto record = factory.GenerateCharacterInitFromScriptable(*month->CharacterReward);
    auto hero = co_await CoreManager::Require<Characters::CharacterCollection>().AsyncAddCharacterToCollection(record);
    if (hero) hero->ProjectedMaxRating = co_await ProjectedMaxRatingAsync(record);
    // The system is looked up again after the waits. The record already names the following month,
    // so this swaps the hero for that month's, or for none after the last one.
    if (auto* again = System()) co_await again->LoadNewCharacter();
    if (auto* gate = EventSystemSingleton::Instance()) gate->Enable();
    // Once the calendar has no month left, the reveal leads on to the town instead of back here.
    const auto* states = Studio::StateManagement::StateManager::Instance();
    if (auto* reveal = states ? states->GetContentComponent<State::NewHero, Widgets::NewHeroReveal>() : nullptr) {
        // Emptied first, so that the reveal shows this hero alone; if the collection returned
        // none, the list stays empty.
        reveal->Heroes.clear();
        if (hero) reveal->Heroes.push_back(hero);
        const auto* after = System();
        if (!after || !after->GetCurrentMonth())
            reveal->PendingStateTransition = Studio::StateManagement::StateOf<State::Hub>();
    }
    Studio::StateManagement::StateManager::ChangeState<State::NewHero>();
}

}  // namespace Korvex::Economy
