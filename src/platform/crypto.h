// Digests and secure random values. Bytes travel in std::string. None of it needs an application.
#pragma once

#include <string>
#include <string_view>

namespace Platform::Crypto {

/// Lower-case hexadecimal, like every text made here.
std::string ToHex(std::string_view bytes);
std::string Md5Hex(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);

/// From the system's secure source, never from the game's seed.
std::string RandomBytes(size_t count);

/// A random GUID in its 36-character hyphenated form.
std::string NewGuid();

}  // namespace Platform::Crypto
