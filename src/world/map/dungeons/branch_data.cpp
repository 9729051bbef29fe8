/*
 * Packs a branch's saved hero ids into one delimited string and unpacks them again, and turns the
 * player counts per floor into the percentage shown to the player.
 */
#include "world/map/dungeons/branch_data.h"

#include <charconv>
#include <cmath>

namespace Korvex::Map {

std::vector<int> BranchData::GetTeam() const {
    std::vector<int> ids;
    const std::string& text = Team.Value();
    std::size_t start = 0;
    while (start <= text.size()) {
        // `find` gives npos after the last bar, so `min` ends the final piece at the end of the
        // text; `start` then passes the size and the loop stops, also for an empty text.
        // "|5|-1|12" yields an empty piece, then 5, -1 and 12.
        const std::size_t end = std::min(text.find('|', start), text.size());
        const std::string_view piece(text.data() + start, end - start);
        int id = 0;
        const auto [rest, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        if (!piece.empty() && error == std::errc() && rest == piece.data() + piece.size()) ids.push_back(id);
        start = end + 1;
    }
    return ids;
}

void BranchData::SetTeam(std::span<const int> ids) {
    std::string text;
    for (const int id : ids) text += "|" + std::to_string(id);
    Team.SetValue(text);
}

int BetterThanPercentage(const GlobalDungeonData* standings, const std::string& branchID, int floorIndex) {
    const auto branch = standings ? standings->Branches.TryGetValue(branchID) : nullptr;
    if (!branch) return 0;
    int total = 0;
    for (const auto& floor : branch->Floors.Values()) total += floor ? floor->PlayerCount.Value() : 0;
    int below = 0;
    for (int i = 0; i < floorIndex; ++i) {
        const auto floor = branch->Floors.TryGetValue("Floor" + std::to_string(i));
        below += floor ? floor->PlayerCount.Value() : 0;
    }
    if (total == 0) return 0;
    // In single precision, as the figure has always been computed.
    const float share = static_cast<float>(below) / static_cast<float>(total) * 100.0f;
    // With counts of 30, 60 and 30, a `floorIndex` of 1 gives 30 of 120, so 25; an index of 3
    // gives 100, which is held at 99.
    return std::min(99, static_cast<int>(std::floor(share)));
}

}  // namespace Korvex::Map
