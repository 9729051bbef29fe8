/*
 * Measures a path of Bézier pieces by distance and moves an object along it. The curve is cut into
 * short straight steps, each stored with its distance from the start, and both length and position
 * are read from that table. The table is built when first asked for and kept until `Clear`, `Add`
 * or `Flatten` empties it, so a change to the points must empty it too.
 */
#include "engine/animation/spline.h"

#include "engine/animation/curve.h"
#include "engine/async/clock.h"
#include "engine/reflect/type.h"

namespace Engine {
namespace {

constexpr int SamplesPerPiece = 16;

/// A follower faces along the chord from this far behind it to this far ahead, which rounds off any corner.
constexpr float LookDistance = 0.35f;

}  // namespace

void Spline::Point::Describe(Type<Point>& type) {
    type.Field("Position", &Point::Position, Required);
    type.Field("InHandle", &Point::InHandle);
    type.Field("OutHandle", &Point::OutHandle);
}

void Spline::Describe(Type<Spline>& type) {
    type.Field("Points", &Spline::Points_);
}

void Spline::Clear() {
    Points_.clear();
    Samples_.clear();
}

void Spline::Add(Point point) {
    Points_.push_back(point);
    Samples_.clear();
}

void Spline::Flatten() {
    for (Point& point : Points_) {
        point.Position.y = Points_.front().Position.y;
        point.InHandle.y = point.OutHandle.y = 0.0f;
    }
    Samples_.clear();
}

const std::vector<Spline::Sample>& Spline::Samples() const {
    if (!Samples_.empty()) return Samples_;
    // Even a spline without points gets one sample, so `Length` and `PositionAt` have something to
    // read.
    Samples_.push_back({Points_.empty() ? Vec3() : Points_.front().Position, 0.0f});
    for (size_t piece = 1; piece < Points_.size(); ++piece) {
        const Point &from = Points_[piece - 1], &to = Points_[piece];
        for (int step = 1; step <= SamplesPerPiece; ++step) {
            // A Bézier curve leaves its end point at three times the handle's offset. The in
            // handle points backwards, hence the minus: an `InHandle` of (-1, 0, 0) gives a
            // tangent of (3, 0, 0).
            const Vec3 position = Hermite(from.Position, 3.0f * from.OutHandle, to.Position, -3.0f * to.InHandle,
                                          static_cast<float>(step) / SamplesPerPiece);
            const Sample last = Samples_.back();
            Samples_.push_back({position, last.Distance + glm::distance(last.Position, position)});
        }
    }
    return Samples_;
}

float Spline::Length() const {
    return Samples().back().Distance;
}

Vec3 Spline::PositionAt(float distance) const {
    // Finds the first sample strictly beyond `distance`, so the two around it never coincide, even
    // where points repeat. With samples at 0, 2 and 5, a distance of 3 lies a third of the way
    // from the second to the third.
    const auto to = std::ranges::upper_bound(Samples(), distance, {}, &Sample::Distance);
    if (to == Samples().begin()) return to->Position;
    const auto from = to - 1;
    if (to == Samples().end()) return from->Position;
    return Lerp(from->Position, to->Position, InverseLerp(from->Distance, to->Distance, distance));
}

void SplineFollower::Describe(Type<SplineFollower>& type) {
    type.Field("Spline", &SplineFollower::Path, Required);
    type.Field("Speed", &SplineFollower::Speed);
    type.Action("Play", &SplineFollower::Play);
}

void SplineFollower::Play() {
    Travelled_ = 0.0f;
}

void SplineFollower::OnUpdate() {
    if (!Travelled_) return;
    // Without a path the length is 0, so the trip ends in the first update and `EndReached` is
    // still raised.
    const float length = Path ? Path->Length() : 0.0f;
    const float distance = *Travelled_ = std::min(*Travelled_ + Speed * Time().DeltaTime(), length);
    if (length > 0.0f) {
        Owner().SetPosition(Path->PositionAt(distance));
        const Vec3 ahead = Path->PositionAt(distance + LookDistance) - Path->PositionAt(distance - LookDistance);
        if (Normalized(ahead) != Vec3()) Owner().SetRotation(LookRotation(ahead));
    }
    if (distance < length) return;
    // Cleared before the event, so that a listener may call `Play` again and keep its new trip.
    Travelled_.reset();
    EndReached.Raise();
}

}  // namespace Engine
