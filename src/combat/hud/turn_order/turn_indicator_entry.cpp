/*
 * Binds portraits to slots, fills them from turn-order records, and slides and fades them with
 * coroutines that advance once per frame. SetTurnOrderEntry settles what an entry shows, and the
 * sliding methods work out a target and leave the motion to MoveAsync. A slide also updates
 * RootIndex, the slot the entry is bound for, which the strip reads when it binds entries anew.
 * All entries share one acting combatant through CurrentCombatant; it decides which health bar is
 * shown as current and where the highlight returns after a touch. A press runs from OnPointerDown
 * through OnUpdate to OnPointerUp, with a timer covering short taps.
 */
#include "combat/hud/turn_order/turn_indicator_entry.h"

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/turn_order/turn_indicator.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "core/device/kernel.h"
#include "core/input_gate.h"
#include "core/sprite_pivot.h"
#include "engine/application/globals.h"
#include "engine/async/clock.h"
#include "engine/input/finger.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Korvex::Combat {
namespace {

// Null when the combatant has no visual or the visual has no bar, so callers test the result
// before using it.
CanvasHealthBarController* HealthBarOf(const Combat::Combatant& combatant) {
    return combatant.VisualEntity ? combatant.VisualEntity.As<EntityVisualBase>()->HealthbarController.Get() : nullptr;
}

// Each link from combatant to battle, room and victory conditions may be absent; a gap anywhere
// simply means no leader.
bool IsLeader(const Combat::Combatant& combatant) {
    const CombatSimulator* battle = combatant.CombatSimulator.Get();
    const RoomInstance* room = battle ? battle->CurrentRoomInstance.Get() : nullptr;
    const RoomVictoryConditions* victory = room ? room->VictoryConditions.Get() : nullptr;
    return victory && victory->IsLeader(combatant);
}

// Held as an engine global, so every entry reads and writes the same reference.
struct CurrentCombatantHolder {
    Engine::Ref<Combatant> Combatant;
};

}  // namespace

using DisplayType = CanvasHealthBarController::HealthBarDisplayType;

void TurnIndicatorEntryRoot::Describe(Engine::Type<TurnIndicatorEntryRoot>& type) {
    type.Field("Entry", &TurnIndicatorEntryRoot::Entry, Engine::Required);
}

// The slot that held the entry before is not told: its own Entry still points here until another
// SetEntry replaces it. A rearrangement therefore has to bind each slot involved.
void TurnIndicatorEntryRoot::SetEntry(TurnIndicatorEntry& newEntry, bool clearLocal) {
    Entry = &newEntry;
    newEntry.Root = this;
    newEntry.Owner().SetParent(&Owner(), Engine::Keep::WorldPose);
    // Has to follow SetParent, because a local position is measured from the parent and the origin
    // meant here is the new slot's.
    if (clearLocal) newEntry.Owner().SetLocalPosition({});
    newEntry.RootIndex = RootIndex;
}

void TurnIndicatorEntry::Describe(Engine::Type<TurnIndicatorEntry>& type) {
    type.Field("CanvasGroup", &TurnIndicatorEntry::CanvasGroup, Engine::Required);
    type.Field("VerticalCurve", &TurnIndicatorEntry::VerticalCurve);
    type.Field("HorizontalCurve", &TurnIndicatorEntry::HorizontalCurve);
    type.Field("FadeCurve", &TurnIndicatorEntry::FadeCurve);
    type.Field("ThumbnailImage", &TurnIndicatorEntry::ThumbnailImage, Engine::Required);
    type.Field("TimeToMove", &TurnIndicatorEntry::TimeToMove);
    type.Field("PlayerBackground", &TurnIndicatorEntry::PlayerBackground);
    type.Field("EnemyBackground", &TurnIndicatorEntry::EnemyBackground);
    type.Field("PlayerArrow", &TurnIndicatorEntry::PlayerArrow);
    type.Field("EnemyArrow", &TurnIndicatorEntry::EnemyArrow);
    type.Field("LeaderMark", &TurnIndicatorEntry::LeaderMark);
    type.Field("NamePlate", &TurnIndicatorEntry::NamePlate);
    type.Field("LaterRound", &TurnIndicatorEntry::LaterRound);
    type.Field("RoundMark", &TurnIndicatorEntry::RoundMark);
    type.Field("RoundNumber", &TurnIndicatorEntry::RoundNumber);
}

// Hands out the shared reference itself, so assigning to the result changes the acting combatant
// for all entries. SetTurnOrderEntry sets it and LetGoOfTheFallen clears it.
Engine::Ref<Combatant>& TurnIndicatorEntry::CurrentCombatant() {
    return Engine::Global<CurrentCombatantHolder>().Combatant;
}

void TurnIndicatorEntry::OnStart() {
    RectTransform = &Engine::RectTransform::Of(Owner());
    // Measured once here; the slides use this size as the length of a step, so a later resize of
    // the portrait does not alter them.
    Size = RectTransform->Size();
}

void TurnIndicatorEntry::OnPointerDown(const Engine::PointerEvent&) {
    Pressed_ = true;
    // Lets OnUpdate open the inspector once for this press.
    HoldShown_ = false;
    if (const Engine::Finger* finger = Engine::Input().Fingers.Current()) ShowEntityHighlight(*finger);
}

void TurnIndicatorEntry::OnPointerUp(const Engine::PointerEvent&) {
    Pressed_ = false;
    // Unforced, so after a short tap the running timer keeps the cell lit and ends the highlight
    // itself. After a hold the timer is already gone, and the highlight goes back at once.
    HideEntityHighlight(false);
}

void TurnIndicatorEntry::OnUpdate() {
    // A hold keeps the highlight on the touched combatant and opens the inspector.
    const Engine::Finger* finger = Engine::Input().Fingers.Current();
    if (!Pressed_ || HoldShown_ || !finger || !finger->IsOld()) return;
    // Set before the calls below, so the following frames of the same hold return early and do not
    // open the inspector again.
    HoldShown_ = true;
    // Called a second time for the press: once the finger's age has passed the tap threshold, this
    // cancels the timer that the touch started.
    ShowEntityHighlight(*finger);
    ShowEntityInfo(*finger);
}

// Only the entry's side of the bond is cut. The slot keeps its Entry, so the strip can still reach
// a detached portrait by slot number, while the null Root tells it that the portrait has left the
// row.
void TurnIndicatorEntry::DetachFromRoot() {
    if (!Root) return Engine::Log::Error("Trying to disconnect from null root");
    // The new parent is found through Root, so this comes before Root is cleared. Keeping the
    // world pose stops the portrait from jumping as it changes parent.
    if (Root->OwningIndicator && Root->OwningIndicator->ViewportTransform)
        Owner().SetParent(&Root->OwningIndicator->ViewportTransform->Owner(), Engine::Keep::WorldPose);
    Root = nullptr;
}

void TurnIndicatorEntry::ShowRound(bool later, int startsRound) {
    if (LaterRound) LaterRound->SetActive(later);
    if (RoundMark) RoundMark->SetActive(startsRound > 0);
    // With 0 the divider is hidden and the old text is left as it was.
    if (RoundNumber && startsRound > 0) RoundNumber->SetText(std::to_string(startsRound));
}

void TurnIndicatorEntry::SetTurnOrderEntry(const TurnOrderEntry* entry, bool currentEntity) {
    if (!entry || !entry->Combatant) {
        Combatant = nullptr;
        if (LeaderMark) LeaderMark->SetActive(false);
        if (NamePlate) NamePlate->SetActive(false);
        // A slot left without a record after a death would go on showing the fallen face as one still to act, so it
        // stands empty until the next turn fills it.
        if (ThumbnailImage) ThumbnailImage->SetEnabled(false);
        // Goes over the addresses of the references, since each of these images is optional and
        // has to be tested before use.
        for (const auto* marking : {&PlayerBackground, &PlayerArrow, &EnemyBackground, &EnemyArrow})
            if (*marking) (*marking)->SetEnabled(false);
        return;
    }
    Combatant = entry->Combatant;
    const Combat::Combatant& shown = *Combatant;
    // Must precede the health bar choice below, which compares with the shared combatant.
    if (currentEntity) CurrentCombatant() = Combatant;
    if (ThumbnailImage) {
        ThumbnailImage->SetEnabled(true);
        // The acting entry takes the battle image, the row the thumbnail.
        ThumbnailImage->Sprite = currentEntity ? shown.BattleImage : shown.Thumbnail;
        if (currentEntity && ThumbnailImage->Sprite) {
            using Studio::Core::DeviceMemoryLevel;
            const DeviceMemoryLevel memory = Studio::Core::Kernel::MemoryLevel();
            const float reference = memory == DeviceMemoryLevel::UltraLow || memory == DeviceMemoryLevel::Low  ? 512.0f
                                    : memory == DeviceMemoryLevel::Medium || memory == DeviceMemoryLevel::High ? 1024.0f
                                                                                                               : 0.0f;
            // A reference of 0, from any memory level not named above, leaves the pivot alone.
            if (reference > 0)
                Studio::Core::CoreExtensions::SetPivotFromSprite(*ThumbnailImage, Engine::Vec2(reference));
        }
        // Enemies face the other way in the row, but not as the acting one.
        Engine::Vec3 scale = ThumbnailImage->Owner().LocalScale();
        const bool mirrored = shown.HasCategory(GridEntityCategory::Enemy) && !currentEntity;
        // Taking the absolute value first makes the result independent of the portrait used
        // before: a reused entry at -1 becomes 1 for a player and stays -1 for an enemy.
        scale.x = mirrored ? -std::abs(scale.x) : std::abs(scale.x);
        ThumbnailImage->Owner().SetLocalScale(scale);
    }
    const bool player = shown.HasCategory(GridEntityCategory::Player);
    for (const auto* marking : {&PlayerBackground, &PlayerArrow})
        if (*marking) (*marking)->SetEnabled(player);
    // Whatever lacks the Player category gets the enemy markings, whether or not it has the Enemy
    // category.
    for (const auto* marking : {&EnemyBackground, &EnemyArrow})
        if (*marking) (*marking)->SetEnabled(!player);
    if (LeaderMark) LeaderMark->SetActive(IsLeader(shown));
    CanvasHealthBarController* bar = HealthBarOf(shown);
    if (bar && bar->HealthBarType != DisplayType::Boss) {
        // Compares combatants and does not use currentEntity: the acting one may also stand in the
        // row for a later turn, and filling that small portrait must not turn its bar back to
        // Standard.
        bar->SetDisplayType(Combatant == CurrentCombatant() ? DisplayType::Current : DisplayType::Standard);
    }
    if (NamePlate) NamePlate->SetActive(bar && bar->HealthBarType == DisplayType::Current);
}

void TurnIndicatorEntry::LetGoOfTheFallen() {
    // Done while Combatant is still known, since the next call forgets it. The comparison protects
    // a new acting combatant that another entry has already set.
    if (Combatant && CurrentCombatant() == Combatant) CurrentCombatant() = nullptr;
    SetTurnOrderEntry(nullptr, true);
}

// Here newIndex is the slot number itself, not an offset, and it is stored only when the move has
// ended.
Engine::Task<> TurnIndicatorEntry::AnimateUpAsync(int multiple, bool skip, int newIndex) {
    const Engine::Vec2 from = RectTransform ? RectTransform->AnchoredPosition() : Engine::Vec2();
    // The start lies inside the multiplied bracket, so the distance is a whole number of steps
    // when the entry starts at 0 or multiple is 1. From 0, with a height of 100, a top padding of
    // 10 and multiple 2, the target is 220.
    const Engine::Vec2 to{from.x, (from.y + Size.y + Padding.Top) * static_cast<float>(multiple)};
    co_await MoveAsync(to - from, skip);
    if (newIndex != NoIndexChange) RootIndex = newIndex;
}

Engine::Task<> TurnIndicatorEntry::AnimateDownAsync(int multiple, bool skip, int newIndex) {
    const Engine::Vec2 from = RectTransform ? RectTransform->AnchoredPosition() : Engine::Vec2();
    const Engine::Vec2 to{from.x, (from.y - Size.y - Padding.Top) * static_cast<float>(multiple)};
    co_await MoveAsync(to - from, skip);
    if (newIndex != NoIndexChange) RootIndex = newIndex;
}

Engine::Task<> TurnIndicatorEntry::AnimateLeftAsync(int multiple, bool skip, bool) {
    const Engine::Vec2 from = RectTransform ? RectTransform->AnchoredPosition() : Engine::Vec2();
    // From the slot's origin, a width of 80, a spacing of 10 and multiple 3 give x = -270, three
    // slots to the left.
    const Engine::Vec2 to{(from.x - Size.x - Spacing) * static_cast<float>(multiple), from.y};
    co_await MoveAsync(to - from, skip);
    // Relative, unlike the vertical moves, and may go below 0; ReassignRoots brings it back into
    // range.
    RootIndex -= multiple;
}

Engine::Task<> TurnIndicatorEntry::AnimateRightAsync(int multiple, bool skip) {
    const Engine::Vec2 from = RectTransform ? RectTransform->AnchoredPosition() : Engine::Vec2();
    const Engine::Vec2 to{(from.x + Size.x + Spacing) * static_cast<float>(multiple), from.y};
    co_await MoveAsync(to - from, skip);
    RootIndex += multiple;
}

Engine::Task<> TurnIndicatorEntry::MoveAsync(Engine::Vec2 delta, bool skip) {
    if (!RectTransform) co_return;
    // Each frame is computed from this fixed start and not from the last position, so rounding
    // does not build up.
    const Engine::Vec2 from = RectTransform->AnchoredPosition();
    if (!skip) {
        for (float timer = 0; timer <= TimeToMove;) {
            if (IsDestroyed()) co_return;
            // A TimeToMove of 0 evaluates the curve at its end, which avoids dividing by zero.
            const float t = std::clamp(VerticalCurve.Evaluate(TimeToMove > 0 ? timer / TimeToMove : 1.0f), 0.0f, 1.0f);
            RectTransform->SetAnchoredPosition(from + delta * t);
            timer += Engine::Time().DeltaTime();
            co_await Engine::NextUpdate();
        }
    }
    // Lands exactly on the target, whatever the last frame's timer was; a skipped move consists of
    // this line alone.
    if (!IsDestroyed()) RectTransform->SetAnchoredPosition(from + delta);
}

Engine::Task<> TurnIndicatorEntry::FadeIn(bool skip) {
    return FadeAsync(true, skip);
}
Engine::Task<> TurnIndicatorEntry::FadeOut(bool skip) {
    return FadeAsync(false, skip);
}

Engine::Task<> TurnIndicatorEntry::FadeAsync(bool in, bool skip) {
    if (!CanvasGroup) co_return;
    // A later fade takes over: the fade-out of a face that leaves the row, still running as the face comes round to
    // the last slot and is shown there at once, would otherwise leave it faded away.
    const int fade = ++Fades_;
    if (!skip) {
        for (float progress = 0; progress <= 1;) {
            if (IsDestroyed() || fade != Fades_) co_return;
            CanvasGroup->Alpha = FadeCurve.Evaluate(in ? progress : 1 - progress);
            // With TimeToMove 0.25 and a frame of 0.025 s, progress grows by 0.1. With TimeToMove
            // 0 the step of 2 ends the loop after one frame.
            progress += TimeToMove > 0 ? Engine::Time().SmoothDeltaTime() / TimeToMove : 2.0f;
            co_await Engine::NextUpdate();
        }
    }
    // A skipped fade has also raised the counter, so it stops any fade still running before that
    // one can write Alpha again.
    if (!IsDestroyed() && fade == Fades_) CanvasGroup->Alpha = in ? 1.0f : 0.0f;
}

void TurnIndicatorEntry::ShowEntityInfo(const Engine::Finger&) {
    // Slots past a removal keep a picture without a combatant.
    if (!Combatant || !Studio::Core::EventSystemSingleton::PermitCustom("TurnIndicatorEntry")) return;
    if (auto* visual = Combatant->VisualEntity.As<CombatantVisual>()) visual->ShowCombatantInspector();
}

void TurnIndicatorEntry::ShowEntityHighlight(const Engine::Finger& finger) {
    if (!Combatant) return;
    const auto* simulator = Combatant->CombatSimulator.Get();
    if (simulator && simulator->CombatVisualiser && Combatant->OccupiedCell())
        simulator->CombatVisualiser->HighlightCurrent(*Combatant->OccupiedCell());
    namespace Timers = Studio::Core::TimerManager;
    if (finger.Age > Engine::Finger::TapThreshold) {
        Timers::ClearTimer(UnhighlightCharacterTimerHandle);
        UnhighlightCharacterTimerHandle = {};
        return;
    }
    // The timer ends with this entry, so it never reaches a destroyed one.
    UnhighlightCharacterTimerHandle = Timers::AddTimer(1.0, 1, this, [this] { HideEntityHighlight(true); }, true);
}

// The highlight is not switched off but handed back to the acting combatant's cell. Unforced calls
// give way to a running timer, whose own call is forced.
void TurnIndicatorEntry::HideEntityHighlight(bool forced) {
    namespace Timers = Studio::Core::TimerManager;
    if (Timers::IsTimerActive(UnhighlightCharacterTimerHandle) && !forced) return;
    const auto& acting = CurrentCombatant();
    if (acting && acting->OccupiedCell() && acting->CombatSimulator && acting->CombatSimulator->CombatVisualiser)
        acting->CombatSimulator->CombatVisualiser->HighlightCurrent(*acting->OccupiedCell());
    Timers::ClearTimer(UnhighlightCharacterTimerHandle);
    UnhighlightCharacterTimerHandle = {};
}

}  // namespace Korvex::Combat
