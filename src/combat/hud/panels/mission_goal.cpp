/*
 * Picks one of four goal texts, by whether the encounter names a leader and whether the exit comes
 * first.
 */
#include "combat/hud/panels/mission_goal.h"

#include "combat/simulation/encounters/encounter.h"
#include "core/services/i_localisation_manager.h"

namespace Korvex::Combat {

using Studio::Presentation::Localised;

std::string LeaderGoal(const Encounter& encounter, bool exitFirst) {
    if (encounter.Leader.empty())
        return Localised(exitFirst ? "MISSION_TYPE_EXIT_THEN_ASSASSINATE" : "MISSION_TYPE_ASSASSINATE");
    // `Leader` holds a text key, so it is localised before it goes into the sentence.
    return Localised(exitFirst ? "MISSION_TYPE_EXIT_THEN_ASSASSINATE_LEADER" : "MISSION_TYPE_ASSASSINATE_LEADER",
                     Localised(encounter.Leader));
}

}  // namespace Korvex::Combat
