#include "economy/register_types.h"

#include "economy/daily_login/daily_login_system.h"
#include "economy/popups/pop_up_handler.h"
#include "economy/shop/shop.h"
#include "engine/reflect/type_registry.h"

namespace Korvex::Economy {

void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<Shop>("Shop");
    registry.Add<DailyLoginSystem>("DailyLoginSystem");
    registry.Add<Studio::Shop::PopUpHandler>("PopUpHandler");
    registry.Add<Studio::Shop::PurchaseConfirmation>("PurchaseConfirmation");
}

}  // namespace Korvex::Economy
