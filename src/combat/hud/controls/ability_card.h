// The card of the acting hero's special ability: dragged onto a target, it hides the rest of the HUD while it is held,
// and its frame, cursor and embers take the colours of the ability's kind. The tutorial's drag hint moves its ghost.
// Lives in the HUD, under the combat scene.
#pragma once

#include "combat/hud/controls/dragable_card.h"
#include "engine/base/geometry.h"
#include "heroes/ability_category.h"

namespace Engine {
class ParticleSystem;
class Sprite;
}  // namespace Engine

namespace Korvex::Combat {

class AbilityCardPip;
class CombatCanvas;

class AbilityCard : public DragableCard {
public:
    static void Describe(Engine::Type<AbilityCard>& type);

    void EnableHighlight() override;
    void DisableHighlight() override;
    void Initialise() override;
    void OnDragEnd() override;
    void OnDragStart() override;

    void SetUses(int uses, int maxUses);
    void SpendUse();
    void SetCategory(AbilityCategory category);

    std::vector<Engine::Ref<AbilityCardPip>> CardPips;
    Engine::Ref<Engine::Image> Frame;
    Engine::Ref<Engine::ParticleSystem> Embers;
    std::shared_ptr<Engine::Sprite> DefensiveFrame;
    std::shared_ptr<Engine::Sprite> AggressiveFrame;
    std::shared_ptr<Engine::Sprite> DefensiveCursor;
    std::shared_ptr<Engine::Sprite> AggressiveCursor;
    /// The embers' colours over their lifetime.
    std::vector<Engine::Color> AggressiveParticleGradient;
    std::vector<Engine::Color> DefensiveParticleGradient;
    /// True while the player holds the card.
    bool PickedUp = false;
    Engine::Ref<Combat::CombatCanvas> CombatCanvas;
};

}  // namespace Korvex::Combat
