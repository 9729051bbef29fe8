// The HUD panel that says what the battle is about and how far it has gone. The presenter refreshes it at every turn;
// between refreshes its round follows the battle's own, which the round's banner announces as it changes.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Text;
}

namespace Korvex::Combat {

class CombatSimulator;

class MissionInfo : public Engine::Component {
public:
    static void Describe(Engine::Type<MissionInfo>& type);

    /// Expects a running battle.
    void Refresh(const CombatSimulator& simulator);

    Engine::Ref<Engine::Text> EncounterGoal;
    Engine::Ref<Engine::Text> RoomNumber;
    Engine::Ref<Engine::Text> TurnNumber;

private:
    void OnLateUpdate() override;
    void ShowRound(int round);

    /// The battle of the last refresh.
    Engine::Ref<const CombatSimulator> Simulator_;
    int ShownRound_ = -1;
};

}  // namespace Korvex::Combat
