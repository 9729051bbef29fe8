#include "world/map/dungeons/branch_data.h"

#include <charconv>

namespace Korvex::Map {

std::vector<int> BranchData::GetTeam() const {
    std::vector<int> ids;
    const std::string& text = Team.Value();
    std::size_t start = 0;
    while (start <= text.size()) {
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

}  // namespace Korvex::Map
