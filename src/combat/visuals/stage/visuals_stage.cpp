/*
 * Plays one named show at a time on a fixed cast of five visuals. PlayAsync clears the two flags,
 * prepares the stage on the first call and hands the name to PlayShowAsync, which picks the
 * coroutine. Apart from the aim, a show fills in command structs, stamps them with an executor's
 * UID through For and awaits them in turn through Run, so each command completes before the next
 * is built. Moment goes up at a point that each show chooses, and Done only after the whole show
 * has returned.
 */
#include "combat/visuals/stage/visuals_stage.h"

#include "combat/simulation/commands/animation_commands.h"
#include "combat/simulation/commands/movement_commands.h"
#include "combat/simulation/commands/simulation_command_visualiser.h"
#include "combat/simulation/commands/simulation_command_visualiser_base.h"
#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/commands/effect_commands.h"
#include "combat/visuals/effects/arc_indicators.h"
#include "combat/visuals/effects/character_local_vfx.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "engine/assets/asset_store.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace Korvex::Combat {

using Engine::Task;

void VisualsStage::Describe(Engine::Type<VisualsStage>& type) {
    type.Field("Actor", &VisualsStage::Actor, Engine::Required);
    type.Field("Archer", &VisualsStage::Archer, Engine::Required);
    type.Field("Healer", &VisualsStage::Healer, Engine::Required);
    type.Field("Target", &VisualsStage::Target, Engine::Required);
    type.Field("Newcomer", &VisualsStage::Newcomer, Engine::Required);
    type.Field("AimArc", &VisualsStage::AimArc, Engine::Required);
    type.Field("AimLabel", &VisualsStage::AimLabel, Engine::Required);
}

Task<> VisualsStage::PrepareAsync() {
    if (Prepared_) co_return;
    // Set before the first suspension, so that an overlapping call cannot start the preparation a
    // second time.
    Prepared_ = true;
    Runner = Engine::Assets().Get<SimulationCommandVisualiser>(SimulationCommandVisualiser::StandardAddress);
    co_await Runner->LoadCommandVisualAssetsAsync(
        {Engine::AssetReference("Effects/Arrow"), Engine::AssetReference("Effects/Heal"),
         Engine::AssetReference("Effects/Summon"), Engine::AssetReference("Effects/Beam"),
         Engine::AssetReference("Effects/Chain")},
        {1, 1, 1, 1, 1});
    int uid = 1;
    // The order of this list gives out the UIDs: Actor 1, Archer 2, Healer 3, Target 4, Newcomer
    // 5. The constants further down repeat it, so reordering the list without them would send
    // commands to the wrong fighter.
    for (const Engine::Ref<EntityVisualBase>& visual : {Actor, Archer, Healer, Target, Newcomer}) {
        // The stage has no HUD for the bars and texts to go to.
        visual->HealthbarController = nullptr;
        visual->FlyingTextGroup = nullptr;
        visual->StatusbarObject = nullptr;
        visual->Initialise();
        for (SimulationCommandVisualiserBase* handler :
             visual->Owner().GetComponents<SimulationCommandVisualiserBase>()) {
            // One visual may carry several handlers; all of them get the UID of their visual, and
            // each is awaited before the next starts.
            co_await handler->Initialise(uid, {}, {}, visual, false);
        }
        visual->FadeIn(true, 0.0f);
        ++uid;
    }
    // The loop has just faded in all five, so the newcomer is taken out again here and waits for
    // SummonAsync to bring it in.
    Newcomer->FadeOut(true, 0.0f);
}

// The copy is taken before this returns, so the runner's task does not depend on the caller's
// command, which is often a temporary made by For.
Task<> VisualsStage::Run(const VisualCommandBase& command) {
    return Runner->TryRunCommand(command.ShallowCopy(), DestroyToken());
}

namespace {

// Takes and returns the concrete command type by value: the caller's struct stays unstamped, and
// Run can bind the result to its base reference without slicing it.
template <class T>
T For(int uid, T command) {
    command.CommandExecutorEntityUID = uid;
    return command;
}

// Must match the order in which PrepareAsync numbers the visuals. The newcomer's 5 has no constant
// because no command is addressed to it.
constexpr int ActorUID = 1, ArcherUID = 2, HealerUID = 3, TargetUID = 4;

}  // namespace

// If a show throws, as for an unknown name, the exception leaves before the last line and Done
// stays false.
Task<> VisualsStage::PlayAsync(std::string show) {
    Moment = Done = false;
    co_await PrepareAsync();
    co_await PlayShowAsync(std::move(show));
    Done = true;
}

// Names are matched exactly, case included. Beam and chain share one coroutine, and an unknown
// name is reported only after the stage has been prepared.
Task<> VisualsStage::PlayShowAsync(std::string show) {
    if (show == "melee") {
        co_await MeleeAsync();
    } else if (show == "ranged") {
        co_await RangedAsync();
    } else if (show == "beam" || show == "chain") {
        co_await RayAsync(show == "chain");
    } else if (show == "aim") {
        co_await AimAsync();
    } else if (show == "heal") {
        co_await HealAsync();
    } else if (show == "shove") {
        co_await ShoveAsync();
    } else if (show == "summon") {
        co_await SummonAsync();
    } else if (show == "death") {
        co_await DeathAsync();
    } else {
        throw std::runtime_error(fmt::format("the stage has no show called {}", show));
    }
}

// The cast is unchecked, so Target must really be a CombatantVisual, and its CharacterLocalVFX
// must be set. Shows pass x = -1 for blows from the actor and the healer, and x = 1 for the
// archer's shot.
Engine::SceneObject& VisualsStage::ImpactOnTarget(Engine::Vec2 from) {
    auto& struck = static_cast<CombatantVisual&>(*Target);
    return struck.SetImpactTransformFromVector(from, struck.CharacterLocalVFX->GetBlendedImpactTransform());
}

// The closing reaction shared by the melee, ranged, ray and shove shows. They await it, so Done
// waits for it too.
Task<> VisualsStage::FlinchAsync() {
    CESCWaitForAnimation flinch;
    flinch.AnimTrigger = AnimationStates::damage;
    co_await Run(For(TargetUID, flinch));
}

Task<> VisualsStage::MeleeAsync() {
    CESCWaitForAnimEvent swing;
    swing.AnimTrigger = AnimationStates::attack;
    co_await Run(For(ActorUID, swing));
    CESCPlayAttackImpactVFX impact;
    impact.Source = Actor->Owner();
    impact.Target = ImpactOnTarget({-1.0f, 0.0f});
    impact.DestinationLocalVFXComponent = static_cast<CombatantVisual&>(*Target).CharacterLocalVFX;
    co_await Run(For(ActorUID, impact));
    // Raised once the impact command has completed and before the flinch begins.
    Moment = true;
    co_await FlinchAsync();
}

Task<> VisualsStage::RangedAsync() {
    CESCWaitForAnimEvent draw;
    draw.AnimTrigger = AnimationStates::attack;
    co_await Run(For(ArcherUID, draw));
    CESCWaitForVFX shot;
    shot.VFXAssetReference = Engine::TemplateReference("Effects/Arrow");
    // The effect starts from the first slot, so the archer's slot list must not be empty.
    shot.SourceTransform = static_cast<CombatantVisual&>(*Archer).CharacterLocalVFX->VFXSlots.front();
    shot.TargetTransform = ImpactOnTarget({1.0f, 0.0f});
    // Raised ahead of the await, so a watcher sees it while the shot is playing and not after it.
    Moment = true;
    co_await Run(For(ArcherUID, shot));
    co_await FlinchAsync();
}

// Both variants run the same steps; the flag picks the animation and effect, ability_2 with the
// chain or ability_3 with the beam, and adds the return.
Task<> VisualsStage::RayAsync(bool chain) {
    CESCWaitForAnimEvent cast;
    cast.AnimTrigger = chain ? AnimationStates::ability_2 : AnimationStates::ability_3;
    co_await Run(For(HealerUID, cast));
    CESCWaitForVFX ray;
    ray.VFXAssetReference = Engine::TemplateReference(chain ? "Effects/Chain" : "Effects/Beam");
    ray.SourceTransform = static_cast<CombatantVisual&>(*Healer).CharacterLocalVFX->VFXSlots.front();
    ray.TargetTransform = ImpactOnTarget({-1.0f, 0.0f});
    ray.CommandOriginUID = HealerUID;
    ray.VFXTargetUID = TargetUID;
    co_await Run(For(HealerUID, ray));
    Moment = true;
    if (chain) {
        // The chain drags back the way it came, as a pull does.
        CESCPlayReturnVFX back;
        // The return names the same asset, origin and target as the ray above, so a change to one
        // belongs in both.
        back.VFXAssetReference = ray.VFXAssetReference;
        back.CommandOriginUID = HealerUID;
        back.ExecutorID = TargetUID;
        co_await Run(For(HealerUID, back));
    }
    co_await FlinchAsync();
    co_await Engine::Delay(1.0);
}

Task<> VisualsStage::AimAsync() {
    const Engine::Vec3 from = Archer->Owner().Position();
    AimArc->DrawArc(from, Target->Owner().Position());
    AimArc->UpdateHitChance(75);
    const Engine::Camera* camera = Engine::Scenes().FindComponent<Engine::Camera>();
    // Without a camera or a hit chance transform the label keeps its old position, but it is still
    // shown.
    if (camera && AimArc->HitChanceTransform) {
        // Computed once for the whole show, so the label does not follow a camera that moves
        // during the delay.
        Engine::Vec3 screen = camera->WorldToScreenPoint(AimArc->HitChanceTransform->Position());
        screen.z = 0.0f;
        AimLabel->SetPosition(screen);
    }
    AimLabel->SetActive(true);
    Moment = true;
    co_await Engine::Delay(1.5);
    AimArc->DisableArc();
    AimLabel->SetActive(false);
}

Task<> VisualsStage::HealAsync() {
    CESCWaitForAnimEvent invoke;
    invoke.AnimTrigger = AnimationStates::ability_3;
    co_await Run(For(HealerUID, invoke));
    CESCWaitForSimpleVFX light;
    light.VFXAssetReference = Engine::TemplateReference("Effects/Heal");
    light.TargetTransform = Actor->Owner();
    Moment = true;
    // The healer plays the cast, but this command runs under the actor's UID, since the light
    // falls on the actor.
    co_await Run(For(ActorUID, light));
    co_await Engine::Delay(1.0);
}

Task<> VisualsStage::ShoveAsync() {
    CESCWaitForAnimEvent kick;
    kick.AnimTrigger = AnimationStates::kick;
    co_await Run(For(ActorUID, kick));
    CESCForceMove slide;
    // Relative to where the target stands now: from x = 3 it is sent to 5, and a second shove from
    // there to 7.
    slide.EndPosition = Target->Owner().Position() + Engine::Vec3(2.0f, 0.0f, 0.0f);
    slide.MoveSpeed = 7.0f;
    Moment = true;
    co_await Run(For(TargetUID, slide));
    co_await FlinchAsync();
}

Task<> VisualsStage::SummonAsync() {
    CESCWaitForAnimEvent call;
    call.AnimTrigger = AnimationStates::ability_2;
    co_await Run(For(HealerUID, call));
    CESCWaitForSimpleVFX mark;
    mark.VFXAssetReference = Engine::TemplateReference("Effects/Summon");
    mark.TargetTransform = Newcomer->Owner();
    co_await Run(For(HealerUID, mark));
    // The object is activated before its visual is told to enter.
    Newcomer->Owner().SetActive(true);
    Newcomer->EnterVisualisation();
    Moment = true;
    co_await Engine::Delay(1.0);
}

Task<> VisualsStage::DeathAsync() {
    CESCPlayAnimation fall;
    fall.AnimTrigger = AnimationStates::death;
    co_await Run(For(TargetUID, fall));
    Moment = true;
    // Holds Done back for 2.5 seconds after the command completes.
    co_await Engine::Delay(2.5);
}

}  // namespace Korvex::Combat
