// A path of cubic pieces, and a component that travels along one.
#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Its points are in world space, wherever its object is.
class Spline : public Component {
public:
    struct Point {
        static void Describe(Type<Point>& type);

        Vec3 Position;
        /// The Bézier handles, as offsets from the point.
        Vec3 InHandle;
        Vec3 OutHandle;
    };

    static void Describe(Type<Spline>& type);

    void Clear();
    void Add(Point point);
    /// Lays every point and handle level with the first point.
    void Flatten();

    float Length() const;

    /// By distance from the start, clamped to the ends.
    Vec3 PositionAt(float distance) const;

private:
    struct Sample {
        Vec3 Position;
        float Distance;
    };

    const std::vector<Sample>& Samples() const;

    std::vector<Point> Points_;
    mutable std::vector<Sample> Samples_;
};

/// Moves its object along a spline at an even speed, facing the way ahead. Disabling it holds it where it is.
class SplineFollower : public Component {
public:
    static void Describe(Type<SplineFollower>& type);

    /// Sets off from the start of the spline.
    void Play();

    /// Raised once for each `Play`, on arrival, and never inside that call.
    Event<> EndReached;

    Ref<Spline> Path;
    /// Units a second.
    float Speed = 1.0f;

private:
    void OnUpdate() override;

    std::optional<float> Travelled_;
};

}  // namespace Engine
