/*
 * Builds a made-up list of relics and answers the filter menu for it by passing each call on to
 * the list's populator. OnStart hands the relics to the populator and starts the first pass,
 * either through the menu, which calls back into BeginFilter, DoFilter and EndFilter, or directly
 * when there is no menu. EndFilter is where the filtered count reaches the grid, which then asks
 * GalleryListPopulator to fill its recycled views.
 */
#include "presentation/ui/gallery/widget_gallery.h"

#include "core/services/i_localisation_manager.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"

namespace Studio::Presentation {

void GalleryKinds::Describe(Engine::Type<GalleryKinds>& type) {
    type.Field("Options", &GalleryKinds::Options);
}

void GalleryListItem::Describe(Engine::Type<GalleryListItem>& type) {
    type.Extends<ConveyorListItem>();
    type.Field("Label", &GalleryListItem::Label, Engine::Required);
    type.Field("Icon", &GalleryListItem::Icon);
    type.Field("KindIcons", &GalleryListItem::KindIcons);
}

void GalleryListItem::Populate(int index) {
    Index = index;
    Refresh();
}

void GalleryListItem::Refresh() {
    if (!Relic) {
        if (Label) Label->SetText({});
        return;
    }
    if (Label) Label->SetText(Localised("DEV_RELIC", Relic->Number + 1));
    // Kinds start at 1 and the icons at 0, so kind 3 takes KindIcons[2]. The range test covers a
    // kind that has no icon.
    const int kind = Relic->Kind.Value - 1;
    if (Icon && kind >= 0 && kind < static_cast<int>(KindIcons.size()))
        Icon->Sprite = KindIcons[static_cast<size_t>(kind)];
}

void GalleryListPopulator::Populate(ConveyorListItem& item, int index) {
    // An unchecked cast: the list's item template has to carry a GalleryListItem.
    auto& view = static_cast<GalleryListItem&>(item);
    const auto* relic = ItemAt(index);
    // Must come before Populate, whose Refresh reads Relic. With no item at the index the relic
    // becomes null, so a recycled view does not keep the label of its former one.
    view.Relic = relic ? *relic : nullptr;
    view.Populate(index);
}

void WidgetGallery::Describe(Engine::Type<WidgetGallery>& type) {
    type.Field("ItemCount", &WidgetGallery::ItemCount);
    type.Field("KindCount", &WidgetGallery::KindCount);
    type.Field("List", &WidgetGallery::List, Engine::Required);
    type.Field("Filter", &WidgetGallery::Filter);
    type.Field("Count", &WidgetGallery::Count);
    type.Field("Tabs", &WidgetGallery::Tabs);
}

void WidgetGallery::OnStart() {
    if (Tabs) {
        std::vector<std::string> options;
        for (TabButton* tab : Tabs->Owner().GetComponentsInChildren<TabButton>(Engine::Inactive::Include)) {
            options.push_back(tab->Option);
        }
        // Setup gets the options in the order in which the search finds the tabs, and the first
        // one found is selected.
        if (!options.empty()) Tabs->Setup(options, options.front());
    }
    auto* populator = List ? dynamic_cast<GalleryListPopulator*>(List->Populator.Get()) : nullptr;
    if (!populator) return;
    std::vector<std::shared_ptr<GalleryRelic>> relics;
    relics.reserve(static_cast<size_t>(ItemCount));
    // The kinds repeat in a pattern that is not a plain cycle, so that each filter leaves a different list.
    for (int number = 0; number < ItemCount; ++number) {
        // With four kinds, relics 0 to 6 get the kinds 1, 4, 3, 2, 1, 1, 4: the number / 5 term
        // shifts the cycle after every fifth relic. The max keeps a KindCount of 0 from dividing
        // by zero.
        relics.push_back(
            std::make_shared<GalleryRelic>(number, 1 + (number * 7 + number / 5) % std::max(1, KindCount)));
    }
    populator->SetMasterItems(std::move(relics));
    if (Filter) {
        // The handler has to be set before Filter, which otherwise returns without a pass and
        // leaves the list uninitialised.
        Filter->Setup();
        Filter->SetFilterHandler(this);
        Filter->Filter();
    } else {
        BeginFilter();
        EndFilter();
    }
}

void WidgetGallery::BeginFilter() {
    if (List && List->Populator) List->Populator->BeginFilter();
}

void WidgetGallery::DoFilter(const FilterType& type, const std::vector<int>& allowedValues) {
    if (List && List->Populator) List->Populator->DoFilter(type, allowedValues);
}

void WidgetGallery::EndFilter() {
    if (!List || !List->Populator) return;
    const int count = List->Populator->FilteredCount();
    // The first pass creates the grid's views; later ones reuse them. TotalItems has to change
    // before ResetConveyor, which works out from it how many views to keep.
    if (!List->Initialised()) {
        List->Initialise(count);
    } else {
        List->TotalItems = count;
        List->ResetConveyor();
    }
    if (Count) Count->SetText(Localised("DEV_LISTED", count));
}

}  // namespace Studio::Presentation
