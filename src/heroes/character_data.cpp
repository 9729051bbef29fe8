#include "heroes/character_data.h"

namespace Korvex::Characters {

void CharacterData::MarkCharacterSeen(const std::string& className, const std::string& factionName, Quality quality) {
    auto seen =
        SeenCharacters_.Find([&](const SeenCharacterData& entry) { return entry.ClassID.Value() == className; });
    if (!seen) {
        seen = std::make_shared<SeenCharacterData>();
        seen->ClassID.SetValue(className);
        SeenCharacters_.Add(seen);
    }
    if (seen->HighestQualitySeen.Value() < quality) seen->HighestQualitySeen.SetValue(quality);

    if (factionName.empty()) {
        if (!seen->SeenBase.Value()) seen->SeenBase.SetValue(true);
    } else if (!seen->SeenFactions.ContainsValue(factionName)) {
        seen->SeenFactions.AddAndWrap(factionName);
    }
}

void CharacterData::TeamEnterBattle(const std::vector<int>& ids) {
    for (const auto& hero : Characters_) {
        if (std::ranges::count(ids, hero->ID.Value()) != 0)
            hero->MissionsThisLoop.SetValue(hero->MissionsThisLoop.Value() + 1);
    }
}

void CharacterData::ResetMissionsOnCharacters() {
    for (const auto& hero : Characters_) hero->MissionsThisLoop.SetValue(0);
}

}  // namespace Korvex::Characters
