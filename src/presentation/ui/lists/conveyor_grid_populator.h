// The data behind a conveyor grid: maps an item index to an item view, and narrows the list for the filters.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "presentation/ui/filters/filterable.h"
#include "presentation/ui/lists/conveyor_list_item.h"

namespace Studio::Presentation {

class ConveyorGridPopulator : public Engine::Component {
public:
    virtual int FilteredCount() const = 0;
    /// Fills `item` with item `index`, or with nothing when the index lies outside the list.
    virtual void Populate(ConveyorListItem& item, int index) = 0;
    /// Starts a filter pass: the list goes back to all items.
    virtual void BeginFilter() = 0;
    /// Keeps only the items whose value for `type` is among `allowedValues`.
    virtual void DoFilter(const FilterType& type, const std::vector<int>& allowedValues) = 0;

    template <class F>
    void DoFilter(const std::vector<int>& allowedValues) {
        DoFilter(FilterType::Of<F>(), allowedValues);
    }
};

/// Holds the items of a populator. `T` is the item, or a pointer to it.
template <class T>
class ConveyorGridPopulatorT : public ConveyorGridPopulator {
public:
    const std::vector<T>& MasterItems() const { return MasterItems_; }
    /// Set by the owning screen: the unfiltered items in display order.
    void SetMasterItems(std::vector<T> items) { MasterItems_ = std::move(items); }

    using ConveyorGridPopulator::DoFilter;

    int FilteredCount() const override { return static_cast<int>(FilteredItems.size()); }

    void BeginFilter() override { FilteredItems = MasterItems_; }

    /// Passes intersect: an item stays only while every filter of the pass allows it.
    void DoFilter(const FilterType& type, const std::vector<int>& allowedValues) override {
        std::vector<const T*> refused;
        for (const T& item : FilteredItems) {
            const IFilterableObjectBase* object = AsFilterable(item);
            if (!object) continue;
            const std::optional<int> value = type.ValueOf(*object);
            if (value && std::ranges::find(allowedValues, *value) == allowedValues.end()) refused.push_back(&item);
        }
        // Removed by position from the back, so that the collected addresses stay valid.
        for (auto item = refused.rbegin(); item != refused.rend(); ++item) {
            FilteredItems.erase(FilteredItems.begin() + (*item - FilteredItems.data()));
        }
    }

    /// The items after the last filter pass.
    std::vector<T> FilteredItems;

protected:
    /// Null for an index outside the filtered list.
    const T* ItemAt(int index) const {
        return index >= 0 && index < FilteredCount() ? &FilteredItems[static_cast<size_t>(index)] : nullptr;
    }

private:
    static const IFilterableObjectBase* AsFilterable(const T& item) {
        if constexpr (requires {
                          *item;
                          item.get();
                      }) {
            return item ? dynamic_cast<const IFilterableObjectBase*>(&*item) : nullptr;
        } else if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const IFilterableObjectBase*>(&item);
        } else {
            return nullptr;
        }
    }

    std::vector<T> MasterItems_;
};

}  // namespace Studio::Presentation
