// The dialogue steps of the team selection, whose places are filled or empty as the player left them: one lets its own
// steps run only when the places stand as it asks, the other points at the first place that is empty.
#pragma once

#include "dialogue/hints/tap_here.h"

namespace Korvex::Dialogue {

/// Lets its children, its own steps, run when some place of the team under `Places` holds no hero as it runs, or,
/// with `AnyEmpty` false, when every place holds one; otherwise it switches them off, and so leaves them out.
class IfTeamPlacesAction : public Studio::Dialogue::IfAction {
public:
    static void Describe(Engine::Type<IfTeamPlacesAction>& type);

    std::string Places;
    bool AnyEmpty = true;

protected:
    Engine::Task<std::optional<bool>> HoldsAsync(Engine::CancellationToken dialogueCancellationToken) override;
};

/// Points at the first place of the team that holds no hero, among the places under `SceneObjectPath`, as they stand
/// when the step runs; at none when every place holds one.
class PointAtEmptyPlaceAction : public Studio::Dialogue::TapHereAction {
public:
    static void Describe(Engine::Type<PointAtEmptyPlaceAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
};

}  // namespace Korvex::Dialogue
