// Figures and scenery. Faces are flat, so all light is worked out at the vertices and a pixel costs next to nothing.
//
// _ALPHATEST_ON  burns away as _Cutoff goes from 0 to 1
// TEXTURED       multiplies by _MainTex
// SWAY           leans in the wind, the more the higher
// _SIMPLEDYNAMIC lit by its room's light grid alone, without the lamps
// GLOW           lit from within, out to _GlowRange around _GlowOriginWS, in _GlowColor and then _GlowColor2; the parts
//                modelled to glow kindle only up to _BaseBlend above _GlowOriginWS
// SEE_THROUGH    leaves out _SeeThrough of its pixels in an even sieve, so that what stands behind shows through it;
//                only inside _SeeThroughArea (the lower and upper corners, in shares of the view) and fading out just
//                beyond it, or everywhere while that area is empty; from the sieve's other half while
//                _SeeThroughPattern is 1, so that a sieve before another shows what that one keeps; and across the
//                first sieve while it is 2, leaving out the same share of what each half keeps, so that a figure behind
//                two sieves still shows through both
#include "scene.glsl"

#if defined(SHADOW_PASS)
#undef TEXTURED
#else
VARYING vec4 vLight;  // with the fog in its alpha
#endif
#ifdef SHADOWS
VARYING vec3 vSunlight;
VARYING vec3 vShadowPlace;
#endif
#ifdef TEXTURED
VARYING vec2 vUv;
#endif
#ifdef _ALPHATEST_ON
VARYING vec3 vRestPlace;
#endif
#if defined(SEE_THROUGH) && !defined(SHADOW_PASS)
VARYING vec3 vClipPlace;
#endif

#ifdef VERTEX
uniform vec4 _BaseColor;
uniform vec4 _EmissionColor;
uniform float _Glow;
uniform float _Rim;
uniform vec2 _Tiling;

uniform mat4 uShadowMatrix;
uniform int uLightCount;
uniform vec4 uLightPlaces[8];  // with one over the range
uniform vec4 uLightColors[8];

// A room's grid of local light; unused while its extents are empty.
uniform sampler3D _ProbeMap;
uniform vec3 ProbeExtentsWSMin;
uniform vec3 ProbeExtentsWSMax;
uniform float _LightProbeOffset;

vec3 LocalLight(vec3 world, vec3 normal) {
    vec3 sum = vec3(0.0);
#ifndef _SIMPLEDYNAMIC
    for (int index = 0; index < uLightCount; ++index) {
        vec3 toLight = (uLightPlaces[index].xyz - world) * uLightPlaces[index].w;
        float away = max(length(toLight), 0.001);
        float reach = max(1.0 - away, 0.0);
        sum += uLightColors[index].rgb * reach * reach * max(dot(normal, toLight) / away * 1.3 + 0.7, 0.0);
    }
#endif
    if (ProbeExtentsWSMax.x > ProbeExtentsWSMin.x) {
        vec3 place = world + normal * _LightProbeOffset - ProbeExtentsWSMin;
        sum += textureLod(_ProbeMap, place / (ProbeExtentsWSMax - ProbeExtentsWSMin), 0.0).rgb;
    }
    return sum;
}

#ifdef GLOW
uniform float _GlowAmount;
uniform float _GlowAmount2;
uniform float _GlowRange;
uniform float _GlowSoftness;
uniform float _InnerWipe;
uniform vec4 _GlowColor;
uniform vec4 _GlowColor2;
uniform vec4 _GlowOriginWS;
uniform float _BaseBlend;

// The first colour fills the reach; the second spreads out from the centre as the wipe goes from 0 to 1.
vec3 SpreadGlow(vec3 world) {
    float away = distance(world, _GlowOriginWS.xyz);
    float soft = max(_GlowSoftness, 0.001);
    float inside = 1.0 - smoothstep(_GlowRange - soft, _GlowRange + soft, away);
    float wiped = 1.0 - smoothstep(_InnerWipe * _GlowRange - soft, _InnerWipe * _GlowRange + soft, away);
    return (_GlowColor.rgb * _GlowAmount + _GlowColor2.rgb * _GlowAmount2 * wiped) * inside;
}

// As the blend rises, the glowing parts light up from the origin upwards, one after the other.
float Kindled(vec3 world) {
    return 1.0 - smoothstep(_BaseBlend - 0.1, _BaseBlend + 0.1, world.y - _GlowOriginWS.y);
}
#endif

void main() {
    mat4 model = ModelMatrix();
    vec3 world = (model * vec4(aPosition, 1.0)).xyz;
#ifdef SWAY
    world.xz += sin(uTime * vec2(1.3, 0.9) + world.zx * 0.4) * max(aPosition.y, 0.0) * 0.03;
#endif
    gl_Position = uViewProjection * vec4(world, 1.0);
#ifdef _ALPHATEST_ON
    vRestPlace = aPosition;
#endif
#if defined(SEE_THROUGH) && !defined(SHADOW_PASS)
    vClipPlace = gl_Position.xyw;
#endif
#ifdef TEXTURED
    vUv = aUv * _Tiling;
#endif
#ifndef SHADOW_PASS
    vec3 normal = WorldNormal(model);
    vec3 albedo = aColor.rgb * aTint.rgb * _BaseColor.rgb;
    float glow = clamp(aGlow + _Glow, 0.0, 1.0);
#ifdef GLOW
    // Until they kindle, the glowing parts are dark grooves.
    float kindled = Kindled(world);
    albedo *= 1.0 - 0.65 * aGlow * (1.0 - kindled);
    glow = clamp(aGlow * kindled + _Glow, 0.0, 1.0);
#endif

    // Floors are left out of the rim light: at a low angle all of them would count as an edge.
    float edge = 1.0 - max(dot(normal, normalize(uEye - world)), 0.0);
    vec3 rim = uRim * _Rim * edge * edge * edge * (1.0 - normal.y * normal.y) * (albedo + 0.25);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
    vec3 light = mix(albedo * (ambient + LocalLight(world, normal)) + rim, albedo * 1.3, glow) + _EmissionColor.rgb;
#ifdef GLOW
    light += SpreadGlow(world);
#endif
    vec3 sunlight = albedo * uSun.rgb * max(dot(normal, uToSun), 0.0) * (1.0 - glow);
    vLight = vec4(Grade(light + sunlight), FogAt(world) * (1.0 - glow * 0.5));
#ifdef SHADOWS
    vSunlight = vLight.rgb - Grade(light + sunlight * (1.0 - uSun.a));
    vShadowPlace = (uShadowMatrix * vec4(world + normal * 0.04, 1.0)).xyz;
#endif
#endif
}
#else
uniform sampler2DShadow uShadowMap;
uniform sampler2D _MainTex;
uniform float _Cutoff;
uniform vec4 _EdgeColor;

#ifdef SEE_THROUGH
#include "figure_sieve.glsl"
#endif

void main() {
#if defined(SEE_THROUGH) && !defined(SHADOW_PASS)
    if (SievedLikeItsFigure(vClipPlace)) discard;
#endif
#ifdef _ALPHATEST_ON
    // The head goes first, in flakes.
    float flake = Hash(floor(vRestPlace * 13.0 + 0.37));
    float strength = mix(clamp(1.0 - vRestPlace.y * 0.4, 0.0, 1.0), flake, 0.4) * 0.98 + 0.01;
    if (strength < _Cutoff) discard;
#endif
#ifndef SHADOW_PASS
    vec3 color = vLight.rgb;
#ifdef SHADOWS
    color -= vSunlight * (1.0 - texture(uShadowMap, vShadowPlace));
#endif
#ifdef TEXTURED
    color *= texture(_MainTex, vUv).rgb;
#endif
#ifdef _ALPHATEST_ON
    color = mix(color, _EdgeColor.rgb * (1.0 + flake * 0.6), step(strength, _Cutoff + min(_Cutoff, 0.07)));
#endif
    oColor = vec4(mix(color, uFogColor, vLight.a), 1.0);
#endif
}
#endif
