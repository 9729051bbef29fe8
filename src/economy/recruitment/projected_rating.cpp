/*
 * Finds the rating a hero would have at its quality's level cap. The cap comes from the roster's
 * table, and the rating from a hero built with the factory from a copy whose level is raised, so
 * the caller's record keeps its own level.
 */
#include "economy/recruitment/projected_rating.h"

#include "core/core_manager.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_quality_data.h"

namespace Korvex::Economy {

int ProjectedMaxLevel(const Characters::CharacterInitData& record) {
    const auto* roster = Studio::Core::CoreManager::Get<Characters::CharacterCollection>();
    if (roster && roster->QualityData) {
        const auto& caps = roster->QualityData->MaxLevelByQuality;
        // A negative quality would become a huge size_t, so this one comparison turns away both
        // ends of the range.
        if (const auto quality = static_cast<size_t>(record.Quality.Value()); quality < caps.size())
            return caps[quality];
    }
    return record.Level.Value();
}

Engine::Task<int> ProjectedMaxRatingAsync(std::shared_ptr<Characters::CharacterInitData> record) {
    using Studio::Core::CoreManager;
    if (!record) co_return 0;
    auto copy = Characters::CharacterInitDataShallowCopy::FromInitData(*record);
    copy->Level = ProjectedMaxLevel(*record);
    const auto hero = co_await CoreManager::Require<Characters::CharacterFactory>().AsyncGenerateInstanceData(copy, 0);
    co_return hero ? hero->Rating : 0;
}

}  // namespace Korvex::Economy
