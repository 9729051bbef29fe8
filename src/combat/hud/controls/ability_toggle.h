// The toggle that arms the acting hero's special ability, with its name, targeting text, use pips and effect roots.
// What a press means and how many uses remain is the player's control's business; this only shows it.
#pragma once

#include "engine/input/pointer.h"
#include "engine/scene/action_list.h"
#include "heroes/ability_category.h"

namespace Engine {
class CanvasGroup;
class Image;
class Text;
class Toggle;
}  // namespace Engine

namespace Korvex::Combat {

/// One use pip of the ability toggle or card.
class AbilityCardPip : public Engine::Component {
public:
    static void Describe(Engine::Type<AbilityCardPip>& type);

    void SetIsFull(bool full);

    Engine::Ref<Engine::Image> FullImage;
    Engine::Ref<Engine::Image> EmptyImage;
    bool IsFull = false;
};

/// The pips' rule, shared by the toggle and the card: the last `uses` of the first `maxUses` pips are full. With fewer
/// pips than `maxUses` none is shown.
void SetPipUses(const std::vector<Engine::Ref<AbilityCardPip>>& pips, int uses, int maxUses);
/// Empties the first pip that is full and shown.
void SpendPipUse(const std::vector<Engine::Ref<AbilityCardPip>>& pips);

class AbilityToggle : public Engine::Component, public Engine::IPointerHandler {
public:
    static void Describe(Engine::Type<AbilityToggle>& type);

    /// Lit, or dimmed for want of a target. Dimmed, it still takes a press over its whole face, for whoever listens to
    /// refuse, but shows none.
    virtual void SetActive(bool active);
    virtual void SetDepleted(bool depleted);
    void SetUses(int uses, int maxUses) { SetPipUses(CardPips, uses, maxUses); }
    void SpendUse() { SpendPipUse(CardPips); }
    /// Chooses the effect root; shows nothing yet.
    void SetCategory(AbilityCategory category);

    Engine::Ref<Engine::Toggle> Toggle;
    Engine::Ref<Engine::Text> AbilityName;
    Engine::Ref<Engine::Text> AbilityTargetingDescription;
    /// What the ability does, shown with its name while it is armed.
    Engine::Ref<Engine::Text> AbilityEffectDescription;
    Engine::Ref<Engine::Image> AbilityImage;
    Engine::Ref<Engine::Image> AbilityCancel;
    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    /// Draws nothing; only catches touches.
    Engine::Ref<Engine::Image> RaycastImage;
    Engine::Ref<Engine::SceneObject> PositiveVFXRoot;
    Engine::Ref<Engine::SceneObject> NegativeVFXRoot;
    std::vector<Engine::Ref<AbilityCardPip>> CardPips;
    /// Called with the negation of every new value.
    Engine::ActionList InverseToggleEvent;
    /// Raised by a press on the toggle while it is depleted, which the toggle itself ignores, so that whoever knows why
    /// can say so: as the finger comes down, so that a finger held on the greyed button reads why.
    Engine::Event<> DepletedPressEvent;

    void OnPointerDown(const Engine::PointerEvent& event) override;
    Engine::Ref<Engine::SceneObject> VFXRoot;

protected:
    void OnStart() override;

private:
    void HandleToggle(bool on);
    void ShowArmed(bool on);
};

}  // namespace Korvex::Combat
