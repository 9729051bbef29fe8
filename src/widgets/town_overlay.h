// An overlay drawn over the town, such as the currency bar and the hub's own buttons. It hides while a building is
// revealed and while a dialogue box of the town shows, and comes back once the dialogue ends and no reveal or zoom into
// a building is under way. A subclass says how it shows and hides, and hands on every event that it hears.
#pragma once

#include "core/events/events.h"
#include "engine/scene/component.h"

namespace Korvex::Widgets {

class TownOverlay : public Engine::Component {
public:
    /// Hidden, or on its way out, for a reveal or a dialogue box of the town: what it shows is going.
    bool Withdrawn() const { return Withdrawn_; }

protected:
    /// Fades in from where it stands.
    virtual void ShowOverlay() = 0;
    /// Fades out from where it stands.
    virtual void HideOverlay() = 0;
    void FollowTownEvent(const Studio::Core::EventsBase::EventArgs& event);

private:
    /// A dialogue that the reveal started keeps the overlay hidden.
    Engine::Task<> ShowAfterRevealAsync();

    bool IsRevealingBuilding = false;
    bool IsZoomingBuilding = false;
    bool Withdrawn_ = false;
};

}  // namespace Korvex::Widgets
