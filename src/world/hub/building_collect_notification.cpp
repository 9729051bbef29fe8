/*
 * Offers, pays and celebrates a building's daily reward. Enabling the component runs `Prepare`,
 * which looks up the current state's building, fills the thumbnails and shows the marker only if
 * the reward can be collected. `Claim` then works on the record and config kept by `Prepare`,
 * stamps the claim time, hands out the rewards and starts the animator and the particles. The
 * reward calculation is static and, in its longer form, depends only on its arguments, so other
 * code can ask for the same result without a marker.
 */
#include "world/hub/building_collect_notification.h"

#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "core/core_manager.h"
#include "core/core_utilities.h"
#include "core/events/events.h"
#include "core/feature_controller.h"
#include "core/items/game_object_type.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "economy/currency/currency_bar.h"
#include "economy/popups/pop_up_handler.h"
#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/reflect/type.h"
#include "online/badges/i_ig_notifications_system.h"
#include "presentation/audio/i_audio_manager.h"
#include "state/state_manager.h"
#include "widgets/item_thumbnail.h"

namespace Korvex::Buildings {

namespace Db = Studio::Data::Database;
namespace CoreUtilities = Studio::Core::CoreUtilities;
using Studio::Core::CoreManager;

void BuildingCollectParticleSystem::Describe(Engine::Type<BuildingCollectParticleSystem>& type) {
    type.Field("Type", &BuildingCollectParticleSystem::Type);
    type.Field("ObjectId", &BuildingCollectParticleSystem::ObjectId);
}

void BuildingCollectNotification::Describe(Engine::Type<BuildingCollectNotification>& type) {
    type.Field("RewardThumbs", &BuildingCollectNotification::RewardThumbs);
    type.Field("ClaimReward", &BuildingCollectNotification::ClaimReward);
    type.Field("CollectObject", &BuildingCollectNotification::CollectObject, Engine::Required);
    type.Field("ParticleRoot", &BuildingCollectNotification::ParticleRoot);
    type.Field("Config", &BuildingCollectNotification::Config, Engine::Required);
    type.Action("Claim", &BuildingCollectNotification::Claim);
}

bool BuildingCollectNotification::CanCollect(const BuildingInitData& record) {
    return DailyRewardCollectable(record);
}

std::vector<Db::RewardData> BuildingCollectNotification::CalculateRewards(const BuildingInitData& record,
                                                                          const Buildings::BuildingConfig& config) {
    const std::string state = Studio::StateManagement::StateManager::CurrentState().Name();
    return CalculateRewards(record, config, state, DailyDraw(Studio::Core::TimerManager::UtcNow()));
}

// Starts from a copy of the base rewards, so the shared config is never altered. A missing upgrade
// entry, a missing track or a level outside the track's data returns that copy unchanged.
std::vector<Db::RewardData> BuildingCollectNotification::CalculateRewards(const BuildingInitData& record,
                                                                          const Buildings::BuildingConfig& config,
                                                                          std::string_view state, int draw) {
    std::vector<Db::RewardData> rewards = config.BaseDailyRewards;
    const auto entry = record.Upgrades.TryGetValue(Engine::EnumName(config.RewardUpgradeType));
    const UpgradeConfig* track = config.GetUpgrade(config.RewardUpgradeType);
    if (!entry || !track) return rewards;
    // Stored levels count from 1 and the data from 0: an index of 3 reads `Data[2]`, while 0 gives
    // -1 and leaves the base rewards.
    const int level = entry->UpgradeIndex.Value() - 1;
    if (level < 0 || level >= std::ssize(track->Data)) return rewards;
    const int value = track->Data[static_cast<size_t>(level)].IntValue;

    if (state != "Caravan") {
        for (Db::RewardData& reward : rewards) reward.Quantity = value;
        return rewards;
    }
    constexpr int basic = CoreUtilities::To32BitFnv1aHash("GachaContractBasic");
    constexpr int premium = CoreUtilities::To32BitFnv1aHash("GachaContractPremium");
    // In the caravan the level's value acts as a percentage. With a value of 30, draws 0 to 29
    // upgrade the contracts and draws 30 to 99 do not; 0 never upgrades and 100 always does.
    if (draw >= value) return rewards;
    for (Db::RewardData& reward : rewards) {
        if (reward.ObjectId == basic) reward.ObjectId = premium;
    }
    return rewards;
}

// Any moment of one UTC day is floored to the same midnight, so it gives the same seed and the
// same draw without anything being stored. A change to the seed's arithmetic would change the draw
// for every day.
int BuildingCollectNotification::DailyDraw(Studio::Core::DateTime now) {
    // The seed is the day's midnight in 100-nanosecond ticks from the year 1, its two halves folded together.
    const auto midnight = std::chrono::floor<std::chrono::days>(now);
    const int64_t unixSeconds = std::chrono::duration_cast<std::chrono::seconds>(midnight.time_since_epoch()).count();
    const auto ticks = static_cast<uint64_t>(
        (unixSeconds + static_cast<int64_t>(Studio::Core::TimerManager::UnixEpoch)) * 10'000'000LL);
    const auto seed = static_cast<int32_t>(static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32));
    // The seed is widened as a signed number: -1 becomes 64 set bits, not 32. Dropping the sign
    // would give the generator a different seed on days when the folded value is negative.
    Engine::Random random(static_cast<uint64_t>(static_cast<int64_t>(seed)));
    return random.Range(0, 100);
}

void BuildingCollectNotification::OnEnable() {
    Prepare();
}

void BuildingCollectNotification::OnDisable() {
    if (CollectObject) CollectObject->SetActive(false);
}

void BuildingCollectNotification::Prepare() {
    // Hidden first, so that each early return below leaves no marker on screen.
    CollectObject->SetActive(false);
    const std::string state = Studio::StateManagement::StateManager::CurrentState().Name();
    const auto* buildings = CoreManager::Get<BuildingCollection>();
    const auto record = buildings ? buildings->GetBuildingData(state) : nullptr;
    const Buildings::BuildingConfig* config = Config ? Config->GetBuildingInfo(state) : nullptr;
    if (!record || !config || !CanCollect(*record)) return;
    BuildingData = record;
    BuildingConfig = config;

    const std::vector<Db::RewardData> rewards = CalculateRewards(*record, *config);
    // All thumbnails are cleared before any is filled: with three thumbnails and one reward, the
    // second and third stay empty. Rewards beyond the last thumbnail are not shown but are still
    // paid.
    for (const auto& thumb : RewardThumbs) {
        if (thumb) thumb->Clear();
    }
    for (size_t i = 0; i < RewardThumbs.size() && i < rewards.size(); ++i) {
        if (RewardThumbs[i]) RewardThumbs[i]->Populate(static_cast<const Db::ItemData&>(rewards[i]));
    }
    const auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>();
    CurrencyReward = bar ? bar->SoftCurrencyAnimator : Engine::Ref<Engine::Animator>{};
    ParticleSystems.clear();
    if (ParticleRoot) {
        // Inactive effects are included because they rest inactive until `PlayParticles` switches
        // them on.
        for (auto* effect :
             ParticleRoot->GetComponentsInChildren<BuildingCollectParticleSystem>(Engine::Inactive::Include))
            ParticleSystems.emplace_back(effect);
    }
    CollectObject->SetActive(true);
}

void BuildingCollectNotification::Claim() {
    if (!BuildingData || !BuildingConfig) return;
    // Written before the rewards are handed over, so that a second tap finds today's claim and stops here.
    if (BuildingData->LastDailyClaimTime.Value() >= Studio::Core::TimerManager::StartOfDay()) {
        CollectObject->SetActive(false);
        return;
    }
    BuildingData->LastDailyClaimTime.SetValue(Studio::Core::TimerManager::GetTime());
    // Calculated again rather than kept from `Prepare`, so a screen left open past midnight UTC
    // pays by the new day's draw.
    std::vector<Db::RewardData> rewards = CalculateRewards(*BuildingData, *BuildingConfig);
    if (auto* receiver = CoreManager::Rewards()) receiver->ApplyRewards(rewards, true).Forget();
    if (auto* audio = CoreManager::AudioManager())
        audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxCollectReward);
    if (auto* badges = CoreManager::IGN()) badges->Clear(BuildingConfig->RewardCollectionNotificationType);
    Studio::Core::EventsBase::LogEvent(Studio::Core::EventType::BuildingRewardsClaimed, 1);
    CollectObject->SetActive(false);
    // Every other reward says what was received in the same pop-up; the marker's own flourish plays under it.
    if (auto* popUps = CoreManager::Get<Studio::Shop::PopUpHandler>()) popUps->ShowRewards(rewards);
    PlayAnimator(rewards);
    // Last, because the list is moved away here and the pop-up and the animator read it before.
    PlayParticles(std::move(rewards)).Forget();
}

// One soft currency reward is enough to choose the currency animation, whatever else is in the
// list. Otherwise the quantities are summed, not the entries: a single reward of 5 plays
// `Multiple`, and only a total of exactly 1 plays `Singular`.
void BuildingCollectNotification::PlayAnimator(const std::vector<Db::RewardData>& rewards) {
    constexpr int soft = Studio::Core::SoftCurrencyGameObjectType::TypeID;
    const bool currency = std::ranges::any_of(rewards, [](const Db::RewardData& r) { return r.RewardType == soft; });
    if (!currency) {
        int total = 0;
        for (const Db::RewardData& reward : rewards) total += reward.Quantity;
        if (ClaimReward) ClaimReward->SetTrigger(total == 1 ? "Singular" : "Multiple");
        return;
    }
    if (ClaimReward) ClaimReward->SetTrigger("Currency");
    if (CurrencyReward) CurrencyReward->SetTrigger("SoftCurrencyGet");
}

// Takes the list by value because the coroutine outlives the call in `Claim`, which does not wait
// for it.
Engine::Task<> BuildingCollectNotification::PlayParticles(std::vector<Db::RewardData> rewards) {
    std::vector<Engine::Ref<Engine::SceneObject>> shown;
    for (const Db::RewardData& reward : rewards) {
        // Both the type and the object id must match, so a contract turned premium plays the
        // premium effect, if there is one. A reward without an effect is passed over.
        const auto match = std::ranges::find_if(ParticleSystems, [&](const auto& effect) {
            return effect && effect->Type.TypeID == reward.RewardType && effect->ObjectId == reward.ObjectId;
        });
        if (match != ParticleSystems.end()) shown.emplace_back(&(*match)->Owner());
    }
    for (const auto& effect : shown) {
        if (effect) effect->SetActive(true);
    }
    co_await Engine::Delay(2.0);
    // Each reference is tested again, since the scene may have changed during the two seconds of
    // waiting.
    for (const auto& effect : shown) {
        if (effect) effect->SetActive(false);
    }
}

}  // namespace Korvex::Buildings
