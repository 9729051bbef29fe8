#include "combat/hud/turn_order/turn_indicator.h"

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/services/i_localisation_manager.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/material.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Korvex::Combat {
namespace {

/// Two missing combatants are the same.
bool SameCombatant(const TurnOrderEntry& a, const TurnOrderEntry& b) {
    return bool(a.Combatant) == bool(b.Combatant) && (!a.Combatant || a.Combatant->UID == b.Combatant->UID);
}

bool SameRecord(const TurnOrderEntry& a, const TurnOrderEntry& b) {
    return SameCombatant(a, b) && a.Index == b.Index;
}

CanvasHealthBarController* BarOf(const Combatant* combatant) {
    const auto* visual = combatant ? combatant->VisualEntity.As<EntityVisualBase>() : nullptr;
    return visual ? visual->HealthbarController.Get() : nullptr;
}

/// Out of the battle, and seen to be: the battle decides a blow before it is shown, and a foe that it fells stands in
/// the row until its figure falls.
bool FallSeen(const Combatant& combatant) {
    if (combatant.InSimulation()) return false;
    const auto* visual = combatant.VisualEntity.As<EntityVisualBase>();
    return !visual || !visual->Owner().ActiveInHierarchy() || visual->HasFlag(EntityVisualFlag::DeathAnimPlaying);
}

/// Falling or fallen as the field shows it: the acting one's bar leaves its place on the frame that the fall begins.
bool FallShown(const Combatant& combatant) {
    const auto* visual = combatant.VisualEntity.As<EntityVisualBase>();
    return (visual && visual->HasFlag(EntityVisualFlag::DeathAnimPlaying)) || FallSeen(combatant);
}

}  // namespace

using DisplayType = CanvasHealthBarController::HealthBarDisplayType;

void TurnIndicator::Describe(Engine::Type<TurnIndicator>& type) {
    type.Field("CombatCanvasFullRect", &TurnIndicator::CombatCanvasFullRect);
    type.Field("CombatCanvasSafeRect", &TurnIndicator::CombatCanvasSafeRect);
    type.Field("CurrentEntryRoot", &TurnIndicator::CurrentEntryRoot);
    type.Field("ViewportTransform", &TurnIndicator::ViewportTransform, Engine::Required);
    type.Field("ScrollTransform", &TurnIndicator::ScrollTransform, Engine::Required);
    type.Field("CombatSimulator", &TurnIndicator::CombatSimulator);
    type.Field("ContentLayoutGroup", &TurnIndicator::ContentLayoutGroup);
    type.Field("CurrentEntry", &TurnIndicator::CurrentEntry, Engine::Required);
    type.Field("CurrentEntryHealthBarRoot", &TurnIndicator::CurrentEntryHealthBarRoot);
    type.Field("EntryRoots", &TurnIndicator::EntryRoots);
    type.Field("TurnIndicatorCurrentSafeMaterial", &TurnIndicator::TurnIndicatorCurrentSafeMaterial);
    type.Field("OpenWidth", &TurnIndicator::OpenWidth);
    type.Field("OpenTime", &TurnIndicator::OpenTime);
    type.Field("OpenStayTimeMs", &TurnIndicator::OpenStayTimeMs);
    type.Field("OpenCurve", &TurnIndicator::OpenCurve);
    type.Field("ClosedWidth", &TurnIndicator::ClosedWidth);
    type.Field("CloseTime", &TurnIndicator::CloseTime);
    type.Field("CloseCure", &TurnIndicator::CloseCure);
    type.Field("MoreMark", &TurnIndicator::MoreMark);
    type.Field("MoreText", &TurnIndicator::MoreText);
    type.Field("MoreTextFormat", &TurnIndicator::MoreTextFormat, Engine::NameIn("Text"));
    type.Field("MoreMarkOffset", &TurnIndicator::MoreMarkOffset);
    type.Field("RoundsNote", &TurnIndicator::RoundsNote, Engine::NameIn("Text"));
}

int TurnIndicator::UnshownCount() const {
    // Counted from the order that the row shows, as the last change wrote it down, not from the battle's order, which
    // runs ahead of the row while a turn's change plays. The acting one stands in its own large place, not in a slot:
    // it is not one more to come. A fall that the row has lifted out no longer counts, nor one that no slot shows.
    int fighting = 0;
    for (const auto& entity : ShownOrder_.Order) {
        const auto* combatant = entity.As<Combat::Combatant>();
        if (!combatant || entity == ShownOrder_.Acting) continue;
        if (std::ranges::any_of(Lifted_, [&](const auto& gone) { return gone.Get() == combatant; })) continue;
        const bool inASlot = std::ranges::any_of(
            CurrentTurnOrder, [&](const TurnOrderEntry& record) { return record.Combatant.Get() == combatant; });
        if (combatant->InSimulation() || inASlot) ++fighting;
    }
    return std::max(0, fighting - SlotCount());
}

void TurnIndicator::OnUpdate() {
    // Before the late updates, where the caption under the plate follows whom the plate names.
    LetGoOfAFallenActingOne();
}

void TurnIndicator::OnLateUpdate() {
    // Again for a fall that began in this frame's tasks, so that no frame is drawn with the fallen named.
    LetGoOfAFallenActingOne();
    MarkRounds();
    if (!MoreText) return;
    const int unshown = UnshownCount();
    if (unshown != MoreShown_) {
        MoreShown_ = unshown;
        (MoreMark ? *MoreMark : MoreText->Owner()).SetActive(unshown > 0);
        if (unshown > 0) MoreText->SetText(Studio::Presentation::Localised(MoreTextFormat, unshown));
    }
    if (unshown > 0) PlaceMoreMark();
}

void TurnIndicator::LetGoOfAFallenActingOne() {
    // A hero may fall in the turn that it is named for, to a counter, the embers or a burn at its end: its bar leaves
    // the name's place as the fall begins, and the face, the name's plate and "Acting now" go with it, else the plate
    // shows the fallen as acting over an empty name box until the next turn. The bar leaves by itself, hidden with the
    // figure; the next turn names its own from here, as a room's first does.
    if (!CurrentEntry || !CurrentEntry->Combatant || !FallShown(*CurrentEntry->Combatant)) return;
    CurrentEntry->LetGoOfTheFallen();
}

void TurnIndicator::PlaceMoreMark() {
    // Joined to the last face that the row shows, at its lower right corner: at the row's far end, beside a slot left
    // empty by a fallen fighter, it read as a stray number. Moved only at rest, as the round marks are.
    if (!MoreMark || InMotion || !ViewportTransform) return;
    int last = -1;
    for (int index = 0; index < SlotCount(); ++index) {
        const TurnIndicatorEntry* entry = EntryAt(index);
        if (entry && entry->Combatant && entry->ThumbnailImage && entry->ThumbnailImage->Enabled()) last = index;
    }
    MoreMark->SetActive(last >= 0);
    if (last < 0 || MoreMark->Parent() != &ViewportTransform->Owner()) return;
    const Engine::Rect row = ViewportTransform->ScreenRect();
    const Engine::Vec2 size = ViewportTransform->Size();
    if (row.Size.x <= 0 || size.x <= 0) return;
    const Engine::Rect slot = Engine::RectTransform::Of(EntryRoots[last]->Owner()).ScreenRect();
    const float unit = row.Size.x / size.x;
    // From the row's lower left corner, in the row's units, to the face's lower right one.
    const Engine::Vec2 corner = (Engine::Vec2(slot.Min.x + slot.Size.x, slot.Min.y) - row.Min) / unit;
    // Placed again only when that corner moves, as for another face or another screen: the slots stand still.
    if (MorePlacedAt_ && *MorePlacedAt_ == corner) return;
    MorePlacedAt_ = corner;
    auto& mark = Engine::RectTransform::Of(*MoreMark);
    mark.SetAnchorMin({0, 0});
    mark.SetAnchorMax({0, 0});
    mark.SetPivot({0.5f, 0.5f});
    mark.SetAnchoredPosition(corner + MoreMarkOffset);
    // Over the faces, which a move of the row hands from one parent to another.
    MoreMark->SetAsLastSibling();
}

TurnIndicatorEntry* TurnIndicator::EntryAt(int index) const {
    return IsSlot(index) && EntryRoots[index] ? EntryRoots[index]->Entry.Get() : nullptr;
}

const TurnOrderEntry* TurnIndicator::RecordAt(int index) const {
    return index >= 0 && index < static_cast<int>(CurrentTurnOrder.size()) ? &CurrentTurnOrder[index] : nullptr;
}

TurnOrderAtChange TurnIndicator::OrderNow() const {
    if (!CombatSimulator) return {};
    return {CombatSimulator->TurnOrder, CombatSimulator->OpenTurnList, CombatSimulator->CurrentCombatEntity,
            CombatSimulator->RoundCount};
}

TurnOrderAtChange TurnIndicator::StillStanding(const TurnOrderAtChange& order) const {
    // A fall is lifted out of the row as it is seen; a change written down before it must not bring the fallen back.
    const auto lifted = [this](const Engine::Ref<KorvexEntityBase>& entity) {
        const auto* combatant = entity.As<Combat::Combatant>();
        return combatant && !combatant->InSimulation() &&
               std::ranges::any_of(Lifted_, [&](const auto& gone) { return gone.Get() == combatant; });
    };
    TurnOrderAtChange standing = order;
    std::erase_if(standing.Order, lifted);
    std::erase_if(standing.Open, lifted);
    return standing;
}

bool TurnIndicator::GenerateTurnOrder(const TurnOrderAtChange* given) {
    // The HUD is a template of its own, so it finds the scene's battle unless the layout names one.
    if (!CombatSimulator) CombatSimulator = Engine::Scenes().FindComponent<Combat::CombatSimulator>();
    const TurnOrderAtChange source = given ? StillStanding(*given) : OrderNow();
    ShownOrder_ = source;
    PreviousTurnOrder = std::move(CurrentTurnOrder);
    CurrentTurnOrder.clear();
    CurrentTurnOrder.reserve(14);
    const auto& order = source.Order;
    for (int slot = 0, k = 0; slot < SlotCount() && !order.empty(); ++slot) {
        CurrentTurnOrder.push_back({Engine::Ref<Combat::Combatant>(order[k].As<Combat::Combatant>()), slot});
        k = k + 1 == static_cast<int>(order.size()) ? 0 : k + 1;
    }
    PlaceInRounds(source);
    for (size_t position = 0; position < CurrentTurnOrder.size(); ++position) {
        if (position >= PreviousTurnOrder.size() ||
            !SameRecord(CurrentTurnOrder[position], PreviousTurnOrder[position]))
            return true;
    }
    return false;
}

void TurnIndicator::PlaceInRounds(const TurnOrderAtChange& source) {
    // The row repeats the order when it holds more slots than there are fighters, so a face comes back for the next
    // round. The round ends with the last of the order who has yet to act in it; from there on, each cycle of the order
    // is a round of its own.
    Rounds_.assign(CurrentTurnOrder.size(), {});
    const auto& order = source.Order;
    const auto& open = source.Open;
    const int cycle = static_cast<int>(order.size());
    if (cycle == 0) return;
    int firstLater = 0;
    for (int position = 0; position < cycle; ++position) {
        const auto& entity = order[position];
        if (entity != source.Acting && std::ranges::find(open, entity) != open.end()) firstLater = position + 1;
    }
    for (int position = firstLater; position < static_cast<int>(Rounds_.size()); ++position) {
        Rounds_[position].Later = true;
        if ((position - firstLater) % cycle == 0)
            Rounds_[position].Starts = source.Round + 1 + (position - firstLater) / cycle;
    }
}

void TurnIndicator::MarkRounds() {
    // A room that is decided has no round to come: its numbers would count rounds of a fight that is over, and stood
    // on the row over the results and the room's end.
    const bool decided = CombatSimulator && CombatSimulator->IsRoomEnding();
    // Otherwise only at rest, when each slot's entry shows that slot's record: while the row moves, the marks move
    // with their portraits.
    if (InMotion && !decided) return;
    for (int index = 0; index < SlotCount(); ++index)
        if (TurnIndicatorEntry* entry = EntryAt(index)) MarkRound(*entry, index);
    ExplainTheRounds();
}

void TurnIndicator::MarkRound(TurnIndicatorEntry& entry, int slot) {
    const bool decided = CombatSimulator && CombatSimulator->IsRoomEnding();
    const bool known = !decided && slot >= 0 && slot < static_cast<int>(Rounds_.size()) && entry.Combatant;
    entry.ShowRound(known && Rounds_[slot].Later, known ? Rounds_[slot].Starts : 0);
}

void TurnIndicator::ExplainTheRounds() {
    // The number on the row is never said anywhere else: the first time one is in sight, the battle's note says what
    // it counts. The note is told once for the player, and the strip stays in sight: cut short, it is not told again
    // in a later battle.
    if (RoundsNoteAsked_ || RoundsNote.empty() || !CombatSimulator || !CombatSimulator->CombatVisualiser) return;
    const bool numbered =
        Engine::CanvasGroup::Opacity(Owner()) >= 0.5f && std::ranges::any_of(EntryRoots, [](const auto& slot) {
            const TurnIndicatorEntry* entry = slot ? slot->Entry.Get() : nullptr;
            return entry && entry->RoundMark && entry->RoundMark->ActiveInHierarchy();
        });
    // Not in a room's first turn, which brings up the room's title: a note said then would take it away unread, and
    // the tutorial's lesson on that turn is the walk.
    if (!numbered || CombatSimulator->EntityTurnCount <= 1) return;
    RoundsNoteAsked_ = true;
    CombatSimulator->CombatVisualiser->ExplainWhatStaysInSight(RoundsNote, &Owner());
}

void TurnIndicator::Load() {
    for (int index = 0; index < SlotCount(); ++index) {
        TurnIndicatorEntryRoot& slot = *EntryRoots[index];
        slot.RootIndex = index;
        slot.OwningIndicator = this;
        if (!slot.Entry) continue;
        if (ContentLayoutGroup) {
            slot.Entry->Padding = ContentLayoutGroup->Padding;
            slot.Entry->Spacing = ContentLayoutGroup->Spacing;
        }
        slot.SetEntry(*slot.Entry, false);
    }
    GenerateTurnOrder();
    for (int index = 0; index < SlotCount(); ++index)
        if (TurnIndicatorEntry* entry = EntryAt(index)) {
            entry->SetTurnOrderEntry(RecordAt(index), false);
            MarkRound(*entry, index);
        }
    if (CurrentEntryHealthBarRoot && CurrentEntry)
        CurrentEntryHealthBarRoot->Owner().SetParent(&CurrentEntry->Owner(), Engine::Keep::WorldPose);
    const bool inset =
        CombatCanvasFullRect && CombatCanvasSafeRect && CombatCanvasFullRect->Size() != CombatCanvasSafeRect->Size();
    if (inset && CurrentEntry && CurrentEntry->ThumbnailImage)
        CurrentEntry->ThumbnailImage->Material = TurnIndicatorCurrentSafeMaterial;
}

void TurnIndicator::SwitchToStandard(const Combat::Combatant* combatant) {
    CanvasHealthBarController* bar = BarOf(combatant);
    if (bar && bar->HealthBarType == DisplayType::Current) bar->SetDisplayType(DisplayType::Standard);
}

Engine::Task<> TurnIndicator::WaitForStrip() {
    // Tested once a frame; the first waiter to find it clear takes it before it yields again.
    co_await Engine::WaitUntil([this] { return !InMotion; }, DestroyToken());
}

Engine::Task<> TurnIndicator::ResetTurnIndicatorAsyncVoid() {
    co_await WaitForStrip();
    for (const TurnOrderEntry& record : PreviousTurnOrder) SwitchToStandard(record.Combatant.Get());
    PreviousTurnOrder.clear();
    Lifted_.clear();
    GenerateTurnOrder();
    for (int index = 0; index < SlotCount(); ++index)
        if (TurnIndicatorEntry* entry = EntryAt(index)) {
            entry->SetTurnOrderEntry(RecordAt(index), false);
            MarkRound(*entry, index);
        }
}

Engine::Task<> TurnIndicator::TurnStartAsync(std::optional<TurnOrderAtChange> order) {
    // The one whose turn begins is named under "Acting now" at once, before the row is free to slide on: the hero's
    // cells light and its buttons wake in the same moment, and a face left from the turn before reads as that one's.
    const bool shownAtOnce = ShowActingAtOnce(order ? order->Acting : OrderNow().Acting);
    const int named = NamedAtOnce_;
    co_await WaitForStrip();
    if (Destroyed()) co_return;
    InMotion = true;
    if (!GenerateTurnOrder(order ? &*order : nullptr) || PreviousTurnOrder.empty()) {
        InMotion = false;
        co_return;
    }
    const TurnOrderEntry acting = PreviousTurnOrder[0];
    // Turns that end quickly start before the row is free: a later one has named its own already, and this one's
    // face is not brought back over it.
    const bool overtaken = named != NamedAtOnce_;
    if (overtaken || (shownAtOnce && SameCombatant({CurrentEntry->Combatant, 0}, acting))) {
        // Named already: only the row slides on, under the face that came in then.
        if (!overtaken) CurrentEntry->SetTurnOrderEntry(&acting, true);
        // The face at the row's start fades as the row slides, unless it has gone already: the slide of the turn
        // before, ending while this one waited, shows every face of the row again.
        if (TurnIndicatorEntry* first = EntryAt(0); first && first->CanvasGroup && first->CanvasGroup->Alpha > 0)
            first->FadeOut(false).Forget();
        co_await AnimateLeftAsync(0, -1, 1, false, false);
        if (Destroyed()) co_return;
        ReassignRoots();
        if (TurnIndicatorEntry* last = EntryAt(SlotCount() - 1)) last->FadeIn(true).Forget();
        InMotion = false;
        co_return;
    }
    if (!CurrentEntry->Combatant || SameCombatant({CurrentEntry->Combatant, 0}, acting)) {
        CurrentEntry->SetTurnOrderEntry(&acting, true);
        co_await AnimateLeftAsync(0, -1, 1, false, true);
        ReassignRoots();
        InMotion = false;
        co_return;
    }
    // The name, level, health and face of the one who acts now change together at a turn's start: a player who looks
    // up finds them there rather than an empty plate, and never one fighter's name under another's face. The face
    // comes in from dim while the row slides, not after it, as the figure acts from the turn's start.
    SwitchToStandard(CurrentEntry->Combatant.Get());
    CurrentEntry->SetTurnOrderEntry(&acting, true);
    Engine::Task<> faceIn = CurrentEntry->FadeIn(false);
    if (TurnIndicatorEntry* first = EntryAt(0)) first->FadeOut(false).Forget();
    co_await AnimateLeftAsync(0, -1, 1, false, false);
    if (Destroyed()) co_return;
    ReassignRoots();
    co_await faceIn;
    if (Destroyed()) co_return;
    if (TurnIndicatorEntry* last = EntryAt(SlotCount() - 1)) last->FadeIn(true).Forget();
    InMotion = false;
}

bool TurnIndicator::ShowActingAtOnce(const Engine::Ref<KorvexEntityBase>& entity) {
    auto* combatant = entity.As<Combat::Combatant>();
    // A room's first turn, with nobody named yet, names its one at once as the row is set up.
    if (!CurrentEntry || !combatant || !CurrentEntry->Combatant || CurrentEntry->Combatant.Get() == combatant)
        return false;
    // From one hero to the next, whose orders the player gives at once. A foe's face, and the first hero's after the
    // foes, keep to the row's own pace, so that a foe who does nothing is still seen to have had its turn.
    if (!combatant->HasCategory(GridEntityCategory::Player) ||
        !CurrentEntry->Combatant->HasCategory(GridEntityCategory::Player))
        return false;
    const auto found = std::ranges::find_if(
        CurrentTurnOrder, [&](const TurnOrderEntry& record) { return record.Combatant.Get() == combatant; });
    const TurnOrderEntry record =
        found != CurrentTurnOrder.end() ? *found : TurnOrderEntry{Engine::Ref<Combat::Combatant>(combatant), 0};
    SwitchToStandard(CurrentEntry->Combatant.Get());
    CurrentEntry->SetTurnOrderEntry(&record, true);
    CurrentEntry->FadeIn(false).Forget();
    ++NamedAtOnce_;
    // Its face in the row goes as it comes in above, as when the row slides on.
    if (TurnIndicatorEntry* first = EntryAt(0); first && first->Combatant.Get() == combatant)
        first->FadeOut(false).Forget();
    return true;
}

Engine::Task<> TurnIndicator::FindAndAddAsync(std::optional<TurnOrderAtChange> order) {
    if (Destroyed()) co_return;
    co_await WaitForStrip();
    InMotion = true;
    GenerateTurnOrder(order ? &*order : nullptr);
    std::vector<int> inserted;
    size_t j = 0;
    for (size_t i = 0; i < CurrentTurnOrder.size(); ++i) {
        // Once the previous list has run out (a removal shortened it), every further position is a newcomer's.
        if (j >= PreviousTurnOrder.size() || !SameCombatant(CurrentTurnOrder[i], PreviousTurnOrder[j]))
            inserted.push_back(static_cast<int>(i));
        else
            ++j;
    }
    if (Destroyed()) co_return;
    co_await InsertMultipleAsync(inserted);
    // The insertion has released the strip: another operation may own it from here on, so it is left alone.
    if (Destroyed()) co_return;
    co_await Engine::Delay(OpenStayTimeMs / 1000.0, DestroyToken());
    if (Destroyed()) co_return;
    co_await CloseAsync();
}

Engine::Task<> TurnIndicator::FindAndRemoveAsync() {
    co_await WaitForStrip();
    if (Destroyed()) co_return;
    InMotion = true;
    std::vector<int> departed;
    for (int index = SlotCount() - 1; index >= 0; --index) {
        const TurnIndicatorEntry* entry = EntryAt(index);
        if (entry && entry->Combatant && FallSeen(*entry->Combatant)) {
            departed.push_back(index);
            if (std::ranges::find(Lifted_, entry->Combatant) == Lifted_.end()) Lifted_.push_back(entry->Combatant);
        }
    }
    if (departed.empty()) {
        InMotion = false;
        co_return;
    }
    for (const int index : departed)
        if (index < static_cast<int>(CurrentTurnOrder.size())) CurrentTurnOrder.erase(CurrentTurnOrder.begin() + index);
    // The faces close up over the fallen, so the rounds are placed again on the order without them: else the divider
    // stays at its slot, and one who has already acted this round slides in front of it as if to act once more.
    ShownOrder_ = StillStanding(ShownOrder_);
    PlaceInRounds(ShownOrder_);
    if (Destroyed()) co_return;
    co_await RemoveMultipleAsync(departed);
    if (Destroyed()) co_return;
    // As after an addition, the stay and the closing leave the entries alone, so the next turn need not wait for them.
    InMotion = false;
    co_await Engine::Delay(OpenStayTimeMs / 1000.0, DestroyToken());
    if (Destroyed()) co_return;
    co_await CloseAsync();
}

}  // namespace Korvex::Combat
