// Owns the town while the `Hub` state is up: it loads the hub scene beside the others, collects the mini scenes by
// the state each serves, waits for the buildings, and puts the town's camera back on every return. A game system
// between the start of the hub's data load and its unload; found as `CoreManager::Get<HubController>()`. It lives on
// the persistent scene, outside the hub scene it loads.
#pragma once

#include "core/core_manager.h"
#include "core/time/timer_manager.h"
#include "economy/i_town_badges.h"
#include "engine/base/ordered_map.h"
#include "state/scene_state_controller.h"
#include "widgets/i_stage_cameras.h"

namespace Studio::Core {
class LoadingScreen;
}

namespace Korvex::Characters {
class SummonConfig;
}

namespace Korvex::Widgets {
class MiniScene;
}

namespace Korvex::Buildings {

class HubController : public Studio::StateManagement::SceneStateController,
                      public Studio::Core::ICoreSystem<HubController>,
                      public Studio::StateManagement::IStateDataHandler<State::Hub>,
                      public Studio::StateManagement::IStateHandler<State::All>,
                      public Studio::StateManagement::IStateHandler<State::Hub>,
                      public Widgets::IStageCameras,
                      public Economy::ITownBadges {
public:
    static void Describe(Engine::Type<HubController>& type);

    /// Null when no stage serves that state, and whenever the hub's data is not loaded.
    Widgets::MiniScene* GetMiniScene(const std::string& state) const override;
    const Engine::Camera* StageCamera(const std::string& state) const override;
    /// Lists every active stage of the loaded scenes under its state, the first one of a state counting.
    void CollectMiniScenes();

    void CheckMarketNotification();
    void CheckCaravanNotification();
    void CheckSummonNotification();
    void CheckDungeonNotification();
    static void CheckMessageNotification();
    /// The buildings' daily rewards, now and again at each midnight while the town is shown.
    void CheckBuildingRewardNotifications();

    Engine::Ref<Studio::Core::LoadingScreen> Loading;
    /// What a summon costs, for the summon badge.
    std::shared_ptr<Characters::SummonConfig> SummonConfig;
    Engine::Vec3 InitialCameraPosition{0};
    Engine::Quat InitialCameraRotation{1, 0, 0, 0};

private:
    Engine::Task<> LoadStateData(State::Hub) override;
    Engine::Task<> UnloadStateData(State::Hub) override;

    void OnEnterState(State::All, Studio::StateManagement::StateType previousState) override;
    void OnExitState(State::All, Studio::StateManagement::StateType nextState) override;
    void OnEnterState(State::Hub, Studio::StateManagement::StateType previousState) override;
    void OnExitState(State::Hub, Studio::StateManagement::StateType nextState) override;

    void CaravanChanged() override { CheckCaravanNotification(); }
    void MessagesArrived() override { CheckMessageNotification(); }

    void CheckDailyLoginNotification();
    void ClearDailyLoginNotification();
    /// The camera of the town's own stage.
    Engine::SceneObject* HubCamera() const;
    void Report(float progress) const;

    Engine::OrderedMap<std::string, Engine::Ref<Widgets::MiniScene>> MiniScenes;
    std::optional<Studio::Core::TimerHandle> DailyLoginHandle;
    std::optional<Studio::Core::TimerHandle> BuildingRewardsHandle;
};

}  // namespace Korvex::Buildings
