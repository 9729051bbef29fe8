// The daily-login calendar: the screen of the state `DailyLogin`, with one slot per day of the current month and the
// month's hero beside them. The claim is made here; the rules are `DailyLoginSystem`'s.
#pragma once

#include "core/time/timer_manager.h"
#include "data/save/rewards/reward_data.h"
#include "state/components/state_content_component.h"

namespace Engine {
class Canvas;
class Image;
class Text;
}  // namespace Engine

namespace Studio::Presentation {
class ToolTipComponent;
}

namespace Korvex::Characters {
class CharacterInstanceData;
class CharacterQualityData;
}  // namespace Korvex::Characters

namespace Korvex::Widgets {
class CharacterDataInspect;
class HeroItemThumbnail;
class ItemThumbnail;
class QualitySpriteEnumTable;
}  // namespace Korvex::Widgets

namespace Korvex::Economy {

class DailyLoginContent;

/// The picture of the hero day: the hero's thumbnail on the background and frame of its quality.
class DailyLoginHeroItem : public Engine::Component {
public:
    static void Describe(Engine::Type<DailyLoginHeroItem>& type);

    void SetData(std::shared_ptr<Characters::CharacterInstanceData> hero);
    void Clear();

private:
    Engine::Task<> LoadThumbnailAsync(std::shared_ptr<Characters::CharacterInstanceData> hero);

    Engine::Ref<Engine::Image> HeroThumbnail;
    Engine::Ref<Engine::Image> HeroBG;
    Engine::Ref<Engine::Image> HeroFrame;
    Engine::Ref<Engine::SceneObject> ImageLoadingWidget;
    /// Who the day gives, by name, as the other days name what they give.
    Engine::Ref<Engine::Text> HeroName;
    std::shared_ptr<Widgets::QualitySpriteEnumTable> BGTable;
    std::shared_ptr<Widgets::QualitySpriteEnumTable> FrameTable;
};

/// One day of the month: an item or the hero, and whether it is collected, to collect today, or to come.
class DailyLoginDay : public Engine::Component {
public:
    ENGINE_NESTED_ENUM(State, Collected, ToCollect, Upcoming);

    static void Describe(Engine::Type<DailyLoginDay>& type);

    void SetData(DailyLoginContent& parent, int dayNumber, State state,
                 std::optional<Studio::Data::Database::RewardData> reward,
                 std::shared_ptr<Characters::CharacterInstanceData> hero);
    void SetItem(const Studio::Data::Database::RewardData& reward);
    void SetHero(std::shared_ptr<Characters::CharacterInstanceData> hero);
    void Clear();
    /// The collect button.
    void Claim();

    State CurrentState = State::Upcoming;
    Engine::Ref<Engine::SceneObject> ToCollect;

private:
    /// The day to collect draws above the others, so that its highlight is not covered; once shown, it sorts alone.
    Engine::Task<> RaiseWhenShownAsync();
    void Lower();

    Engine::Ref<Engine::SceneObject> Tag;
    Engine::Ref<Engine::SceneObject> Collected;
    Engine::Ref<Engine::SceneObject> CollectButton;
    Engine::Ref<Engine::SceneObject> Quantity;
    Engine::Ref<Engine::Text> DayNumber;
    Engine::Ref<Widgets::ItemThumbnail> Item;
    Engine::Ref<DailyLoginHeroItem> Hero;
    Engine::Ref<DailyLoginContent> Parent;
    Engine::Ref<Engine::Canvas> RaisedCanvas;
};

class DailyLoginContent : public Studio::StateManagement::StateContentComponent {
public:
    static void Describe(Engine::Type<DailyLoginContent>& type);

    void Populate() override;
    void Depopulate() override;

    void DoPopulate();
    void RefreshGrid();
    static DailyLoginDay::State GetState(int dayIndex, int nextClaimIndex, bool canClaim);
    void UpdateTimerText();
    /// The claim button.
    void ClaimReward() { ClaimInternal().Forget(); }
    Engine::Task<> ClaimInternal();
    /// The month's hero's ability or perk, in full.
    void InspectAbility();
    void InspectPerk();

    std::shared_ptr<Characters::CharacterInstanceData> Character;

private:
    Engine::Task<> OnNextDay();
    Engine::Task<> LoadPortraitAsync(std::shared_ptr<Characters::CharacterInstanceData> hero);
    void ClearTimers();

    std::shared_ptr<Characters::CharacterQualityData> QualityData;
    Engine::Ref<Engine::SceneObject> GridParent;
    Engine::Ref<Engine::SceneObject> DayHighlight;
    Engine::Ref<Engine::SceneObject> BackButton;
    Engine::Ref<Engine::SceneObject> BackButtonHighlight;
    /// Says that the day's reward is the way on, shown exactly while the back button is hidden for it.
    Engine::Ref<Engine::SceneObject> ClaimHint;
    /// The month's hero's own name, over the line of its quality and class.
    Engine::Ref<Engine::Text> HeroName;
    Engine::Ref<Engine::Text> Class;
    Engine::Ref<Engine::Image> ClassImage;
    Engine::Ref<Engine::SceneObject> ClassImageLoadingSpinnerObject;
    Engine::Ref<Engine::SceneObject> FactionObject;
    Engine::Ref<Engine::Image> FactionIcon;
    Engine::Ref<Studio::Presentation::ToolTipComponent> FactionTooltip;
    Engine::Ref<Widgets::HeroItemThumbnail> Ability;
    Engine::Ref<Widgets::HeroItemThumbnail> Perk;
    Engine::Ref<Widgets::CharacterDataInspect> CharacterInspect;
    Engine::Ref<Engine::SceneObject> BoostedStrength;
    Engine::Ref<Engine::SceneObject> BoostedDefence;
    Engine::Ref<Engine::SceneObject> BoostedDexterity;
    Engine::Ref<Engine::SceneObject> RefreshTimerObject;
    Engine::Ref<Engine::Text> RefreshText;
    std::vector<Engine::Ref<DailyLoginDay>> Days;
    std::optional<Studio::Core::TimerHandle> RefreshTextTimerHandle;
    std::optional<Studio::Core::TimerHandle> ClaimRewardTimer;
};

}  // namespace Korvex::Economy
