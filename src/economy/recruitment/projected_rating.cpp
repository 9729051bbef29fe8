#include "economy/recruitment/projected_rating.h"

#include "core/core_manager.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_quality_data.h"

namespace Korvex::Economy {

Engine::Task<int> ProjectedMaxRatingAsync(std::shared_ptr<Characters::CharacterInitData> record) {
    using Studio::Core::CoreManager;
    if (!record) co_return 0;
    auto copy = Characters::CharacterInitDataShallowCopy::FromInitData(*record);
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    if (roster && roster->QualityData) {
        const auto& caps = roster->QualityData->MaxLevelByQuality;
        if (const auto quality = static_cast<size_t>(copy->Quality); quality < caps.size()) copy->Level = caps[quality];
    }
    const auto hero = co_await CoreManager::Require<Characters::CharacterFactory>().AsyncGenerateInstanceData(copy, 0);
    co_return hero ? hero->Rating : 0;
}

}  // namespace Korvex::Economy
