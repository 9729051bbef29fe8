// The seeded random source that every platform draws alike.
#pragma once

#include <cstdint>

namespace Engine {

/// A seeded random source that gives the same numbers on every platform. Not for secrets.
/// The game's rules draw from `Engine::Rng()`; looks (particles, shakes) keep one of their own, so that drawing a
/// battle does not change it.
/// A rule whose numbers must match another program's derives its own generator and overrides `Sample` and `Range`.
class Random {
public:
    explicit Random(uint64_t seed = 0) : State_(seed) {}
    virtual ~Random() = default;

    uint64_t Next();

    /// From 0 up to but not including 1.
    virtual double Sample();

    /// From `low` up to but not including `high`; `low` when they are equal.
    virtual int Range(int low, int high);

    /// From `low` to `high`, both included.
    float Range(float low, float high);

    /// From 0 to 1, both included.
    float Value();

private:
    uint64_t State_;
};

}  // namespace Engine
