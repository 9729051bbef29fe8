/*
 * Records the outcome of a finished battle, then shows it. Populate resets the screen, starts the
 * music and launches FillAsync, which notes the heroes' level and XP, awaits ApplyToDB and only
 * then fills texts, hero slots and rewards. That order matters, because the view reads the XP
 * gains, AppliedRewards and MaskWon_ that ApplyToDB leaves behind. The buttons stay hidden until
 * the hero bars stop filling, and Fill_ lets a newer Populate cancel the wait of an older one.
 * After that the button actions lead on to another state.
 */
#include "combat/hud/results/end_of_mission_screen.h"

#include <algorithm>

#include "combat/hud/results/defeat_words.h"
#include "combat/hud/results/hero_mission_end_thumbnail.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "combat/simulation/encounters/i_battle_campaign.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "core/core_manager.h"
#include "core/feature_controller.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "core/services/i_screen_transition.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "data/save/records/map_data.h"
#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_instance_data.h"
#include "heroes/xp_config.h"
#include "presentation/audio/i_audio_manager.h"
#include "state/state_manager.h"
#include "state/states.h"
#include "widgets/item_thumbnail.h"

namespace Korvex::Combat {

using Studio::Core::CoreManager;
using Studio::Presentation::SoundEvent;
using Studio::StateManagement::StateManager;

namespace {

/// How many of the act's regions are won: their masters have fallen.
size_t RegionsWon(const Map::MapData& map, const EncounterLoop& act) {
    // Taken once before the count, because the inner search runs through it for each region of the
    // act. The act's regions are counted, not the saved records, so two saved records of one
    // region still count as one. Null entries on either side count as not won.
    const auto regions = map.MapRegions.ToVector();
    return static_cast<size_t>(std::ranges::count_if(act.EncounterRegions, [&](const auto& region) {
        return region && std::ranges::any_of(regions, [&](const auto& saved) {
                   return saved && saved->Region.Value() == region->EncounterRegionType && saved->IsComplete.Value();
               });
    }));
}

}  // namespace

// The strings are separate from the C++ names, so renaming a member leaves its string unchanged.
// Rewards is absent from the list because Populate collects those slots from the children itself.
void EndOfMissionScreen::Describe(Engine::Type<EndOfMissionScreen>& type) {
    type.Field("Animator", &EndOfMissionScreen::Animator);
    type.Field("CombatSimulator", &EndOfMissionScreen::CombatSimulator);
    type.Field("XPConfig", &EndOfMissionScreen::XPConfig);
    type.Field("Header", &EndOfMissionScreen::Header, Engine::Required);
    type.Field("NextFloorEncounterID", &EndOfMissionScreen::NextFloorEncounterID);
    type.Field("ContentRoot", &EndOfMissionScreen::ContentRoot, Engine::Required);
    type.Field("ContinueButton", &EndOfMissionScreen::ContinueButton);
    type.Field("NextButton", &EndOfMissionScreen::NextButton);
    type.Field("ReturnButton", &EndOfMissionScreen::ReturnButton);
    type.Field("ReplayButton", &EndOfMissionScreen::ReplayButton);
    type.Field("TrainButton", &EndOfMissionScreen::TrainButton);
    type.Field("DefeatObjects", &EndOfMissionScreen::DefeatObjects);
    type.Field("DefeatHint", &EndOfMissionScreen::DefeatHint);
    type.Field("VictoryObjects", &EndOfMissionScreen::VictoryObjects);
    type.Field("Heros", &EndOfMissionScreen::Heros);
    type.Field("MaskReward", &EndOfMissionScreen::MaskReward);
    type.Field("MaskRewardName", &EndOfMissionScreen::MaskRewardName);
    type.Action("AllowXPAnimation", &EndOfMissionScreen::AllowXPAnimation);
    type.Action("Continue", &EndOfMissionScreen::Continue);
    type.Action("Next", &EndOfMissionScreen::Next);
    type.Action("Return", &EndOfMissionScreen::Return);
    type.Action("Upgrade", &EndOfMissionScreen::Upgrade);
    type.Action("Lineup", &EndOfMissionScreen::Lineup);
    type.Action("Train", &EndOfMissionScreen::Train);
    type.Action("Replay", &EndOfMissionScreen::Replay);
    type.Action("Back", &EndOfMissionScreen::Back);
}

// Returned as a shared pointer by value, so a coroutine such as ApplyToDB keeps the encounter
// alive across its awaits. It is null without a simulator, which callers have to check.
std::shared_ptr<Encounter> EndOfMissionScreen::CurrentEncounter() const {
    return CombatSimulator ? CombatSimulator->Encounter : nullptr;
}

// Returns before the results are stored or shown: the fill runs on as a forgotten task while the
// music already plays.
void EndOfMissionScreen::Populate(bool victory) {
    Rewards.clear();
    // Inactive children are included, since a hidden reward slot would otherwise be left out. The
    // order found here decides which slot shows which reward.
    for (auto* thumbnail : Owner().GetComponentsInChildren<Widgets::ItemThumbnail>(Engine::Inactive::Include))
        Rewards.emplace_back(thumbnail);
    XPAllowedWaitHandle.Reset();
    Victory_ = victory;
    LoopReset = false;
    BGMusic = victory ? SoundEvent::MusEncVictory : SoundEvent::MusEncFailure;
    ResultSFX = victory ? SoundEvent::SfxEncVictory : SoundEvent::SfxEncFailure;
    if (auto* audio = CoreManager::AudioManager()) {
        audio->PlayLooping(BGMusic, 1.0f);
        audio->PlayOneShot(ResultSFX);
    }
    // Raised before the new fill starts. A button wait begun with 1 then sees 2, ends and leaves
    // the buttons to the newer fill.
    ++Fill_;
    FillAsync().Forget();
}

Engine::Task<> EndOfMissionScreen::FillAsync() {
    CombatantInfo.clear();
    if (CombatSimulator) {
        for (const auto& player : CombatSimulator->Players) {
            if (!player || !player->CharacterInstanceData) continue;
            const auto& hero = player->CharacterInstanceData;
            // Level and XP are noted before ApplyToDB adds XP to these same instances; read
            // afterwards, they would already be the end values. The gain starts at zero and stays
            // there for a hero who died.
            CombatantInfo.push_back({hero, hero->Level, hero->XP, 0, player->HasFlag(EntityFlag::Dead)});
        }
    }
    // Also switches the content off, so nothing half filled is seen until ContentRoot is turned on
    // again below.
    co_await ApplyToDB();
    for (const auto& shown : DefeatObjects)
        if (shown) shown->SetActive(!Victory_);
    for (const auto& shown : VictoryObjects)
        if (shown) shown->SetActive(Victory_);
    ShowDefeatHint();
    // The ways on come once the bars have shown their end: a tap that hurries the count then cannot also leave the
    // screen before the player has seen what the battle gave.
    ShowButtons(false);
    // Hidden first because the next loop stops at the shorter list: with four slots and three
    // heroes, the fourth slot stays hidden.
    for (const auto& slot : Heros)
        if (slot) slot->Owner().SetActive(false);
    const HeroMissionEndThumbnail* before = nullptr;
    for (size_t index = 0; index < Heros.size() && index < CombatantInfo.size(); ++index) {
        if (!Heros[index]) continue;
        Heros[index]->Populate(CombatantInfo[index], XPAllowedWaitHandle, before);
        // Each slot is given the one filled before it, and the first gets null. A missing slot is
        // passed over without breaking this chain.
        before = Heros[index].Get();
    }
    ShowRewards();
    const auto encounter = CurrentEncounter();
    if (Header) {
        // Defeat is tested first, so a lost boss battle gets the plain defeat title. A victory
        // without an encounter falls through to the ordinary victory title.
        Header->SetText(Studio::Presentation::Localised(!Victory_ ? "MISSIONEND_DEFEAT"
                                                        : encounter && encounter->Type == EncounterType::Boss
                                                            ? "MISSIONEND_VICTORY_BOSS"
                                                            : "MISSIONEND_VICTORY"));
    }
    if (NextFloorEncounterID) NextFloorEncounterID->Owner().SetActive(false);
    if (ContentRoot) ContentRoot->SetActive(true);
    if (Animator) Animator->SetTrigger(Victory_ ? "Victory" : "Defeat");
    // Started after the slots are populated, because the wait asks those slots whether they are
    // still filling.
    ShowButtonsOnceFilledAsync(Fill_).Forget();
}

// With no slots, or only null ones, this is false, and the buttons then appear without a wait.
// Back uses the same test to choose between hurrying the bars and leaving.
bool EndOfMissionScreen::BarsFilling() const {
    return std::ranges::any_of(Heros, [](const auto& slot) { return slot && slot->IsFilling(); });
}

Engine::Task<> EndOfMissionScreen::ShowButtonsOnceFilledAsync(int fill) {
    const Engine::CancellationToken destroyed = DestroyToken();
    while (BarsFilling() && fill == Fill_ && !destroyed.IsCancellationRequested())
        co_await Engine::NextUpdate(destroyed);
    // The loop can end because the bars are done, a newer fill began or the screen was destroyed.
    // Testing again separates the first case from the other two, in which the buttons must not be
    // touched.
    if (fill == Fill_ && !destroyed.IsCancellationRequested()) ShowButtons(true);
}

// The heroes may all stand when a round limit or a charge's death loses the room, or when the player gave up, so the
// words say which it was.
void EndOfMissionScreen::ShowDefeatHint() {
    if (!DefeatHint || Victory_) return;
    const DefeatCause cause = CombatSimulator ? CombatSimulator->LostBy : DefeatCause::None;
    using Studio::Presentation::Localised;
    switch (cause) {
        case DefeatCause::RoundsRanOut:
            // The simulator needs no check here: without one, the cause above is None and this
            // case is not reached.
            DefeatHint->SetText(Localised("MISSIONEND_DEFEAT_ROUNDS_HINT", CombatSimulator->LostRoomLastRound));
            break;
        case DefeatCause::TargetsFell:
            DefeatHint->SetText(Localised("MISSIONEND_DEFEAT_TARGETS_HINT"));
            break;
        case DefeatCause::GaveUp:
            DefeatHint->SetText(Localised("MISSIONEND_DEFEAT_GAVEUP_HINT"));
            break;
        // None also stands for a missing simulator, which is why this branch still tests the
        // pointer before asking for the words.
        case DefeatCause::HeroesFell:
        case DefeatCause::None:
            // The words say how far the heroes came against the mission's goal, and how close it was only where it was.
            DefeatHint->SetText(CombatSimulator ? HeroesFellWords(*CombatSimulator)
                                                : Localised("MISSIONEND_DEFEAT_HINT"));
            break;
    }
}

// Passing false hides all five buttons, whatever the battle was; passing true shows those that the
// campaign and the outcome offer. Without a campaign, the battle counts as outside the dungeon.
void EndOfMissionScreen::ShowButtons(bool shown) {
    const auto* map = CoreManager::Get<IBattleCampaign>();
    const bool dungeon = map && map->PickedInDungeon();
    const bool branchReplayable = map && map->BranchReplayable();
    const bool floorsLeft = map && map->BranchHasFloorsRemaining();
    const auto show = [shown](const Engine::Ref<Engine::SceneObject>& button, bool offered) {
        if (button) button->SetActive(shown && offered);
    };
    // In a won dungeon battle this and Replay exclude each other, since one needs the branch not
    // to be replayable and the other needs it to be.
    show(NextButton, dungeon && Victory_ && !branchReplayable && floorsLeft);
    // Continue and Return are opposites, so one of them is always offered. Back relies on that to
    // find the way out.
    show(ContinueButton, !dungeon);
    show(ReturnButton, dungeon);
    // The condition reads as (dungeon && Victory_) ? branchReplayable : !Victory_. A dungeon win
    // follows the branch, any other win offers no replay, and a defeat always does.
    show(ReplayButton, dungeon && Victory_ ? branchReplayable : !Victory_);
    show(TrainButton, map && map->PickedOnMap() && !Victory_ && FeatureController::IsFeatureUnlocked(Feature::Dungeon));
}

void EndOfMissionScreen::ShowRewards() {
    for (const auto& slot : Rewards)
        if (slot) slot->Clear();
    if (MaskReward) MaskReward->SetActive(false);
    // ApplyToDB leaves AppliedRewards untouched on a defeat, so without this return the rewards of
    // an earlier victory could be shown again.
    if (!Victory_) return;
    const auto* receiver = CoreManager::Rewards();
    const auto merged = receiver ? receiver->MergeRewards(AppliedRewards) : AppliedRewards;
    // Rewards beyond the number of slots are not drawn, though they were applied: six merged
    // rewards in four slots show the first four.
    for (size_t index = 0; index < Rewards.size() && index < merged.size(); ++index)
        if (Rewards[index]) Rewards[index]->Populate(std::optional<Studio::Data::Database::ItemData>(merged[index]));
    if (MaskWon_ == MaskShare::None) return;
    if (MaskReward) MaskReward->SetActive(true);
    if (MaskRewardName)
        MaskRewardName->SetText(Studio::Presentation::Localised(
            MaskWon_ == MaskShare::Whole ? "MISSIONEND_MASK_WHOLE" : "MISSIONEND_MASK_PIECE"));
}

// Stores the result and works out what the battle gave. A defeat is recorded too, but earns no XP
// or rewards. Without a loaded database the campaign is not told of the result, and XP goes to the
// hero instances alone.
Engine::Task<> EndOfMissionScreen::ApplyToDB() {
    Owner().SetActive(true);
    if (ContentRoot) ContentRoot->SetActive(false);
    // Cleared ahead of the early returns, so a mask won in an earlier showing cannot appear again.
    MaskWon_ = MaskShare::None;
    const auto encounter = CurrentEncounter();
    if (!encounter || !CombatSimulator) co_return;
    auto* db = CoreManager::DB();
    auto* map = CoreManager::Get<IBattleCampaign>();
    auto* receiver = CoreManager::Rewards();
    const bool dbLoaded = db && db->LoadDataWaitHandle().IsSet();
    const Combat::CombatSimulator& battle = *CombatSimulator;
    if (dbLoaded && map) {
        const auto mapData = db->Get<Map::MapData>();
        // Read before the result is recorded, because completing the encounter can move the loop
        // on. The old index is needed later to notice that change and to find the act that just
        // ended.
        const int loopBefore = mapData ? mapData->LoopIndex.Value() : 0;
        // A region master's first fall wins the region's piece of the act's mask, and the last piece the whole mask,
        // as the master's card promised: an act without a boss has no mask.
        const auto act = map->Encounters() ? map->Encounters()->GetLoop(loopBefore) : nullptr;
        const bool masked = act && !act->BossEncounter.empty() && encounter->Type == EncounterType::Miniboss;
        const size_t wonBefore = masked && mapData ? RegionsWon(*mapData, *act) : 0;
        if (Victory_)
            co_await map->CompleteEncounter(encounter->ID, battle.TotalTurnCount, battle.TotalTapCount,
                                            battle.TotalDragCount);
        else
            co_await map->LoseEncounter(encounter->ID, battle.TotalTurnCount, battle.CurrentRoomIndex,
                                        battle.TotalTapCount, battle.TotalDragCount);
        LoopReset = mapData && mapData->LoopIndex.Value() != loopBefore;
        const size_t wonAfter = masked && mapData ? RegionsWon(*mapData, *act) : 0;
        // The count must have grown, so beating a master again gives nothing. In an act of three
        // regions, going from one to two wins a piece, and from two to three the whole mask.
        // Growth also implies that the act exists, since both counts are zero otherwise.
        if (Victory_ && wonAfter > wonBefore)
            MaskWon_ = wonAfter >= act->EncounterRegions.size() ? MaskShare::Whole : MaskShare::Piece;
        if (LoopReset && map->Encounters() && receiver) {
            // Uses the index from before the result, so the rewards are those of the finished act
            // and not of the one that follows.
            if (const auto loop = map->Encounters()->GetLoop(loopBefore))
                co_await receiver->ApplyRewards(loop->LoopRewards(), true);
        }
    }
    if (!Victory_) co_return;

    // Without formulas of its own the screen uses the roster's.
    auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    if (!XPConfig && roster) XPConfig = roster->XPConfig;
    const int baseXP = encounter->BaseXP(XPConfig.get());
    // Asked after CompleteEncounter has been awaited, so it sees the encounter's record as that
    // call left it.
    const bool replay = IsReplay();
    const float replayFactor = map && map->Encounters() ? map->Encounters()->EncounterReplayXPModifier : 1.0f;
    for (CombatantMeta& meta : CombatantInfo) {
        if (meta.Died || !meta.Instance) continue;
        int xp = XPConfig ? XPConfig->CalculateModifiedXP(encounter->TargetRating, meta.Instance->Rating, baseXP) : 0;
        // The factor is applied after the rating adjustment, and the cast drops the fraction: 75
        // XP at a factor of 0.5 gives 37.
        if (replay) xp = static_cast<int>(static_cast<float>(xp) * replayFactor);
        if (!roster) continue;
        if (dbLoaded)
            meta.TotalXPGain = co_await roster->AsyncAddXPToCharacter(meta.Instance, xp);
        else
            meta.TotalXPGain = roster->AddXPToCharacterInstance(*meta.Instance, xp);
    }
    // Kept in a member because ShowRewards draws from it later. It is filled even when the
    // database is not loaded and the rewards are not applied.
    AppliedRewards = encounter->VictoryRewards(XPConfig.get(), replay);
    if (dbLoaded && receiver) co_await receiver->ApplyRewards(AppliedRewards, true);
}

bool EndOfMissionScreen::IsReplay() const {
    const auto encounter = CurrentEncounter();
    return encounter && IsReplay(*encounter);
}

// Miniboss, boss and dungeon encounters never count as replays, whatever is saved. For the rest,
// the first saved record with this ID decides, and it must be completed and no longer new. No map
// data or no matching record means no replay.
bool EndOfMissionScreen::IsReplay(const Encounter& encounter) {
    if (encounter.Type == EncounterType::Miniboss || encounter.Type == EncounterType::Boss ||
        encounter.Type == EncounterType::Dungeon)
        return false;
    auto* db = CoreManager::DB();
    const auto mapData = db ? db->Get<Map::MapData>() : nullptr;
    if (!mapData) return false;
    for (const auto& region : mapData->MapRegions) {
        if (!region) continue;
        for (const auto& active : region->ActiveEncounters) {
            if (active && active->EncounterID.Value() == encounter.ID) return active->Completed.Value() && !active->New;
        }
    }
    return false;
}

void EndOfMissionScreen::Cleanup() {
    Owner().SetActive(false);
    // Stops the track that Populate chose, so BGMusic must not change between the two calls.
    if (auto* audio = CoreManager::AudioManager()) audio->Stop(BGMusic, 1.0f);
}

void EndOfMissionScreen::Continue() {
    const auto encounter = CurrentEncounter();
    // The end of an act comes first, so it is shown even when the encounter asks to return to the
    // hub.
    if (LoopReset)
        StateManager::ChangeState<State::EndOfAct, State::Hub>();
    else if (encounter && encounter->ReturnToHub)
        StateManager::ChangeState<State::Hub>();
    else
        StateManager::ChangeState<State::Campaign, State::Hub>();
}

// While bars fill, a press only hurries them, and a later press leaves. Before the buttons are
// shown neither way out is active, so a press then does nothing.
void EndOfMissionScreen::Back() {
    if (BarsFilling()) {
        for (const auto& slot : Heros)
            if (slot) slot->Hurry();
    } else if (ContinueButton && ContinueButton->ActiveInHierarchy())
        Continue();
    else if (ReturnButton && ReturnButton->ActiveInHierarchy())
        Return();
}

void EndOfMissionScreen::Next() {
    StateManager::ChangeState<State::CombatTransition>();
}
void EndOfMissionScreen::Return() {
    StateManager::ChangeState<State::Dungeon, State::Hub>();
}
void EndOfMissionScreen::Upgrade() {
    StateManager::ChangeState<State::Barracks, State::Hub>();
}
void EndOfMissionScreen::Lineup() {
    StateManager::ChangeState<State::Embark, State::Hub>();
}

void EndOfMissionScreen::Train() {
    // The branch is picked before the state change, so the choice is already made when the dungeon
    // state is entered.
    if (auto* map = CoreManager::Get<IBattleCampaign>()) map->PickTrainingBranch();
    StateManager::ChangeState<State::Dungeon, State::Hub>();
}

void EndOfMissionScreen::Replay() {
    ReplayAsync().Forget();
}

// The cover's intro is awaited before Cleanup hides the screen and stops the music, so the screen
// stays up until the cover has finished coming in. Without a cover, both happen at once.
Engine::Task<> EndOfMissionScreen::ReplayAsync() {
    if (auto* cover = CoreManager::ScreenTransition()) co_await cover->StartIntro();
    Cleanup();
    StateManager::ChangeState<State::Combat>();
}

}  // namespace Korvex::Combat
