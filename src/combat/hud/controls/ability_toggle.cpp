#include "combat/hud/controls/ability_toggle.h"

#include <cmath>
#include <limits>

#include "combat/hud/controls/ability_card.h"
#include "combat/hud/field_cover.h"
#include "combat/scene/combat_camera.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "core/back_button/system_button_events.h"
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "engine/application/application.h"
#include "engine/async/clock.h"
#include "engine/base/rectangles.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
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
    type.Field("DimReason", &AbilityToggle::DimReason);
    type.Field("DimReasonPlate", &AbilityToggle::DimReasonPlate);
    type.Field("CanvasGroup", &AbilityToggle::CanvasGroup);
    type.Field("RaycastImage", &AbilityToggle::RaycastImage);
    type.Field("PositiveVFXRoot", &AbilityToggle::PositiveVFXRoot);
    type.Field("NegativeVFXRoot", &AbilityToggle::NegativeVFXRoot);
    type.Field("CardPips", &AbilityToggle::CardPips);
    type.Field("BackKey", &AbilityToggle::BackKey);
    type.Field("InverseToggleEvent", &AbilityToggle::InverseToggleEvent);
    type.Field("ArmedPlate", &AbilityToggle::ArmedPlate);
    type.Field("ArmedWords", &AbilityToggle::ArmedWords);
    type.Field("HoldSeconds", &AbilityToggle::HoldSeconds);
}

void AbilityToggle::OnStart() {
    if (Toggle) Toggle->ValueChanged.Subscribe(this, &AbilityToggle::HandleToggle);
    if (BackKey) BackKey->BackButtonPressed.Subscribe(this, &AbilityToggle::Disarm);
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

void AbilityToggle::SetDimReason(const std::string& reason) {
    DimNote_.Set(reason, DimReason.Get(), DimReasonPlate.Get());
}

void AbilityToggle::OnPointerDown(const Engine::PointerEvent&) {
    if (!Toggle) return;
    Down_ = true;
    Held_ = false;
    DownAt_ = Engine::Time().RealTime();
    // Its own flag alone: a HUD faded out takes no presses at all.
    if (!Toggle->Interactable) {
        if (DepletedPressEvent.HasSubscribers()) DepletedPressEvent.Raise();
        return;
    }
    // Lit and not yet armed, the finger on it shows what the ability is, with the words that arming it shows; the
    // release that arms it keeps them, one that does not takes them back.
    if (Toggle->ShowsState && !Toggle->IsOn()) {
        Previewing_ = true;
        ShowWords(true);
        if (VFXRoot) VFXRoot->SetActive(true);
        LateUpdates_ = 0;
    }
    if (PressEvent.HasSubscribers()) PressEvent.Raise();
}

void AbilityToggle::OnPointerUp(const Engine::PointerEvent&) {
    Down_ = false;
    if (!std::exchange(Previewing_, false) || (Toggle && Toggle->IsOn())) return;
    ShowWords(false);
    if (VFXRoot) VFXRoot->SetActive(false);
}

void AbilityToggle::SetCategory(AbilityCategory category) {
    VFXRoot = category == AbilityCategory::Aggressive ? NegativeVFXRoot : PositiveVFXRoot;
}

void AbilityToggle::OnUpdate() {
    DimNote_.PutAsideOnAPressElsewhere(Owner(), DimReason.Get(), DimReasonPlate.Get());
    // A finger kept on the button reads it: lifted, it arms nothing, nor takes back what is armed, so that the next tap
    // on the field does what it would have done before.
    if (!Down_ || Held_ || Engine::Time().RealTime() - DownAt_ < HoldSeconds) return;
    Held_ = true;
    Engine::Input().WithholdClick();
}

void AbilityToggle::OnDisable() {
    Down_ = Held_ = false;
}

void AbilityToggle::OnLateUpdate() {
    // Placed as it is armed, and now and then while it stays armed, as the view settles or the figures move; at once
    // when its words have grown or shrunk.
    constexpr int Every = 10;
    if (!Toggle || !(Toggle->IsOn() || Previewing_)) return;
    if (FitArmedWords()) LateUpdates_ = 0;
    if (++LateUpdates_ % Every != 1) return;
    const auto* rig = Engine::Scenes().FindComponent<CombatCamera>();
    if (rig && rig->CombatCameraComponent) PlaceArmedWords(*rig->CombatCameraComponent);
}

void AbilityToggle::PlaceArmedWords(const Engine::Camera& camera) {
    // In the HUD's units: the steps tried up and down, and the least gap to the screen's edges.
    constexpr float Step = 12.0f, Margin = 12.0f;
    // How many places are tried across the screen beyond home, evenly as far as its other edge.
    constexpr int Across = 3;
    // How far the plate may reach into another part's box, whose edge beside it is empty: the corner of the column
    // of buttons, whose widest box, under End turn's label, juts out past the disc above it.
    constexpr float Beside = 12.0f;
    // What lying over another part of the HUD or a guide's box costs: more than any field that it would hide.
    constexpr float OverAPart = 1000.0f;
    const auto* simulator = Engine::Scenes().FindComponent<CombatSimulator>();
    if (!ArmedPlate || !simulator || !simulator->GridSystem) return;
    FitArmedWords();
    Engine::RectTransform::FlushLayouts();
    Engine::RectTransform& plate = Engine::RectTransform::Of(*ArmedPlate);
    const Engine::Rect now = plate.ScreenRect();
    const float scale = plate.Size().y > 0 ? now.Size.y / plate.Size().y : 0.0f;
    if (scale <= 0) return;
    const Engine::Rect home{now.Min - ArmedShift_ * scale, now.Size};
    const Engine::Vec2 screen(Engine::App().ScreenSize());

    std::vector<Engine::Rect> parts;
    std::optional<BarPlace> bar;
    if (auto* rig = Engine::Scenes().FindComponent<CombatCamera>()) {
        parts = rig->HudObstacleRects();
        bar = BarPlace{rig->BarAbove(), rig->BarSize * scale + Engine::Vec2(2 * rig->FitMargin)};
    }
    auto* dialogue = Studio::Core::CoreManager::IsNull() ? nullptr : Studio::Core::CoreManager::Dialogue();
    if (const std::optional<Engine::Rect> panel = dialogue ? dialogue->ShownPanelRect() : std::nullopt)
        parts.push_back(*panel);
    const std::vector<FieldCell> field = FieldOnScreen(*simulator->GridSystem, camera, bar);

    // Up and down beside the button, as far as the screen allows, and where the field leaves no room there, further
    // across the screen, as far as its other edge, which a view leaning towards a hero in the button's corner leaves
    // free. Nearer home wins where two hide as little.
    Engine::Vec2 best(0);
    float least = std::numeric_limits<float>::max();
    const Engine::Vec2 lowest = (Engine::Vec2(Margin * scale) - home.Min) / scale;
    const Engine::Vec2 highest = (screen - Engine::Vec2(Margin * scale) - home.Max()) / scale;
    for (int across = 0; across <= Across; ++across) {
        for (float up = std::ceil(lowest.y / Step) * Step; up <= highest.y; up += Step) {
            const Engine::Vec2 shift(std::min(lowest.x * static_cast<float>(across) / Across, 0.0f), up);
            const Engine::Rect at{home.Min + shift * scale, home.Size};
            float cost = FieldHidden(at, field) + (std::abs(shift.x) + std::abs(shift.y)) * 0.0001f;
            for (const Engine::Rect& part : parts)
                if (Engine::Overlap(at, part, Beside * scale)) cost += OverAPart;
            if (cost < least) least = cost, best = shift;
        }
    }
    ArmedShift_ = best;
    for (size_t index = 0; index < ArmedWords.size() && index < ArmedHomes_.size(); ++index) {
        if (ArmedWords[index])
            Engine::RectTransform::Of(*ArmedWords[index]).SetAnchoredPosition(ArmedHomes_[index] + best);
    }
}

bool AbilityToggle::FitArmedWords() {
    // What each box keeps free under, or over, its words: the two texts stand edge to edge, and this is their gap.
    constexpr float Spare = 6.0f;
    if (ArmedAuthored_.empty()) {
        // Recorded before anything has been moved: the words stand at home until they are first placed.
        for (const auto& word : ArmedWords) {
            if (!word) {
                ArmedAuthored_.push_back({});
                continue;
            }
            const Engine::RectTransform& rect = Engine::RectTransform::Of(*word);
            ArmedAuthored_.push_back({rect.AnchoredPosition() - ArmedShift_, rect.Size()});
        }
    }
    const std::string effect = AbilityEffectDescription ? AbilityEffectDescription->GetText() : std::string();
    const std::string targeting = AbilityTargetingDescription ? AbilityTargetingDescription->GetText() : std::string();
    if (ArmedHomes_.size() == ArmedAuthored_.size() && effect == FittedEffect_ && targeting == FittedTargeting_)
        return false;
    FittedEffect_ = effect;
    FittedTargeting_ = targeting;
    const auto authoredOf = [this](const Engine::Text* text) -> const ArmedPlace* {
        for (size_t index = 0; index < ArmedWords.size(); ++index)
            if (text && ArmedWords[index].Get() == &text->Owner()) return &ArmedAuthored_[index];
        return nullptr;
    };
    // How much taller than authored each box must be to hold its words whole, at their own size.
    const auto growth = [&](const Engine::Text* text) {
        const ArmedPlace* authored = authoredOf(text);
        if (!authored || text->GetText().empty()) return 0.0f;
        return std::max(0.0f, text->HeightOf(text->GetText()) + Spare - authored->Size.y);
    };
    const float effectGrows = growth(AbilityEffectDescription.Get());
    const float targetingGrows = growth(AbilityTargetingDescription.Get());
    ArmedHomes_.assign(ArmedAuthored_.size(), Engine::Vec2(0));
    for (size_t index = 0; index < ArmedWords.size(); ++index) {
        if (!ArmedWords[index]) continue;
        Engine::SceneObject& word = *ArmedWords[index];
        Engine::RectTransform& rect = Engine::RectTransform::Of(word);
        const ArmedPlace& authored = ArmedAuthored_[index];
        // Each box keeps its top where it was drawn and grows down; what stands under a box moves down with it.
        const float below = 1.0f - rect.Pivot().y;
        float grows = 0, moves = 0;
        if (AbilityEffectDescription && &word == &AbilityEffectDescription->Owner()) {
            grows = effectGrows;
        } else if (AbilityTargetingDescription && &word == &AbilityTargetingDescription->Owner()) {
            grows = targetingGrows;
            moves = effectGrows;
        } else if (!AbilityName || &word != &AbilityName->Owner()) {
            // A plate, behind them all.
            grows = effectGrows + targetingGrows;
        }
        rect.SetSize(1, authored.Size.y + grows);
        ArmedHomes_[index] = authored.Position - Engine::Vec2(0, moves + grows * below);
        rect.SetAnchoredPosition(ArmedHomes_[index] + ArmedShift_);
    }
    return true;
}

void AbilityToggle::HandleToggle(bool on) {
    InverseToggleEvent.Invoke(!on);
    const bool wasArmed = AbilityCancel && AbilityCancel->Enabled();
    if (auto* audio = Studio::Core::CoreManager::AudioManager())
        audio->PlayOneShot(wasArmed ? SoundEvent::SfxDragStop : SoundEvent::SfxDragStart);
    ShowArmed(on);
    if (VFXRoot) VFXRoot->SetActive(on);
    LateUpdates_ = 0;
}

void AbilityToggle::Disarm() {
    if (Toggle && Toggle->IsOn()) Toggle->SetIsOn(false);
}

void AbilityToggle::ShowArmed(bool on) {
    // Armed, the back key is the ability's to take back first; the handler re-enters the stack on top each time.
    if (BackKey && BackKey->Enabled() != on) BackKey->SetEnabled(on);
    if (AbilityCancel) AbilityCancel->SetEnabled(on);
    ShowWords(on);
}

void AbilityToggle::ShowWords(bool on) {
    for (Engine::Component* part : {static_cast<Engine::Component*>(AbilityName.Get()),
                                    static_cast<Engine::Component*>(AbilityTargetingDescription.Get()),
                                    static_cast<Engine::Component*>(AbilityEffectDescription.Get())})
        if (part) part->SetEnabled(on);
    // Armed, the name stands beside the card: the card's own title under it would say it a second time.
    const auto* card = Owner().GetComponentInChildren<AbilityCard>(Engine::Inactive::Include);
    if (card && card->CardTitle && card->CardTitle.Get() != AbilityName.Get()) card->CardTitle->SetEnabled(!on);
}

}  // namespace Korvex::Combat
