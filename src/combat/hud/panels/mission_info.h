// The HUD panel that says what the battle is about and how far it has gone. The presenter refreshes it at every turn.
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
};

}  // namespace Korvex::Combat
