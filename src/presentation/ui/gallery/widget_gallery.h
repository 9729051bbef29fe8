// The development scene of every widget: a long list of relics that recycles its views, narrowed by a filter of their
// kinds. It shows and tests the toolkit with no game data behind it.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/ui/controls/hold_button.h"
#include "presentation/ui/filters/filter_menu.h"
#include "presentation/ui/lists/conveyor_grid.h"

namespace Studio::Presentation {

/// One kind of relic; its value is the filter's key.
struct GalleryKind : IFilterable<GalleryKind> {
    explicit GalleryKind(int value) : Value(value) {}
    int FilterValue() const override { return Value; }
    int Value;
};

struct GalleryRelic : IFilterableObject<GalleryKind> {
    GalleryRelic(int number, int kind) : Number(number), Kind(kind) {}
    const GalleryKind* GetFilterable(std::type_identity<GalleryKind>) const override { return &Kind; }

    int Number;
    GalleryKind Kind;
};

/// The kinds, as a filter panel offers them.
class GalleryKinds : public FilterDictionaryProvider<GalleryKind>, public IFilterOptionDictionary<GalleryKind> {
public:
    static void Describe(Engine::Type<GalleryKinds>& type);

    const IFilterOptionDictionary<GalleryKind>& GetFilterTypes() const override { return *this; }
    std::vector<FilterInfo> GetFilterOptions() const override { return Options; }

    std::vector<FilterInfo> Options;
};

class GalleryListItem : public ConveyorListItem {
public:
    static void Describe(Engine::Type<GalleryListItem>& type);

    void Populate(int index) override;
    void Refresh() override;

    std::shared_ptr<GalleryRelic> Relic;
    Engine::Ref<Engine::Text> Label;
    Engine::Ref<Engine::Image> Icon;
    /// One sprite per kind, in the order of their values from 1.
    std::vector<std::shared_ptr<Engine::Sprite>> KindIcons;
};

class GalleryListPopulator : public ConveyorGridPopulatorT<std::shared_ptr<GalleryRelic>> {
public:
    void Populate(ConveyorListItem& item, int index) override;
};

/// Fills the list and answers its filter.
class WidgetGallery : public Engine::Component, public IFilterHandler {
public:
    static void Describe(Engine::Type<WidgetGallery>& type);

    void BeginFilter() override;
    void DoFilter(const FilterType& type, const std::vector<int>& allowedValues) override;
    void EndFilter() override;

    int ItemCount = 10000;
    /// Of the kinds, which run from 1.
    int KindCount = 4;
    Engine::Ref<ConveyorGrid> List;
    Engine::Ref<FilterMenu> Filter;
    /// Says how many are listed.
    Engine::Ref<Engine::Text> Count;
    /// Set up with the options their tabs are authored with, the first selected.
    Engine::Ref<TabButtons> Tabs;

private:
    void OnStart() override;
};

}  // namespace Studio::Presentation
