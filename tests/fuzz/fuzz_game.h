// A headless launch of the game with no scene, for the fuzz targets whose readers need the running application: its
// classes, its data folder and its keys. Its log goes nowhere, since the readers log every input they refuse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Fuzz {

/// Launches the game at the first call; later calls do nothing.
void LaunchGame();

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace Fuzz
