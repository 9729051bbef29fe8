// The toggle that arms the acting hero's special ability, with its name, targeting text, use pips and effect roots.
// What a press means and how many uses remain is the player's control's business; this only shows it. Armed, it keeps
// the plate of words beside it off the field, where the player then picks a target.
#pragma once

#include "combat/hud/controls/button_note.h"
#include "engine/input/pointer.h"
#include "engine/scene/action_list.h"
#include "heroes/ability_category.h"

namespace Engine {
class Camera;
class CanvasGroup;
class Image;
class Text;
class Toggle;
}  // namespace Engine

namespace Studio::Core {
class SystemButtonEventsHandler;
}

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
    /// The short line on the dim button that says why it is dim; empty hides it. It stands outside the dimmed look, so
    /// that it reads at full strength over the faded disc. A press anywhere but on the button puts it aside, until
    /// another reason is set.
    void SetDimReason(const std::string& reason);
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
    /// Why the button is dim, drawn over its disc while it is.
    Engine::Ref<Engine::Text> DimReason;
    /// The dark plate behind those words, shown with them, as the attack's note has one. Optional.
    Engine::Ref<Engine::SceneObject> DimReasonPlate;
    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    /// Draws nothing; only catches touches.
    Engine::Ref<Engine::Image> RaycastImage;
    Engine::Ref<Engine::SceneObject> PositiveVFXRoot;
    Engine::Ref<Engine::SceneObject> NegativeVFXRoot;
    std::vector<Engine::Ref<AbilityCardPip>> CardPips;
    /// Answers the back key while the ability is armed, before the battle's own answer: a press disarms it, as a tap on
    /// its cancel mark does. Authored off; it is on only while armed.
    Engine::Ref<Studio::Core::SystemButtonEventsHandler> BackKey;
    /// Called with the negation of every new value.
    Engine::ActionList InverseToggleEvent;
    /// Raised by a press on the toggle while it is depleted, which the toggle itself ignores, so that whoever knows why
    /// can say so: as the finger comes down, so that a finger held on the greyed button reads why.
    Engine::Event<> DepletedPressEvent;
    /// Raised as the finger comes down on the toggle while it can be operated, lit or dim: a finger held on it reads
    /// at once what a tap would say, as a finger held on a figure does, rather than only once it is lifted.
    Engine::Event<> PressEvent;

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    /// Whether a finger held on the lit, unarmed toggle shows its name and what it does, until it is lifted.
    bool Previewing() const { return Previewing_; }
    /// How long a finger stays down before it is a hold, in real seconds, as on the battle's other buttons: a hold
    /// reads the button and leaves it as it was, armed or not, so the release is no tap.
    float HoldSeconds = 0.5f;
    Engine::Ref<Engine::SceneObject> VFXRoot;

    /// The plate behind the armed ability's words, and everything that moves with it: the plates, the words.
    Engine::Ref<Engine::SceneObject> ArmedPlate;
    std::vector<Engine::Ref<Engine::SceneObject>> ArmedWords;
    /// Moves the plate and its words up or down beside the button, or to the screen's other edge, to where they hide
    /// the least of the field as the camera shows it, and nothing of the rest of the HUD or a guide's box: as they
    /// stand while the ability is armed.
    void PlaceArmedWords(const Engine::Camera& camera);
    /// Makes the boxes of what the ability does and of how to use it as tall as their words need at the card's size,
    /// and the plate with them: a longer text than the authored boxes hold pushes the words under it, and the plate's
    /// foot, down, so that it never runs into them. True when anything moved or grew.
    bool FitArmedWords();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void HandleToggle(bool on);
    void Disarm();
    void ShowArmed(bool on);
    /// The name, what it does and how to use it, on their plate.
    void ShowWords(bool on);

    struct ArmedPlace {
        Engine::Vec2 Position{0};
        Engine::Vec2 Size{0};
    };
    /// Where each of the armed words stands, and how large it is, as authored.
    std::vector<ArmedPlace> ArmedAuthored_;
    /// Where each of the armed words stands once fitted to its texts, and how far they are moved from there, in the
    /// HUD's units.
    std::vector<Engine::Vec2> ArmedHomes_;
    /// The texts that the boxes were last fitted to.
    std::string FittedEffect_, FittedTargeting_;
    Engine::Vec2 ArmedShift_{0.0f};
    int LateUpdates_ = 0;
    bool Previewing_ = false;
    /// The press under way, from when, and whether it has become a hold.
    bool Down_ = false;
    bool Held_ = false;
    double DownAt_ = 0;
    ButtonNote DimNote_;
};

}  // namespace Korvex::Combat
