// Whatever is its own light: sprites, particles, lines, markings and contact shadows. A keyword cuts a shape out of the
// square, so that most effects need no picture.
#include "scene.glsl"

VARYING vec4 vColor;
VARYING vec2 vUv;

#ifdef VERTEX
uniform vec4 _BaseColor;
uniform float _Glow;

void main() {
    vec4 world = ModelMatrix() * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vec4 color = aColor * aTint * _BaseColor;
#ifdef FOGGED
    color.a *= 1.0 - FogAt(world.xyz);
#endif
#ifdef SHADOW
    color.rgb *= uFogColor * 0.15;
#endif
    vColor = vec4(color.rgb, 1.0 - clamp(aGlow + _Glow, 0.0, 1.0)) * color.a;
    vUv = aUv;
}
#else
uniform sampler2D _MainTex;

float Shape(vec2 place) {
    float inside = max(1.0 - dot(place, place), 0.0);
#if defined(DOT)
    return inside * inside;
#elif defined(SHADOW)
    return smoothstep(0.0, 1.0, inside);
#elif defined(RING)
    return smoothstep(0.0, 0.08, inside) * (1.0 - smoothstep(0.1, 0.5, inside));
#elif defined(STAR)
    return inside * inside * min(0.02 / (abs(place.x * place.y) + 0.008), 1.5);
#elif defined(SHARD)
    return clamp((1.0 - abs(place.x) - abs(place.y) * 1.6) * 12.0, 0.0, 1.0);
#elif defined(BAND)
    return min((1.0 - abs(place.y)) * 3.0, 1.0);
#else
    return 1.0;
#endif
}

void main() {
    oColor = vColor * Shape(vUv * 2.0 - 1.0);
#ifdef TEXTURED
    oColor *= texture(_MainTex, vUv);
#endif
}
#endif
