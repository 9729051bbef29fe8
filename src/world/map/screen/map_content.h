// The screen of the campaign map: it turns the saved map and the catalogue into the regions, their nodes and the act's
// boss, keeps the countdown to the next refresh, and refreshes the map in place when the countdown runs out. The map
// service drives it; the screen's state root owns it.
#pragma once

#include "combat/simulation/references.h"
#include "core/encounter_region_type.h"
#include "core/time/timer_manager.h"
#include "state/components/state_content_component.h"

namespace Engine {
class Camera;
class Text;
}  // namespace Engine

namespace Korvex::Widgets {
class MiniScene;
}

namespace Korvex::Buildings {
class HubCameraDrag;
}  // namespace Korvex::Buildings

namespace Korvex::Combat {
class EncounterMaster;
}

namespace Korvex::Map {

class EncounterNodeBase;
class MapData;
class MapRegionData;
class MapLoopBossEncounterNode;
class MapMissionPopup;
class MapRegion;

class MapContent : public Studio::StateManagement::StateContentComponent {
public:
    static void Describe(Engine::Type<MapContent>& type);

    void Populate() override;
    void Depopulate() override;

    /// Draws the whole map from the saved map, playing the completion of the last battle won on it.
    Engine::Task<> PopulateAsyncVoid(std::shared_ptr<MapData> data);
    void Clear();
    void PopulateRegions();
    MapRegion* GetRegion(EncounterRegionType type) const;
    /// The boss node, or the first regular node with that encounter; never a miniboss.
    EncounterNodeBase* GetNode(const std::string& encounterID) const;
    EncounterNodeBase* GetNextNode(const EncounterNodeBase* node) const;
    EncounterNodeBase* GetPreviousNode(const EncounterNodeBase* node) const;

    /// Shows the time to the next refresh, or refreshes the map now when one is due and no mission card is open.
    void UpdateRefreshTimer();
    Engine::Task<> RefreshInPlace();
    /// Hides the mission pop-up and stops the countdown.
    void Cleanup();
    /// Offers a refresh of the map for the catalogue's price.
    void BuyMapRefresh();
    /// Bound to the counter of new missions: brings up, or folds away, what the player can do meanwhile.
    void ToggleMeanwhile();
    /// Shows the saved team's power beside the markers, as the mission's card and the team screen show it.
    void ShowTeamPower();
    /// Whether the words under the counter are up.
    bool MeanwhileUp() const { return MeanwhileUp_; }
    void TryRefreshMap() { DoMapRefreshAsyncVoid().Forget(); }
    Engine::Task<> DoMapRefreshAsyncVoid();

    const std::shared_ptr<Combat::EncounterMaster>& EncounterMaster() const { return EncounterMaster_; }
    /// The camera that sees the map; null without one.
    const Engine::Camera* MapCamera() const;
    /// What pans the map under the player's finger; null without one.
    Buildings::HubCameraDrag* MapDragCamera() const;
    /// The hub's stage "Campaign": the 3D map, with its camera, regions and boss node. Null while the hub's data is
    /// not loaded.
    static Widgets::MiniScene* CampaignMiniScene();
    /// A tooltip of that key over something on the map.
    void ShowMapTooltip(const std::string& key, const Engine::SceneObject& target, float yOffset) const;
    int Loop() const { return Loop_; }
    /// The last authored act, whose boss node is the portal to the end.
    bool FinalLoop() const { return FinalLoop_; }
    /// The map is being drawn and plays its reveals, and takes no tap until it is done.
    bool Building() const { return Building_; }
    /// Shuts input again for a part of the build that plays on; nothing once the map has been left.
    void HoldInputForBuild() const;

    Engine::Ref<Engine::SceneObject> RefreshTimerObject;
    Engine::Ref<Engine::Text> RefreshTimer;
    /// The saved team's power, which every marker's number is red against while the team is weaker: the team last
    /// sent, which may be weaker than the player's best. Hidden while the saved team holds no hero.
    Engine::Ref<Engine::SceneObject> TeamPower;
    Engine::Ref<Engine::Text> TeamPowerValue;
    /// What the player can do while new missions are awaited; the second one speaks of replaying a won mission, and
    /// stands in for the first while the map holds one.
    Engine::Ref<Engine::SceneObject> Meanwhile;
    Engine::Ref<Engine::SceneObject> MeanwhileWon;
    Engine::Ref<MapMissionPopup> MissionPopup;
    Engine::Ref<MapLoopBossEncounterNode> BossNode;
    std::vector<Engine::Ref<MapRegion>> Regions;
    std::vector<Engine::Ref<EncounterNodeBase>> AllEncountersOrdered;
    Studio::Core::TimerHandle RefreshHandle;

private:
    /// Keeps a back press, and a tap on a marker or land that is drawn, made while the map is being built, when no
    /// input reaches it.
    void OnUpdate() override;
    /// Whether a tap on this object, made while the map is built, is answered once the build ends.
    bool TakesKeptTap(const Engine::SceneObject& touched) const;
    /// Answers the kept tap as a tap made now, once input is back, unless something else has claimed it meanwhile.
    void AnswerKeptTap();
    /// Answers the kept press, once input is back.
    void AnswerKeptBack();
    void ConfirmMapRefresh();
    /// Shows the words under the counter that fit the map, or neither while they are folded away.
    void ShowWhatToDoMeanwhile();
    void CancelMapRefresh();
    static std::vector<int> CompletedRegions(const MapData& data, bool beforeThisVisit);
    /// The act's boss, and how many of its fragments the regions completed before this visit have given.
    void PopulateBossNode(const MapData& data, int regionCount);
    /// The theme that the act gives a region kind; none when the act does not list it.
    Combat::AssetReferenceEncounterTheme RegionTheme(EncounterRegionType kind) const;
    /// Ends when every region has played its reveal and the end of the battle just won on it.
    Engine::Task<> PopulateRegionsAsync(std::shared_ptr<MapData> data,
                                        std::vector<std::shared_ptr<MapRegionData>> saved);
    /// The lands that later acts open, where this act leaves their places on the table empty.
    void ShowOuterLands(int regionCount) const;
    void CollectEncountersInOrder();
    /// The boss takes the fragment of the region just completed, and opens when it was the last.
    Engine::Task<> CollectRegionFragmentAsync(std::shared_ptr<MapData> data,
                                              std::vector<std::shared_ptr<MapRegionData>> saved,
                                              EncounterRegionType completed);

    std::shared_ptr<Combat::EncounterMaster> EncounterMaster_;
    int Loop_ = 0;
    bool FinalLoop_ = false;
    /// The map is being built, and the input gate is shut for it.
    bool Building_ = false;
    /// Counts the visits, so that a build that the player left behind no longer holds input in the next screen.
    int Visit_ = 0;
    bool BackKept_ = false;
    /// Until when, in real time, a back press kept while the map was built waits for the words of a guide that starts
    /// as the build ends; 0 while the build runs.
    double BackKeptUntil_ = 0;
    static constexpr double GuideShowsWithin = 3.0;
    bool TapKept_ = false;
    /// This visit has decided whether the words under the counter come up as it opens.
    bool MeanwhileTold_ = false;
    bool MeanwhileUp_ = false;
    /// The map holds a won mission, which the second of the two words speaks of.
    bool MeanwhileWonShown_ = false;
};

}  // namespace Korvex::Map
