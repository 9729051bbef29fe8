/*
 * Steps one 64-bit state and shapes its bits into whole numbers and fractions. Each draw advances
 * the state once, except an integer range with equal ends, so adding a draw shifts all later ones.
 */
#include "engine/base/random.h"

namespace Engine {

// SplitMix64.
uint64_t Random::Next() {
    uint64_t bits = State_ += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

double Random::Sample() {
    return static_cast<double>(Next() >> 11) * 0x1p-53;
}

int Random::Range(int low, int high) {
    const int64_t span = int64_t{high} - low;
    if (span == 0) return low;
    const auto step = static_cast<int64_t>(Next() % static_cast<uint64_t>(std::abs(span)));
    // Range(5, 2) has a span of -3, so the step is 0 to 2 and the result 5, 4 or 3.
    return static_cast<int>(span > 0 ? low + step : low - step);
}

float Random::Range(float low, float high) {
    return low + (high - low) * Value();
}

float Random::Value() {
    return static_cast<float>(Next() >> 40) / 16777215.0f;
}

}  // namespace Engine
