// The game's cinematic service, in place of the plain one. It decides what may trigger: in the town the unseen
// cinematics of the current act, and in a battle the unseen cinematics that follow a victory in it, which play when the
// player leaves the results after winning.
#pragma once

#include "presentation/cinematics/cinematic_system.h"

namespace Korvex::Cinematics {

class MvCinematicSystem : public Studio::Cinematics::CinematicSystem,
                          public Studio::StateManagement::IStateDataHandler<State::Hub>,
                          public Studio::StateManagement::IStateDataHandler<State::Combat> {
public:
    static void Describe(Engine::Type<MvCinematicSystem>& type);

protected:
    void OnStatePreEnter(const std::string& state) override;

private:
    Engine::Task<> LoadStateData(State::Hub) override;
    Engine::Task<> UnloadStateData(State::Hub) override;
    Engine::Task<> LoadStateData(State::Combat) override;
    Engine::Task<> UnloadStateData(State::Combat) override;

    /// Starts a load for each entry that has not been seen, and awaits them together.
    Engine::Task<> LoadUnseen(std::vector<Studio::Cinematics::CinematicMetadata> entries);
};

}  // namespace Korvex::Cinematics
