#include "combat/hud/controls/ability_toggle.h"

#include "combat/hud/controls/ability_card.h"
#include "core/core_manager.h"
#include "engine/reflect/type.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/audio/i_audio_manager.h"

namespace Korvex::Combat {

using Studio::Presentation::SoundEvent;

void AbilityCardPip::Describe(Engine::Type<AbilityCardPip>& type) {
    type.Field("FullImage", &AbilityCardPip::FullImage);
    type.Field("EmptyImage", &AbilityCardPip::EmptyImage);
    type.Field("IsFull", &AbilityCardPip::IsFull);
}

void AbilityCardPip::SetIsFull(bool full) {
    if (FullImage) FullImage->SetEnabled(full);
    IsFull = full;
}

void SetPipUses(const std::vector<Engine::Ref<AbilityCardPip>>& pips, int uses, int maxUses) {
    const int count = static_cast<int>(pips.size());
    for (int index = 0; index < count; ++index) {
        if (!pips[index]) continue;
        AbilityCardPip& pip = *pips[index];
        pip.SetIsFull(index >= maxUses - uses);
        const bool shown = count >= maxUses && index < maxUses;
        pip.SetEnabled(shown);
        pip.Owner().SetActive(shown);
    }
}

void SpendPipUse(const std::vector<Engine::Ref<AbilityCardPip>>& pips) {
    for (const auto& pip : pips) {
        if (pip && pip->IsFull && pip->Enabled() && pip->Owner().ActiveSelf()) return pip->SetIsFull(false);
    }
}

void AbilityToggle::Describe(Engine::Type<AbilityToggle>& type) {
    type.Field("Toggle", &AbilityToggle::Toggle, Engine::Required);
    type.Field("AbilityName", &AbilityToggle::AbilityName);
    type.Field("AbilityTargetingDescription", &AbilityToggle::AbilityTargetingDescription);
    type.Field("AbilityEffectDescription", &AbilityToggle::AbilityEffectDescription);
    type.Field("AbilityImage", &AbilityToggle::AbilityImage);
    type.Field("AbilityCancel", &AbilityToggle::AbilityCancel);
    type.Field("CanvasGroup", &AbilityToggle::CanvasGroup);
    type.Field("RaycastImage", &AbilityToggle::RaycastImage);
    type.Field("PositiveVFXRoot", &AbilityToggle::PositiveVFXRoot);
    type.Field("NegativeVFXRoot", &AbilityToggle::NegativeVFXRoot);
    type.Field("CardPips", &AbilityToggle::CardPips);
    type.Field("InverseToggleEvent", &AbilityToggle::InverseToggleEvent);
}

void AbilityToggle::OnStart() {
    if (Toggle) Toggle->ValueChanged.Subscribe(this, &AbilityToggle::HandleToggle);
    // As the card: nothing can be armed until a hero waits for the player.
    SetActive(false);
}

void AbilityToggle::SetActive(bool active) {
    if (RaycastImage) RaycastImage->RaycastTarget = active;
    if (CanvasGroup) CanvasGroup->Alpha = active ? 1.0f : 0.1f;
    // Dimmed, it still takes a press, which is refused; sinking under the finger first, it would read as taken.
    if (Toggle) Toggle->ShowsState = active;
    ShowArmed(Toggle && Toggle->IsOn());
}

void AbilityToggle::SetDepleted(bool depleted) {
    if (Toggle) Toggle->Interactable = !depleted;
    if (CanvasGroup) CanvasGroup->Alpha = 1.0f;
}

void AbilityToggle::OnPointerDown(const Engine::PointerEvent&) {
    // Its own flag alone: a HUD faded out takes no presses at all.
    if (Toggle && !Toggle->Interactable && DepletedPressEvent.HasSubscribers()) DepletedPressEvent.Raise();
}

void AbilityToggle::SetCategory(AbilityCategory category) {
    VFXRoot = category == AbilityCategory::Aggressive ? NegativeVFXRoot : PositiveVFXRoot;
}

void AbilityToggle::HandleToggle(bool on) {
    InverseToggleEvent.Invoke(!on);
    const bool wasArmed = AbilityCancel && AbilityCancel->Enabled();
    if (auto* audio = Studio::Core::CoreManager::AudioManager())
        audio->PlayOneShot(wasArmed ? SoundEvent::SfxDragStop : SoundEvent::SfxDragStart);
    ShowArmed(on);
    if (VFXRoot) VFXRoot->SetActive(on);
}

void AbilityToggle::ShowArmed(bool on) {
    for (Engine::Component* part : {static_cast<Engine::Component*>(AbilityName.Get()),
                                    static_cast<Engine::Component*>(AbilityTargetingDescription.Get()),
                                    static_cast<Engine::Component*>(AbilityEffectDescription.Get()),
                                    static_cast<Engine::Component*>(AbilityCancel.Get())})
        if (part) part->SetEnabled(on);
    // Armed, the name stands beside the card: the card's own title under it would say it a second time.
    const auto* card = Owner().GetComponentInChildren<AbilityCard>(Engine::Inactive::Include);
    if (card && card->CardTitle && card->CardTitle.Get() != AbilityName.Get()) card->CardTitle->SetEnabled(!on);
}

}  // namespace Korvex::Combat
