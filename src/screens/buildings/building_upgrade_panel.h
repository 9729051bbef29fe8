// The upgrade panel of a building screen (barracks, forge, guild, caravan). Its small view shows one preview per
// upgrade track with the building's completion and picture; its large view lists one row per track beside the
// purchase confirmation of the selected track. It always concerns the building whose state is current. The screen
// that holds the panel owns it, and calls `Init` when it is filled.
#pragma once

#include "buildings/building_config.h"
#include "core/tables/enum_asset_tables.h"
#include "data/save/model/database_node.h"
#include "economy/recruitment/i_upgrade_panel.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Korvex {
class UpgradeBlip;
}

namespace Korvex::Buildings {
class BuildingInitData;
class BuildingMaster;
}  // namespace Korvex::Buildings

namespace Korvex::BuildingScreens {

using Buildings::BuildingUpgradeType;

class BuildingUpgradeConfirm;
class BuildingUpgradePanel;

/// The icon of each upgrade track.
class BuildingUpgradeSpriteEnumTable : public Studio::Core::Utility::EnumSpriteScriptableT<BuildingUpgradeType> {};

/// What rows and previews share: the track they show and its notification dot.
class BuildingUpgradeBase : public Engine::Component {
public:
    static void Describe(Engine::Type<BuildingUpgradeBase>& type);

    /// Shows the dot while the next level is affordable, or costs nothing.
    void RefreshNotification();

    Engine::Ref<BuildingUpgradePanel> Parent;
    BuildingUpgradeType UpgradeType = BuildingUpgradeType::Invalid;
    Engine::Ref<Engine::SceneObject> Notification;
    std::shared_ptr<Buildings::BuildingInitData> BuildingData;

protected:
    /// The track's icon from the panel's table.
    std::shared_ptr<Engine::Sprite> TrackIcon(BuildingUpgradeType type) const;
};

/// One row of the large view: a track's name, level and one blip per level.
class BuildingUpgrade : public BuildingUpgradeBase {
public:
    static void Describe(Engine::Type<BuildingUpgrade>& type);

    void Setup(std::shared_ptr<Buildings::BuildingInitData> buildingData, const Buildings::UpgradeConfig& upgradeConfig,
               bool upgraded);
    /// With `upgraded`, first plays the newest level's blip from the state before the purchase.
    Engine::Task<> PopulateBlips(int level, Buildings::UpgradeConfig upgradeConfig, bool upgraded);
    void Click();
    void HideBlips();

    bool Complete() const { return Complete_; }
    /// The newest level's blip is still playing.
    bool Animating() const { return Animating_; }

    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Text> Level;
    Engine::Ref<Engine::Image> UpgradeIcon;
    Engine::Ref<Engine::SceneObject> Selected;
    std::vector<Engine::Ref<UpgradeBlip>> Blips;

private:
    void ShowBlips(int level, int levels);

    bool Complete_ = false;
    bool Animating_ = false;
};

/// One pip of a preview; `Upgraded` marks a bought level.
class BuildingUpgradePreviewBlip : public Engine::Component {
public:
    static void Describe(Engine::Type<BuildingUpgradePreviewBlip>& type);

    Engine::Ref<Engine::SceneObject> Upgraded;
};

/// One track of the small view: its icon and a pip per level.
class BuildingUpgradePreview : public BuildingUpgradeBase {
public:
    static void Describe(Engine::Type<BuildingUpgradePreview>& type);

    void Setup(std::shared_ptr<Buildings::BuildingInitData> buildingData,
               const Buildings::UpgradeConfig& upgradeConfig);
    void Click();

    Engine::Ref<Engine::Button> Button;
    /// The track's name, as its row in the large view gives it; a layout may leave it out.
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Image> UpgradeIcon;
    std::vector<Engine::Ref<BuildingUpgradePreviewBlip>> Blips;
};

/// The dots follow what the player holds while the screen is open: a daily reward claimed on the same screen can make
/// a level affordable, so the panel hears every kind that its levels cost.
class BuildingUpgradePanel : public Engine::Component,
                             public Economy::IUpgradePanel,
                             public Studio::Data::Database::INotifyDatabaseVariableChangedReceiver {
public:
    static void Describe(Engine::Type<BuildingUpgradePanel>& type);

    void Init() override;
    /// Fills previews, rows, percentage and pictures; the row of `upgradeType` animates its newest level.
    void Refresh(BuildingUpgradeType upgradeType);
    /// Opens the large view on a track; false, with the confirmation hidden, when the track is complete.
    bool ShowUpgrades(BuildingUpgradeType type);
    /// Opens the first track that is not complete.
    void ShowUpgradesPanel();
    /// Back to the small view.
    void ShowSmallPanel();
    /// Weighs the next level of every shown preview and row again against what the player holds.
    void RefreshNotifications();

    void HandleVariableChangedEvent(Studio::Data::Database::INotifyDatabaseVariableChanged&,
                                    Studio::Data::Database::DatabaseVariableChangeEventArgs&) override {
        RefreshNotifications();
    }

    /// The record and configuration of the current state's building; null when either is missing.
    std::shared_ptr<Buildings::BuildingInitData> CurrentRecord() const;
    const Buildings::BuildingConfig* CurrentConfig() const;

    std::shared_ptr<Buildings::BuildingMaster> Config;
    std::shared_ptr<BuildingUpgradeSpriteEnumTable> IconTable;
    std::vector<Engine::Ref<Engine::Text>> UpgradedValueTexts;
    Engine::Ref<BuildingUpgradeConfirm> UpgradeConfirm;
    Engine::Ref<Engine::SceneObject> UpgradeLargePanel;
    Engine::Ref<Engine::SceneObject> UpgradeSmallPanel;
    std::vector<Engine::Ref<BuildingUpgradePreview>> UpgradePreviews;
    std::vector<Engine::Ref<BuildingUpgrade>> Upgrades;
    std::vector<Engine::Ref<Engine::Image>> BuildingIcons;

private:
    void OnDestroy() override;
    /// Hears every kind that a level of the building costs; registering one again changes nothing.
    void HearCosts(const Buildings::BuildingConfig& config);

    std::vector<std::pair<int, int>> Heard_;
};

/// The member names of the record's tracks, in the record's order.
std::vector<std::string> RecordTrackNames(const Buildings::BuildingInitData& record);

/// Whether every level of the track is bought; a saved level past the track's end counts as complete.
bool IsTrackComplete(int upgradeIndex, const Buildings::UpgradeConfig& track);

}  // namespace Korvex::BuildingScreens
