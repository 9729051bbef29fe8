// The lore pages: the content of the `Lore` state. Every hero class has a book of pages, one per quality and one per
// faction; a page opens once the player has seen the class at that quality or in that faction, and pays a one-time
// reward when claimed. The screen shows the book of the roster's pending hero. The same object counts the rewards
// waiting in a hero's book for the inspect screen's badge, so it exists while the screen is hidden.
#pragma once

#include "data/save/rewards/reward_data.h"
#include "heroes/data/character_enums.h"
#include "heroes/i_lore_rewards.h"
#include "state/components/state_content_component.h"
#include "widgets/enum_sprite_tables.h"

namespace Engine {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace Engine

namespace Korvex::Characters {
class CharacterInstanceData;
}

namespace Korvex::HeroScreens {

class LoreBlip;

class LoreContent : public Studio::StateManagement::StateContentComponent, public Characters::ILoreRewards {
public:
    using Hero = std::shared_ptr<Characters::CharacterInstanceData>;
    ENGINE_NESTED_ENUM(LoreState, Locked, Claimed, Unclaimed);

    static void Describe(Engine::Type<LoreContent>& type);

    void Populate() override;
    void Depopulate() override;

    /// The state of every page for the hero's class, and which markers the class shows.
    void CalculateLoreStates(const Hero& character);
    void CalculateLoreStates() { CalculateLoreStates(Character); }
    /// The same states, with the markers left as they are.
    void CalculateLoreStatesFast(const Hero& character);
    /// Pages of the hero's class that wait to be claimed.
    int PendingLoreRewards(const Hero& character) override;

    void NextPage();
    void PreviousPage();
    void Claim();
    void SetPage(int idx);

    Engine::Ref<Engine::Image> BG;
    Engine::Ref<Engine::Image> ClassImage;
    Engine::Ref<Engine::ScrollRect> LoreScroll;
    Engine::Ref<Engine::Text> Heading;
    Engine::Ref<Engine::Text> Body;
    Engine::Ref<Engine::Text> ClassName;
    Engine::Ref<Engine::Text> LockedText;
    Engine::Ref<Engine::SceneObject> ClaimReward;
    Engine::Ref<Engine::SceneObject> Locked;
    Engine::Ref<Engine::Button> Next;
    Engine::Ref<Engine::Button> Previous;
    Engine::Ref<Engine::SceneObject> NextGlow;
    Engine::Ref<Engine::SceneObject> PreviousGlow;
    std::vector<Engine::Ref<LoreBlip>> LoreBlips;
    std::shared_ptr<Widgets::OriginSpriteEnumTable> BGIconTable;
    Engine::Ref<Engine::Image> RewardIcon;
    Engine::Ref<Engine::Text> RewardText;
    Engine::Color UnclaimedTextColor{1};
    Engine::Color ClaimedTextColor{1};

    Hero Character;
    std::vector<LoreState> LoreStates;
    int CurrentPageIndex = 0;
    std::string LastLoadedSpriteFaction;

private:
    LoreState StateOf(const LoreBlip& blip, const std::string& classID) const;
    int ShownBlips() const;
    /// The hero's own name for a militia class, else the class's.
    std::string BookName() const;
    Engine::Task<> LoadPortraitAsyncVoid(std::string faction);
};

/// One page of the catalogue, and its marker in the row under the book.
class LoreBlip : public Engine::Component {
public:
    ENGINE_NESTED_ENUM(BlipType, Quality, Faction);

    static void Describe(Engine::Type<LoreBlip>& type);

    /// Colours the marker by the page's state.
    void SetState(LoreContent::LoreState state);

    BlipType Type = BlipType::Quality;
    Engine::Ref<Engine::SceneObject> Active;
    Engine::Ref<Engine::Image> BG;
    Engine::Ref<Engine::Image> Fill;
    Korvex::Quality Quality = Korvex::Quality::OneStar;
    std::string Faction;
    Studio::Data::Database::RewardData Reward;
    Engine::Color Locked{1};
    Engine::Color Unclaimed{1};
    Engine::Color Claimed{1};
};

}  // namespace Korvex::HeroScreens
