// What a feature that grants heroes hands to the new-hero reveal: the heroes to show, and where to go once they have
// been shown. The content of the `NewHero` state is one; a feature finds it with
// `StateManager::GetContentComponent<State::NewHero, NewHeroReveal>()`, fills it and then changes to `NewHero`.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "state/state_type.h"

namespace Korvex::Characters {
class CharacterInstanceData;
}

namespace Korvex::Widgets {

class NewHeroReveal {
public:
    using Hero = std::shared_ptr<Characters::CharacterInstanceData>;

    virtual ~NewHeroReveal() = default;

    /// The heroes still to show, first in front.
    std::vector<Hero> Heroes;
    /// Where the last `Continue` leads; back to the state before when unset.
    std::optional<Studio::StateManagement::StateType> PendingStateTransition;
};

}  // namespace Korvex::Widgets
