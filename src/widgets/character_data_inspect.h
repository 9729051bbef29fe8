// The panel that opens when the player taps a hero's ability, perk or talent: its icon, name, level, flavour and
// effect. Screens that show heroes place one and call it with the sprite that they already show for the element.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Korvex::Characters {
class CharacterInstanceData;
}

namespace Korvex::Widgets {

class CharacterDataInspect : public Engine::Component {
public:
    static void Describe(Engine::Type<CharacterDataInspect>& type);

    /// Without an ability, a tooltip at the tapped object says so instead.
    void InspectAbility(const Characters::CharacterInstanceData& character, std::shared_ptr<Engine::Sprite> sprite,
                        Engine::SceneObject& clickedObjectTransform);
    /// Without a perk, a tooltip at the tapped object says so instead.
    void InspectPerk(const Characters::CharacterInstanceData& character, std::shared_ptr<Engine::Sprite> sprite,
                     Engine::SceneObject& clickedObjectTransform);
    /// Changes nothing when the class has no talent.
    void InspectTalent(const Characters::CharacterInstanceData& character, std::shared_ptr<Engine::Sprite> sprite,
                       Engine::SceneObject& clickedObjectTransform);

private:
    void ShowMissing(const std::string& key, Engine::SceneObject& clicked) const;
    void ShowLayout(bool ability) const;

    Engine::Ref<Engine::SceneObject> PerkInspectObject;
    Engine::Ref<Engine::SceneObject> AbilityInspectObject;
    Engine::Ref<Engine::Image> AbilityInspectIcon;
    Engine::Ref<Engine::Image> PerkInspectIcon;
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Text> Description;
    Engine::Ref<Engine::Text> Level;
    Engine::Ref<Engine::Text> Flavour;
};

}  // namespace Korvex::Widgets
