// Small rules that many features share: the id hash, forgiving number parsing, and the display form of a player's id.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Studio::Core::CoreUtilities {

namespace FnvConstants {
inline constexpr uint32_t FnvOffset32 = 0x811C9DC5;
inline constexpr uint32_t FnvPrime32 = 0x01000193;
}  // namespace FnvConstants

/// The hash that item kinds and content records are stored under. It takes one byte per character, not per UTF-8 byte,
/// and so throws std::overflow_error for a character above 255.
constexpr int To32BitFnv1aHash(std::string_view toHash) {
    uint32_t hash = FnvConstants::FnvOffset32;
    for (size_t index = 0; index < toHash.size(); ++index) {
        uint32_t code = static_cast<uint8_t>(toHash[index]);
        if (code >= 0x80) {
            if ((code & 0xFE) != 0xC2 || ++index == toHash.size()) {
                throw std::overflow_error("An id can hold only characters up to 255");
            }
            code = (code & 0x03) << 6 | (toHash[index] & 0x3F);
        }
        hash = (hash ^ code) * FnvConstants::FnvPrime32;
    }
    return static_cast<int>(hash);
}

int ToIntSafe(std::string_view toConvert, int fallback = 0);
unsigned ToUIntSafe(std::string_view toConvert, unsigned fallback = 0);

/// A tie goes down.
int ToNearestMultipleOf(float toConvert, int multiple);

/// Between the two, both included, whichever is larger.
constexpr bool IsWithin(float value, float rangeA, float rangeB) {
    return rangeA <= rangeB ? value >= rangeA && value <= rangeB : value >= rangeB && value <= rangeA;
}

/// What an amount of soft currency costs in hard currency.
constexpr int SoftToHard(int desiredQuantity) {
    return desiredQuantity / 10;
}

/// The form in which a player's id is shown. It only shuffles: the id is no secret.
std::string EncryptID(std::string_view id);

/// The screen's long side over its short one, to 4 decimals, so that a landscape and a portrait screen of one shape
/// agree.
float GetAspectRatio();

}  // namespace Studio::Core::CoreUtilities
