/*
 * Converts numbers, ids and the screen's shape without keeping any state; the parsers answer bad
 * text with the caller's fallback.
 */
#include "core/core_utilities.h"

#include "engine/application/application.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"

namespace Studio::Core::CoreUtilities {

int ToIntSafe(std::string_view toConvert, int fallback) {
    return Engine::ParseInt(toConvert).value_or(fallback);
}

unsigned ToUIntSafe(std::string_view toConvert, unsigned fallback) {
    // Parsing in 64 bits lets "-1" or "4294967296" be seen as out of range and give the fallback
    // instead of wrapping.
    const std::optional<int64_t> value = Engine::ParseInt64(toConvert);
    return value && std::in_range<unsigned>(*value) ? static_cast<unsigned>(*value) : fallback;
}

int ToNearestMultipleOf(float toConvert, int multiple) {
    if (multiple == 0) return 0;
    const double step = std::abs(static_cast<double>(multiple));
    // With a step of 10, 15 gives ceil(1.0) = 1 and so 10, while -15 gives -20.
    return Engine::ToInt(std::ceil(toConvert / step - 0.5) * step);
}

std::string EncryptID(std::string_view id) {
    std::string shown(id);
    // An odd length leaves the extra character in the first half: "abcde" becomes "cbaed". A
    // second pass restores the id.
    const auto middle = shown.end() - std::ssize(shown) / 2;
    std::reverse(shown.begin(), middle);
    std::reverse(middle, shown.end());
    return shown;
}

float GetAspectRatio() {
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    const float ratio = std::max(screen.x, screen.y) / std::min(screen.x, screen.y);
    return Engine::Round(ratio * 10000.0f) / 10000.0f;
}

}  // namespace Studio::Core::CoreUtilities
