#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/log.h"

namespace ArenaGrid {

/// The open list of the path search: a fixed row of slots, with holes where items have been taken.
///
/// An item goes into the first hole, and of two equally cheap items the one in the lower slot comes out first. That
/// order chooses between equally cheap paths, and so decides where everyone walks. Finding the cheapest item takes
/// logarithmic time, and the first hole a few words' scan: the items that the comparer can rank sit in a heap of
/// (cost, slot) pairs packed into one number each, so that a single comparison orders them, and the holes in a set of
/// bits, with a bit of a second set for each word of the first, so that nothing grows or allocates while a search runs
/// once the heap has reached its size. Items that rank last (`Comparer::IsLast`, the cells not reached yet) are kept
/// out of the heap until their cost falls, since a search ends before it would take one of them.
///
/// A fallen cost is pushed as a new pair rather than moved up in place, and a pair that no longer says what its slot
/// holds is dropped when it comes to the top: so the heap is all that a search touches while it sifts, however large
/// the row of slots. An item may wait in several slots, and a pair may then come twice; either stands for its slot.
///
/// An item's cost may only fall while it waits, and the queue must then be told with `Lowered`. The comparer gives an
/// item's cost (`Key`), whether it ranks after every other (`IsLast`), and a small index that no other item shares;
/// the queue keeps a copy of it, so it may know where the items lie.
template <class Item, class Comparer>
class ArrayQueue {
public:
    explicit ArrayQueue(int capacity = 0, Comparer comparer = {})
        : Comparer_(comparer), Slots_(capacity), Holes_((capacity + 63) / 64), HoleWords_((Holes_.size() + 63) / 64) {}

    int Count() const { return Count_; }
    int Capacity() const { return static_cast<int>(Slots_.size()); }
    bool Empty() const { return Count_ == 0; }
    bool Contains(const Item* item) const { return FirstSlot(*item) != None; }

    void Reset() {
        for (int slot = 0; slot < Used_; ++slot) {
            if (Slots_[slot].Held) FirstSlotFor(*Slots_[slot].Held) = None;
            Slots_[slot] = {};
        }
        Heap_.clear();
        std::ranges::fill(Holes_, 0);
        std::ranges::fill(HoleWords_, 0);
        Count_ = 0;
        Used_ = 0;
    }

    void Enqueue(Item* item) {
        if (Count_ == Capacity()) return Engine::Log::Error("ArrayQueue is full");
        int slot = TakeLowestHole();
        if (slot == None) slot = Used_++;
        int& first = FirstSlotFor(*item);
        Slots_[slot] = {item, first};
        first = slot;
        ++Count_;
        if (!Comparer_.IsLast(*item)) Push(slot);
    }

    void Enqueue(std::span<Item* const> items) {
        if (Slots_.size() < items.size()) return Engine::Log::Error("Not enough capacity to load enqueue data set");
        for (Item* item : items) Enqueue(item);
    }

    /// Takes the lowest item out; of equals, the one in the lowest slot.
    Item* GetCheapeast() {
        if (Empty()) {
            Engine::Log::Error("ArrayQueue is empty");
            return nullptr;
        }
        int slot = PopHeap();
        if (slot == None) slot = LowestWaitingSlot();
        Item* item = std::exchange(Slots_[slot].Held, nullptr);
        ForgetSlot(*item, slot);
        AddHole(slot);
        --Count_;
        return item;
    }

    /// Puts an item whose cost has fallen in its new place.
    void Lowered(const Item* item) {
        if (Comparer_.IsLast(*item)) return;
        for (int slot = FirstSlot(*item); slot != None; slot = Slots_[slot].NextOfItem) Push(slot);
    }

private:
    static constexpr int None = -1;

    /// A comparer may keep each item's first slot with the item (`FirstSlot`), where a search that reads the item
    /// finds it on the same cache line; otherwise the queue keeps it by the item's index.
    static constexpr bool ItemKeepsSlot = requires(const Item& item) {
        { Comparer::FirstSlot(item) } -> std::same_as<int&>;
    };

    int FirstSlot(const Item& item) const {
        if constexpr (ItemKeepsSlot) {
            return Comparer::FirstSlot(item);
        } else {
            const size_t index = Comparer_.Index(item);
            return index < FirstSlotOfItem_.size() ? FirstSlotOfItem_[index] : None;
        }
    }

    int& FirstSlotFor(const Item& item) {
        if constexpr (ItemKeepsSlot) {
            return Comparer::FirstSlot(item);
        } else {
            const size_t index = Comparer_.Index(item);
            if (index >= FirstSlotOfItem_.size()) FirstSlotOfItem_.resize(index + 1, None);
            return FirstSlotOfItem_[index];
        }
    }

    /// An item may wait in several slots when a graph names it twice.
    void ForgetSlot(const Item& item, int slot) {
        int* link = &FirstSlotFor(item);
        while (*link != slot) link = &Slots_[*link].NextOfItem;
        *link = Slots_[slot].NextOfItem;
        Slots_[slot].NextOfItem = None;
    }

    void AddHole(int slot) {
        const auto word = static_cast<size_t>(slot) / 64;
        Holes_[word] |= uint64_t{1} << (slot % 64);
        HoleWords_[word / 64] |= uint64_t{1} << (word % 64);
    }

    /// None when there is no hole.
    int TakeLowestHole() {
        for (size_t group = 0; group < HoleWords_.size(); ++group) {
            if (!HoleWords_[group]) continue;
            const size_t word = group * 64 + static_cast<size_t>(std::countr_zero(HoleWords_[group]));
            const int bit = std::countr_zero(Holes_[word]);
            Holes_[word] &= Holes_[word] - 1;
            if (!Holes_[word]) HoleWords_[group] &= ~(uint64_t{1} << (word % 64));
            return static_cast<int>(word * 64) + bit;
        }
        return None;
    }

    /// Only reached when every waiting item ranks last, and then they are equal: the lowest slot wins.
    int LowestWaitingSlot() const {
        int slot = 0;
        while (!Slots_[slot].Held) ++slot;
        return slot;
    }

    using SortKey = decltype(Comparer::Key(std::declval<const Item&>()));
    static_assert(std::same_as<SortKey, int>, "the heap packs an int cost beside the slot");

    /// The cost in the high half, flipped in sign so that unsigned order is the ints' order, and the slot below it.
    static uint64_t Pair(int key, int slot) {
        return uint64_t{static_cast<uint32_t>(key) ^ 0x80000000u} << 32 | static_cast<uint32_t>(slot);
    }
    static int SlotOf(uint64_t pair) { return static_cast<int>(static_cast<uint32_t>(pair)); }
    static int KeyOf(uint64_t pair) { return static_cast<int>(static_cast<uint32_t>(pair >> 32) ^ 0x80000000u); }

    /// Whether the pair still says what its slot holds: a taken item leaves a hole, and a fallen cost a newer pair.
    bool Current(uint64_t pair) const {
        const Item* held = Slots_[SlotOf(pair)].Held;
        return held && !Comparer_.IsLast(*held) && Comparer_.Key(*held) == KeyOf(pair);
    }

    void Push(int slot) {
        Heap_.push_back(Pair(Comparer_.Key(*Slots_[slot].Held), slot));
        SiftUp(Heap_.size() - 1);
    }

    /// The slot of the cheapest current pair, dropping the stale ones above it; None when no pair is current.
    int PopHeap() {
        while (!Heap_.empty()) {
            const uint64_t top = Heap_.front();
            const uint64_t last = Heap_.back();
            Heap_.pop_back();
            if (!Heap_.empty()) SiftDown(last);
            if (Current(top)) return SlotOf(top);
        }
        return None;
    }

    void SiftUp(size_t place) {
        const uint64_t pair = Heap_[place];
        while (place > 0) {
            const size_t parent = (place - 1) / 2;
            if (Heap_[parent] <= pair) break;
            Heap_[place] = Heap_[parent];
            place = parent;
        }
        Heap_[place] = pair;
    }

    /// Puts `pair` in at the top, where the old top was taken.
    void SiftDown(uint64_t pair) {
        const size_t size = Heap_.size();
        size_t place = 0;
        while (true) {
            size_t child = 2 * place + 1;
            if (child >= size) break;
            if (child + 1 < size) child += Heap_[child + 1] < Heap_[child];
            if (pair <= Heap_[child]) break;
            Heap_[place] = Heap_[child];
            place = child;
        }
        Heap_[place] = pair;
    }

    /// What a slot holds: its item, and the item's next slot.
    struct Slot {
        Item* Held = nullptr;
        int NextOfItem = None;
    };

    Comparer Comparer_;
    std::vector<Slot> Slots_;
    /// By item index, the item's first slot, unless the item keeps it; further slots of the same item are chained
    /// through `Slot::NextOfItem`.
    std::vector<int> FirstSlotOfItem_;
    /// Slots with their items' costs, as a binary heap of `Pair`s; some may be stale.
    std::vector<uint64_t> Heap_;
    /// The holes below `Used_`, a bit each, and which words of them hold any. No slot from `Used_` on has held an item
    /// since the last reset.
    std::vector<uint64_t> Holes_;
    std::vector<uint64_t> HoleWords_;
    int Count_ = 0;
    int Used_ = 0;
};

/// Cells by `CostToVisit`, lowest first.
struct GridCellPathingWeightComparer {
    template <class Cell>
    static int Key(const Cell& cell) {
        return cell.CostToVisit;
    }

    /// Not reached yet: nothing ranks after it.
    template <class Cell>
    static bool IsLast(const Cell& cell) {
        return cell.CostToVisit == std::numeric_limits<int>::max();
    }

    template <class Cell>
    static size_t Index(const Cell& cell) {
        return static_cast<size_t>(cell.GridIndex());
    }
};

}  // namespace ArenaGrid
