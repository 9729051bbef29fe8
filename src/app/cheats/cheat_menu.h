// The testers' shortcuts for the meta-game: currencies, the save, the map, dungeons, the daily login, heroes,
// buildings and the inbox. A button of the authored menu calls each handler; nothing else does. Without
// MORVANE_DEVELOPMENT the handlers are empty, except `AddMessages` and `LoadEmptyScene`. Lives in the hub's overlay.
#pragma once

#include "engine/async/task.h"
#include "engine/scene/component.h"

namespace Korvex::Characters {
class CharacterMaster;
}

namespace Studio::Data::Database {
struct RewardData;
}

namespace Korvex::Cheats {

class CheatMenu : public Engine::Component {
public:
    static void Describe(Engine::Type<CheatMenu>& type);

    void ResetCurrency();
    void AddCurrency();
    /// Moves the game's clock on, so that timers and daily resets come sooner.
    void AddTime(int seconds);
    void ResetSave();
    void ResetMap();
    void MapLoopUp();
    void ResetDungeon();
    void ResetDailyLogin();
    void GiveCharacters();
    /// Only the classes that `faction` supports.
    void GiveFactionCharacters(std::string faction);
    void ResetCharacters();
    void ResetBuildings();
    void AddMessages();
    void LoadEmptyScene();

    void RefreshNavBar();

    std::shared_ptr<Characters::CharacterMaster> CharacterMaster;
    Engine::Ref<Engine::SceneObject> NavBarRoot;
    Engine::Ref<Engine::SceneObject> EncounterSelect;
    int SelectedEncounterIndex = 0;

    /// One reward of `quantity` for every record of the content table of `kind`.
    static std::vector<Studio::Data::Database::RewardData> GetRewardsForContentTable(std::type_index kind,
                                                                                     int quantity);

private:
    Engine::Task<> DoResetCurrency();
    Engine::Task<> DoAddCurrency();
    Engine::Task<> DoResetSave();
    Engine::Task<> DoResetMap();
    Engine::Task<> DoMapLoopUp();
    Engine::Task<> DoResetDungeon();
    Engine::Task<> DoResetDailyLogin();
    Engine::Task<> DoGiveCharacters(std::string faction);
    Engine::Task<> DoResetCharacters();
    Engine::Task<> DoResetBuildings();
};

}  // namespace Korvex::Cheats
