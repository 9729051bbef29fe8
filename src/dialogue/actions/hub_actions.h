// The dialogue steps of the town: bringing a building that the guide speaks of into view, so that whatever the player
// is asked to tap there is on the screen. None agrees to be skipped by a tap.
#pragma once

#include "dialogue/actions/battle_actions.h"
#include "dialogue/generic_actions.h"

namespace Korvex::Dialogue {

/// Glides the town's camera until the building whose screen is `State` stands in the middle of the view, or as near
/// as the town's bounds allow; completes when it is there. Outside the town it does nothing.
class ShowBuildingAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<ShowBuildingAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    std::string State;
    /// Seconds.
    float Time = 0.8f;
};

/// Shows the way without holding the town: it waits, as its base does, for the player to go somewhere, while
/// everything named in `OpenInputObjects` takes a finger beside what it asks for. The box keeps in sight only what it
/// asks for (`AllowedInputObjects`); the rest is open, not pointed out.
class WaitInOpenTownAction : public Studio::Dialogue::WaitForMultipleEventsAction {
public:
    static void Describe(Engine::Type<WaitInOpenTownAction>& type);

    std::vector<std::string> OpenInputObjects;
    bool LeavesTheScreenOpen() const override { return true; }

protected:
    std::vector<std::string> PermittedInputObjects() const override;
};

}  // namespace Korvex::Dialogue
