// The two small result panels of the combat scene: a way back to the campaign map, and after a win a replay in place.
#pragma once

#include "engine/scene/component.h"

namespace Korvex::Combat {

class CombatSimulator;

class CombatVictoryScreen : public Engine::Component {
public:
    static void Describe(Engine::Type<CombatVictoryScreen>& type);

    void Exit();
    /// Hides the panel and plays the same battle again from its start.
    void Replay();

    Engine::Ref<Combat::CombatSimulator> CombatSimulator;

private:
    Engine::Task<> StartReplayAsync();
};

class CombatDefeatScreen : public Engine::Component {
public:
    static void Describe(Engine::Type<CombatDefeatScreen>& type);

    void Exit();
};

}  // namespace Korvex::Combat
