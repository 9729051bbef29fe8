// Command handlers: scene components that play some classes of visual command for one executor UID. An entity's
// handlers sit on its visual object; the presenter, the cameras and the battle canvas play those of the scene.
//
// A handler is registered with the shared runner when it is initialised, dropped when it is disabled and registered
// again when it is enabled, so that an entity taken out of play hears nothing until it is reset.
#pragma once

#include "combat/simulation/commands/simulation_command_visualiser.h"
#include "engine/scene/component.h"

namespace Korvex::Combat {

class CombatSimulator;
class EntityVisualBase;
class ICombatVisualiser;

class SimulationCommandVisualiserBase : public Engine::Component {
public:
    static void Describe(Engine::Type<SimulationCommandVisualiserBase>& type);

    /// Remembers whom it plays for. The base completes at once and registers nothing.
    virtual Engine::Task<> Initialise(int uid, Engine::Ref<CombatSimulator> simulator,
                                      Engine::Ref<ICombatVisualiser> visualiser,
                                      Engine::Ref<EntityVisualBase> visualEntity, bool allowMultipleVisualisers);

    /// Back to the state of a battle's start; the simulation enables the handler again afterwards.
    virtual void ResetVisualiser() {}

    /// -1 until initialised.
    int UID = -1;
    Engine::Ref<Combat::CombatSimulator> CombatSimulatorComponent;
    Engine::Ref<ICombatVisualiser> CombatVisualiser;
    /// None for the scene's handlers.
    Engine::Ref<EntityVisualBase> OwningVisualEntity;
};

/// What the generic handlers share, whatever their classes of command.
class SimulationCommandVisualiserGenericBase : public SimulationCommandVisualiserBase {
public:
    static void Describe(Engine::Type<SimulationCommandVisualiserGenericBase>& type);

    /// The shared runner; authored.
    std::shared_ptr<SimulationCommandVisualiser> CommandVisualisation;
    bool AllowMultipleVisualisers = false;

protected:
    virtual void RegisterAll() = 0;
    virtual void DeregisterAll() = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
};

namespace Detail {

/// One abstract `RunVisualisation` for one class of command.
template <class T>
class PlaysCommand {
public:
    virtual ~PlaysCommand() = default;
    virtual Engine::Task<> RunVisualisation(std::shared_ptr<T> command, Engine::CancellationToken token) = 0;
};

}  // namespace Detail

/// Registers one handler function for each of `Commands`, in their order.
template <class... Commands>
class SimulationCommandVisualiserGeneric : public SimulationCommandVisualiserGenericBase,
                                           public Detail::PlaysCommand<Commands>... {
public:
    using Detail::PlaysCommand<Commands>::RunVisualisation...;

    Engine::Task<> Initialise(int uid, Engine::Ref<CombatSimulator> simulator,
                              Engine::Ref<ICombatVisualiser> visualiser, Engine::Ref<EntityVisualBase> visualEntity,
                              bool allowMultipleVisualisers) override {
        AllowMultipleVisualisers = allowMultipleVisualisers;
        co_await SimulationCommandVisualiserBase::Initialise(uid, simulator, visualiser, visualEntity,
                                                             allowMultipleVisualisers);
        RegisterAll();
    }

protected:
    void RegisterAll() override {
        if (!CommandVisualisation) throw std::runtime_error("a command handler has no CommandVisualisation");
        (Register<Commands>(), ...);
    }

    void DeregisterAll() override {
        (CommandVisualisation->DeregisterCommandVisualiser<Commands>(UID, *this, AllowMultipleVisualisers), ...);
    }

private:
    template <class T>
    void Register() {
        Detail::PlaysCommand<T>& plays = *this;
        CommandVisualisation->RegisterCommandVisualiser<T>(
            UID, *this,
            [&plays](std::shared_ptr<T> command, Engine::CancellationToken token) {
                return plays.RunVisualisation(std::move(command), std::move(token));
            },
            AllowMultipleVisualisers);
    }
};

template <class T>
using SimulationCommandVisualiserGenericOneCommand = SimulationCommandVisualiserGeneric<T>;
template <class T, class U>
using SimulationCommandVisualiserGenericTwoCommand = SimulationCommandVisualiserGeneric<T, U>;
template <class T, class U, class V>
using SimulationCommandVisualiserGenericThreeCommand = SimulationCommandVisualiserGeneric<T, U, V>;
template <class T, class U, class V, class W>
using SimulationCommandVisualiserGenericFourCommand = SimulationCommandVisualiserGeneric<T, U, V, W>;
template <class T, class U, class V, class W, class X>
using SimulationCommandVisualiserGenericFiveCommand = SimulationCommandVisualiserGeneric<T, U, V, W, X>;
template <class T, class U, class V, class W, class X, class Y>
using SimulationCommandVisualiserGenericSixCommand = SimulationCommandVisualiserGeneric<T, U, V, W, X, Y>;
template <class T, class U, class V, class W, class X, class Y, class Z>
using SimulationCommandVisualiserGenericSevenCommand = SimulationCommandVisualiserGeneric<T, U, V, W, X, Y, Z>;
template <class T, class U, class V, class W, class X, class Y, class Z, class A>
using SimulationCommandVisualiserGenericEightCommand = SimulationCommandVisualiserGeneric<T, U, V, W, X, Y, Z, A>;

}  // namespace Korvex::Combat
