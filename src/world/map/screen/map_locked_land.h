// A land of the war table that a later act opens, shown while the act leaves its place empty: the land's own map under
// the fog, its name, and the act that opens it, so that the table shows what lies ahead instead of bare ground. The
// region object that stands at the same place keeps taking the taps. The map scene owns it.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class MeshRenderer;
class WorldText;
}  // namespace Engine

namespace Korvex::Combat {
class EncounterMaster;
}

namespace Korvex::Map {

class MapLockedLand : public Engine::Component {
public:
    static void Describe(Engine::Type<MapLockedLand>& type);

    /// Shows the land that the first later act places here, or hides it: when the act shown has another number of
    /// regions than the land stands clear of, or when no later act places a region here.
    void Show(const Combat::EncounterMaster& master, int loop, int regionCount);

    /// The place on the table, counted as the map's region objects are.
    int Position = 0;
    /// The number of regions of an act that leave this place empty.
    int ShownWithRegions = 1;
    Engine::Ref<Engine::MeshRenderer> Surface;
    Engine::Ref<Engine::WorldText> Title;
    Engine::Ref<Engine::WorldText> Opening;
};

}  // namespace Korvex::Map
