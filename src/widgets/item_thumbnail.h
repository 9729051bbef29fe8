// The list item that shows one item or currency: its icon, its quality's background and its quantity. Recycled by a
// conveyor grid, or filled directly by a pop-up.
#pragma once

#include "data/save/rewards/reward_data.h"
#include "presentation/ui/lists/conveyor_grid_populator.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Korvex::Widgets {

class ItemThumbnail;
class QualitySpriteEnumTable;

/// A screen that chooses items by tapping their thumbnails.
class IItemThumnailClickHandler {
public:
    virtual ~IItemThumnailClickHandler() = default;
    virtual void ItemClicked(ItemThumbnail& thumb) = 0;
};

class ItemThumbnail : public Studio::Presentation::ConveyorListItem {
public:
    static void Describe(Engine::Type<ItemThumbnail>& type);

    void Populate(int) override { Refresh(); }
    void Populate(std::optional<Studio::Data::Database::ItemData> item);
    /// Hidden without an item.
    void Refresh() override;
    void Clear();
    /// The nearest click handler chooses the item; without one, its description shows as a tooltip.
    void Click();

    Engine::Image* IconImage() const { return Icon.Get(); }
    Engine::Image* BGImage() const { return BG.Get(); }

    std::optional<Studio::Data::Database::ItemData> Item;
    Studio::Data::Database::ItemMetadata Meta;

private:
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Image> BG;
    Engine::Ref<Engine::Text> Quantity;
    /// Where a row has room for it, the item's name under its picture.
    Engine::Ref<Engine::Text> Title;
    std::shared_ptr<QualitySpriteEnumTable> IconTable;
};

class ItemThumbnailPopulator : public Studio::Presentation::ConveyorGridPopulatorT<Studio::Data::Database::ItemData> {
public:
    /// An index past the list shows no item.
    void Populate(Studio::Presentation::ConveyorListItem& item, int index) override;
};

}  // namespace Korvex::Widgets
