// The collect marker of a building screen that pays a daily reward.
// TODO: only the availability rule, which the building badges need; the marker itself is still to come.
#pragma once

#include "engine/scene/component.h"

namespace Korvex::Buildings {

class BuildingInitData;

class BuildingCollectNotification : public Engine::Component {
public:
    /// Claimed before the start of today, and the building rewards are open.
    static bool CanCollect(const BuildingInitData& record);
};

}  // namespace Korvex::Buildings
