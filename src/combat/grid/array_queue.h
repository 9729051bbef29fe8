#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/base/log.h"

namespace ArenaGrid {

/// The open list of the path search: a fixed row of slots, with holes where items have been taken.
///
/// It is deliberately not a heap. An item goes into the first hole and ties go to the lowest slot, and that order
/// chooses between equally cheap paths, and so decides where everyone walks.
template <class Item, class Comparer>
class ArrayQueue {
public:
    explicit ArrayQueue(int capacity = 0) : Queue_(capacity) {}

    int Count() const { return Count_; }
    int Capacity() const { return static_cast<int>(Queue_.size()); }
    bool Empty() const { return Count_ == 0; }
    bool Contains(const Item* item) const { return std::find(Queue_.data(), End(), item) != End(); }

    void Reset() {
        std::fill_n(Queue_.begin(), Used_, nullptr);
        Count_ = 0;
        FirstHole_ = 0;
        Used_ = 0;
    }

    void Enqueue(Item* item) {
        if (Count_ == Capacity()) return Engine::Log::Error("ArrayQueue is full");
        while (Queue_[FirstHole_]) ++FirstHole_;
        Queue_[FirstHole_] = item;
        Used_ = std::max(Used_, FirstHole_ + 1);
        ++Count_;
    }

    void Enqueue(std::span<Item* const> items) {
        if (Queue_.size() < items.size()) return Engine::Log::Error("Not enough capacity to load enqueue data set");
        for (Item* item : items) Enqueue(item);
    }

    /// Takes the lowest item out.
    Item* GetCheapeast() {
        if (Empty()) {
            Engine::Log::Error("ArrayQueue is empty");
            return nullptr;
        }
        Item** cheapest = Queue_.data();
        while (!*cheapest) ++cheapest;
        Item* item = *cheapest;
        for (Item **slot = cheapest + 1, *const *end = End(); slot != end; ++slot) {
            if (*slot && Comparer::IsLower(**slot, *item)) item = *(cheapest = slot);
        }
        *cheapest = nullptr;
        FirstHole_ = std::min(FirstHole_, static_cast<size_t>(cheapest - Queue_.data()));
        --Count_;
        return item;
    }

private:
    /// The searches look no further than the slots that have held an item since the last reset.
    Item* const* End() const { return Queue_.data() + Used_; }

    std::vector<Item*> Queue_;
    int Count_ = 0;
    /// No slot below this one is empty.
    size_t FirstHole_ = 0;
    size_t Used_ = 0;
};

struct GridCellPathingWeightComparer {
    template <class Cell>
    static bool IsLower(const Cell& first, const Cell& second) {
        return first.CostToVisit < second.CostToVisit;
    }
};

}  // namespace ArenaGrid
