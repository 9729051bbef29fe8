/*
 * Picks free nodes for encounters, and records which region slots have been seen. Occupied nodes
 * are worked out from `ActiveEncounters` on each call, so no separate list has to be kept in step.
 */
#include "data/save/records/map_data.h"

#include "engine/application/globals.h"
#include "engine/base/random.h"

namespace Korvex::Map {

bool MapRegionData::IsPositionFree(int index) const {
    return !ActiveEncounters.Find([&](const MapEncounterData& entry) { return entry.PositionIndex.Value() == index; });
}

int MapRegionData::GetPositionIndex(int nodeSlots) const {
    std::vector<int> candidates;
    for (int slot = 0; slot < nodeSlots; ++slot) candidates.push_back(slot);
    for (const auto& entry : ActiveEncounters) std::erase(candidates, entry->PositionIndex.Value());
    // The node whose completion the map screen is about to play must stay free for it.
    if (PendingCompleteData) std::erase(candidates, PendingCompleteData->NodePositionIndex);
    // With 4 slots, encounters on nodes 0 and 2 and a pending node 3, only 1 is left to draw. A
    // pending miniboss, at -1, takes no node away.
    if (candidates.empty()) return 0;
    return candidates[Engine::Rng().Range(0, static_cast<int>(candidates.size()))];
}

bool MapData::HasSeenRegion(EncounterRegionType type, int index) const {
    const auto seen = SeenRegions_.Find([&](const SeenRegionData& entry) { return entry.RegionType.Value() == type; });
    return seen && seen->SeenIndices.ContainsValue(index);
}

void MapData::MarkRegionSeen(EncounterRegionType type, int index) {
    auto seen = SeenRegions_.Find([&](const SeenRegionData& entry) { return entry.RegionType.Value() == type; });
    if (!seen) {
        seen = std::make_shared<SeenRegionData>();
        // Filled in before it joins the list, so that it is never listed under the default type.
        seen->RegionType.SetValue(type);
        SeenRegions_.Add(seen);
    }
    // Keeps each index in the list once, however often the region is marked.
    if (!seen->SeenIndices.ContainsValue(index)) seen->SeenIndices.AddAndWrap(index);
}

}  // namespace Korvex::Map
