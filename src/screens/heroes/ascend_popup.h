// Ascension: the inspect screen's pop-up that compares a hero at its quality with the same hero one quality up,
// shows the soul stones and hero ashes that the step costs, and buys it through the roster. Owned by the inspect
// screen's template; the screen sets it up at every populate and the ascend button opens it.
#pragma once

#include "engine/scene/component.h"
#include "heroes/data/character_quality_data.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Korvex::Characters {
class CharacterInstanceData;
}

namespace Korvex::Widgets {
class QualitySpriteEnumTable;
}

namespace Korvex::HeroScreens {

class InspectContent;

/// One side of the comparison.
class AscendQualityInfo : public Engine::Component {
public:
    static void Describe(Engine::Type<AscendQualityInfo>& type);

    void SetCharacter(const Characters::CharacterInstanceData& charInstanceData);

    Engine::Ref<Engine::Image> QualityIcon;
    std::shared_ptr<Widgets::QualitySpriteEnumTable> IconTable;
    std::shared_ptr<Characters::CharacterQualityData> QualityData;
    Engine::Ref<Engine::Text> Quality;
    Engine::Ref<Engine::Text> Rating;
    Engine::Ref<Engine::Text> MaxLevel;
    Engine::Ref<Engine::Text> HP;
    Engine::Ref<Engine::Text> Strength;
    Engine::Ref<Engine::Text> Defence;
    Engine::Ref<Engine::Text> Dexterity;
};

class AscendPopup : public Engine::Component {
public:
    using Hero = std::shared_ptr<Characters::CharacterInstanceData>;

    static void Describe(Engine::Type<AscendPopup>& type);

    void Setup(Hero character);
    void Ascend();
    bool CanAfford() const { return SufficientSoultStones() && SufficientHeroAshes(); }
    bool SufficientSoultStones() const;
    bool SufficientHeroAshes() const;

    /// The inspect screen above the pop-up when content names none.
    Engine::Ref<InspectContent> ParentContent;
    std::shared_ptr<Characters::CharacterQualityData> QualityData;
    Engine::Ref<AscendQualityInfo> CurrentQualityInfo;
    Engine::Ref<AscendQualityInfo> NextQualityInfo;
    Engine::Ref<Engine::Text> SoulStonesCost;
    Engine::Ref<Engine::Text> HeroAshesCost;
    Engine::Ref<Engine::Button> AscendButton;
    /// How long the banner that names what is short stays, in seconds: it holds two amounts to read, longer than the
    /// banner's own time (-1) gives. -1 keeps that time.
    float ShortfallDisplayTime = -1.0f;
    /// What the banner that names what is short stands clear of: the pop-up's title, and the costs that it speaks of.
    std::vector<Engine::Ref<Engine::SceneObject>> ShortfallKeepsClearOf;

    Hero Character;
    Characters::AscensionCost CostInfo;

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    Engine::Task<> FillPanelsAsync(Hero character);
    Engine::Task<> AscendAsyncVoid(Hero character);
};

}  // namespace Korvex::HeroScreens
