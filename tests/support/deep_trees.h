// Files nested far deeper than any that the game writes, as damage or a hostile bucket could leave them. They are
// built by hand, since every writer of JSON or BSON walks its tree recursively.
#pragma once

#include <cstddef>
#include <string>

namespace Testing {

/// `levels` arrays, each holding the next, as JSON text.
inline std::string DeepJson(size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

/// A BSON document that holds `levels` more, each inside the last under the key "0", so that each also reads as an
/// array.
inline std::string DeepBson(size_t levels, char kind = '\x04') {
    // A document is its length, its elements and an end; this element is its kind, the key "0" and the next document.
    constexpr size_t Empty = 4 + 1;
    constexpr size_t Wrapping = 4 + 1 + 2 + 1;
    std::string bytes;
    bytes.reserve(Empty + levels * Wrapping);
    const auto put = [&bytes](size_t number) {
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(number >> shift & 0xff);
    };
    for (size_t level = 0; level < levels; ++level) {
        put(Empty + (levels - level) * Wrapping);
        bytes += kind;
        bytes += std::string("0\0", 2);
    }
    put(Empty);
    bytes += std::string(levels + 1, '\0');
    return bytes;
}

}  // namespace Testing
