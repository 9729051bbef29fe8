#include "app/boot/mv_core_manager.h"

#include "app/boot/blackboard.h"
#include "data/save/rolls/game_rollable_managers.h"
#include "world/map/map_system.h"

namespace Korvex {
namespace {

template <class... Singleton>
void MoveTo(Engine::Scene& scene) {
    (Singleton::Instance()->Owner().MoveToScene(scene), ...);
}

}  // namespace

// TODO: start the credits table after the roll tables, and move it along with them.
Engine::Task<> MvCoreManager::InitEndPhaseOne() {
    StartRollableManagers();
    return {};
}

Engine::Task<> MvCoreManager::InitBeginPhaseTwo() {
    return Require<Map::MapSystem>().InitialiseAsync();
}

Engine::Task<> MvCoreManager::InitPhaseTwoPreShop() {
    MoveTo<GachaRollableManager, ShopDailyItemsRollableManager, BoostedStatsRollableManager, SummonRollableManager,
           CharacterClassRollableManager>(*Engine::Ref(Engine::Scenes().FindScene(Blackboard::SceneName)));
    return {};
}

}  // namespace Korvex
