// The HUD panel that says what the battle is about and how far it has gone. The presenter refreshes it at every turn;
// between refreshes its round follows the battle's own, which the round's banner announces as it changes.
#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace Engine {
class Text;
}

namespace Korvex::Combat {

class CombatSimulator;

/// How many of the living heroes stand on the room's exit.
struct HeroesAtTheExit {
    int Arrived = 0;
    int Living = 0;
    bool operator==(const HeroesAtTheExit&) const = default;
};

class MissionInfo : public Engine::Component {
public:
    static void Describe(Engine::Type<MissionInfo>& type);

    /// Expects a running battle.
    void Refresh(const CombatSimulator& simulator);
    /// The heroes that the board shows at the exit, which the goal counts while they are given: the battle puts a
    /// hero on the exit as its walk there begins, and the goal waits for the figure. Without them it counts the
    /// battle's own.
    void ShowHeroesAtTheExit(std::optional<HeroesAtTheExit> shown);

    Engine::Ref<Engine::Text> EncounterGoal;
    Engine::Ref<Engine::Text> RoomNumber;
    Engine::Ref<Engine::Text> TurnNumber;

private:
    void OnLateUpdate() override;
    void ShowRound(int round);
    void ShowGoal(const CombatSimulator& simulator);

    /// The battle of the last refresh.
    Engine::Ref<const CombatSimulator> Simulator_;
    int ShownRound_ = -1;
    /// The room of the last refresh.
    int RefreshedRoom_ = -1;
    std::optional<HeroesAtTheExit> AtTheExit_;
};

}  // namespace Korvex::Combat
