#pragma once

#include "engine/base/geometry.h"
#include "pack/report.h"

namespace Pack {

/// A room's map as it was drawn, in the coordinates of its grid: y counts up from the bottom row, and a ring of dead
/// zone lies around the drawing.
class RoomDrawing {
public:
    static constexpr int DeadZoneWidth = 1;
    static constexpr int CellSize = 2;

    RoomDrawing(const Engine::DataNode& map, Report& mistakes);

    Engine::Vec2i GridSize() const { return Size_ + 2 * DeadZoneWidth; }
    int IndexOf(Engine::Vec2i cell) const { return cell.x + cell.y * GridSize().x; }
    bool IsOnGrid(Engine::Vec2i cell) const;
    bool IsDeadZone(Engine::Vec2i cell) const;

    /// The dead zone is plain floor.
    char SymbolAt(Engine::Vec2i cell) const;

    /// Both in reading order.
    std::vector<Engine::Vec2i> DrawnCells() const;
    std::vector<Engine::Vec2i> CellsWith(std::string_view symbols) const;

private:
    std::vector<std::string> Rows_;
    Engine::Vec2i Size_;
};

}  // namespace Pack
