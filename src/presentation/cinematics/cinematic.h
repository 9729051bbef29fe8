// Cinematics: timeline-driven scene pieces that interrupt the screen flow at a chosen moment. The master list names
// them all; each is a template whose root carries a `Cinematic`. The cinematic service owns the loaded instances.
#pragma once

#include "core/events/events.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

namespace Engine {
class PlayableDirector;
}

namespace Studio::Core {
class InspectableEvent;
}

namespace Studio::Cinematics {

class Cinematic;

using CinematicAssetReference = Engine::ComponentReference<Cinematic>;

/// One entry of the master list: what a cinematic is, and what decides when it may play.
struct CinematicMetadata {
    static void Describe(Engine::Type<CinematicMetadata>& type);

    std::string CinematicID;
    /// The campaign loop that the cinematic belongs to.
    int AssociatedAct = 0;
    Core::EventType TriggerType = Core::EventType::Invalid;
    std::vector<Core::InspectableParam> TriggerParams;
    CinematicAssetReference CinematicDataRef;
};

/// Every cinematic of the game, in authored order.
class CinematicMaster : public Engine::Asset {
public:
    static void Describe(Engine::Type<CinematicMaster>& type);

    /// Where the templates are authored; not read while the game runs.
    std::string CinematicSourcePath;
    std::vector<CinematicMetadata> Cinematics;
};

/// The root of a cinematic template. Its director plays the whole piece.
class Cinematic : public Engine::Component {
public:
    static void Describe(Engine::Type<Cinematic>& type);

    /// Activates the cinematic and plays it; completes within a tenth of a second of its end.
    Engine::Task<> Run();
    /// Jumps to the end, so that a running `Run` completes at its next test.
    void Skip();

    /// What starts it; a cinematic without one never triggers.
    Engine::Ref<Core::InspectableEvent> TriggerEvent;
    std::string CinematicID;
    /// Authored; not read while the game runs.
    int AssociatedAct = 0;
    Engine::Ref<Engine::PlayableDirector> Director;
};

}  // namespace Studio::Cinematics
