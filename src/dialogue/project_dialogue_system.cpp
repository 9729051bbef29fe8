#include "dialogue/project_dialogue_system.h"

#include "core/core_manager.h"
#include "data/save/i_database_manager.h"
#include "engine/reflect/type.h"
#include "world/map/map_data.h"

namespace Korvex::Dialogue {

void ProjectDialogueSystem::Describe(Engine::Type<ProjectDialogueSystem>& type) {
    type.Extends<Studio::Dialogue::DialogueSystem>();
}

int ProjectDialogueSystem::GetProgressionValue() {
    auto* db = Studio::Core::CoreManager::DB();
    if (!db) return 0;
    const auto map = db->Get<Korvex::Map::MapData>();
    return map ? map->LoopIndex.Value() : 0;
}

}  // namespace Korvex::Dialogue
