// The dungeon screen, the content of the `Dungeon` state: a card for every branch that the player has unlocked, open
// branches first, and the branch panel over them. The cards and the list keep themselves current once a second.
#pragma once

#include "core/tables/enum_asset_tables.h"
#include "core/time/timer_manager.h"
#include "state/components/state_content_component.h"
#include "world/map/dungeons/branch_status.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Korvex::Content {
class ContentDungeonBranchData;
}

namespace Korvex::Map {

class BranchData;
class DungeonBranch;
class DungeonBranchContent;
class DungeonBranchItem;
class DungeonMaster;
class PlayerDungeonData;

class DungeonBranchStatusSpriteEnumTable : public Studio::Core::Utility::EnumSpriteScriptableT<BranchStatus> {};

class DungeonContent : public Studio::StateManagement::StateContentComponent {
public:
    static void Describe(Engine::Type<DungeonContent>& type);

    void Populate() override;
    void Depopulate() override;
    /// Opens the branch of the card in the panel.
    void BranchClicked(DungeonBranchItem& item);
    /// Starts the battle of the opened branch's chosen floor.
    void BranchBattleClicked();
    /// A development shortcut that this build leaves out.
    void CheatSkip() {}
    /// Puts the cards in order again, and clears those whose branch is no longer listed.
    void RefreshOrder();

    /// Open branches first, then by priority and by the time left.
    static void SortBranches(std::vector<std::shared_ptr<Content::ContentDungeonBranchData>>& records,
                             const DungeonMaster& master, const PlayerDungeonData* dungeons);

    std::shared_ptr<DungeonMaster> Master;
    Engine::Ref<DungeonBranchContent> BranchContent;
    std::vector<Engine::Ref<DungeonBranchItem>> BranchItems;
    /// The branches listed by the last `Populate`, in the order of the player's records.
    std::vector<std::string> BranchContentIDs;

private:
    void OnWake() override;
    DungeonBranchItem* ItemOf(const std::string& id) const;

    Studio::Core::TimerHandle RefreshHandle;
};

/// One branch's card.
class DungeonBranchItem : public Engine::Component {
public:
    static void Describe(Engine::Type<DungeonBranchItem>& type);

    void Populate(DungeonContent* parent, std::shared_ptr<DungeonBranch> branchSO);
    /// Status, badge, colours and countdown.
    void Refresh();
    void Clear();
    void Click();

    std::shared_ptr<BranchData> PlayerBranch() const;

    std::shared_ptr<DungeonBranchStatusSpriteEnumTable> StatusIconTable;
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> FloorInfo;
    Engine::Ref<Engine::Text> Restriction;
    Engine::Ref<Engine::SceneObject> NewObject;
    Engine::Ref<Engine::SceneObject> Notification;
    Engine::Ref<Engine::SceneObject> AllHeroesObject;
    Engine::Ref<Engine::Text> NotificationText;
    Engine::Ref<Engine::Image> BG;
    Engine::Ref<Engine::Image> Border;
    Engine::Ref<Engine::Image> RestrictionIcon;
    Engine::Ref<Engine::Image> StatusIcon;
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::RectTransform> BaseTimerTransform;
    Engine::Ref<Engine::RectTransform> LockedTimerTransform;
    Engine::Ref<Engine::Text> TimerText;
    Engine::Ref<Engine::Image> TimerIcon;
    Engine::Color ValidTimerColor{1.0f};
    Engine::Color ExpiredTimerColor{1.0f};
    Engine::Color AvailableArtColor{1.0f};
    Engine::Color AvailableBorderColor{1.0f};
    Engine::Color AvailableTextColor{1.0f};
    Engine::Color UnavailableArtColor{1.0f};
    Engine::Color UnavailableBorderColor{1.0f};
    Engine::Color UnavailableTextColor{1.0f};

    std::string PlayerBranchID;
    std::shared_ptr<DungeonBranch> BranchSO;
    BranchStatus Status = BranchStatus::None;
    Engine::Ref<DungeonContent> Parent;

private:
    Studio::Core::TimerHandle RefreshTimer;
};

/// The content record of a branch, or none.
std::shared_ptr<Content::ContentDungeonBranchData> BranchRecord(const std::string& id);
/// The player's record of a branch, or null.
std::shared_ptr<BranchData> PlayerBranchRecord(const std::string& id);

}  // namespace Korvex::Map
