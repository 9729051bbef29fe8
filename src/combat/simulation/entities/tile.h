#pragma once

#include "combat/simulation/entities/korvex_entity_base.h"

namespace Korvex::Combat {

class TileVisual;

/// The floor of one cell. It sets what the cell costs to enter, holds the effects that lie on it, and can be one end
/// of a teleport. Its `CurrentCell` is authored, because teleports are wired before the grid is populated.
class Tile : public KorvexEntityBase {
public:
    static void Describe(Engine::Type<Tile>& type);

    Engine::Task<> LoadAsync() override;
    void OccupyGridInitial() override;

    /// The cell calls these after someone has really (not in a preview) entered or left it. Both keep
    /// `GridCellNonOccupied` true to the cell.
    void EntityOccupiedCell(KorvexEntityBase& korvexEntity);
    void EntityVacatedCell(KorvexEntityBase& korvexEntity);

    /// Joins the cells around this tile to those around `destination`, both ways. No path leads through either tile.
    void SetAsTeleportTile(Tile& destination);

    /// Null when the tile has no visual or another kind of one.
    TileVisual* TileVisualEntity() const;

    int PathingWeight = 1;
    int StepCost = 1;
    Engine::Ref<Tile> TeleportTileDestination;
    bool TeleportConfigured = false;
    /// On a tile beside a teleport, that teleport.
    Engine::Ref<Tile> TeleportEntrance;

private:
    void RefreshOccupation();
};

}  // namespace Korvex::Combat
