/*
 * Finds, among the branches in the player's dungeon record, the one that opens soonest, and leaves
 * its notification text in MessageKey. The result counts only when shouldTrigger comes back true:
 * it is 0 when a needed service or record is absent, and the largest double when no branch
 * qualifies.
 */
#include "world/map/dungeons/pn_next_dungeon_open.h"

#include <limits>

#include "core/core_manager.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/content_dungeon_branch_data.h"
#include "data/save/i_database_manager.h"
#include "engine/reflect/type.h"
#include "world/map/dungeons/branch_data.h"
#include "world/map/dungeons/dungeon_branch.h"
#include "world/map/dungeons/dungeon_system.h"

namespace Korvex::Map {

using Content::ContentDungeonBranchData;
using Content::DungeonBranchType;
using Studio::Core::CoreManager;

void PNNextDungeonOpen::Describe(Engine::Type<PNNextDungeonOpen>& type) {
    type.Extends<PNBase>();
}

double PNNextDungeonOpen::TimeUntilTriggered(bool& shouldTrigger) {
    shouldTrigger = false;
    auto* database = CoreManager::DB();
    const auto dungeons = database ? database->Get<PlayerDungeonData>() : nullptr;
    const auto* system = CoreManager::Get<DungeonSystem>();
    const auto* content = CoreManager::ContentLayer();
    if (!dungeons || !system || !system->Master || !content) return 0;

    double best = std::numeric_limits<double>::max();
    for (const auto& [id, record] : dungeons->Branches.Entries()) {
        const auto branch = system->Master->GetBranch(id);
        const auto ref = content->GetDataRef<ContentDungeonBranchData>(id);
        const auto schedule = ref ? ref->Get() : nullptr;
        if (!branch || !schedule || branch->IsCompleted(record.get())) continue;
        if (schedule->Type != DungeonBranchType::Recurring && schedule->Type != DungeonBranchType::TimeLimited)
            continue;
        const double opensIn = schedule->TimeUntilUnlock();
        // Openings no more than one unit away are passed over, and the strict comparison keeps the
        // first of equals. With times of 0, 500 and 300, the 0 is skipped, 500 is taken, then 300
        // replaces it together with its message.
        if (opensIn < best && opensIn > 1) {
            best = opensIn;
            MessageKey = branch->NotificationString;
            shouldTrigger = true;
        }
    }
    return best;
}

}  // namespace Korvex::Map
