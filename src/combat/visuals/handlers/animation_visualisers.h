// The handlers on an entity's visual that play its animations, animator parameters, turns and sounds. The animation
// handler also owns the signals of the animations' hit events, which arrive from the animator through its router.
#pragma once

#include <unordered_map>

#include "combat/simulation/commands/animation_commands.h"
#include "combat/simulation/commands/movement_commands.h"
#include "combat/simulation/commands/simulation_command_visualiser_base.h"
#include "combat/visuals/animation/animation_routers.h"
#include "combat/visuals/animation/attack_event_signals.h"
#include "engine/async/signals.h"

namespace Korvex::Combat {

// A declaration is enough here, as the handlers just hold references; the source file includes the
// full type.
class AnimationAccessor;

// Plays animations and makes commands wait for them. Each command type has its own
// RunVisualisation overload, and all of them share the signals below, which HandleEvent raises.
class CESCVAnim
    : public SimulationCommandVisualiserGenericSixCommand<CESCWaitForAnimation, CESCWaitForAnimEvent, CESCPlayAnimation,
                                                          CESCCancelAnimMatchTarget, CESCWaitForAttackAnimation,
                                                          CESCWaitForAttackAnimEvent> {
public:
    static void Describe(Engine::Type<CESCVAnim>& type);

    // Call once, before the waiting commands run; a second call throws, because the state lists
    // already exist.
    Engine::Task<> Initialise(int uid, Engine::Ref<CombatSimulator> simulator,
                              Engine::Ref<ICombatVisualiser> visualiser, Engine::Ref<EntityVisualBase> visualEntity,
                              bool allowMultipleVisualisers) override;

    // Ends with the animation, or at once if the command asks to skip an entity that is out of the
    // simulation.
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCWaitForAnimation> command,
                                    Engine::CancellationToken token) override;
    // Ends at one numbered event inside the clip, which can be well before the clip itself is
    // over.
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCWaitForAnimEvent> command,
                                    Engine::CancellationToken token) override;
    // Does not wait: the task is complete on return.
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCPlayAnimation> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCCancelAnimMatchTarget> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCWaitForAttackAnimation> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCWaitForAttackAnimEvent> command,
                                    Engine::CancellationToken token) override;

    /// A hit or cue of an animation: its text names the state, its number the event.
    void HandleEvent(const Engine::AnimationEvent& animationEvent);

    // The member has the same name as its type, hence the Combat:: in front. It may be unset.
    Engine::Ref<Combat::AnimationAccessor> AnimationAccessor;
    /// Entry i of a state is released by that state's event number i: one waiter each time, or all of them.
    std::unordered_map<int, std::vector<std::unique_ptr<Engine::AsyncAutoResetEventQueue>>> AnimStatesToAsyncHandles;
    // Has the same states as the map above, but its lists grow separately, so one state can have
    // lists of different lengths.
    std::unordered_map<int, std::vector<std::unique_ptr<Engine::AsyncAutoResetEventAll>>> AnimStatesToAsyncAllHandles;
    // Both attack signals are created in Initialise from the accessor's attack and critical event
    // counts, and are null until then.
    std::unique_ptr<AsyncAttackAutoRequestEventQueue> AttackAsyncWaitHandleQueue;
    std::unique_ptr<AsyncAttackAutoRequestEventAll> AttackAsyncWaitHandleAll;

private:
    // Does nothing without an accessor, and passes over children that are gone.
    void PlayOnChildren(AnimationStates state);
};

// Writes animator settings directly, without the accessor, and completes at once.
class CESCVAnimParam
    : public SimulationCommandVisualiserGenericTwoCommand<CESCSetAnimationBool, CESCSetAnimationRootMotion> {
public:
    static void Describe(Engine::Type<CESCVAnimParam>& type);

    Engine::Task<> RunVisualisation(std::shared_ptr<CESCSetAnimationBool> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCSetAnimationRootMotion> command,
                                    Engine::CancellationToken token) override;

    Engine::Ref<Engine::Animator> Animator;
};

/// Turns play clips whose root motion does the turning; nothing here sets a rotation.
class CESCVFace : public SimulationCommandVisualiserGenericTwoCommand<CESCFace, SimulationCommandFace> {
public:
    static void Describe(Engine::Type<CESCVFace>& type);

    // The target direction is on the grid and is converted to a turn from the current facing.
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCFace> command, Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<SimulationCommandFace> command,
                                    Engine::CancellationToken token) override;

    Engine::Ref<Combat::AnimationAccessor> AnimationAccessor;

private:
    // Plays the reverse, left or right clip and waits for it; other directions finish immediately.
    Engine::Task<> TurnAsync(ArenaGrid::Direction turn, Engine::CancellationToken token);
};

// Plays sounds for commands, for animation events and for states. It needs an accessor with an
// animator to hear the events, but not for the one-shot command.
class CESCVSound : public SimulationCommandVisualiserGenericOneCommand<CESCPlaySoundOneShot> {
public:
    static void Describe(Engine::Type<CESCVSound>& type);

    // Call once; it throws if the sound table is already filled.
    Engine::Task<> Initialise(int uid, Engine::Ref<CombatSimulator> simulator,
                              Engine::Ref<ICombatVisualiser> visualiser, Engine::Ref<EntityVisualBase> visualEntity,
                              bool allowMultipleVisualisers) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCPlaySoundOneShot> command,
                                    Engine::CancellationToken token) override;

    void HandleSoundEvent(const Engine::AnimationEvent& animationEvent);
    // Finds the name by the state's hash and plays nothing if there is none.
    void PlayOneShotFromAnimState(AnimationStates animationState);

    Engine::Ref<Combat::AnimationAccessor> AnimationAccessor;
    // Read once, in Initialise, to fill the table; a later change has no effect on the names
    // already there.
    std::string SoundNamePrefix;
    AnimationSoundNames AnimStateToSoundEvents;
};

}  // namespace Korvex::Combat
