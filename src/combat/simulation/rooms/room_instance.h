#pragma once

#include "combat/simulation/references.h"
#include "combat/simulation/rooms/room_layout.h"
#include "presentation/audio/sound_ids.h"

namespace Korvex::Combat {

class CombatSimulator;
class IEntityVisual;
class RoomDefeatConditions;
class RoomEntitySpawner;
class RoomVictoryConditions;

/// One room of an encounter: who is in it, how it is won and lost, and how it is introduced. It is the root of a
/// template, which the simulator places under one of the scene's room roots.
class RoomInstance : public Engine::Component {
public:
    /// When the intro plays, measured against the heroes' running onto the field.
    ENGINE_NESTED_ENUM(IntroRunTiming, PreRunOn, WithRunOn, PostRunOn, PreventRunOn);

    static void Describe(Engine::Type<RoomInstance>& type);

    /// Once, after the room's entities have loaded.
    void Initialise(CombatSimulator& simulator);
    Engine::Task<> LoadSpawnersAsync(Engine::Ref<CombatSimulator> simulator, int roomLevel);
    /// Each time the room is set up: the first before its grid is populated, the second after.
    void ResetInstance();
    void InitialiseSpawners();

    /// The visual that stands in for the hero in that slot of the team, if any.
    IEntityVisual* PlayerVisualEntityOverride(size_t slot) const;

    std::string RoomName;
    Engine::TemplateOf<RoomLayout> RoomLayoutTemplate;
    /// Enemies act in this order.
    std::vector<Engine::Ref<KorvexEntityBase>> Entities;
    Engine::Ref<RoomVictoryConditions> VictoryConditions;
    Engine::Ref<RoomDefeatConditions> DefeatConditions;
    std::vector<Engine::Ref<RoomEntitySpawner>> EntitySpawners;

    Engine::Ref<Engine::SceneObject> CharacterSimRoot;
    Engine::Ref<Engine::SceneObject> OtherSimRoot;
    Engine::Ref<Engine::SceneObject> CharacterVisRoot;
    Engine::Ref<Engine::SceneObject> OtherVisRoot;
    Engine::Ref<Engine::SceneObject> SurroundVisRoot;
    Engine::Ref<Engine::SceneObject> CanvasObject;
    Engine::Ref<Engine::SceneObject> FullCanvasObjectsRoot;
    Engine::Ref<Engine::SceneObject> SafeCanvasObjectsRoot;
    /// Replaces the theme's music.
    Studio::Presentation::SoundEvent BGMOverride{};

    /// The object whose director plays the two timelines.
    Engine::Ref<Engine::SceneObject> CutsceneDirector;
    std::shared_ptr<Engine::Asset> IntroTimeline;
    std::shared_ptr<Engine::Asset> OutroTimeline;
    Engine::Ref<Engine::SceneObject> IntroCameraObject;
    Engine::Ref<Engine::SceneObject> OutroCameraObject;
    IntroRunTiming IntroTiming = IntroRunTiming::PreRunOn;
    bool StartIntroFromBlack = false;

    int RuntimeRoomIndex = 0;
    bool RuntimeEndRoom = false;

private:
    void OnWake() override;
    void CheckConditions(Engine::Problems& problems) const;

    Engine::Ref<IEntityVisual> Player1VisualEntityOverride;
    Engine::Ref<IEntityVisual> Player2VisualEntityOverride;
    Engine::Ref<IEntityVisual> Player3VisualEntityOverride;
};

}  // namespace Korvex::Combat
