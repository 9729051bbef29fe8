/*
 * Expands each room definition, with its drawn map, into a room template and a layout template in
 * the library. RoomBuilder parses the map, resolves the legend's symbols, and fills two trees:
 * Layout_ gets cells, scenery and hero paths, Room_ gets entities, conditions, reinforcements and
 * the vignette. The steps share Source_, from which each takes the keys it handles, as well as
 * Legend_ and Entities_, which earlier steps fill for later ones. What is left of the source is
 * finally laid over the generated parts.
 */
#include "pack/rooms/rooms.h"

#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "pack/rooms/room_drawing.h"

namespace Pack {
namespace {

using Engine::DataNode;
using Engine::Vec2i;

// What every room starts from; content/combat/rooms.yaml defines them.
constexpr const char* RoomBase = "Combat/_Room";
constexpr const char* LayoutBase = "Combat/_Layout";
constexpr const char* StandardLegend = "Combat/_Legend";
constexpr const char* SpawnerBase = "Combat/_Spawner";
// Stands behind both an enemy record named in a legend and a reinforcement that gives no Template
// of its own.
constexpr const char* EnemyTemplate = "Combat/Enemy";
constexpr const char* VignetteBase = "Combat/_Vignette";

// The order matters: the first symbol is required by Build, and the starts are listed in this
// order.
constexpr std::string_view HeroSymbols = "123";

DataNode ListOf(std::initializer_list<int> numbers) {
    DataNode list = DataNode::List();
    for (const int number : numbers) list.Add(DataNode::Scalar(std::to_string(number)));
    return list;
}

/// The entry at the end of a path of keys, made if need be.
DataNode& At(DataNode& node, std::initializer_list<const char*> path) {
    DataNode* current = &node;
    for (const char* key : path) {
        DataNode* found = current->Find(key);
        // A key that was written without a value counts as missing and is replaced by a map.
        current = found && !found->IsNull() ? found : &current->Set(key, DataNode::Map());
    }
    return *current;
}

// Starts a new list if the key does not hold one yet. An item without a place of its own takes the
// map's, so that a later message about it can point to a source.
void Append(DataNode& map, const char* key, DataNode item) {
    if (item.Place.Line == 0) item.Place = map.Place;
    (map[key].IsList() ? *map.Find(key) : map.Set(key, DataNode::List())).Add(std::move(item));
}

void Append(DataNode& map, const char* key, std::string text) {
    Append(map, key, DataNode::Scalar(std::move(text)));
}

// The grid's y becomes the third coordinate: cell (2, 3) lies at (4, 0, 6).
DataNode PositionOf(Vec2i cell) {
    return ListOf({cell.x * RoomDrawing::CellSize, 0, cell.y * RoomDrawing::CellSize});
}

// The name is also how other parts refer to the object, so both sides must build it here: cell (2,
// 3) is Cell_2_3.
std::string NameAt(std::string_view kind, Vec2i cell) {
    return fmt::format("{}_{}_{}", kind, cell.x, cell.y);
}

std::string CellName(Vec2i cell) {
    return NameAt("Cell", cell);
}

// Builds one room and is then spent, since Build moves its trees and its source out.
class RoomBuilder {
public:
    // Members are initialized in the order of their declaration, and this relies on it: Address_
    // copies the key before source is moved, Map_ is taken out of Source_, Drawing_ reads Map_,
    // and Use needs the place of Source_.
    RoomBuilder(DataNode source, Library& definitions, Report& mistakes)
        : Address_(source.Key),
          Source_(std::move(source)),
          Definitions_(definitions),
          Mistakes_(mistakes),
          Map_(Source_.Take("Map")),
          Drawing_(Map_, mistakes),
          Room_(Use(RoomBase)),
          Layout_(Use(LayoutBase)) {}

    // Returns the addresses of the room and its layout, or nothing if there is no start cell, in
    // which case nothing is defined either. The legend comes first because cells and contents look
    // things up in it, and contents come before victory and defeat because those pick their
    // targets from Entities_.
    std::vector<std::string> Build() {
        if (Drawing_.CellsWith("1").empty()) {
            Mistakes_.Error(Source_, "a room needs a Map with a start cell, 1");
            return {};
        }
        ReadLegend();
        AddCells();
        for (const Vec2i& cell : Drawing_.DrawnCells()) AddContents(cell);
        AddHeroStarts();
        AddTeleports();
        AddVictory();
        AddDefeat();
        AddReinforcements();
        AddVignette();

        At(Layout_, {"RoomLayout"}).Set("RoomName", Address_);
        At(Room_, {"RoomInstance"}).Set("RoomName", Address_);
        At(Room_, {"RoomInstance"}).Set("RoomLayoutTemplate", Address_ + "/Layout");
        // The layout's overrides must be taken out before the next line moves the rest of Source_
        // into the room.
        Define(Address_ + "/Layout", std::move(Layout_), Source_.Take("Layout"));
        Define(Address_, std::move(Room_), std::move(Source_));
        return {Address_, Address_ + "/Layout"};
    }

private:
    // A node that only refers to a template. The place is that of the text which asked for it, so
    // that mistakes point there.
    DataNode Use(std::string address, const Engine::SourcePlace& place) const {
        DataNode node = DataNode::Map({}, place);
        node.Set("Use", std::move(address));
        return node;
    }
    DataNode Use(std::string address) const { return Use(std::move(address), Source_.Place); }

    /// Whatever else the author wrote is laid over what was made from the drawing.
    void Define(const std::string& address, DataNode drawn, DataNode authored) {
        // The generated part gets an address of its own, and the authored part refers to it
        // through Use. An author who wrote nothing for it still gets an empty map to carry that
        // reference.
        Definitions_.Add(address + "/_Drawn", std::move(drawn));
        if (!authored.IsMap()) authored = DataNode::Map({}, Map_.Place);
        authored.Class.clear();
        authored.Set("Use", address + "/_Drawn");
        Definitions_.Add(address, std::move(authored));
    }

    void ReadLegend() {
        // The standard legend goes first, so that the room's own entry for the same symbol
        // replaces the standard one; the things of both are never mixed.
        for (const DataNode& legend : {Definitions_.Expand(Use(StandardLegend)), Source_.Take("Legend")}) {
            for (const DataNode& entry : legend.Items) {
                if (entry.Key.size() != 1) Mistakes_.Error(entry, "a legend's symbol is one character");
                std::vector<DataNode>& things = Legend_[entry.Key[0]];
                things.clear();
                // Things that are not drawn need no resolving. The floor symbol is the exception,
                // because the dead zone and every symbol without a tile fall back on it.
                if (Drawing_.CellsWith(entry.Key).empty() && entry.Key != ".") continue;
                for (const DataNode& thing : entry.AsList()) things.push_back(Resolve(thing));
            }
        }
        // This has to run before FloorOf and AddContents, whose lookups with [] add an empty entry
        // for an unknown symbol and would hide it from contains.
        for (const Vec2i& cell : Drawing_.DrawnCells()) {
            const char symbol = Drawing_.SymbolAt(cell);
            if (!Legend_.contains(symbol)) Mistakes_.Error(Map_, fmt::format("'{}' is not in the legend", symbol));
        }
    }

    /// An address names a template, or else the record of an enemy.
    DataNode Resolve(const DataNode& thing) const {
        // A thing written out in the legend itself needs no lookup.
        if (!thing.IsScalar()) return thing;
        DataNode found = Definitions_.Expand(Use(thing.Text, thing.Place));
        // A class marks the address as a record rather than a template. The enemy template is then
        // expanded with the record's address as its Record argument.
        if (!found.Class.empty()) {
            DataNode enemy = Use(EnemyTemplate, thing.Place);
            At(enemy, {"With"}).Set("Record", thing);
            found = Definitions_.Expand(enemy);
        }
        // The last part of the address becomes the base of the object's name: Props/Barrel gives
        // Barrel, and an address without a slash is kept whole.
        found.Key = thing.Text.substr(thing.Text.rfind('/') + 1);
        return found;
    }

    // The first thing with a Tile under the symbol wins, then the first under the plain floor. A
    // symbol that stands only for an enemy therefore gets ordinary floor beneath it. The result is
    // a copy that the caller may change.
    DataNode FloorOf(char symbol) {
        for (const char candidate : {symbol, '.'}) {
            for (const DataNode& thing : Legend_[candidate]) {
                if (thing.Find("Tile")) return thing;
            }
        }
        return DataNode::Map();
    }

    /// A cell and its tile share one object.
    void AddCells() {
        const Vec2i size = Drawing_.GridSize();
        DataNode& layout = At(Layout_, {"RoomLayout"});
        layout.Set("GridWidth", std::to_string(size.x));
        layout.Set("GridHeight", std::to_string(size.y));
        // Runs row by row from the bottom, the inverse of IndexOf, so that a cell's place in Cells
        // equals its Index. On a grid 5 wide, index 7 is cell (2, 1), and 2 + 1 * 5 is 7 again.
        for (int index = 0; index < size.x * size.y; ++index) {
            const Vec2i cell(index % size.x, index / size.x);
            DataNode object = FloorOf(Drawing_.SymbolAt(cell));
            object.Set("Position", PositionOf(cell));
            object.Set("KorvexGridCell", CellFields(cell));
            At(object, {"Tile"}).Set("CurrentCell", ".");
            At(Layout_, {"Children", "Sim", "Children"}).Set(CellName(cell), std::move(object));
            // RoomLayout is looked up afresh, since adding Children to Layout_ may move the
            // entries beside it.
            Append(At(Layout_, {"RoomLayout"}), "Cells", CellName(cell));
            Append(At(Layout_, {"RoomLayout"}), "Entities", CellName(cell));
        }
    }

    // Index must come from IndexOf, as the indices of exits and spawn tiles do, or those would
    // point at other cells.
    DataNode CellFields(Vec2i cell) const {
        DataNode fields = DataNode::Map({}, Map_.Place);
        fields.Set("Index", std::to_string(Drawing_.IndexOf(cell)));
        fields.Set("Coordinates", ListOf({cell.x, cell.y}));
        fields.Set("WorldCoordinates", ListOf({cell.x * RoomDrawing::CellSize, cell.y * RoomDrawing::CellSize}));
        fields.Set("Tile", ".");
        if (Drawing_.IsDeadZone(cell)) fields.Set("Deadzone", "true");
        // Neighbours are listed up, down, left, right. Cells of the dead zone count, but those off
        // the grid do not: the corner (0, 0) has only the one above and the one to its right.
        for (const Vec2i& side : {Vec2i(0, 1), Vec2i(0, -1), Vec2i(-1, 0), Vec2i(1, 0)}) {
            if (Drawing_.IsOnGrid(cell + side)) Append(fields, "Neighbours", CellName(cell + side));
        }
        return fields;
    }

    // Each thing is copied from the legend, because the same symbol may be drawn in many cells and
    // the steps below change and move it.
    void AddContents(Vec2i cell) {
        for (DataNode thing : Legend_[Drawing_.SymbolAt(cell)]) {
            // Tiles were already placed by AddCells, and a thing without fields leaves nothing to
            // place.
            if (thing.Find("Tile") || thing.Items.empty()) continue;
            // A given Name is used as it is and taken out of the thing. Otherwise the key and the
            // cell make the name, as in Barrel_3_2; a key of at most one character is replaced by
            // Entity.
            const std::string name = thing["Name"].IsScalar()
                                         ? thing.Take("Name").Text
                                         : NameAt(thing.Key.size() > 1 ? thing.Key : "Entity", cell);
            thing.Set("Position", PositionOf(cell));
            // Scenery belongs to the layout, combatants and other entities to the room's instance,
            // and the rest is placed in the room without being listed as an entity.
            if (thing.Find("Environment")) {
                AddScenery(name, std::move(thing), cell);
            } else if (thing.Find("Combatant") || thing.Find("NonCombatant")) {
                AddEntity(name, std::move(thing), cell);
            } else {
                At(Room_, {"Children", "OtherVis", "Children"}).Set(name, std::move(thing));
            }
        }
    }

    /// The presenter measures scenery before the grid is populated, so each piece is told its cell.
    void AddScenery(const std::string& name, DataNode scenery, Vec2i cell) {
        At(scenery, {"Environment"}).Set("CurrentCell", CellName(cell));
        // A piece's own position is relative to the scenery's cell. In cell (3, 3), a piece at (4,
        // 0, -2) is 2 cells right and 1 down, so it is told Cell_5_2. Children without an
        // Environment or a position of three numbers are left alone.
        for (DataNode& piece : At(scenery, {"Children"}).Items) {
            const auto position = piece["Position"].AsList();
            if (!piece.Find("Environment") || position.size() != 3) continue;
            const auto cells = [](const DataNode& length) {
                return Engine::RoundToInt(Engine::ParseFloat(length.Text).value_or(0) / RoomDrawing::CellSize);
            };
            At(piece, {"Environment"})
                .Set("CurrentCell", CellName(cell + Vec2i(cells(position[0]), cells(position[2]))));
        }
        At(Layout_, {"Children", "Sim", "Children"}).Set(name, std::move(scenery));
        Append(At(Layout_, {"RoomLayout"}), "Entities", name);
    }

    void AddEntity(const std::string& name, DataNode entity, Vec2i cell) {
        DataNode& siblings =
            At(Room_, {"Children", entity.Find("Combatant") ? "CharacterSim" : "OtherSim", "Children"});
        // A generated name carries its cell, but a Name from the legend is the same wherever its
        // symbol is drawn, so a second one would replace the first.
        if (siblings.Find(name)) return Mistakes_.Error(Map_, fmt::format("'{}' is drawn more than once", name));
        siblings.Set(name, std::move(entity));
        Append(At(Room_, {"RoomInstance"}), "Entities", name);
        // The symbol is kept because the victory and defeat conditions name their targets by it.
        Entities_.emplace_back(Drawing_.SymbolAt(cell), name);
    }

    /// Each hero runs straight up from below the room.
    void AddHeroStarts() {
        for (const char symbol : HeroSymbols) {
            const std::vector<Vec2i> cells = Drawing_.CellsWith({&symbol, 1});
            // Stops at the first hero who is not drawn: with 1 and 3 but no 2, only hero 1 gets a
            // start. Start cells and paths are appended together, so equal positions in the two
            // lists belong to the same hero.
            if (cells.empty()) break;
            if (cells.size() > 1) Mistakes_.Error(Map_, fmt::format("'{}' is drawn more than once", symbol));
            Append(At(Layout_, {"RoomLayout"}), "PlayerStartCells", CellName(cells[0]));

            // The entrance lies one row below the grid, where AddCells made no object, so the next
            // statement creates one that has only a position.
            const Vec2i entrance(cells[0].x, -1);
            At(Layout_, {"Children", "Sim", "Children", CellName(entrance).c_str()})
                .Set("Position", PositionOf(entrance));
            DataNode path = DataNode::Map({}, Map_.Place);
            // A start at y 3 gives a path through y -1, 1, 2 and 3.
            for (Vec2i point = entrance; point.y <= cells[0].y; ++point.y) {
                // A run's first point already stands for entering the cell after it.
                if (point.y != entrance.y + 1) Append(path, "PathPoints", CellName(point));
            }
            Append(At(Layout_, {"RoomLayout"}), "PlayerStartPaths", std::move(path));
        }
    }

    // Runs after AddCells, which sets each cell's object anew and would wipe out a destination
    // written earlier.
    void AddTeleports() {
        const DataNode teleports = Source_.Take("Teleports");
        for (const DataNode& symbol : teleports.AsList()) {
            const std::vector<Vec2i> ends = Drawing_.CellsWith(symbol.Text);
            if (ends.size() != 2) return Mistakes_.Error(symbol, "a teleport's symbol is drawn exactly twice");
            // Only the end that comes first in reading order is given a destination. The temporary
            // name behind c_str lives until the end of this statement, so the path must not be
            // stored for later use.
            At(Layout_, {"Children", "Sim", "Children", CellName(ends[0]).c_str(), "Tile"})
                .Set("TeleportTileDestination", CellName(ends[1]));
        }
    }

    // The default condition stays on unless KillAll is the text false; the others are added beside
    // it. Each key is taken out as it is read, which leaves only unknown ones for RefuseRest.
    void AddVictory() {
        DataNode victory = Source_.Take("Victory");
        DataNode& fields = At(Room_, {"RoomVictoryConditions"});
        if (victory.Take("KillAll").Text == "false") fields.Set("DisableDefaultCondition", "true");
        SetTargets(fields, "EnableSpecificTargetDeaths", victory.Take("Kill"));
        SetRound(fields, "EnableRoundCount", "RoundCount", victory.Take("Round"));
        if (const DataNode exits = victory.Take("Exit"); !exits.IsNull()) {
            fields.Set("EnableExitTiles", "true");
            fields.Set("ExitTileIndices", IndicesOf(exits));
        }
        RefuseRest(victory, "KillAll, Kill, Round and Exit");
    }

    // Lose holds the symbols of those whose death loses the room, and is resolved to names in the
    // same way as Kill.
    void AddDefeat() {
        DataNode defeat = Source_.Take("Defeat");
        DataNode& fields = At(Room_, {"RoomDefeatConditions"});
        SetTargets(fields, "EnableSpecificTargetDeath", defeat.Take("Lose"));
        SetRound(fields, "EnableTurnCount", "TurnCount", defeat.Take("Round"));
        RefuseRest(defeat, "Lose and Round");
    }

    // Each character of the text is a symbol, and everyone drawn with one of them becomes a
    // target. Only what AddEntity recorded can match, so heroes and scenery are never found here.
    void SetTargets(DataNode& fields, const char* enable, const DataNode& symbols) {
        if (symbols.IsNull()) return;
        fields.Set(enable, "true");
        for (const auto& [symbol, name] : Entities_) {
            if (symbols.Text.find(symbol) != std::string::npos) Append(fields, "SpecificTargets", name);
        }
        if (!fields.Find("SpecificTargets")) Mistakes_.Error(symbols, "nobody is drawn as '" + symbols.Text + "'");
    }

    // Without a round neither field is set, which leaves both to the template that the room uses.
    static void SetRound(DataNode& fields, const char* enable, const char* count, const DataNode& round) {
        if (round.IsNull()) return;
        fields.Set(enable, "true");
        fields.Set(count, round);
    }

    // The indices count the dead zone too. For a drawing 5 cells wide the grid is 7 wide, so cell
    // (3, 2) has index 3 + 2 * 7 = 17.
    DataNode IndicesOf(const DataNode& symbols) {
        DataNode indices = DataNode::List(symbols.Place);
        for (const Vec2i& cell : Drawing_.CellsWith(symbols.Text))
            indices.Add(DataNode::Scalar(std::to_string(Drawing_.IndexOf(cell))));
        if (indices.Items.empty()) Mistakes_.Error(symbols, "no cell is drawn as '" + symbols.Text + "'");
        return indices;
    }

    // All entries share one spawner object, and a room without the key gets none.
    void AddReinforcements() {
        const DataNode reinforcements = Source_.Take("Reinforcements");
        if (reinforcements.IsNull()) return;
        DataNode spawner = Use(SpawnerBase);
        for (const DataNode& entry : reinforcements.AsList())
            Append(At(spawner, {"RoomEntitySpawner"}), "SpawnerData", SpawnFields(entry));
        At(Room_, {"Children"}).Set("Reinforcements", std::move(spawner));
    }

    /// The 3D vignette's shape lies over the drawn cells, so that the shade begins where a figure can no longer stand.
    void AddVignette() {
        const Vec2i drawn = Drawing_.GridSize() - 2 * RoomDrawing::DeadZoneWidth;
        // The halfway point between the centres of the first and last cells. Multiplying before
        // halving keeps even sizes exact: on a grid 6 wide, 5 * 2 / 2 is 5, whereas halving first
        // would give 4.
        const Vec2i middle = (Drawing_.GridSize() - 1) * RoomDrawing::CellSize / 2;
        DataNode vignette = Use(VignetteBase);
        vignette.Set("Position", ListOf({middle.x, 0, middle.y}));
        // A drawing of 5 by 3 cells gives a scale of 10 by 6, which leaves the dead zone
        // uncovered.
        vignette.Set("Scale", ListOf({drawn.x * RoomDrawing::CellSize, 1, drawn.y * RoomDrawing::CellSize}));
        At(Room_, {"Children"}).Set("Vignette", std::move(vignette));
    }

    DataNode SpawnFields(DataNode entry) {
        DataNode fields = DataNode::Map({}, entry.Place);
        // This is only the default, so it must be set before the loop, where a Template from the
        // entry replaces it.
        fields.Set("SimulationTemplateAssetRef", EnemyTemplate);
        // A level of its own has effect only if the room's level is switched off. The loop takes
        // Level out of the entry, so this has to look for it first.
        if (entry.Find("Level")) fields.Set("UseRoomLevel", "false");
        for (const auto& [key, field] : {std::pair("Enemy", "InitDataAssetRef"), std::pair("Round", "RoundToOpen"),
                                         std::pair("Level", "EntityLevel"), std::pair("Limit", "SpawnLimit"),
                                         std::pair("Template", "SimulationTemplateAssetRef")}) {
            if (entry.Find(key)) fields.Set(field, entry.Take(key));
        }
        // Without At the spawner picks a random tile; with it, every cell drawn with one of the
        // symbols is listed.
        const DataNode cells = entry.Take("At");
        cells.IsNull() ? fields.Set("RandomTileLocation", "true")
                       : fields.Set("SpawnLocationTileIndices", IndicesOf(cells));
        RefuseRest(entry, "Enemy, Round, At, Level, Limit and Template");
        return fields;
    }

    // Must be called after the known keys have been taken out, because it reports whatever is
    // still there. A missing node is fine, while a scalar or a list is reported as a whole.
    void RefuseRest(const DataNode& node, std::string_view known) {
        if (!node.IsNull() && !node.IsMap()) return Mistakes_.Error(node, fmt::format("expected a map of {}", known));
        for (const DataNode& entry : node.Items)
            Mistakes_.Error(entry, fmt::format("unknown key '{}'; there are {}", entry.Key, known));
    }

    std::string Address_;
    /// Each step takes out the keys that it understands.
    DataNode Source_;
    // The library and the report belong to the caller and must outlive the builder.
    Library& Definitions_;
    Report& Mistakes_;
    // Kept after parsing for its place, to which mistakes in the drawing are attached.
    DataNode Map_;
    RoomDrawing Drawing_;
    DataNode Room_;
    DataNode Layout_;
    // An empty list means that the symbol is known but places nothing, or was not drawn.
    std::map<char, std::vector<DataNode>> Legend_;
    /// The symbol and name of each enemy and prop.
    std::vector<std::pair<char, std::string>> Entities_;
};

}  // namespace

std::vector<std::string> ExpandRooms(Library& definitions, Report& mistakes) {
    std::vector<std::string> added;
    // The rooms are taken out of the library before the loop starts, so that Build can add its
    // results under the same addresses. A room without a start cell is reported and adds no
    // address.
    for (DataNode& room : definitions.Take("Room")) {
        std::ranges::move(RoomBuilder(std::move(room), definitions, mistakes).Build(), std::back_inserter(added));
    }
    return added;
}

// The results are left in the build's definitions, so steps that need finished rooms must come
// after this one.
void BuildRooms(ContentBuild& build) {
    ExpandRooms(build.Definitions, build.Mistakes);
}

}  // namespace Pack
