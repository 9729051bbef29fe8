#pragma once

#include <cstdint>

namespace Engine {

/// A seeded random source that gives the same numbers on every platform. Not for secrets.
/// The game's rules draw from `Engine::Rng()`; looks (particles, shakes) keep one of their own, so that drawing a
/// battle does not change it.
class Random {
public:
    explicit Random(uint64_t seed = 0) : State_(seed) {}

    uint64_t Next();

    /// From `low` up to but not including `high`; `low` when they are equal.
    int Range(int low, int high);

    /// From `low` to `high`, both included.
    float Range(float low, float high);

    /// From 0 to 1, both included.
    float Value();

private:
    uint64_t State_;
};

}  // namespace Engine
