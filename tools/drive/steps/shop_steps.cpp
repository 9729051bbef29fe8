// The shop, as a screen of the market would use it.
#include "core/core_manager.h"
#include "data/content/i_content_layer.h"
#include "drive/steps/steps.h"
#include "economy/shop/i_shop.h"

namespace Drive {

using Studio::Core::CoreManager;

void AddShopSteps(StepTable& steps) {
    steps.Add("buy", "ID: buys that content record, as its item in the market would", [](Driver&, Arguments& words) {
        const std::string id = words.Word();
        const auto record = CoreManager::Require<Studio::Data::Content::IContentLayer>().GetDataRefBase(id);
        if (!record) throw Failure("there is no content record " + id);
        CoreManager::Require<Studio::Shop::IShop>().PurchaseItem(&*record);
    });
}

}  // namespace Drive
