/*
 * Describes the catalogue to the asset reader, checks the links inside it and answers lookups.
 * Acts, regions and prerequisites name encounters by ID, not by pointer, so a mistyped name would
 * otherwise show only when a lookup returned null. CheckIDs runs those names through GetEncounter,
 * the same search that callers use, and reports the ones it can't find. The lookups walk their
 * lists from the front, so among duplicates the earliest entry wins.
 */
#include "combat/simulation/encounters/encounter_master.h"

#include "combat/simulation/encounters/encounter_theme.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"

namespace Korvex::Combat {

// Only Region is required; a field left out keeps its default from the header, such as
// "OPENS_IN_ACT" for SealedText.
void RegionMetaData::Describe(Engine::Type<RegionMetaData>& type) {
    type.Field("Region", &RegionMetaData::Region, Engine::Required);
    type.Field("RegionName", &RegionMetaData::RegionName, Engine::NameIn("Text"));
    type.Field("SealedText", &RegionMetaData::SealedText, Engine::NameIn("Text"));
    type.Field("WonText", &RegionMetaData::WonText, Engine::NameIn("Text"));
    type.Field("NodeCount", &RegionMetaData::NodeCount);
    type.Field("LoopUnlocked", &RegionMetaData::LoopUnlocked);
    type.Field("RegionImage", &RegionMetaData::RegionImage);
    type.Field("MapImage", &RegionMetaData::MapImage);
    type.Field("LoadingBackground", &RegionMetaData::LoadingBackground);
}

void EncounterRegion::Describe(Engine::Type<EncounterRegion>& type) {
    type.Field("Loop", &EncounterRegion::Loop);
    type.Field("EncounterRegionType", &EncounterRegion::EncounterRegionType, Engine::Required);
    type.Field("EncounterThemeAssetRef", &EncounterRegion::EncounterThemeAssetRef);
    type.Field("Encounters", &EncounterRegion::Encounters);
    type.Field("TotalNonMinibossNodeSlots", &EncounterRegion::TotalNonMinibossNodeSlots);
    type.Field("ProgressionsPerRefresh", &EncounterRegion::ProgressionsPerRefresh);
}

void EncounterLoop::Describe(Engine::Type<EncounterLoop>& type) {
    type.Field("Loop", &EncounterLoop::Loop);
    type.Field("EncounterRegions", &EncounterLoop::EncounterRegions);
    type.Field("BossEncounter", &EncounterLoop::BossEncounter);
    type.Field("BossEncounterRegionType", &EncounterLoop::BossEncounterRegionType);
    type.Field("BossEncounterThemeAssetRef", &EncounterLoop::BossEncounterThemeAssetRef);
    type.Field("CohortLoopRewards", &EncounterLoop::CohortLoopRewards);
}

void EncounterMaster::Describe(Engine::Type<EncounterMaster>& type) {
    type.Field("LoopRefreshCostType", &EncounterMaster::LoopRefreshCostType);
    type.Field("LoopRefreshCostValue", &EncounterMaster::LoopRefreshCostValue);
    type.Field("EncounterReplaySoftCurrencyModifier", &EncounterMaster::EncounterReplaySoftCurrencyModifier);
    type.Field("EncounterReplayXPModifier", &EncounterMaster::EncounterReplayXPModifier);
    type.Field("NormalEncounterColour", &EncounterMaster::NormalEncounterColour);
    type.Field("DifficultEncounterColour", &EncounterMaster::DifficultEncounterColour);
    type.Field("RegionData", &EncounterMaster::RegionData);
    type.Field("Loops", &EncounterMaster::Loops);
    type.Field("Encounters", &EncounterMaster::Encounters);
    type.Check(&EncounterMaster::CheckIDs);
}

void EncounterMaster::CheckIDs(Engine::Problems& problems) const {
    const auto expect = [&](const std::string& id) {
        // An empty ID passes, so an act may go without a boss encounter. Problems are gathered and
        // the search goes on, so one pass lists every broken link: an unmatched prerequisite
        // "Forest_2" adds "'Forest_2' is not among the Encounters".
        if (!id.empty() && !GetEncounter(id)) problems.push_back("'" + id + "' is not among the Encounters");
    };
    for (const auto& encounter : Encounters) {
        if (encounter) std::ranges::for_each(encounter->Prerequisites, expect);
    }
    for (const auto& loop : Loops) {
        // An empty slot is passed over without a report, as are empty regions and encounters.
        if (!loop) continue;
        expect(loop->BossEncounter);
        for (const auto& region : loop->EncounterRegions) {
            if (region) std::ranges::for_each(region->Encounters, expect);
        }
    }
}

std::shared_ptr<Encounter> EncounterMaster::GetEncounter(std::string_view encounterID) const {
    // The null test comes first because the list may hold empty entries. The ID compared is the
    // one that Encounter::OnLoaded took from the asset's name.
    const auto found =
        std::ranges::find_if(Encounters, [&](const auto& entry) { return entry && entry->ID == encounterID; });
    return found == Encounters.end() ? nullptr : *found;
}

std::shared_ptr<EncounterLoop> EncounterMaster::GetLoop(int loop) const {
    // Matches the act's own Loop number, not its place in the list: 2 finds the act whose Loop is
    // 2, wherever it stands.
    const auto found = std::ranges::find(Loops, loop, &EncounterLoop::Loop);
    return found == Loops.end() ? nullptr : *found;
}

const RegionMetaData* EncounterMaster::GetRegionMetaData(EncounterRegionType region) const {
    const auto found = std::ranges::find(RegionData, region, &RegionMetaData::Region);
    // Points into RegionData, so it holds only while this asset lives and the list is unchanged;
    // the other two lookups share ownership instead.
    return found == RegionData.end() ? nullptr : &*found;
}

}  // namespace Korvex::Combat
