// The ids of the town's buildings that code asks for by name, as the building records and configurations spell them.
#pragma once

namespace Korvex::Buildings::BuildingId {

inline constexpr const char* Barracks = "Barracks";
inline constexpr const char* Forge = "Forge";
inline constexpr const char* Guild = "Guild";
inline constexpr const char* Market = "Market";

}  // namespace Korvex::Buildings::BuildingId
