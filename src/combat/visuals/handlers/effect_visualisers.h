// The handlers on an entity's visual that play effects from the command pool: deliveries and simple effects, hit
// impacts and fade-ins (`CESCVVFX`), and effects that stay on the entity while something is stored on it
// (`CESCVPersistentVisualEffect`).
#pragma once

#include "combat/simulation/commands/simulation_command_visualiser_base.h"
#include "combat/simulation/commands/spawn_commands.h"
#include "combat/visuals/commands/effect_commands.h"
#include "engine/base/ordered_map.h"

namespace Korvex::Combat {

// Declared rather than included, since this header uses them at most inside an `Engine::Ref`; a
// source file that reaches into one of them has to include its header itself.
class CharacterLocalVFX;
class PersistentVisualEffectControllerBase;
class StaticTileLocalVFX;
class VFXControllerBase;

// Each command type in the base's list has its own `RunVisualisation` overload, picked by the type
// of the pointer. As the overloads are marked `override`, a new command has to join the list as
// well as get an overload, and an eighth needs another base, because the count is part of this
// one's name.
class CESCVVFX
    : public SimulationCommandVisualiserGenericSevenCommand<CESCWaitForVFX, CESCPlayReturnVFX, CESCWaitForSimpleVFX,
                                                            CESCPlaySimpleVFX, CESCPlayAttackImpactVFX,
                                                            CESCPlayCriticalAttackImpactVFX, CESCEntityFadeIn> {
public:
    static void Describe(Engine::Type<CESCVVFX>& type);

    // Command and token come by value in each overload: a coroutine keeps such parameters alive
    // while it is suspended, whereas a reference could outlast what the caller passed.
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCWaitForVFX> command, Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCPlayReturnVFX> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCWaitForSimpleVFX> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCPlaySimpleVFX> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCPlayAttackImpactVFX> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCPlayCriticalAttackImpactVFX> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCEntityFadeIn> command,
                                    Engine::CancellationToken token) override;

    // The type is qualified because the field has the same name; unqualified, that name would mean
    // two things within this class, which the language forbids.
    Engine::Ref<Combat::CharacterLocalVFX> CharacterLocalVFX;

private:
    /// Plays an instance from the pool and waits for its arrival; gives it back at its completion, or at once.
    Engine::Task<> PlayPooledAsync(std::string key, int sourceUID, int targetUID,
                                   Engine::Ref<Engine::SceneObject> source, Engine::Ref<Engine::SceneObject> target,
                                   bool returnAtCompletion, Engine::CancellationToken token);
};

/// Switches the looping effects of a visual that carries a `StaticTileLocalVFX`.
class CESCVStaticVisualEffect
    : public SimulationCommandVisualiserGenericTwoCommand<CESCShowStaticVisualEffect, CESCHideStaticVisualEffect> {
public:
    static void Describe(Engine::Type<CESCVStaticVisualEffect>& type);

    // An override replaces the base's set-up instead of adding to it, so it has to await the
    // base's version itself, as `CESCVFlyingText::Initialise` does before it fills its table.
    Engine::Task<> Initialise(int uid, Engine::Ref<CombatSimulator> simulator,
                              Engine::Ref<ICombatVisualiser> visualiser, Engine::Ref<EntityVisualBase> visualEntity,
                              bool allowMultipleVisualisers) override;
    // Gives back no task, unlike `Initialise`, so a caller cannot wait for anything that it sets
    // going.
    void ResetVisualiser() override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCShowStaticVisualEffect> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCHideStaticVisualEffect> command,
                                    Engine::CancellationToken token) override;

    Engine::Ref<Combat::StaticTileLocalVFX> StaticTileLocalVFX;
};

// The three commands arrive as separate objects, and the map below is the only field this class
// adds to carry an effect from one of them to the next.
class CESCVPersistentVisualEffect
    : public SimulationCommandVisualiserGenericThreeCommand<
          CESCStorePersistentVisualEffect, CESCActivatePersistentVisualEffect, CESCExpirePersistentVisualEffect> {
public:
    static void Describe(Engine::Type<CESCVPersistentVisualEffect>& type);

    Engine::Task<> RunVisualisation(std::shared_ptr<CESCStorePersistentVisualEffect> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCActivatePersistentVisualEffect> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCExpirePersistentVisualEffect> command,
                                    Engine::CancellationToken token) override;
    void ResetVisualiser() override;

    // A key has room for one controller, so effects that are to be stored side by side need
    // different keys.
    Engine::OrderedMap<std::string, Engine::Ref<PersistentVisualEffectControllerBase>> StoredPersistentEffects;
};

}  // namespace Korvex::Combat
