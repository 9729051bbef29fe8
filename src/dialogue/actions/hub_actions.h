// The dialogue steps of the town: bringing a building that the guide speaks of into view, so that whatever the player
// is asked to tap there is on the screen. None agrees to be skipped by a tap.
#pragma once

#include "dialogue/actions/battle_actions.h"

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

}  // namespace Korvex::Dialogue
