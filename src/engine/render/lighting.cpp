/*
 * Registers the fields of atmospheres and lights for reflection, and works out two values from
 * them: the box in which the sun casts shadows for a camera, and the brightness of a flickering
 * light at this moment. Neither calculation keeps state between calls.
 */
#include "engine/render/lighting.h"

#include "engine/async/clock.h"
#include "engine/reflect/type.h"

namespace Engine {

void Atmosphere::Describe(Type<Atmosphere>& type) {
    type.Field("SunRotation", &Atmosphere::SunRotation);
    type.Field("SunColor", &Atmosphere::SunColor);
    type.Field("SunIntensity", &Atmosphere::SunIntensity);
    type.Field("ShadowStrength", &Atmosphere::ShadowStrength);
    type.Field("ShadowDistance", &Atmosphere::ShadowDistance);
    type.Field("ShadowsAroundGround", &Atmosphere::ShadowsAroundGround);
    type.Field("AmbientSky", &Atmosphere::AmbientSky);
    type.Field("AmbientGround", &Atmosphere::AmbientGround);
    type.Field("RimColor", &Atmosphere::RimColor);
    type.Field("FogColor", &Atmosphere::FogColor);
    type.Field("FogRange", &Atmosphere::FogRange);
    type.Field("MistRange", &Atmosphere::MistRange);
    type.Field("SkyColor", &Atmosphere::SkyColor);
    type.Field("Sky", &Atmosphere::Sky);
    type.Field("Exposure", &Atmosphere::Exposure);
    type.Field("Saturation", &Atmosphere::Saturation);
    type.Field("Vignette", &Atmosphere::Vignette);
}

Mat4 SunViewProjection(const Atmosphere& air, Vec3 eye, Vec3 forward, int side) {
    const float radius = air.ShadowDistance * 0.55f;
    Vec3 focus = eye + forward * radius;
    // With a radius of 24.75 and a view falling at 0.8, an eye 30 high is above the limit of 19.8,
    // so the focus moves 37.5 along the view, where y is 0. An eye 10 high keeps the nearer focus.
    // The test on `forward.y` also keeps level views from dividing by almost nothing.
    if (air.ShadowsAroundGround && forward.y < -0.01f && eye.y > radius * -forward.y)
        focus = eye + forward * (eye.y / -forward.y);
    // Moving in whole texels keeps the edges of shadows still while the camera pans.
    const float texel = radius * 2.0f / static_cast<float>(side - 2);
    // The focus is turned into the sun's axes before rounding, because the map's texels lie along
    // those axes, not the world's.
    const Vec3 center = glm::round(glm::inverse(air.SunRotation) * focus / texel) * texel;
    return glm::translate(glm::ortho(-radius, radius, -radius, radius, -radius * 2.0f, radius * 2.0f), -center) *
           glm::mat4_cast(glm::inverse(air.SunRotation));
}

void Light::Describe(Type<Light>& type) {
    type.Field("Color", &Light::Color);
    type.Field("Intensity", &Light::Intensity);
    type.Field("Range", &Light::Range);
    type.Field("Flicker", &Light::Flicker);
}

float Light::Brightness() const {
    // The position sets the phase, so that neighbouring flames do not pulse together.
    const double phase = Time().ScaledTime() + glm::dot(Owner().Position(), Vec3(0.37f, 0.11f, 0.53f));
    // The weights add up to 1, so the waver stays between -1 and 1: an intensity of 2 with a
    // flicker of 0.25 moves between 1.5 and 2.5. The two speeds fall back into step only after the
    // phase has grown by about 63.
    const auto waver = static_cast<float>(std::sin(phase * 11.0) * 0.6 + std::sin(phase * 17.3) * 0.4);
    return Intensity * (1.0f + Flicker * waver);
}

}  // namespace Engine
