#pragma once

#include "core/core_manager.h"

namespace Korvex::Characters {

class CharacterInstanceData;
class SynergyData;

// TODO: a placeholder with no heroes.
class CharacterCollection : public Engine::Component, public Studio::Core::ICoreSystem<CharacterCollection> {
public:
    std::shared_ptr<CharacterInstanceData> GetCharacterInstanceData(int /*id*/) { return nullptr; }
    std::vector<std::shared_ptr<SynergyData>> GetSynergiesForTeam(const std::vector<int>& /*ids*/) { return {}; }
};

}  // namespace Korvex::Characters
