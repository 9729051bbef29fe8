/*
 * Fills the hooks that the framework's start-up calls at fixed points: the roll tables and credits
 * at the end of phase one, the map at the start of phase two, and a move between scenes before the
 * shop.
 */
#include "app/boot/mv_core_manager.h"

#include "app/boot/blackboard.h"
#include "data/save/rolls/game_rollable_managers.h"
#include "screens/settings/credits_table.h"
#include "world/map/map_system.h"

namespace Korvex {
namespace {

template <class... Singleton>
void MoveTo(Engine::Scene& scene) {
    (Singleton::Instance()->Owner().MoveToScene(scene), ...);
}

}  // namespace

Engine::Task<> MvCoreManager::Initialise() {
    return InitialisePhaseOne();
}

Engine::Task<> MvCoreManager::InitEndPhaseOne() {
    StartRollableManagers();
    Studio::Presentation::CreditsTable::Instance()->InitialiseAsyncVoid().Forget();
    return {};
}

Engine::Task<> MvCoreManager::InitBeginPhaseTwo() {
    return Require<Map::MapSystem>().InitialiseAsync();
}

Engine::Task<> MvCoreManager::InitPhaseTwoPreShop() {
    // The loading scene stays for the whole run, so its new objects stay too. It must be loaded by
    // now, as the result is dereferenced.
    MoveTo<GachaRollableManager, ShopDailyItemsRollableManager, BoostedStatsRollableManager, SummonRollableManager,
           CharacterClassRollableManager, Studio::Presentation::CreditsTable>(
        *Engine::Ref(Engine::Scenes().FindScene(Blackboard::SceneName)));
    return {};
}

}  // namespace Korvex
