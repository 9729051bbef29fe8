// What lights a stage: one atmosphere for each camera, and point lights.
#pragma once

#include "engine/render/listed.h"
#include "engine/render/resources/material.h"

namespace Engine {

/// The sun, the sky, the fog and the grade of a place. The defaults are a warm evening sun against cool fog.
class Atmosphere : public Asset {
public:
    static void Describe(Type<Atmosphere>& type);

    /// The sun shines along this rotation's +z: [height above the horizon, bearing, 0].
    Quat SunRotation = FromEuler({48.0f, 55.0f, 0.0f});
    Color SunColor{1.0f, 0.86f, 0.68f, 1.0f};
    float SunIntensity = 1.0f;
    /// How much of the sun a cast shadow takes away.
    float ShadowStrength = 0.85f;
    /// Shadows are cast this far from the camera; the less, the crisper they are.
    float ShadowDistance = 45.0f;
    /// For a camera that looks down on the ground (y = 0) from higher than the shadows reach: they are cast around the
    /// point where its view meets the ground, rather than around a point in the air before it, whose box leaves the
    /// lower part of what stands on the ground outside and draws only the shadows of heads and hats.
    bool ShadowsAroundGround = false;

    /// The light on faces that look up, and on those that look down.
    Color AmbientSky{0.42f, 0.48f, 0.66f, 1.0f};
    Color AmbientGround{0.24f, 0.21f, 0.26f, 1.0f};
    /// On edges that turn away from the camera.
    Color RimColor{0.45f, 0.58f, 0.85f, 1.0f};

    /// Also the sky at the horizon.
    Color FogColor{0.13f, 0.17f, 0.25f, 1.0f};
    /// The distances from the camera at which the fog begins and is complete.
    Vec2 FogRange{24.0f, 70.0f};
    /// The world heights below which things begin to sink into the fog, and are gone. A range of 0 turns either off.
    Vec2 MistRange{-0.3f, -6.0f};
    Color SkyColor{0.04f, 0.05f, 0.11f, 1.0f};
    /// In place of the plain gradient from `FogColor` to `SkyColor`.
    std::shared_ptr<Material> Sky;

    float Exposure = 1.0f;
    float Saturation = 1.05f;
    /// How much the post-process pass darkens the corners.
    float Vignette = 0.45f;
};

/// The sun's view and projection for a camera at `eye` looking along `forward`: a box of `ShadowDistance` across,
/// turned with the sun and moved in whole texels of a map of `side` texels. What it leaves out casts no shadow.
Mat4 SunViewProjection(const Atmosphere& air, Vec3 eye, Vec3 forward, int side);

/// A point light. A camera uses the eight nearest of those that it sees. Light is worked out at the vertices, so it
/// needs some to fall on.
class Light : public Listed<Light> {
public:
    static void Describe(Type<Light>& type);

    /// `Intensity` with the flicker of this moment.
    float Brightness() const;

    Engine::Color Color{1.0f, 0.62f, 0.3f, 1.0f};
    float Intensity = 1.0f;
    float Range = 6.0f;
    /// From 0 to 1: how much it wavers, like a flame.
    float Flicker = 0.0f;
};

}  // namespace Engine
