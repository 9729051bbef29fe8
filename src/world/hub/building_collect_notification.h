// The collect marker of a building screen that pays a daily reward: it shows the reward while it can be claimed,
// claims it, and plays the claim. It always works on the building whose state is current, and prepares itself each
// time the screen opens. The availability rule and the reward calculation are also what the town's badges and the
// dialogue conditions read.
#pragma once

#include "core/items/game_object_type.h"
#include "core/time/timer_manager.h"
#include "data/save/rewards/reward_data.h"
#include "engine/scene/component.h"

namespace Engine {
class Animator;
}

namespace Korvex::Widgets {
class ItemThumbnail;
}

namespace Korvex::Buildings {

class BuildingInitData;
class BuildingMaster;
struct BuildingConfig;

/// A particle effect that plays when the reward it names is claimed.
class BuildingCollectParticleSystem : public Engine::Component {
public:
    static void Describe(Engine::Type<BuildingCollectParticleSystem>& type);

    /// The reward's item type id, authored by its name, and its content object id (0 for plain kinds).
    Studio::Core::GameObjectTypeName Type;
    int ObjectId = 0;
};

class BuildingCollectNotification : public Engine::Component {
public:
    static void Describe(Engine::Type<BuildingCollectNotification>& type);

    /// Claimed before the start of today, and the building rewards are open.
    static bool CanCollect(const BuildingInitData& record);

    /// The reward a claim would give now in the current state's screen: new copies of the base rewards, changed by
    /// the level of the building's reward track.
    static std::vector<Studio::Data::Database::RewardData> CalculateRewards(const BuildingInitData& record,
                                                                            const BuildingConfig& config);
    /// The same in a named screen, with the day's draw given. In the caravan a draw below the level's value turns
    /// every basic contract premium; elsewhere the level's value is the quantity of every reward.
    static std::vector<Studio::Data::Database::RewardData> CalculateRewards(const BuildingInitData& record,
                                                                            const BuildingConfig& config,
                                                                            std::string_view state, int draw);
    /// From 0 to 99, the same for every player all through one UTC day.
    static int DailyDraw(Studio::Core::DateTime now);

    /// Bound to the collect button.
    void Claim();
    Engine::Task<> PlayParticles(std::vector<Studio::Data::Database::RewardData> rewards);
    void PlayAnimator(const std::vector<Studio::Data::Database::RewardData>& rewards);

    std::vector<Engine::Ref<Widgets::ItemThumbnail>> RewardThumbs;
    Engine::Ref<Engine::Animator> ClaimReward;
    Engine::Ref<Engine::Animator> CurrencyReward;
    Engine::Ref<Engine::SceneObject> CollectObject;
    Engine::Ref<Engine::SceneObject> ParticleRoot;
    std::shared_ptr<BuildingMaster> Config;
    std::shared_ptr<BuildingInitData> BuildingData;
    const Buildings::BuildingConfig* BuildingConfig = nullptr;
    std::vector<Engine::Ref<BuildingCollectParticleSystem>> ParticleSystems;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Prepare();
};

}  // namespace Korvex::Buildings
