// A development scene's driver: fighters' visuals on a bare floor, and the commands of a blow, a shot, a heal, a shove,
// a summoning or a death played on them through their own handlers, with no battle behind them. No game flow starts it.
#pragma once

#include "engine/async/task.h"
#include "engine/scene/component.h"

namespace Korvex::Combat {

class EntityVisualBase;
class SimulationCommandVisualiser;

class VisualsStage : public Engine::Component {
public:
    static void Describe(Engine::Type<VisualsStage>& type);

    /// "melee", "ranged", "beam", "chain", "aim", "heal", "shove", "summon" or "death". `Moment` is set when the
    /// telling instant comes.
    Engine::Task<> PlayAsync(std::string show);

    /// Who acts, whom it reaches, and who appears; the stage's own visuals.
    Engine::Ref<EntityVisualBase> Actor;
    Engine::Ref<EntityVisualBase> Archer;
    Engine::Ref<EntityVisualBase> Healer;
    Engine::Ref<EntityVisualBase> Target;
    Engine::Ref<EntityVisualBase> Newcomer;
    /// Shown while the archer aims; its hit chance is a label of the stage's interface, kept over the arc's middle.
    Engine::Ref<class AttackArcController> AimArc;
    Engine::Ref<Engine::SceneObject> AimLabel;
    bool Moment = false;
    bool Done = false;

private:
    Engine::Task<> PrepareAsync();
    Engine::Task<> PlayShowAsync(std::string show);
    Engine::Task<> MeleeAsync();
    Engine::Task<> RangedAsync();
    /// A beam, or a chain that drags back.
    Engine::Task<> RayAsync(bool chain);
    Engine::Task<> AimAsync();
    Engine::Task<> HealAsync();
    Engine::Task<> ShoveAsync();
    Engine::Task<> SummonAsync();
    Engine::Task<> DeathAsync();
    /// The target's impact point, turned to face a blow from that side.
    Engine::SceneObject& ImpactOnTarget(Engine::Vec2 from);
    Engine::Task<> FlinchAsync();
    Engine::Task<> Run(const class VisualCommandBase& command);

    std::shared_ptr<SimulationCommandVisualiser> Runner;
    bool Prepared_ = false;
};

}  // namespace Korvex::Combat
