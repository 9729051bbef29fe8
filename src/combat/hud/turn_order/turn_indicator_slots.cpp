// The strip's choreography: moves over ranges of slots, insertion into gaps, removal and the closing of gaps, the
// exchange of portraits, re-binding every entry to the slot it has reached, and the strip's width. A fixed pool of
// entries, one per slot: an entry pushed off the row or removed from it is recycled into another slot.
#include "combat/hud/turn_order/turn_indicator.h"

#include "combat/simulation/entities/combatant.h"
#include "engine/async/clock.h"
#include "engine/ui/rect_transform.h"

namespace Korvex::Combat {

// Starts the animation on each entry from fromIndex to toIndex inclusive and returns the tasks for
// the caller to await. A toIndex of -1 means the last slot, one beyond the row is cut short, and a
// fromIndex outside the row gives no tasks. Without includeDetached, entries whose Root is null
// are passed over.
std::vector<Engine::Task<>> TurnIndicator::OverRange(
    int fromIndex, int toIndex, bool includeDetached,
    const std::function<Engine::Task<>(TurnIndicatorEntry&)>& animation) {
    std::vector<Engine::Task<>> started;
    if (!IsSlot(fromIndex)) return started;
    const int last = toIndex == -1 ? SlotCount() - 1 : toIndex;
    for (int index = fromIndex; index <= last && index < SlotCount(); ++index) {
        TurnIndicatorEntry* entry = EntryAt(index);
        if (entry && (includeDetached || entry->Root)) started.push_back(animation(*entry));
    }
    return started;
}

Engine::Task<> TurnIndicator::FadeInAsync(int fromIndex, int toIndex) {
    co_await Engine::WhenAll(OverRange(fromIndex, toIndex, true, [](auto& entry) { return entry.FadeIn(false); }));
}

Engine::Task<> TurnIndicator::FadeOutAsync(int fromIndex, int toIndex) {
    co_await Engine::WhenAll(OverRange(fromIndex, toIndex, true, [](auto& entry) { return entry.FadeOut(false); }));
}

// Vertical moves and fades include detached entries, since a portrait being inserted or lifted out
// has no Root while it moves.
Engine::Task<> TurnIndicator::AnimateUpAsync(int fromIndex, int toIndex, int multiple, int newIndex) {
    co_await Engine::WhenAll(OverRange(fromIndex, toIndex, true, [multiple, newIndex](auto& entry) {
        return entry.AnimateUpAsync(multiple, false, newIndex);
    }));
}

Engine::Task<> TurnIndicator::AnimateDownAsync(int fromIndex, int toIndex, int multiple, int newIndex) {
    co_await Engine::WhenAll(OverRange(fromIndex, toIndex, true, [multiple, newIndex](auto& entry) {
        return entry.AnimateDownAsync(multiple, false, newIndex);
    }));
}

// Horizontal moves pass over detached entries: the row closes or opens around them. With
// forceRefresh false the caller must bind the entries afterwards, because until then only their
// RootIndex and position have changed.
Engine::Task<> TurnIndicator::AnimateLeftAsync(int fromIndex, int toIndex, int multiple, bool forceRefresh, bool skip) {
    co_await Engine::WhenAll(OverRange(fromIndex, toIndex, false, [multiple, skip](auto& entry) {
        return entry.AnimateLeftAsync(multiple, skip, false);
    }));
    if (forceRefresh) ReassignRoots();
}

Engine::Task<> TurnIndicator::AnimateRightAsync(int fromIndex, int toIndex, int multiple, bool forceRefresh) {
    co_await Engine::WhenAll(OverRange(fromIndex, toIndex, false,
                                       [multiple](auto& entry) { return entry.AnimateRightAsync(multiple, false); }));
    if (forceRefresh) ReassignRoots();
}

// Turns the RootIndex values left by the moves into real bindings. Call it once the moves have
// ended, since it puts every entry at its slot's origin and refills it from the current records.
void TurnIndicator::ReassignRoots() {
    const int count = SlotCount();
    // All entries are collected before any is bound: SetEntry overwrites a slot's Entry, and
    // reading and binding in one pass would lose the portrait that stood there.
    std::vector<std::pair<TurnIndicatorEntry*, int>> pairs;
    for (int index = 0; index < count; ++index) {
        TurnIndicatorEntry* entry = EntryAt(index);
        if (!entry) continue;
        int& r = entry->RootIndex;
        // Wraps round once, enough for values less than a row's length outside. With 8 slots, a
        // removed entry at -1 goes to slot 7 and one pushed to 8 goes to slot 0.
        if (r < 0)
            r += count;
        else if (r >= count)
            r -= count;
        pairs.emplace_back(entry, r);
    }
    for (const auto& [entry, slot] : pairs) {
        if (!IsSlot(slot) || !EntryRoots[slot]) continue;
        EntryRoots[slot]->SetEntry(*entry, true);
        entry->SetTurnOrderEntry(RecordAt(slot), false);
        MarkRound(*entry, slot);
        // An entry lifted out has faded away; this makes it visible again in its new slot and ends
        // a fade still running.
        entry->FadeIn(true).Forget();
    }
}

// Takes a portrait from the end of the row and sets it one step above slot index, ready to drop
// in. With 8 slots, gapIndex 1 or -1 takes the one in slot 7 and gapIndex 2 the one in slot 6.
// FinaliseInsert repeats this arithmetic to find the same portrait, so the two must agree.
void TurnIndicator::PrepareInsert(int index, int gapIndex) {
    const int source = gapIndex == -1 ? SlotCount() - 1 : SlotCount() - gapIndex;
    TurnIndicatorEntry* entry = EntryAt(source);
    if (!entry || !IsSlot(index)) return;
    // Also takes the portrait out of the horizontal moves, so CreateGaps cannot push it along with
    // the row.
    entry->DetachFromRoot();
    entry->Owner().SetPosition(EntryRoots[index]->Owner().Position());
    // The drop leaves this number as it is, so ReassignRoots later binds the portrait to the slot
    // it was inserted at.
    entry->RootIndex = EntryRoots[index]->RootIndex;
    entry->SetTurnOrderEntry(RecordAt(index), false);
    MarkRound(*entry, index);
    // A skipped move ends at once.
    entry->AnimateUpAsync(1, true, TurnIndicatorEntry::NoIndexChange).Forget();
}

// Moves the portraits that stay to where their combatants stand in the new order, by matching the
// previous order against the current one. Of indices only the count matters here: that many
// entries at the end of the row have been taken for the insertion.
Engine::Task<> TurnIndicator::CreateGaps(std::vector<int> indices) {
    const int kept = SlotCount() - static_cast<int>(indices.size());
    std::vector<Engine::Task<>> moves;
    size_t searchStart = 0;
    for (int f = 0; f < kept && f < static_cast<int>(PreviousTurnOrder.size()); ++f) {
        const TurnOrderEntry& wanted = PreviousTurnOrder[f];
        for (size_t a = searchStart; a < CurrentTurnOrder.size(); ++a) {
            const auto& candidate = CurrentTurnOrder[a].Combatant;
            if (candidate && wanted.Combatant && candidate->UID == wanted.Combatant->UID) {
                // With insertions at 2 and 3, the combatant formerly in slot 2 is found at 4 and
                // moves right by 2; those in slots 0 and 1 match in place and move by 0.
                moves.push_back(AnimateRightAsync(f, f, static_cast<int>(a) - f, false));
                // Past the match, so that one combatant in adjacent slots gives two different slots.
                searchStart = a + 1;
                break;
            }
        }
    }
    co_await Engine::WhenAll(std::move(moves));
}

// Drops the portrait by the one step that PrepareInsert raised it. It is still found under its old
// slot at the end of the row, because ReassignRoots has not run yet.
Engine::Task<> TurnIndicator::FinaliseInsert(int gapIndex) {
    const int slot = gapIndex == -1 ? SlotCount() - 1 : SlotCount() - gapIndex;
    co_await AnimateDownAsync(slot, slot, 1, TurnIndicatorEntry::NoIndexChange);
}

Engine::Task<> TurnIndicator::InsertMultipleAsync(std::vector<int> indices) {
    InMotion = true;
    for (size_t k = 0; k < indices.size(); ++k) PrepareInsert(indices[k], static_cast<int>(k) + 1);
    // The room is made before the drops begin, so no portrait lands on one that is still moving
    // aside.
    co_await CreateGaps(indices);
    std::vector<Engine::Task<>> drops;
    for (size_t k = 0; k < indices.size(); ++k) drops.push_back(FinaliseInsert(static_cast<int>(k) + 1));
    co_await Engine::WhenAll(std::move(drops));
    ReassignRoots();
    InMotion = false;
}

Engine::Task<> TurnIndicator::InsertSingleAsync(int index) {
    InMotion = true;
    // Comes before PrepareInsert and CreateGaps, which read the order. InsertMultipleAsync makes
    // no such call and works with the orders as they stand when it is called.
    GenerateTurnOrder();
    PrepareInsert(index, -1);
    co_await CreateGaps({index});
    co_await FinaliseInsert(-1);
    ReassignRoots();
    InMotion = false;
}

Engine::Task<> TurnIndicator::InsertAsync(int fromIndex, int toIndex) {
    if (!IsSlot(fromIndex) || !IsSlot(toIndex)) co_return;
    // The ends may come in either order; both count as inserted.
    const int lo = std::min(fromIndex, toIndex), hi = std::max(fromIndex, toIndex);
    if (lo == hi) co_return co_await InsertSingleAsync(lo);
    std::vector<int> indices;
    for (int index = lo; index <= hi; ++index) indices.push_back(index);
    co_await InsertMultipleAsync(indices);
}

Engine::Task<> TurnIndicator::LiftOutAsync(int index, int removeCount) {
    TurnIndicatorEntry* entry = EntryAt(index);
    if (!entry) co_return;
    // Out of the row at once, so that the faces behind close up while it drops and fades: one after the other, they
    // left an empty place standing between two faces for two moves.
    entry->Root = nullptr;
    // The negative number is a place counted from the end of the row: -1 becomes the last slot and
    // -2 the one before it when ReassignRoots wraps it.
    co_await Engine::WhenAll(AnimateDownAsync(index, index, 1, -removeCount), FadeOutAsync(index, index));
}

Engine::Task<> TurnIndicator::RemoveSingleAsync(int index, int removeCount, bool fillGap) {
    if (!IsSlot(index)) co_return;
    std::vector<Engine::Task<>> moves;
    moves.push_back(LiftOutAsync(index, removeCount));
    // Called after LiftOutAsync, since FillGaps recognises a gap by the null Root set there.
    // Without fillGap nothing is bound anew, and the caller has to close the row.
    if (fillGap) moves.push_back(FillGaps());
    co_await Engine::WhenAll(std::move(moves));
    if (fillGap && !Destroyed()) ReassignRoots();
}

Engine::Task<> TurnIndicator::RemoveMultipleAsync(std::vector<int> indices) {
    if (indices.empty()) co_return;
    std::vector<Engine::Task<>> moves;
    // Each removed entry gets its own number, k + 1, so that no two are sent to the same slot at
    // the end.
    for (size_t k = 0; k < indices.size(); ++k) moves.push_back(LiftOutAsync(indices[k], static_cast<int>(k) + 1));
    moves.push_back(FillGaps());
    co_await Engine::WhenAll(std::move(moves));
    // Only once every move has ended: a lifted entry still dropping would pull its new slot's face out of place.
    if (!Destroyed()) ReassignRoots();
}

Engine::Task<> TurnIndicator::RemoveAsync(int fromIndex, int toIndex) {
    if (!IsSlot(fromIndex) || !IsSlot(toIndex)) co_return;
    const int lo = std::min(fromIndex, toIndex), hi = std::max(fromIndex, toIndex);
    if (lo == hi) co_return co_await RemoveSingleAsync(lo, 1, true);
    std::vector<int> indices;
    for (int index = lo; index <= hi; ++index) indices.push_back(index);
    co_await RemoveMultipleAsync(indices);
}

// Moves each attached entry left by the number of detached ones before it. With 8 slots and 2 and
// 4 lifted out, slot 3 moves by 1 and slots 5 to 7 by 2, filling 0 to 5; the lifted entries, at -1
// and -2, take 7 and 6.
Engine::Task<> TurnIndicator::FillGaps() {
    std::vector<Engine::Task<>> moves;
    int gaps = 0;
    for (int index = 0; index < SlotCount(); ++index) {
        const TurnIndicatorEntry* entry = EntryAt(index);
        if (!entry) continue;
        if (!entry->Root)
            ++gaps;
        else if (gaps > 0)
            moves.push_back(AnimateLeftAsync(index, index, gaps, false, false));
    }
    co_await Engine::WhenAll(std::move(moves));
}

// Both entries are read before either is bound, as the first SetEntry replaces what slot a holds.
// Positions on screen are kept, because the slides have already carried the portraits across.
void TurnIndicator::ExchangeEntries(int a, int b) {
    TurnIndicatorEntry* first = EntryAt(a);
    TurnIndicatorEntry* second = EntryAt(b);
    if (!first || !second) return;
    EntryRoots[a]->SetEntry(*second, false);
    EntryRoots[b]->SetEntry(*first, false);
}

Engine::Task<> TurnIndicator::ShiftAsync(int fromIndex, int toIndex) {
    if (!IsSlot(fromIndex) || !IsSlot(toIndex) || fromIndex == toIndex) co_return;
    const int d = fromIndex - toIndex;
    if (d > 0) {
        co_await Engine::WhenAll(AnimateLeftAsync(fromIndex, fromIndex, d, false, false),
                                 AnimateRightAsync(toIndex, fromIndex - 1, 1, false));
        // Neighbouring exchanges carry the moved entry along the row. From 5 to 2 they are 5-4,
        // 4-3 and 3-2, after which the former 2, 3 and 4 stand in 3, 4 and 5.
        for (int index = fromIndex; index > toIndex; --index) ExchangeEntries(index, index - 1);
    } else {
        // Built by hand: the range runs downwards from `toIndex`.
        std::vector<Engine::Task<>> moves{AnimateRightAsync(fromIndex, fromIndex, -d, false)};
        for (int index = toIndex; index > fromIndex; --index)
            moves.push_back(AnimateLeftAsync(index, index, 1, false, false));
        co_await Engine::WhenAll(std::move(moves));
        // The same walk upwards: from 2 to 5 the exchanges are 2-3, 3-4 and 4-5.
        for (int index = fromIndex; index < toIndex; ++index) ExchangeEntries(index, index + 1);
    }
}

Engine::Task<> TurnIndicator::SwapAsync(int indexA, int indexB) {
    if (!IsSlot(indexA) || !IsSlot(indexB)) co_return;
    TurnIndicatorEntry* a = EntryAt(indexA);
    TurnIndicatorEntry* b = EntryAt(indexB);
    const int d = indexA - indexB;
    if (!a || !b || d == 0) co_return;
    if (d > 0)
        co_await Engine::WhenAll(a->AnimateLeftAsync(d, false, false), b->AnimateRightAsync(d, false));
    else
        co_await Engine::WhenAll(a->AnimateRightAsync(-d, false), b->AnimateLeftAsync(-d, false, false));
    // SetEntry gives both entries their new slot's RootIndex, replacing the values the slides
    // left.
    ExchangeEntries(indexA, indexB);
}

Engine::Task<> TurnIndicator::OpenAsync() {
    return WidthAsync(OpenWidth, OpenTime, OpenCurve);
}
Engine::Task<> TurnIndicator::CloseAsync() {
    return WidthAsync(ClosedWidth, CloseTime, CloseCure);
}

Engine::Task<> TurnIndicator::WidthAsync(float target, float duration, Engine::Curve curve) {
    if (!ScrollTransform) co_return;
    // Start and height are read once, so the width is blended from a fixed start and the height
    // stays the same.
    const float start = ScrollTransform->Size().x, height = ScrollTransform->Size().y;
    for (float timer = 0; timer < duration && !Destroyed();) {
        // Advanced before the width is worked out, so the last pass evaluates the curve at exactly
        // 1 after clamping.
        timer += Engine::Time().DeltaTime();
        const float width = start + (target - start) * curve.Evaluate(std::clamp(timer / duration, 0.0f, 1.0f));
        if (width == ScrollTransform->Size().x) co_return;
        ScrollTransform->SetSize({width, height});
        co_await Engine::NextUpdate();
    }
}

}  // namespace Korvex::Combat
