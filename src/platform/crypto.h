// Digests, secure random values and the block cipher. Bytes travel in std::string. None of it needs an application.
#pragma once

#include <optional>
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

enum class Padding { Pkcs7, Zeros };

/// AES-128 in CBC mode. Throws std::invalid_argument unless the key and the vector have 16 bytes each.
std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view vector, Padding padding);

/// Nothing when the bytes are not a whole cipher text. Zero padding cannot be told from data, so it stays on.
std::optional<std::string> AesDecrypt(std::string_view cipher, std::string_view key, std::string_view vector,
                                      Padding padding);

}  // namespace Platform::Crypto
