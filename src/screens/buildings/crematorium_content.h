// The crematorium's screen, the content of the `Dismiss` state, where the player retires heroes: the roster weakest
// first, the heroes chosen, a preview of what retiring them yields, and a confirmation. At least three heroes always
// stay, and a locked hero cannot be chosen. Retiring removes the heroes and pays the retire rewards.
#pragma once

#include "data/save/rewards/reward_data.h"
#include "presentation/ui/filters/filter_menu.h"
#include "widgets/hero_list_state.h"
#include "widgets/hero_thumbnail.h"

namespace Engine {
class Text;
}

namespace Korvex::Buildings {
class CrematoriumRewardConfig;
}

namespace Korvex::Widgets {
class ItemThumbnail;
}

namespace Korvex::BuildingScreens {

/// The confirmation: who leaves, and the rewards that retiring would pay.
class CrematoriumConfirmPopup : public Engine::Component {
public:
    static void Describe(Engine::Type<CrematoriumConfirmPopup>& type);

    /// One card for each hero who leaves, in the order chosen; those beyond the cards are counted in `MoreLeaving`.
    void ShowLeaving(const std::vector<std::shared_ptr<Characters::CharacterInstanceData>>& heroes);
    /// Rewards beyond the slots are not shown, though they are paid.
    void Show(const std::vector<Studio::Data::Database::RewardData>& rewards);
    void Close();

    std::vector<Engine::Ref<Widgets::HeroThumbnail>> Leaving;
    Engine::Ref<Engine::Text> MoreLeaving;
    /// Names the rarest hero who leaves, from three stars up, and says how seldom the caravan deals one so rare.
    Engine::Ref<Engine::Text> RareLeaving;

private:
    void ShowRareLeaving(const std::vector<std::shared_ptr<Characters::CharacterInstanceData>>& heroes);

    std::vector<Engine::Ref<Widgets::ItemThumbnail>> Rewards;
};

class CrematoriumContent : public Widgets::HeroListState,
                           public Widgets::IHeroThumnailClickHandler,
                           public Widgets::IHeroThumbnailSelection,
                           public Studio::Presentation::IFilterHandler {
public:
    using Hero = std::shared_ptr<Characters::CharacterInstanceData>;

    static void Describe(Engine::Type<CrematoriumContent>& type);

    /// Heroes that always stay.
    static constexpr int KeptHeroes = 3;

    void Populate() override;
    void Depopulate() override;
    void CharacterClicked(Hero character) override;
    bool IsHeroSelected(const Characters::CharacterInstanceData& character) const override;

    /// Bound to the cremate button: the confirmation.
    void TryCremate();
    /// Bound to the confirmation's confirm button.
    void Cremate();
    /// The retire rewards of the chosen heroes.
    std::vector<Studio::Data::Database::RewardData> CalculateRewards() const;
    void UpdateHeroesSelectedText();
    void UpdateRewardsPreview();

    void BeginFilter() override;
    void DoFilter(const Studio::Presentation::FilterType& type, const std::vector<int>& allowedValues) override;
    void EndFilter() override;

    const std::vector<Hero>& ToCremate() const { return ToCremate_; }

    std::shared_ptr<Buildings::CrematoriumRewardConfig> Config;
    Engine::Ref<Engine::Text> HeroesSelectedText;
    Engine::Ref<CrematoriumConfirmPopup> ConfirmPopup;
    Engine::Ref<Engine::SceneObject> CremateButton;
    Engine::Ref<Engine::SceneObject> CremateWarning;

private:
    void DoCremateAsyncVoid();
    Engine::Task<> DoCremateAsync();
    void RefreshThumbnails(const Characters::CharacterInstanceData& character);
    void RefreshButtons();

    std::vector<Hero> ToCremate_;
    std::vector<Engine::Ref<Widgets::ItemThumbnail>> Rewards;
    bool Cremating_ = false;
};

}  // namespace Korvex::BuildingScreens
