#pragma once

#include "combat/simulation/stats/korvex_ce_component_base.h"

namespace Korvex::Combat {

class KorvexGridCell;

/// An entity's movement. The value is the budget of one move, in step costs.
class KorvexCEMover : public KorvexCEComponentValueBase<int> {
public:
    /// The cells to enter, in order, without the one that the entity stands on.
    using Path = std::vector<Engine::Ref<KorvexGridCell>>;

    /// Walks as much of the path as it can, and then faces `endTarget` if there is one.
    Engine::Task<> MoveAlongPathAsync(Path path, Engine::Ref<KorvexGridCell> endTarget);

    /// Cuts the path to what the budget pays for, and then back to a cell where the entity may stand.
    Path FilterPathToStepRange(const Path& path) const;

private:
    bool MayStopOn(const KorvexGridCell& cell) const;
};

}  // namespace Korvex::Combat
