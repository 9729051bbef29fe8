/*
 * Loads, builds and pages the end-of-act screen. OnLoad fetches pictures for the regions and
 * buildings whose unlock number equals the saved loop, and Populate turns the same matches into
 * pages and sets up the markers. The page index ties the rest together: 0 is the rewards page, n
 * is entry n - 1 of Unlocks_, and UpdatePage redraws the screen from it. Depopulate gives the
 * pictures back, so OnLoad has to run again before another visit can show them.
 */
#include "world/map/acts/end_of_act_content.h"

#include "buildings/building_config.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "economy/daily_login/daily_login_system.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/audio/i_audio_manager.h"
#include "state/state_manager.h"
#include "world/map/map_system.h"
#include "world/map/reward_thumbnails.h"

namespace Korvex::Map {

using Studio::Core::CoreManager;
using Studio::Presentation::Localised;
using Studio::StateManagement::StateManager;

namespace {

int SavedLoop() {
    const auto* db = CoreManager::DB();
    const auto map = db ? db->Get<MapData>() : nullptr;
    return map ? map->LoopIndex.Value() : 0;
}

std::shared_ptr<Combat::EncounterMaster> Catalogue() {
    const auto* map = CoreManager::Get<MapSystem>();
    return map ? map->EncounterMaster : nullptr;
}

}  // namespace

void EndOfActUnlockConfig::Describe(Engine::Type<EndOfActUnlockConfig>& type) {
    type.Field("State", &EndOfActUnlockConfig::State);
    type.Field("Region", &EndOfActUnlockConfig::Region);
    type.Field("BGSpriteReference", &EndOfActUnlockConfig::BGSpriteReference);
}

// An entry with State "Invalid" and Region Forest has the ID "Forest"; with any other State the
// Region is ignored.
std::string EndOfActUnlockConfig::ID() const {
    return State == "Invalid" ? Engine::EnumName(Region) : State;
}

void EndOfActBlip::Describe(Engine::Type<EndOfActBlip>& type) {
    type.Field("Active", &EndOfActBlip::Active, Engine::Required);
}

void EndOfActContent::Describe(Engine::Type<EndOfActContent>& type) {
    type.Extends<StateContentComponent>();
    type.Field("BuildingMaster", &EndOfActContent::BuildingMaster);
    type.Field("Heading", &EndOfActContent::Heading, Engine::Required);
    type.Field("UnlockObject", &EndOfActContent::UnlockObject, Engine::Required);
    type.Field("UnlockedHeading", &EndOfActContent::UnlockedHeading);
    type.Field("UnlockedBody", &EndOfActContent::UnlockedBody);
    type.Field("RewardsObject", &EndOfActContent::RewardsObject, Engine::Required);
    type.Field("RewardsTransform", &EndOfActContent::RewardsTransform);
    type.Field("UnlockBG", &EndOfActContent::UnlockBG);
    type.Field("NextButton", &EndOfActContent::NextButton, Engine::Required);
    type.Field("ContinueButton", &EndOfActContent::ContinueButton, Engine::Required);
    type.Field("Configs", &EndOfActContent::Configs);
    type.Action("Next", &EndOfActContent::Next);
    type.Action("Continue", &EndOfActContent::Continue);
}

// The pointer leads into Configs and holds only while that vector is unchanged. If two entries
// share an ID, the first is used.
EndOfActUnlockConfig* EndOfActContent::FindConfig(const std::string& id) {
    const auto found = std::ranges::find(Configs, id, &EndOfActUnlockConfig::ID);
    return found == Configs.end() ? nullptr : &*found;
}

Engine::Task<> EndOfActContent::OnLoad() {
    // The pictures are wanted only by the load that enters the screen.
    if (!StateManager::IsNextState<State::EndOfAct>()) co_return;
    const int loop = SavedLoop();
    std::vector<Engine::Task<>> loads;
    // An unlock without a config is skipped. Subtracting the start of Configs turns the pointer
    // into an index: the third entry gives 2.
    auto load = [&](const std::string& id) {
        if (const auto* config = FindConfig(id))
            loads.push_back(LoadSprite(id, static_cast<int>(config - Configs.data())));
    };
    // The tests on the loop here must match those in CalculateUnlocks, or a page would come up
    // without its picture.
    if (const auto catalogue = Catalogue()) {
        for (const auto& region : catalogue->RegionData) {
            if (region.LoopUnlocked == loop) load(Engine::EnumName(region.Region));
        }
    }
    if (BuildingMaster) {
        for (const auto& building : BuildingMaster->BuildingConfigs) {
            if (building.LevelUnlocked == loop) load(building.State);
        }
    }
    co_await Engine::WhenAll(std::move(loads));
}

// The id is taken by value because the coroutine can outlast the string that its caller passed.
Engine::Task<> EndOfActContent::LoadSprite(std::string id, int config) {
    auto& reference = Configs[static_cast<size_t>(config)].BGSpriteReference;
    if (!reference.IsValid()) co_return;
    auto sprite = co_await reference.LoadAssetAsync();
    if (sprite) LoadedBGSprites[id] = std::move(sprite);
}

// Starts from an empty list, so a repeated call adds no duplicates. For loop 2, a region with
// LoopUnlocked 2 gets a page, while one with 1 gets none.
void EndOfActContent::CalculateUnlocks(int loop) {
    Unlocks_.clear();
    auto page = [&](const std::string& id, std::string heading, const std::string& bodyKey) {
        if (!FindConfig(id)) return;
        Unlocks_.push_back({std::move(heading), Localised(bodyKey), LoadedBGSprites.ValueOr(id)});
    };
    if (const auto catalogue = Catalogue()) {
        for (const auto& region : catalogue->RegionData) {
            if (region.LoopUnlocked != loop) continue;
            const std::string name = Engine::EnumName(region.Region);
            page(name, Localised("ENDOFACT_HEADING_UNLOCKED", Localised(region.RegionName)),
                 "ENDOFACT_BODY_" + Engine::ToUpper(name));
        }
    }
    if (BuildingMaster) {
        for (const auto& building : BuildingMaster->BuildingConfigs) {
            if (building.LevelUnlocked != loop) continue;
            // The text keys use the upper-case name, but the config and picture are looked up by
            // the state name as written.
            const std::string state = Engine::ToUpper(building.State);
            page(building.State, Localised("ENDOFACT_HEADING_UNLOCKED", Localised("STATE_" + state)),
                 "ENDOFACT_BODY_" + state);
        }
    }
}

void EndOfActContent::Populate() {
    if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxUserLevel);
    const int loop = SavedLoop();
    Heading->SetText(Localised("ENDOFACT_HEADING_COMPLETE", loop));
    CalculateUnlocks(loop);
    Blips.clear();
    // Inactive markers are included because this loop turns them off itself, and a later visit
    // must find them again.
    for (auto* blip : Owner().GetComponentsInChildren<EndOfActBlip>(Engine::Inactive::Include)) {
        Blips.emplace_back(blip);
        blip->Owner().SetActive(false);
        blip->Active->SetActive(false);
    }
    if (!Unlocks_.empty()) {
        // The rewards page has a marker too, hence one more than there are unlocks: two unlocks
        // show markers 0 to 2. Without unlocks there is a single page and no marker. If there are
        // fewer markers than pages, the last pages have none.
        for (size_t i = 0; i < Blips.size() && i <= Unlocks_.size(); ++i) Blips[i]->Owner().SetActive(true);
    }
    // The list of pages is new, so an index kept from an earlier visit could point past its end.
    CurrentBlipIndex_ = 0;
    UpdatePage();
}

void EndOfActContent::UpdatePage() {
    const bool rewards = CurrentBlipIndex_ == 0;
    UnlockObject->SetActive(!rewards);
    RewardsObject->SetActive(rewards);
    for (size_t i = 0; i < Blips.size(); ++i) {
        if (Blips[i]) Blips[i]->Active->SetActive(static_cast<int>(i) == CurrentBlipIndex_);
    }
    if (rewards) {
        const auto catalogue = Catalogue();
        // The saved loop has already moved on to the new act: when it is 1, the rewards come from
        // loop 0. If no loop is found, the list of rewards is empty.
        const auto loop = catalogue ? catalogue->GetLoop(SavedLoop() - 1) : nullptr;
        ShowRewardThumbnails(RewardsTransform.Get(), loop ? loop->LoopRewards() : Combat::Encounter::RewardList{});
    } else {
        const EndOfActUnlockData& page = Unlocks_[static_cast<size_t>(CurrentBlipIndex_ - 1)];
        if (UnlockedHeading) UnlockedHeading->SetText(page.Heading);
        if (UnlockedBody) UnlockedBody->SetText(page.Body);
        if (UnlockBG) {
            UnlockBG->Sprite = page.BG;
            UnlockBG->Owner().SetActive(page.BG != nullptr);
        }
    }
    // With two unlocks the last index is 2, so Next shows on pages 0 and 1 and Continue on page 2.
    // Without unlocks Continue shows at once.
    const int pages = static_cast<int>(Unlocks_.size());
    NextButton->SetActive(CurrentBlipIndex_ < pages);
    ContinueButton->SetActive(CurrentBlipIndex_ == pages);
}

void EndOfActContent::Next() {
    // Keeps the index within the pages, since UpdatePage reads the entry of Unlocks_ without a
    // check.
    if (CurrentBlipIndex_ >= static_cast<int>(Unlocks_.size())) return;
    ++CurrentBlipIndex_;
    UpdatePage();
}

void EndOfActContent::Continue() {
    const auto* daily = CoreManager::Get<Economy::DailyLoginSystem>();
    if (daily && daily->CanClaimReward()) {
        StateManager::ChangeState<State::DailyLogin>();
    } else {
        StateManager::ChangeState<State::Hub>();
    }
}

// Goes by the pictures that were stored, so a reference that was not loaded is not released. The
// loop needs their ids, so the map is cleared last.
void EndOfActContent::Depopulate() {
    for (const auto& [id, sprite] : LoadedBGSprites) {
        if (auto* config = FindConfig(id)) config->BGSpriteReference.ReleaseAsset();
    }
    LoadedBGSprites.clear();
}

}  // namespace Korvex::Map
