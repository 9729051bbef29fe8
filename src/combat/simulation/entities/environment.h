#pragma once

#include "combat/simulation/entities/korvex_entity_base.h"

namespace Korvex::Combat {

class KorvexCEGenerator;

/// A piece of scenery in a room's layout: a wall, a pit, a fire. It has no stats and faces nowhere.
class Environment : public KorvexEntityBase {
public:
    static void Describe(Engine::Type<Environment>& type);

    Engine::Task<> LoadAsync() override;
    void Unload() override;
    void OccupyGridInitial() override;

    /// Above 0, these replace what the tile has set on the cell.
    int PathingWeightOverride = 0;
    int StepCostOverride = 0;
    /// Optional.
    Engine::Ref<KorvexCEGenerator> Generator;

private:
    void OnStart() override { Forward = {}; }
};

}  // namespace Korvex::Combat
