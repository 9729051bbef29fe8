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
    /// Moves the choice in `EncounterSelect` that many encounters on through the map's catalogue, round its ends.
    void ChooseEncounter(int step);
    /// To the team selection for the chosen encounter, as a test battle whose result the map does not keep.
    void LoadSelectedEncounter();
    /// Straight into that battle with the team last sent out; without one, to the team selection.
    void TestEncounter();
    /// Puts the player in the group of the end-of-act rewards that gets the high list, or the low one.
    void EOAHigh();
    void EOALow();

    void RefreshNavBar();

    std::shared_ptr<Characters::CharacterMaster> CharacterMaster;
    Engine::Ref<Engine::SceneObject> NavBarRoot;
    /// Shows the chosen encounter's id on its text.
    Engine::Ref<Engine::SceneObject> EncounterSelect;
    /// Into the map's encounter catalogue.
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
    /// Readies the map's pending battle from the chosen encounter; false without a catalogue.
    bool PrepareSelectedEncounter() const;
    void SetEndOfActGroup(const std::string& group) const;
};

}  // namespace Korvex::Cheats
