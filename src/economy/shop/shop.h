#pragma once

#include "economy/shop/i_shop.h"
#include "engine/scene/component.h"

namespace Korvex::Economy {

// TODO: a placeholder that sells nothing.
class Shop : public Engine::Component, public Studio::Shop::IShop {
public:
    Engine::Task<> InitialiseAsync() override { return {}; }
};

}  // namespace Korvex::Economy
