// The forge's pop-up for one of a hero's items, weapon or armour: its picture, frame, level and description, and,
// while the forge can raise it, the step to the next level, the tier's costs and its gate on a forge track. The hero
// inspect screen opens it, and is told when the item has been raised.
#pragma once

#include "buildings/building_config.h"
#include "heroes/data/character_enums.h"
#include "screens/heroes/inspect_content.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Korvex::Buildings {
class ForgeConfig;
struct ForgeUpgradeTier;
}  // namespace Korvex::Buildings

namespace Korvex::BuildingScreens {

class ForgeUpgradeConfirm : public Engine::Component, public HeroScreens::IHeroItemUpgradeConfirm {
public:
    using Hero = std::shared_ptr<Characters::CharacterInstanceData>;

    static void Describe(Engine::Type<ForgeUpgradeConfirm>& type);

    /// The tier's costs, with the essence cost in the essence of the hero's alignment; a new list.
    static std::vector<Studio::Data::Database::RewardData> GetCosts(const Buildings::ForgeUpgradeTier& config,
                                                                    const Characters::CharacterInstanceData& hero);

    void Setup(Characters::CharacterSubObjectTypes type, std::shared_ptr<Engine::Sprite> icon, Hero character) override;
    /// Bound to the upgrade button.
    void Upgrade();
    /// The currency checks, then the payment or the pop-up for the first missing currency; also what a successful
    /// currency conversion runs again.
    void UpgradeInternal();
    void DoUpgradeAsyncVoid();
    void Close();

    Characters::CharacterSubObjectTypes UpgradeType = Characters::CharacterSubObjectTypes::Weapon;
    Hero SelectedHero;
    const Buildings::ForgeUpgradeTier* CurrentConfig = nullptr;
    /// False when a cost other than soft or hard currency is short, all costs counted.
    bool CanAffordMaterials = true;
    /// How long, in seconds, the refusal that names the missing materials stands; below 0, the banner's own time.
    float RefusalDisplayTime = -1.0f;

    Engine::Ref<HeroScreens::InspectContent> Parent;
    std::shared_ptr<Buildings::ForgeConfig> Config;
    std::shared_ptr<Buildings::BuildingMaster> BuildingMaster;
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Image> FrameIcon;
    /// One per item level, from 0 to the number of tiers.
    std::vector<std::shared_ptr<Engine::Sprite>> EquipmentFrames;
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> Level;
    Engine::Ref<Engine::Text> Description;
    Engine::Ref<Engine::Text> Warning;
    /// Says how to read the marked changes; shown only while there are changes to read.
    Engine::Ref<Engine::SceneObject> Legend;
    Engine::Ref<Engine::SceneObject> UpgradeButton;
    Engine::Ref<Engine::SceneObject> GoToForgeButton;
    Engine::Ref<Engine::SceneObject> Costs;
    std::vector<Engine::Ref<Engine::Image>> CurrencyIcons;
    std::vector<Engine::Ref<Engine::Text>> CurrencyTexts;
    /// The pop-up's window, and its height while it shows the item only, without a step, costs or buttons; 0 keeps
    /// the authored height.
    Engine::Ref<Engine::SceneObject> Window;
    float ItemOnlyHeight = 0;

private:
    Engine::Task<> DoUpgradeAsync();
    /// The window as tall as what it shows: the item only, or the item with its next step.
    void FitWindow(bool itemOnly);

    bool Purchasing_ = false;
    std::optional<float> FullHeight_;
};

/// Whether the building of that state can raise a hero's items now: unlocked by the campaign's loop, and revealed when
/// it has to be.
bool BuildingServesHeroes(const Buildings::BuildingMaster* master, const std::string& state);

/// Why the building of that state cannot raise a hero's items yet, in the player's words: the act that opens it, or
/// the tap in the town that reveals it. Empty when it serves them.
std::string BuildingClosedReason(const Buildings::BuildingMaster* master, const std::string& state);

/// "Level n" and the next level in green, as the forge and the guild show a step.
std::string UpgradeStepText(int level);

/// The gate warning: the track that must be raised, and the levels of it needed.
std::string UpgradeGateWarning(Buildings::BuildingUpgradeType requiredUpgrade, int requiredIndex);

/// The level bought of a track of a building; 0 when the building or the track has no record.
int BuildingTrackLevel(const std::string& state, Buildings::BuildingUpgradeType track);

}  // namespace Korvex::BuildingScreens
