/*
 * Turns the text of a map into rows of equal length and answers questions about its cells. The
 * constructor drops spaces and blank lines and lets the first row set the width; the other methods
 * convert between grid cells and rows.
 */
#include "pack/rooms/room_drawing.h"

#include "engine/base/text.h"

namespace Pack {

using Engine::Vec2i;

RoomDrawing::RoomDrawing(const Engine::DataNode& map, Report& mistakes) {
    for (const std::string& line : Engine::Split(map.Text, '\n')) {
        if (std::string row = Engine::ReplaceAll(line, " ", ""); !row.empty()) Rows_.push_back(std::move(row));
    }
    if (Rows_.empty()) return;
    Size_ = {Rows_.front().size(), Rows_.size()};
    for (std::string& row : Rows_) {
        if (std::ssize(row) != Size_.x)
            mistakes.Error(map, fmt::format("the row '{}' is not {} cells long", row, Size_.x));
        row.resize(Size_.x, '.');
    }
}

bool RoomDrawing::IsOnGrid(Vec2i cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < GridSize().x && cell.y < GridSize().y;
}

// Also true for cells off the grid, which keeps SymbolAt from indexing outside Rows_.
bool RoomDrawing::IsDeadZone(Vec2i cell) const {
    const Vec2i drawn = cell - DeadZoneWidth;
    return drawn.x < 0 || drawn.y < 0 || drawn.x >= Size_.x || drawn.y >= Size_.y;
}

char RoomDrawing::SymbolAt(Vec2i cell) const {
    const Vec2i drawn = cell - DeadZoneWidth;
    // Rows_ starts at the top while y starts at the bottom: with three rows, cell y 1 is Rows_[2].
    return IsDeadZone(cell) ? '.' : Rows_[Size_.y - 1 - drawn.y][drawn.x];
}

std::vector<Vec2i> RoomDrawing::DrawnCells() const {
    std::vector<Vec2i> cells;
    for (int y = Size_.y - 1; y >= 0; --y) {
        for (int x = 0; x < Size_.x; ++x) cells.push_back(Vec2i(x, y) + DeadZoneWidth);
    }
    return cells;
}

std::vector<Vec2i> RoomDrawing::CellsWith(std::string_view symbols) const {
    std::vector<Vec2i> cells = DrawnCells();
    std::erase_if(cells, [&](Vec2i cell) { return symbols.find(SymbolAt(cell)) == symbols.npos; });
    return cells;
}

}  // namespace Pack
