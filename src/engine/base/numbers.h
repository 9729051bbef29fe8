// Number conversions with no undefined corner. Rules round half to even; std::round does not.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

/// Truncates toward zero. NaN and values out of range give the lowest integer.
constexpr int ToInt(double value) {
    return value > -2147483649.0 && value < 2147483648.0 ? static_cast<int>(value) : std::numeric_limits<int>::min();
}

constexpr int64_t ToInt64(double value) {
    return value >= -0x1p63 && value < 0x1p63 ? static_cast<int64_t>(value) : std::numeric_limits<int64_t>::min();
}

/// Brings a sum or product that was worked out in 64 bits back to 32.
constexpr int Saturate(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline float Round(float value) {
    return std::nearbyint(value);
}
inline double Round(double value) {
    return std::nearbyint(value);
}
inline int RoundToInt(double value) {
    return ToInt(Round(value));
}
inline int FloorToInt(double value) {
    return ToInt(std::floor(value));
}
inline int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

/// Unlike std::clamp this tolerates crossed bounds: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    return value < low ? low : value > high ? high : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float weight) {
    return from + (to - from) * weight;
}

template <class T>
constexpr T Lerp(const T& from, const T& to, float weight) {
    return LerpUnclamped(from, to, Clamp01(weight));
}

/// Where `value` lies between the two, from 0 to 1.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

constexpr float SmoothStep(float from, float to, float weight) {
    const float t = Clamp01(weight);
    return LerpUnclamped(from, to, t * t * (3.0f - 2.0f * t));
}

inline float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(1.0f, to - from) * maxStep;
}

/// Moves `current` towards `target` as a critically damped spring that takes about `smoothTime` to arrive, keeping its
/// speed in `velocity` from one call to the next.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    const float omega = 2.0f / std::max(smoothTime, 0.0001f);
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = deltaTime > 0.0f ? (result - target) / deltaTime : 0.0f;
    }
    return result;
}

inline bool Approximately(float a, float b) {
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

}  // namespace Engine
