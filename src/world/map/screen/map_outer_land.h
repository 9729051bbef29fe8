// A land of the war table that the act shown leaves empty: one that a later act opens, shown as its own map dimmed
// under a seal with its name and the act that opens it, or one that an earlier act has won, with its name and that act.
// So the table shows what lies ahead and behind instead of bare ground. The region object that stands at the same
// place keeps taking the taps. The map scene owns it.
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

class MapOuterLand : public Engine::Component {
public:
    static void Describe(Engine::Type<MapOuterLand>& type);

    /// Shows the land that the first later act places here, or else the one that the last earlier act placed here;
    /// hides it when the act shown has a region of its own here, or when no act places a region here.
    void Show(const Combat::EncounterMaster& master, int loop, int regionCount);

    /// The place on the table, counted as the map's region objects are.
    int Position = 0;
    Engine::Ref<Engine::MeshRenderer> Surface;
    Engine::Ref<Engine::WorldText> Title;
    /// When the land opens, or when it was won.
    Engine::Ref<Engine::WorldText> Opening;
    /// Shown on a land still to come, and on a land won.
    Engine::Ref<Engine::SceneObject> Seal;
    Engine::Ref<Engine::SceneObject> Won;
    /// The ground's tint for each.
    Engine::Color SealedTint{1.0f};
    Engine::Color WonTint{1.0f};
};

}  // namespace Korvex::Map
