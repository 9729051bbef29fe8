/*
 * Turns an authored range into the flat cell lists that hold its offsets. `Describe` binds the
 * authored fields, `CheckShape` reports a malformed drawing, and `OnLoaded` converts a drawing
 * into positions before it fills both lists from them.
 */
#include "combat/grid/range_data.h"

#include "engine/base/text.h"
#include "engine/reflect/type.h"

namespace ArenaGrid {

namespace {

bool IsOrigin(char symbol) {
    return symbol == '@' || symbol == '*';
}

// Takes the drawing's first character as (0, 0) and reads rows downwards. For "x" above "@", the
// cell is read at (0, 0) and the origin at (0, -1), so the cell ends up at (0, 1), one step up.
std::vector<RangeCellWrapper> CellsOfShape(std::string_view shape) {
    std::vector<RangeCellWrapper> cells;
    Engine::Vec2i origin;
    Engine::Vec2i position;
    for (const std::string& line : Engine::Split(shape, '\n')) {
        position.x = 0;
        // Spaces take up no column, so an empty cell needs a dot to keep its row aligned.
        for (const char symbol : Engine::ReplaceAll(line, " ", "")) {
            if (IsOrigin(symbol)) origin = position;
            if (symbol == 'x' || symbol == '*') cells.push_back({position, RangeCellType::All});
            if (symbol == 'o') cells.push_back({position, RangeCellType::CellOnly});
            ++position.x;
        }
        --position.y;
    }
    // The origin may be drawn after some of the cells, so offsets can only be worked out once
    // every row is read.
    for (RangeCellWrapper& cell : cells) cell.GridCellPositon -= origin;
    // Being stable, the sort keeps cells of equal distance in drawing order: top row first, then
    // left to right.
    std::ranges::stable_sort(cells, {}, [](const RangeCellWrapper& cell) {
        return std::abs(cell.GridCellPositon.x) + std::abs(cell.GridCellPositon.y);
    });
    return cells;
}

}  // namespace

void RangeCellWrapper::Describe(Engine::Type<RangeCellWrapper>& type) {
    type.Field("GridCellPositon", &RangeCellWrapper::GridCellPositon, Engine::Required);
    type.Field("RangeCellType", &RangeCellWrapper::RangeCellType);
    type.Field("Absolute", &RangeCellWrapper::Absolute);
}

void RangeCellWrapper::Read(const Engine::DataNode& node, Engine::Reader& reader) {
    // The list form sets the position alone; the type and `Absolute` keep their defaults.
    if (node.IsList()) return reader.Read(GridCellPositon, node);
    reader.ReadFields(Engine::TypeOf<RangeCellWrapper>(), this, node);
}

void RangeData::Describe(Engine::Type<RangeData>& type) {
    type.Field("AbsolutePositions", &RangeData::AbsolutePositions);
    type.Field("CenterSize", &RangeData::CenterSize);
    type.Field("ArenaWidth", &RangeData::ArenaWidth);
    type.Field("ArenaHeight", &RangeData::ArenaHeight);
    type.Field("DeadZoneWidth", &RangeData::DeadZoneWidth);
    type.Field("GridCellPositions", &RangeData::GridCellPositions);
    type.Field("Shape", &RangeData::Shape_);
    type.Check(&RangeData::CheckShape);
}

void RangeData::CheckShape(Engine::Problems& problems) const {
    if (Shape_.empty()) return;
    // `CellsOfShape` relies on this: with no origin it would measure from the top left, and with
    // several from the last.
    if (std::ranges::count_if(Shape_, IsOrigin) != 1) problems.push_back("a Shape has exactly one origin, @ or *");
    if (Shape_.find_first_not_of("@*xo. \n") != std::string::npos) {
        problems.push_back("a Shape is drawn with @, *, x, o and dots");
    }
}

void RangeData::OnLoaded() {
    // A drawing replaces whatever positions were listed.
    if (!Shape_.empty()) GridCellPositions = CellsOfShape(Shape_);
    // Cleared first, so that loading again does not double the cells.
    RangeCellData.clear();
    RangeCellDataExcludingCellOnly.clear();
    for (const RangeCellWrapper& cell : GridCellPositions) {
        RangeCellData.push_back({cell.GridCellPositon, cell.RangeCellType, cell.Absolute});
        if (cell.RangeCellType == RangeCellType::All) RangeCellDataExcludingCellOnly.push_back(RangeCellData.back());
    }
}

}  // namespace ArenaGrid
