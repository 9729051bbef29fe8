// The confirmation that buys the next level of one upgrade track of the building whose screen is open. It lies inside
// the upgrade panel's large view; the panel sets it up when it opens a track, and refreshes itself after a purchase.
#pragma once

#include "buildings/building_config.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Korvex::BuildingScreens {

class BuildingUpgradePanel;

class BuildingUpgradeConfirm : public Engine::Component {
public:
    static void Describe(Engine::Type<BuildingUpgradeConfirm>& type);

    /// Fills and shows the next level of the track; does nothing for a track the building lacks.
    void Setup(Buildings::BuildingUpgradeType type);
    /// Bound to the upgrade button. A level that can be paid for outright is bought once the player confirms what it
    /// costs; a shortfall is said at once, as the purchase itself says it.
    void Upgrade();
    /// The checks, then the payment or the pop-up for the first missing currency. Also what a successful currency
    /// conversion runs again.
    void UpgradeInternal();
    void DoUpgradeAsyncVoid();

    Buildings::BuildingUpgradeType UpgradeType = Buildings::BuildingUpgradeType::Invalid;
    /// Computed at set-up over every cost: false when a material other than soft or hard currency is short.
    bool CanAffordMaterials = true;
    /// How long, in seconds, the refusal that names the missing materials stands; below 0, the banner's own time.
    float RefusalDisplayTime = -1.0f;

    Engine::Ref<BuildingUpgradePanel> Parent;
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> Level;
    Engine::Ref<Engine::Text> Description;
    Engine::Ref<Engine::Button> UpgradeButton;
    Engine::Ref<Engine::SceneObject> Costs;
    std::vector<Engine::Ref<Engine::Image>> CurrencyIcons;
    std::vector<Engine::Ref<Engine::Text>> CurrencyTexts;

private:
    void OnDisable() override;
    Engine::Task<> DoUpgradeAsync();
    /// Keeps the pop-up on a track that can still be bought, or returns the panel to its small view.
    void MoveToOpenTrack();
    /// The upgrade button's plate: the payable one only while every cost can be paid.
    void ShowAffordable(bool affordable) const;
    /// Asks, in the game's own confirmation, whether to spend the level's costs; false when there is no such pop-up.
    bool AskToSpend(const Buildings::UpgradeData& next, int toLevel);

    /// A payment runs; further taps are ignored until it ends.
    bool Purchasing_ = false;
};

}  // namespace Korvex::BuildingScreens
