// The branch panel, opened over the dungeon list from a branch's card: the branch's texts, countdown and next
// milestone, a list of its floors, and the battle button that hands the chosen floor to the team selection.
#pragma once

#include "core/time/timer_manager.h"
#include "data/save/rewards/reward_data.h"
#include "presentation/ui/lists/conveyor_grid_populator.h"
#include "world/map/dungeons/branch_status.h"

namespace Engine {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace Engine

namespace Studio::Presentation {
class ConveyorGrid;
}

namespace Korvex::Content {
class ContentDungeonBranchData;
}

namespace Korvex::Map {

class BranchData;
class DungeonBranch;
class DungeonBranchContent;
class DungeonBranchFloor;
class DungeonContent;
class GlobalDungeonData;

ENGINE_ENUM(DungeonFloorState, Entrance, Completed, Current, Upcoming, Replayable);

/// One entry of the floor list.
struct DungeonFloorMetaData {
    // The floor list is never filtered; the populator's filter pass asks entries for a virtual table all the same.
    virtual ~DungeonFloorMetaData() = default;

    /// None for the entrance.
    DungeonBranchContent* Parent = nullptr;
    DungeonFloorState State = DungeonFloorState::Entrance;
    /// From 1; 0 for the entrance.
    int FloorNumber = 0;
    int FloorRating = 0;
    int DisplayRating = 0;
    int BetterThanPercentage = 0;
    std::vector<Studio::Data::Database::RewardData> Rewards;
};

class DungeonFloorPopulator
    : public Studio::Presentation::ConveyorGridPopulatorT<std::shared_ptr<DungeonFloorMetaData>> {
public:
    void Populate(Studio::Presentation::ConveyorListItem& item, int index) override;
};

class DungeonBranchContent : public Engine::Component {
public:
    static void Describe(Engine::Type<DungeonBranchContent>& type);

    /// Opens the panel on a branch. The content record is read again by id, so `branchContent` is not used.
    void Populate(DungeonContent* parent, std::shared_ptr<BranchData> playerBranch,
                  std::shared_ptr<Content::ContentDungeonBranchData> branchContent,
                  std::shared_ptr<DungeonBranch> branchSO);
    /// Status, then countdown.
    void Refresh();
    void Close();
    /// Checks the branch's hero requirement, then starts the battle.
    void Battle();
    /// Chooses a floor of a replayable branch.
    void FloorClicked(DungeonBranchFloor& floor);
    void HideInsufficientHeroes();

    /// The entries of the floor list for a branch, as the panel shows them.
    static std::vector<std::shared_ptr<DungeonFloorMetaData>> BuildFloors(const DungeonBranch& branch, int floorIndex,
                                                                          int betterThan, DungeonBranchContent* parent);
    /// The floor index that the battle button would start: the chosen floor of a replayable branch, else the
    /// record's; -1 when there is none.
    int ChosenFloorIndex() const;
    std::shared_ptr<BranchData> PlayerBranch() const;
    const std::vector<std::shared_ptr<DungeonFloorMetaData>>& Floors() const;

    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> Description;
    Engine::Ref<Engine::Text> Restriction;
    Engine::Ref<Engine::Image> BG;
    Engine::Ref<Engine::Image> RestrictionIcon;
    Engine::Ref<Engine::Text> TimerText;
    Engine::Ref<Engine::Text> LockedTimerText;
    Engine::Ref<Engine::Image> TimerIcon;
    Engine::Color ValidTimerColor{1.0f};
    Engine::Color ExpiredTimerColor{1.0f};
    Engine::Ref<Engine::SceneObject> Milestone;
    Engine::Ref<Engine::SceneObject> MilestoneRewards;
    Engine::Ref<Engine::Toggle> MilestoneToggle;
    Engine::Ref<Engine::Text> MilestoneText;
    Engine::Ref<DungeonFloorPopulator> Populator;
    Engine::Ref<Studio::Presentation::ConveyorGrid> Grid;
    Engine::Ref<Engine::SceneObject> BattleButton;
    Engine::Ref<Engine::SceneObject> LockedButton;
    Engine::Ref<Engine::SceneObject> CheatSkip;
    Engine::Ref<Engine::SceneObject> InsufficientHeroesObject;
    Engine::Ref<Engine::Text> InsufficientHeroesTitle;
    Engine::Ref<Engine::Text> InsufficientHeroesText;

    std::string PlayerBranchID;
    std::shared_ptr<DungeonBranch> BranchSO;
    Engine::Ref<DungeonContent> Parent;
    BranchStatus Status = BranchStatus::None;

private:
    void OnDestroy() override;
    void ShowMilestone();
    void ShowFloors();

    Studio::Core::TimerHandle RefreshTimer;
};

/// One floor of the list.
class DungeonBranchFloor : public Studio::Presentation::ConveyorListItem {
public:
    static void Describe(Engine::Type<DungeonBranchFloor>& type);

    void Populate(int /*index*/) override { Refresh(); }
    void Refresh() override;
    void Click();

    std::shared_ptr<DungeonFloorMetaData> Floor;
    Engine::Ref<Engine::Text> FloorNumber;
    Engine::Ref<Engine::Text> Rating;
    Engine::Ref<Engine::SceneObject> EntranceObject;
    Engine::Ref<Engine::SceneObject> CompletedObject;
    Engine::Ref<Engine::SceneObject> CurrentObject;
    Engine::Ref<Engine::SceneObject> LockedObject;
    Engine::Ref<Engine::Text> BetterThanText;
    Engine::Ref<Engine::Text> IntroText;
    Engine::Ref<Engine::Image> EntranceImage;
    Engine::Ref<Engine::Image> FloorImage;
    Engine::Ref<Engine::Image> CompletedFloorImage;
    Engine::Ref<Engine::Button> Button;

private:
    void OnUpdate() override;
    bool ShowsCurrent() const;
};

}  // namespace Korvex::Map
