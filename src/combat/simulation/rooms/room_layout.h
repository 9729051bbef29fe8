#pragma once

#include "engine/scene/component.h"

namespace Korvex::Combat {

class KorvexEntityBase;
class KorvexGridCell;

/// The points through which one hero runs onto the field.
struct PlayerStartPath {
    static void Describe(Engine::Type<PlayerStartPath>& type);

    std::vector<Engine::Ref<Engine::SceneObject>> PathPoints;
};

/// The floor plan of a room: its cells, tiles and scenery. It is the root of a template that the content build makes
/// from the room's drawing.
class RoomLayout : public Engine::Component {
public:
    static void Describe(Engine::Type<RoomLayout>& type);

    std::string RoomName;
    /// These include the dead zone, a ring of cells that nobody can enter.
    int GridWidth = 9;
    int GridHeight = 9;
    int DeadZoneWidth = 1;
    int CellWidth = 2;
    int CellHeight = 2;
    /// In index order.
    std::vector<Engine::Ref<KorvexGridCell>> Cells;
    /// The tiles, and then the scenery that stands on them.
    std::vector<Engine::Ref<KorvexEntityBase>> Entities;
    Engine::Ref<Engine::SceneObject> SimRoot;
    Engine::Ref<Engine::SceneObject> VisRoot;

    /// In team order.
    std::vector<Engine::Ref<Engine::SceneObject>> PlayerStartCells;
    std::vector<PlayerStartPath> PlayerStartPaths;
    bool ForcePlayerRunOn = false;

    /// Its place in the running encounter.
    int RoomIndex = 0;

private:
    void CheckCells(std::vector<std::string>& problems) const;
};

}  // namespace Korvex::Combat
