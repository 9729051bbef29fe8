// The authored shape of a range or an area. Shapes face up; the grid turns them to a facing.
#pragma once

#include <vector>

#include "combat/grid/grid_types.h"
#include "engine/assets/asset_reference.h"

namespace ArenaGrid {

/// One cell of a shape. Authored as `[x, y]`, or as a map of its fields.
struct RangeCellWrapper {
    static void Describe(Engine::Type<RangeCellWrapper>& type);
    void Read(const Engine::DataNode& node, Engine::Reader& reader);

    Engine::Vec2i GridCellPositon;
    ArenaGrid::RangeCellType RangeCellType = RangeCellType::All;
    /// This one position is in grid coordinates, and not an offset.
    bool Absolute = false;
};

struct RangeCellData {
    Engine::Vec2i Coordinates;
    ArenaGrid::RangeCellType RangeCellType = RangeCellType::All;
    bool Absolute = false;
};

/// Either lists its `GridCellPositions`, or draws them as a `Shape`, which puts them in order of distance:
///
///     Shape: |      @  the origin, left out      x  a cell
///       . x .       *  the origin, included      o  a cell that can be crossed but not picked
///       x @ x
///       . x .
class RangeData : public Engine::Asset {
public:
    static void Describe(Engine::Type<RangeData>& type);
    void OnLoaded() override;

    bool AbsolutePositions = false;
    /// The side of the square that the offsets surround. It extends right of and below the origin.
    int CenterSize = 1;
    /// The arena that absolute positions were authored for.
    int ArenaWidth = 9;
    int ArenaHeight = 9;
    int DeadZoneWidth = 1;
    std::vector<RangeCellWrapper> GridCellPositions;

    std::vector<ArenaGrid::RangeCellData> RangeCellData;
    std::vector<ArenaGrid::RangeCellData> RangeCellDataExcludingCellOnly;

private:
    void CheckShape(Engine::Problems& problems) const;

    std::string Shape_;
};

using AssetReferenceGridRange = Engine::AssetReferenceT<RangeData>;

}  // namespace ArenaGrid
