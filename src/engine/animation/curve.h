// Authored curves: a number as a function of time, for fades, tweens and particles.
#pragma once

#include <initializer_list>
#include <vector>

namespace Engine {

struct DataNode;
class Reader;

/// A number as a function of time: cubic between its keys and clamped outside them. A plain value, authored as
///
///     FadeCurve: EaseOut                          from (0, 0) to (1, 1): Linear, EaseIn, EaseOut, EaseInOut, Overshoot
///     FadeCurve: 0.5                              a constant
///     FadeCurve: [[0, 0], [0.5, 1], [1, 0, -2]]   time, value, and the slope (or in and out slopes) if it is not flat
class Curve {
public:
    struct Key {
        float Time = 0.0f;
        float Value = 0.0f;
        float InTangent = 0.0f;
        float OutTangent = 0.0f;
    };

    Curve() = default;
    /// The keys are in order of time.
    Curve(std::initializer_list<Key> keys) : Keys_(keys) {}

    static Curve Constant(float value) { return {Key{0.0f, value}}; }
    static Curve Linear() { return {{0, 0, 1, 1}, {1, 1, 1, 1}}; }
    static Curve EaseInOut() { return {{0, 0}, {1, 1}}; }

    /// 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Key>& Keys() const { return Keys_; }

    void Read(const DataNode& node, Reader& reader);

private:
    std::vector<Key> Keys_;
};

/// The cubic from `from` to `to` as `t` goes from 0 to 1, with the given slopes at its ends.
template <class T>
T Hermite(const T& from, const T& fromSlope, const T& to, const T& toSlope, float t) {
    const float rest = 1.0f - t;
    return from + (to - from) * (t * t * (3.0f - 2.0f * t)) + (fromSlope * rest - toSlope * t) * (t * rest);
}

}  // namespace Engine
