// Tells a player who closed the game in the middle of a mission's or a dungeon's battle, on the next return to the
// town, in one line, that the battle was not kept, that what it was fought for is still open, and that nothing was
// spent. A battle is not saved while it runs: the game comes back as it stood when the battle began. The mark that
// stands while a battle runs is kept in the player's save. Lives on the persistent scene.
#pragma once

#include "state/listener_handler_component.h"
#include "state/states.h"

namespace Korvex::Buildings {

class UnfinishedBattleNotice : public Studio::StateManagement::ListenerHandlerComponent,
                               public Studio::StateManagement::IStateHandler<State::Combat>,
                               public Studio::StateManagement::IStateHandler<State::Hub> {
public:
    static void Describe(Engine::Type<UnfinishedBattleNotice>& type);

    /// How long the notice stands, in seconds: long enough to read it in full in each language.
    float DisplayTime = 15.0f;

private:
    using IStateHandler<State::Combat>::OnEnterState;
    using IStateHandler<State::Combat>::OnExitState;
    using IStateHandler<State::Hub>::OnEnterState;
    using IStateHandler<State::Hub>::OnExitState;
    void OnEnterState(State::Combat, Studio::StateManagement::StateType previousState) override;
    void OnExitState(State::Combat, Studio::StateManagement::StateType nextState) override;
    void OnEnterState(State::Hub, Studio::StateManagement::StateType previousState) override;

    Engine::Task<> TellAsync(std::string source);
};

}  // namespace Korvex::Buildings
