// How a cell tells the grid that what a path search reads of it has changed: its costs, its occupants' categories,
// its dead zone or its neighbours.
//
// The grid keeps a compact copy of those facts for its searches, so that a search over a big room works on a few
// contiguous bytes a cell instead of on the cells' components. The grid makes one `CellChanges` for each room that it
// takes in and hands it to every cell of that room; a cell's setters mark the cell in it, and the next search copies
// the marked cells again before it starts. A cell of an earlier room keeps marking the record of that room, which no
// grid reads any more, so a cell never needs to know whether its grid still exists.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace ArenaGrid {

/// The cells of one room, by index, that changed since the grid last read them. Owned jointly by the grid and the
/// room's cells.
class CellChanges {
public:
    explicit CellChanges(size_t cells) : Marked_(cells, false) {}

    /// An index outside the room is ignored: such a cell is not one that the grid copied.
    void Mark(int index) {
        if (index < 0 || static_cast<size_t>(index) >= Marked_.size() || Marked_[index]) return;
        Marked_[index] = true;
        Changed_.push_back(index);
    }

    bool Empty() const { return Changed_.empty(); }

    /// Calls `read(index)` once for each marked cell, in the order of their first marks, and forgets them.
    template <class Read>
    void Take(Read read) {
        for (const int index : Changed_) {
            Marked_[index] = false;
            read(index);
        }
        Changed_.clear();
    }

private:
    std::vector<bool> Marked_;
    std::vector<int> Changed_;
};

/// A cell's side of `CellChanges`: each setter of a fact that the search reads calls `NoteChanged` with the cell's
/// index. Until a grid has taken the cell in there is nobody to tell, and the grid reads every cell as it takes it in.
class CellChangeNotice {
public:
    void WatchChanges(std::shared_ptr<CellChanges> changes) { Changes_ = std::move(changes); }

protected:
    ~CellChangeNotice() = default;
    void NoteChanged(int index) const {
        if (Changes_) Changes_->Mark(index);
    }

private:
    std::shared_ptr<CellChanges> Changes_;
};

}  // namespace ArenaGrid
