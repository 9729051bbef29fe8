// Particles: small authored emitters that run on the frame clock.
#pragma once

#include "engine/base/random.h"
#include "engine/render/renderers/renderer.h"

namespace Engine {

/// Where particles are born, and which way they leave. `Cone` sends them up from a disc, within `Spread` of +y; `Ring`
/// sends them outwards from a level circle; `Box` and `Mesh` send them as `Cone` does, from a volume or a surface.
ENGINE_ENUM(EmitterShape, Cone, Sphere, Ring, Box, Mesh);

/// `Streak` stretches a particle along its motion; `Flat` lays it level.
ENGINE_ENUM(ParticleFacing, Camera, Streak, Flat);

/// A small emitter. A pair of numbers is a range to draw from; one number does for both ends:
///
///     ParticleSystem: {Burst: 20, Shape: Sphere, Speed: [2, 6], Gravity: 9, Colors: ["#ffd080", "#ff400000"]}
///
/// One with a `Burst` and no `Rate` plays once. It runs on scaled time, and never touches the game's random source.
class ParticleSystem : public Renderer {
public:
    enum class Children { Include, Skip };

    static void Describe(Type<ParticleSystem>& type);

    /// Starts from the beginning; live particles stay.
    void Play(Children children = Children::Include);
    /// Stops emitting, and lets the live particles finish.
    void Stop(Children children = Children::Include);
    /// Removes the live particles.
    void Clear(Children children = Children::Include);
    void Emit(int count);

    bool IsEmitting() const { return IsEmitting_; }
    bool IsPlaying() const { return IsEmitting_ || !Particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(Particles_.size()); }

    Bounds WorldBounds() const override;
    void Submit(DrawList& list) const override;

    bool PlayOnEnable = true;
    /// Starts as if it had been playing for a while.
    bool Prewarm = false;
    /// While false it plays on, but no particle is born.
    bool EmissionEnabled = true;
    float Delay = 0.0f;
    /// Particles at the start, and then each second for `Duration`; with no duration, until it is stopped.
    int Burst = 0;
    float Rate = 0.0f;
    std::optional<float> Duration;
    int MaxParticles = 300;

    EmitterShape Shape = EmitterShape::Cone;
    float Radius = 0.0f;
    /// In degrees.
    float Spread = 15.0f;
    Vec3 Box{1.0f};
    std::shared_ptr<Engine::Mesh> Mesh;
    /// How far off the mesh's surface, along the face's normal, particles are born.
    float NormalOffset = 0.0f;
    /// Live particles move with the object.
    bool LocalSpace = false;

    Vec2 Lifetime{1.0f};
    Vec2 Speed{1.0f};
    Vec2 Size{0.3f};
    /// In degrees a second. A particle that spins also starts at any angle.
    Vec2 Spin;
    /// Downwards; below zero particles rise.
    float Gravity = 0.0f;
    float Drag = 0.0f;
    /// How strongly particles wander.
    float Turbulence = 0.0f;

    /// Multiplies the colours of the particles born from now on.
    Engine::Color StartColor{1.0f};
    /// Evenly spaced over a particle's life, as are `Sizes`, which multiply its `Size`.
    std::vector<Engine::Color> Colors{{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}};
    std::vector<float> Sizes;
    /// 1 adds light, like fire; 0 covers, like smoke.
    float Glow = 1.0f;
    ParticleFacing Facing = ParticleFacing::Camera;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Vec3 Position;
        Vec3 Velocity;
        Engine::Color Tint;
        float Age = 0.0f;
        float Lifetime = 0.0f;
        float Size = 0.0f;
        float Angle = 0.0f;
        float Spin = 0.0f;
        float Phase = 0.0f;
    };

    const char* DefaultMaterial() const override { return "Materials/Particle"; }
    void OnWake() override;
    void OnLateUpdate() override;
    void PlayAll() { Play(); }
    void StopAll() { Stop(); }

    std::vector<ParticleSystem*> Family(Children children);
    void Restart();
    void Advance(float seconds);
    void MoveParticles(float seconds);
    void EmitDue(float seconds);
    float Draw(Vec2 range) { return Random_.Range(range.x, range.y); }
    Ray DrawBirth();
    Vec3 DrawPointOnMesh();
    Mat4 SpaceMatrix() const { return LocalSpace ? Owner().WorldMatrix() : Mat4(1.0f); }

    std::vector<Particle> Particles_;
    Random Random_;
    bool IsEmitting_ = false;
    bool BurstDue_ = false;
    float Elapsed_ = 0.0f;
    /// The part of a particle that the rate has yet to bring forth.
    float Owed_ = 0.0f;
};

}  // namespace Engine
