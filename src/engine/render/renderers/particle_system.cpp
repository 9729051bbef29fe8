/*
 * Simulates particles on the CPU and draws each one as a quad. Playing only arms the system; the
 * late update then moves the living particles, drops those past their lifetime, and emits what the
 * rate and the burst have made due. Births are drawn from the emitter's shape with the system's
 * own random numbers. Particles are kept either in the object's space or in the world's, and the
 * bounds and the drawing bring them into the world through the same matrix.
 */
#include "engine/render/renderers/particle_system.h"

#include "engine/async/clock.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/draw_list.h"

namespace Engine {
namespace {

/// The seconds of its own motion that a streak spans.
constexpr float StreakTime = 0.035f;

// Stops are spread evenly over the progress from 0 to 1, and no stops give 1, which changes
// nothing when multiplied. With three stops, a progress of 0.75 falls at 1.5, halfway between the
// second and the third.
template <class T>
T Sample(const std::vector<T>& stops, float progress) {
    if (stops.empty()) return T(1.0f);
    const float place = Clamp01(progress) * static_cast<float>(stops.size() - 1);
    const auto index = static_cast<size_t>(place);
    return Lerp(stops[index], stops[std::min(index + 1, stops.size() - 1)], place - static_cast<float>(index));
}

}  // namespace

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
    type.Extends<Renderer>();
    type.Field("PlayOnEnable", &ParticleSystem::PlayOnEnable);
    type.Field("Prewarm", &ParticleSystem::Prewarm);
    type.Field("EmissionEnabled", &ParticleSystem::EmissionEnabled);
    type.Field("Delay", &ParticleSystem::Delay);
    type.Field("Burst", &ParticleSystem::Burst);
    type.Field("Rate", &ParticleSystem::Rate);
    type.Field("Duration", &ParticleSystem::Duration);
    type.Field("MaxParticles", &ParticleSystem::MaxParticles);
    type.Field("Shape", &ParticleSystem::Shape);
    type.Field("Radius", &ParticleSystem::Radius);
    type.Field("Spread", &ParticleSystem::Spread);
    type.Field("Box", &ParticleSystem::Box);
    type.Field("Mesh", &ParticleSystem::Mesh);
    type.Field("NormalOffset", &ParticleSystem::NormalOffset);
    type.Field("LocalSpace", &ParticleSystem::LocalSpace);
    type.Field("Lifetime", &ParticleSystem::Lifetime);
    type.Field("Speed", &ParticleSystem::Speed);
    type.Field("Size", &ParticleSystem::Size);
    type.Field("Spin", &ParticleSystem::Spin);
    type.Field("Gravity", &ParticleSystem::Gravity);
    type.Field("Drag", &ParticleSystem::Drag);
    type.Field("Turbulence", &ParticleSystem::Turbulence);
    type.Field("StartColor", &ParticleSystem::StartColor);
    type.Field("Colors", &ParticleSystem::Colors);
    type.Field("Sizes", &ParticleSystem::Sizes);
    type.Field("Glow", &ParticleSystem::Glow);
    type.Field("Facing", &ParticleSystem::Facing);
    type.Action("Play", &ParticleSystem::PlayAll);
    type.Action("Stop", &ParticleSystem::StopAll);
    type.Action("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::OnWake() {
    // A type of its own gives the seeds a generator apart from other uses of Random. Each system
    // takes one number from it, so that two copies of an effect do not run alike.
    struct Seeds : Random {};
    Random_ = Random(Global<Seeds>().Next());
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (PlayOnEnable) Restart();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    IsEmitting_ = false;
    // Nothing old is left to reappear when the system is enabled again.
    Particles_.clear();
}

std::vector<ParticleSystem*> ParticleSystem::Family(Children children) {
    return children == Children::Include ? Owner().GetComponentsInChildren<ParticleSystem>() : std::vector{this};
}

void ParticleSystem::Play(Children children) {
    for (ParticleSystem* system : Family(children)) {
        if (system->IsActiveAndEnabled()) system->Restart();
    }
}

// Ends only the emission: particles already out live to their full age. Clear does the opposite,
// removing particles while emission goes on.
void ParticleSystem::Stop(Children children) {
    for (ParticleSystem* system : Family(children)) system->IsEmitting_ = false;
}

void ParticleSystem::Clear(Children children) {
    for (ParticleSystem* system : Family(children)) system->Particles_.clear();
}

void ParticleSystem::Restart() {
    // The burst waits for the late update, so that whoever has just spawned the effect can still place it.
    IsEmitting_ = BurstDue_ = true;
    // The clock starts below zero, and EmitDue holds everything back, the burst included, until it
    // reaches zero.
    Elapsed_ = -Delay;
    Owed_ = 0.0f;
}

void ParticleSystem::OnLateUpdate() {
    // Runs through the longest lifetime before the first picture, so the effect starts out full.
    // It goes in steps because particles born in one step share an age: a lifetime of 3 seconds
    // gives 30 steps of 0.1. The clock advances too, so this time counts against `Delay` and
    // `Duration`.
    if (Prewarm && IsEmitting_ && BurstDue_ && Particles_.empty()) {
        constexpr int Steps = 30;
        for (int step = 0; step < Steps; ++step) Advance(Lifetime.y / Steps);
    }
    Advance(Time().DeltaTime());
}

void ParticleSystem::Advance(float seconds) {
    // Moving comes before emitting, so a new particle is first shown where it was born.
    MoveParticles(seconds);
    if (IsEmitting_) EmitDue(seconds);
}

void ParticleSystem::MoveParticles(float seconds) {
    // Exponential decay slows particles alike at any frame rate: a drag of 2 keeps 0.37 of the
    // speed over half a second, in one step or in two.
    const float kept = std::exp(-Drag * seconds);
    for (Particle& particle : Particles_) {
        particle.Age += seconds;
        Vec3 push = Axis::Up * -Gravity;
        // The axes swing at different rates and each particle has its own phase, so that
        // neighbours drift apart instead of swaying together.
        if (Turbulence != 0.0f) push += glm::cos(Vec3(2.3f, 1.7f, 2.9f) * (particle.Age + particle.Phase)) * Turbulence;
        particle.Velocity = particle.Velocity * kept + push * seconds;
        particle.Position += particle.Velocity * seconds;
        particle.Angle += particle.Spin * seconds;
    }
    std::erase_if(Particles_, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
}

void ParticleSystem::EmitDue(float seconds) {
    const float before = std::exchange(Elapsed_, Elapsed_ + seconds);
    if (Elapsed_ < 0.0f) return;
    // Without a `Duration`, a system with a rate runs on until stopped, and one without a rate
    // gives its burst and ends in the same step.
    const float end = Duration.value_or(Rate > 0.0f ? std::numeric_limits<float>::max() : 0.0f);
    // Counts only the part of the step that lies after the delay and before the end. With the
    // clock at -0.05, a step of 0.1 counts 0.05, which at a rate of 40 makes 2 particles.
    Owed_ += Rate * Clamp(seconds + std::min(before, 0.0f), 0.0f, end - before);
    const int due = FloorToInt(Owed_);
    // The fraction is carried over, so a low rate is not lost to rounding: 20 a second at 60
    // frames a second gives about one particle every third frame.
    Owed_ -= static_cast<float>(due);
    const int burst = std::exchange(BurstDue_, false) ? Burst : 0;
    // What was due has been taken off already, so switching emission back on releases no backlog.
    if (EmissionEnabled) Emit(due + burst);
    if (Elapsed_ >= end) IsEmitting_ = false;
}

void ParticleSystem::Emit(int count) {
    // In world space a particle is placed once, at birth, and stays behind when the object moves.
    // In local space it is stored untransformed and follows the object.
    const Mat4 toSpace = LocalSpace ? Mat4(1.0f) : Owner().WorldMatrix();
    const float scale = glm::length(toSpace[0]);
    // Births beyond `MaxParticles` are dropped, not put off.
    for (; count > 0 && ParticleCount() < MaxParticles; --count) {
        const Ray birth = DrawBirth();
        // The fourth component is 1 for a position and 0 for a velocity, so that the object's
        // place does not add to the speed. The least lifetime keeps Submit from dividing by zero.
        Particles_.push_back({.Position = toSpace * Vec4(birth.Origin, 1.0f),
                              .Velocity = toSpace * Vec4(birth.Direction * Draw(Speed), 0.0f),
                              .Tint = StartColor,
                              .Lifetime = std::max(Draw(Lifetime), 0.001f),
                              .Size = Draw(Size) * scale,
                              .Angle = Spin == Vec2() ? 0.0f : Draw({0.0f, 360.0f}),
                              .Spin = Draw(Spin),
                              .Phase = Draw({0.0f, 100.0f})});
    }
}

Ray ParticleSystem::DrawBirth() {
    const float bearing = Draw({0.0f, glm::two_pi<float>()});
    const Vec3 outwards(std::cos(bearing), 0.0f, std::sin(bearing));
    // Drawing the height evenly, not the angle, spreads directions evenly over the cap of a
    // sphere. A `Spread` of 60 degrees gives heights from 0.5 to 1.
    const float rise = Draw({Shape == EmitterShape::Sphere ? -1.0f : std::cos(glm::radians(Spread)), 1.0f});
    const Vec3 direction = outwards * std::sqrt(std::max(1.0f - rise * rise, 0.0f)) + Axis::Up * rise;
    switch (Shape) {
        case EmitterShape::Cone:
            // The square root fills the disc evenly; without it, half the births would crowd into
            // the inner quarter of its area.
            return {outwards * Radius * std::sqrt(Random_.Value()), direction};
        case EmitterShape::Sphere:
            return {direction * Radius, direction};
        case EmitterShape::Ring:
            return {outwards * Radius, outwards};
        case EmitterShape::Box:
            return {(Vec3{Random_.Value(), Random_.Value(), Random_.Value()} - 0.5f) * Box, direction};
        case EmitterShape::Mesh:
            return {DrawPointOnMesh(), direction};
    }
    return {};
}

Vec3 ParticleSystem::DrawPointOnMesh() {
    if (!Mesh || Mesh->Geometry().TriangleCount() == 0) return {};
    const MeshData& data = Mesh->Geometry();
    // Triangles are equally likely whatever their size, so finely divided parts of a mesh emit
    // more densely.
    const int first = Random_.Range(0, data.TriangleCount()) * 3;
    const auto corner = [&](int index) { return data.Vertices[data.Indices[first + index]].Position; };
    const Vec3 onEdge = Lerp(corner(1), corner(2), Random_.Value());
    // The triangle widens away from its first corner, and the square root makes up for that, so
    // that points do not gather there.
    const Vec3 point = Lerp(corner(0), onEdge, std::sqrt(Random_.Value()));
    if (NormalOffset == 0.0f) return point;
    const Vec3 normal = data.Vertices[data.Indices[first]].Normal;
    // A vertex without a normal gives nothing to stand off along.
    const float length = glm::length(normal);
    return length > 0.0f ? point + normal * (NormalOffset / length) : point;
}

Bounds ParticleSystem::WorldBounds() const {
    // Each particle counts at the largest size it can reach, whatever its age.
    const float growth = Sizes.empty() ? 1.0f : std::ranges::max(Sizes);
    Bounds bounds;
    for (const Particle& particle : Particles_) {
        bounds.Include(Bounds::Around(particle.Position, Vec3(particle.Size * growth * 1.5f)));
    }
    return bounds.Transformed(SpaceMatrix());
}

void ParticleSystem::Submit(DrawList& list) const {
    const Mat4 space = SpaceMatrix();
    // Emit leaves the object's scale out of particles in local space, so it is applied here.
    const float scale = glm::length(space[0]);
    const bool flat = Facing == ParticleFacing::Flat;
    const Vec3 right = flat ? Axis::Right : list.ViewRotation * Axis::Right;
    const Vec3 up = flat ? Axis::Forward : list.ViewRotation * Axis::Up;

    for (const Particle& particle : Particles_) {
        const float progress = particle.Age / particle.Lifetime;
        const float half = particle.Size * Sample(Sizes, progress) * scale * 0.5f;
        Vec2 turn(std::cos(glm::radians(particle.Angle)), std::sin(glm::radians(particle.Angle)));
        float length = half;
        if (Facing == ParticleFacing::Streak) {
            const Vec3 velocity = space * Vec4(particle.Velocity, 0.0f);
            const Vec2 seen(glm::dot(velocity, right), glm::dot(velocity, up));
            // A particle that moves straight along the view has no direction in the picture and
            // keeps its own angle.
            if (Normalized(seen) != Vec2()) turn = Normalized(seen);
            // At 10 units a second across the picture, this adds 0.35 to the half length.
            length += glm::length(seen) * StreakTime;
        }
        const Vertex center{.Position = space * Vec4(particle.Position, 1.0f),
                            .Tint = particle.Tint * Sample(Colors, progress),
                            .Glow = Glow};
        // Both vectors turn by the same angle and so stay square to each other, with the length
        // along the motion and the half size across it.
        list.AddQuad(center, (right * turn.x + up * turn.y) * length, (up * turn.x - right * turn.y) * half);
    }
}

}  // namespace Engine
