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

void Light::Describe(Type<Light>& type) {
    type.Field("Color", &Light::Color);
    type.Field("Intensity", &Light::Intensity);
    type.Field("Range", &Light::Range);
    type.Field("Flicker", &Light::Flicker);
}

float Light::Brightness() const {
    // The position sets the phase, so that neighbouring flames do not pulse together.
    const double phase = Time().ScaledTime() + glm::dot(Owner().Position(), Vec3(0.37f, 0.11f, 0.53f));
    const auto waver = static_cast<float>(std::sin(phase * 11.0) * 0.6 + std::sin(phase * 17.3) * 0.4);
    return Intensity * (1.0f + Flicker * waver);
}

}  // namespace Engine
