/*
 * Shows one item on a card, or hides the card when there is none. Both the pop-up's path and the
 * populator's path set Item and then reach Refresh, which clears the card before it fills it.
 * Refresh also stores the item's metadata, which Click reads later for the tooltip.
 */
#include "widgets/item_thumbnail.h"

#include "core/core_manager.h"
#include "core/items/item_titles.h"
#include "core/services/i_tool_tip_manager.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "widgets/enum_sprite_tables.h"

namespace Korvex::Widgets {

using Studio::Core::CoreManager;

void ItemThumbnail::Describe(Engine::Type<ItemThumbnail>& type) {
    type.Extends<Studio::Presentation::ConveyorListItem>();
    type.Field("Icon", &ItemThumbnail::Icon, Engine::Required);
    type.Field("BG", &ItemThumbnail::BG);
    type.Field("Quantity", &ItemThumbnail::Quantity);
    type.Field("Title", &ItemThumbnail::Title);
    type.Field("IconTable", &ItemThumbnail::IconTable);
    type.Action("Click", &ItemThumbnail::Click);
}

void ItemThumbnail::Populate(std::optional<Studio::Data::Database::ItemData> item) {
    Item = std::move(item);
    Refresh();
}

void ItemThumbnail::Refresh() {
    // Clear also hides the card, so the early return below leaves it hidden, and only a completed
    // fill shows it again.
    Clear();
    if (!Item) return;
    // Without the title service the icon stays null, as Clear left it.
    if (const auto* icons = CoreManager::Get<Studio::Core::IItemTitles>())
        Icon->Sprite = icons->GetIcon(Item->RewardType, Item->Quantity, Item->ObjectId);
    Meta = Item->GetMetaData();
    if (BG && IconTable) BG->Sprite = IconTable->Get(Meta.Quality);
    if (Quantity) Quantity->SetText(std::to_string(Item->Quantity));
    if (Title) Title->SetText(Meta.Title);
    Owner().SetActive(true);
}

// Empties only what is shown. Item and Meta stay, so a later Refresh draws the same item again.
void ItemThumbnail::Clear() {
    Icon->Sprite = nullptr;
    if (Quantity) Quantity->SetText("");
    if (Title) Title->SetText("");
    Owner().SetActive(false);
}

void ItemThumbnail::Click() {
    if (auto* handler = Owner().GetComponentInParent<IItemThumnailClickHandler>()) return handler->ItemClicked(*this);
    if (auto* tooltips = CoreManager::ToolTip())
        tooltips->Show(Meta.Description, Owner().GetComponent<Engine::RectTransform>(), Engine::Color(1), false, false);
}

void ItemThumbnailPopulator::Populate(Studio::Presentation::ConveyorListItem& item, int index) {
    auto* thumbnail = dynamic_cast<ItemThumbnail*>(&item);
    if (!thumbnail) return;
    const auto& items = MasterItems();
    // Reset first, so that a recycled card given an index outside the list does not keep its
    // former item.
    thumbnail->Item.reset();
    if (index >= 0 && index < static_cast<int>(items.size())) thumbnail->Item = items[static_cast<size_t>(index)];
    thumbnail->Populate(index);
}

}  // namespace Korvex::Widgets
