/*
 * Holds saved values in numbered slots, where a null pointer is an empty slot. `Place` is the one
 * step that puts an element into a slot, and it gives the element that slot's number as its path,
 * so a change always names the current slot. Adding fills the first gap, and removing swaps the
 * last element into the gap, so no other element changes its number. Loading places elements
 * without raising changes.
 */
#include "data/save/model/database_list.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/text.h"

namespace Studio::Data::Database {
namespace {

/// Far beyond any real list; it keeps a damaged index from claiming all memory.
constexpr int MostSlots = 1 << 20;

/// -1 for a key that names no slot.
int SlotOf(std::string_view key) {
    // "7" gives 7, while "x" and "1048576" give -1. Callers test for any value below 0.
    const int index = Engine::ParseInt(key).value_or(-1);
    return index < MostSlots ? index : -1;
}

}  // namespace

int DatabaseListBase::OccupiedCount() const {
    return Count() - static_cast<int>(std::ranges::count(InternalList_, nullptr));
}

int DatabaseListBase::IndexOf(const DatabaseObjectVariableBase& item) const {
    // Compares addresses, so another element with an equal value is not found.
    const auto found = std::ranges::find(InternalList_, &item, &Element::get);
    return found == InternalList_.end() ? -1 : static_cast<int>(found - InternalList_.begin());
}

int DatabaseListBase::NextOccupied(int index) const {
    while (index < Count() && !InternalList_[index]) ++index;
    return index;
}

void DatabaseListBase::Place(const Element& item, int index) {
    // An index equal to `Count` appends one slot; a larger one leaves empty slots in between.
    if (index >= Count()) InternalList_.resize(index + 1);
    InternalList_[index] = item;
    item->SetDatabaseRefPath(std::to_string(index) + "/");
    item->RegisterChangeReceiver(*this);
}

void DatabaseListBase::AddElement(const Element& item) {
    if (!item) return InternalList_.push_back(nullptr);
    // In [A, null, C] the new element takes slot 1. With no gap, the search ends at `Count` and
    // `Place` appends.
    Place(item, static_cast<int>(std::ranges::find(InternalList_, nullptr) - InternalList_.begin()));
    item->RaiseChange(DatabaseVariableChangeType::Add);
}

bool DatabaseListBase::Remove(const DatabaseObjectVariableBase& item) {
    const int gap = IndexOf(item);
    if (gap < 0) return false;
    // The search for the last occupied slot ends at `gap` at the latest, as that slot is occupied.
    int last = Count() - 1;
    while (!InternalList_[last]) --last;

    // Removing A from [A, B, C, null] has gap 0 and last 2: C moves to slot 0 and raises an edit
    // there, A moves to slot 2 and raises its removal there, which leaves [C, B, null, null]. The
    // swap makes the removal name the slot that really becomes empty. This pointer also keeps the
    // element alive once its slot is overwritten.
    const Element removed = InternalList_[gap];
    if (gap != last) {
        const Element moved = InternalList_[last];
        Place(moved, gap);
        Place(removed, last);
        moved->RaiseChange(DatabaseVariableChangeType::Edit);
    }
    removed->RaiseChange(DatabaseVariableChangeType::Remove);
    removed->Dispose();
    InternalList_[last] = nullptr;
    return true;
}

void DatabaseListBase::RemoveAt(int index) {
    // An empty slot or an index out of range is passed over silently.
    if (index >= 0 && index < Count() && InternalList_[index]) Remove(*InternalList_[index]);
}

void DatabaseListBase::Clear() {
    // Nothing is swapped here, so each element raises its removal under its own slot. The number
    // of slots stays as it was.
    for (int index = NextOccupied(0); index < Count(); index = NextOccupied(index + 1)) {
        const Element item = InternalList_[index];
        item->RaiseChange(DatabaseVariableChangeType::Remove);
        item->Dispose();
    }
    std::ranges::fill(InternalList_, nullptr);
}

void DatabaseListBase::Insert(int, const DatabaseObjectVariableBase& item) const {
    Engine::Log::Error("DatabaseObjectVariableList does not support insert, only add, remove and edit: {}",
                       item.DatabaseRefPath());
}

void DatabaseListBase::WriteTo(Json& json) const {
    json = Json::array();
    for (const Element& item : InternalList_) {
        if (item) item->WriteTo(json.emplace_back());
    }
}

void DatabaseListBase::ReadFrom(const Json& json, UnreadValues* unread) {
    if (!json.is_structured()) throw std::runtime_error("The saved list " + DatabaseRefPath() + " is not a list");
    // An array sets the slot count at once, so [a, null, c] gives three slots, the middle one
    // empty. An object starts with none and grows as elements are placed: keys "0" and "5" give
    // six slots.
    InternalList_.assign(json.is_array() ? json.size() : 0, nullptr);
    // The database gives a list with many gaps as an object keyed by slot; an array's keys are its indices.
    for (const auto& entry : json.items()) {
        const int index = SlotOf(entry.key());
        const auto load = [&] {
            // Thrown inside `load`, so that with `unread` a bad key is noted like a bad value and
            // the other slots still load.
            if (index < 0)
                throw std::runtime_error("The saved list " + DatabaseRefPath() + " has no slot " + entry.key());
            if (!entry.value().is_null()) Load(entry.value(), index, unread);
        };
        ReadPart(unread, entry.key() + "/", load, nullptr);
    }
}

DatabaseNode* DatabaseListBase::FindChild(std::string_view segment, std::vector<std::shared_ptr<DatabaseNode>>& keep) {
    if (SlotOf(segment) < 0) return nullptr;
    // A fresh element, whatever the slot holds and even when the list is shorter.
    return keep.emplace_back(CreateElement()).get();
}

void DatabaseListBase::Load(const Json& json, int index, UnreadValues* unread) {
    const Element item = CreateElement();
    item->ReadFrom(json, unread);
    // Comes last, so an element that fails to load leaves its slot empty.
    Place(item, index);
}

}  // namespace Studio::Data::Database
