// The guild's pop-up for one of a hero's items, perk or ability. Its inspect view shows the item; while the guild can
// raise it, the upgrade view lists the heroes of the same class that may be given up for the tier, lets the player
// pick exactly as many as the tier asks, and buys the level for soft currency and those heroes, whose retire rewards
// are paid. A locked hero is listed with its marker and cannot be picked. The hero inspect screen opens it.
#pragma once

#include "data/save/rewards/reward_data.h"
#include "screens/heroes/inspect_content.h"
#include "widgets/hero_thumbnail.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Studio::Presentation {
class ConveyorGrid;
}

namespace Korvex::Buildings {
class BuildingMaster;
class CrematoriumRewardConfig;
class GuildConfig;
struct GuildUpgradeTier;
}  // namespace Korvex::Buildings

namespace Korvex::Widgets {
class HeroThumbnailPopulator;
}

namespace Korvex::BuildingScreens {

class GuildUpgradeConfirm : public Engine::Component,
                            public HeroScreens::IHeroItemUpgradeConfirm,
                            public Widgets::IHeroThumnailClickHandler,
                            public Widgets::IHeroThumbnailSelection {
public:
    using Hero = std::shared_ptr<Characters::CharacterInstanceData>;

    static void Describe(Engine::Type<GuildUpgradeConfirm>& type);

    void Setup(Characters::CharacterSubObjectTypes type, std::shared_ptr<Engine::Sprite> icon, Hero character) override;
    /// A candidate was tapped: picked, or put back.
    void CharacterClicked(Hero character) override;
    bool IsHeroSelected(const Characters::CharacterInstanceData& character) const override;

    /// Bound to the upgrade button.
    void Upgrade();
    /// The soft-currency check, then the payment or the currency pop-up; also what a conversion runs again.
    void UpgradeInternal();
    void DoUpgradeAsyncVoid();
    /// Bound to the control that leads from the inspect view to the upgrade view.
    void ShowUpgradeView();
    void Close();

    void CalculateDuplicateGrid();
    void RefreshButtonEnabled();
    /// The retire rewards of the heroes to give up.
    std::vector<Studio::Data::Database::RewardData> CalculateRewards() const;

    const std::vector<Hero>& ToSacrifice() const { return ToSacrifice_; }

    Characters::CharacterSubObjectTypes UpgradeType = Characters::CharacterSubObjectTypes::Perk;
    Hero SelectedHero;
    const Buildings::GuildUpgradeTier* CurrentConfig = nullptr;

    Engine::Ref<HeroScreens::InspectContent> Parent;
    std::shared_ptr<Buildings::GuildConfig> GuildConfig;
    std::shared_ptr<Buildings::CrematoriumRewardConfig> Config;
    std::shared_ptr<Buildings::BuildingMaster> BuildingMaster;
    Engine::Ref<Engine::SceneObject> InspectObject;
    Engine::Ref<Engine::SceneObject> UpgradeObject;
    std::vector<Engine::Ref<Engine::Text>> Titles;
    std::vector<Engine::Ref<Engine::Text>> Levels;
    std::vector<Engine::Ref<Engine::Text>> Descriptions;
    std::vector<Engine::Ref<Engine::SceneObject>> PerkInspectObjects;
    std::vector<Engine::Ref<Engine::SceneObject>> AbilityInspectObjects;
    std::vector<Engine::Ref<Engine::Image>> PerkInspectIcons;
    std::vector<Engine::Ref<Engine::Image>> AbilityInspectIcons;
    Engine::Ref<Engine::Text> Warning;
    Engine::Ref<Engine::Button> GoToUpgradeButton;
    Engine::Ref<Engine::SceneObject> GoToGuildButton;
    Engine::Ref<Engine::Button> UpgradeButton;
    Engine::Ref<Engine::Text> CurrencyText;
    Engine::Ref<Engine::Text> SacrificeText;
    Engine::Ref<Widgets::HeroThumbnailPopulator> SacrificePopulator;
    Engine::Ref<Studio::Presentation::ConveyorGrid> GridSacrifice;
    Engine::Ref<Engine::SceneObject> EmptyList;
    Engine::Ref<Engine::SceneObject> CheatToggleButton;
    /// The inspect view's window ends under what `FittedContent` holds; the upgrade view gets the authored height back.
    Engine::Ref<Engine::SceneObject> Window;
    Engine::Ref<Engine::SceneObject> FittedContent;

private:
    void OnDisable() override;
    void OnLateUpdate() override;
    Engine::Task<> DoUpgradeAsync();
    std::string ItemDescription(bool includeChanges) const;
    void FitWindow(bool toContent);

    std::vector<Hero> ToSacrifice_;
    bool Purchasing_ = false;
    bool FitPending_ = false;
    std::optional<float> FullHeight_;
    std::optional<float> WindowMargins_;
};

}  // namespace Korvex::BuildingScreens
