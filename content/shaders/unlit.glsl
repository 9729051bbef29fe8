// Whatever is its own light: sprites, particles, lines, markings and contact shadows. A keyword cuts a shape out of the
// square, so that most effects need no picture.
//
// With DASH a line is cut into `_Dashes` dashes along its length, each with a gap after it.
//
// With HATCH a flat square is drawn as stripes that run across the ground, `_Stripes` to a unit, with `_Between` of
// the colour left between them, inside a frame `_Frame` of the square wide. The stripes follow the ground rather than
// the square, so that squares side by side read as one hatched band.
//
// With VIGNETTE a flat shape frames a scripted moment: it darkens outwards from an oval fitted to it, which _Edge
// gives in halves of the shape (1 on the middles of its sides), and it is drawn _Reach units wider than itself so
// that the dark covers the scenery around. "_VignetteGlobal" is the level of the whole vignette, from 0 to 1.
#include "scene.glsl"

VARYING vec4 vColor;
VARYING vec2 vUv;
#ifdef VIGNETTE
VARYING vec2 vOval;
#endif
#ifdef HATCH
VARYING vec2 vGround;
#endif

#ifdef VERTEX
uniform vec4 _BaseColor;
uniform float _Glow;
#ifdef VIGNETTE
uniform float _Reach;
#endif

void main() {
    vec3 position = aPosition;
#ifdef VIGNETTE
    mat4 model = ModelMatrix();
    vec2 halfSize = 0.5 * vec2(length(model[0].xyz), length(model[2].xyz));
    position.xz *= 1.0 + _Reach / max(halfSize, vec2(0.001));
    vOval = position.xz * 2.0;
#endif
    vec4 world = ModelMatrix() * vec4(position, 1.0);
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
#ifdef HATCH
    vGround = world.xz;
#endif
}
#else
uniform sampler2D _MainTex;
#ifdef DASH
uniform float _Dashes;
#endif
#ifdef VIGNETTE
uniform vec2 _Edge;
uniform float _VignetteGlobal;

float Shade() {
    float shade = smoothstep(_Edge.x, _Edge.y, length(vOval));
    // A little noise keeps the long dark ramp from banding; the clear middle gets none.
    shade += (Hash(vec3(gl_FragCoord.xy, 0.0)) - 0.5) / 64.0 * shade;
    return clamp(shade, 0.0, 1.0) * clamp(_VignetteGlobal, 0.0, 1.0);
}
#endif

#ifdef HATCH
uniform float _Stripes;
uniform float _Between;
uniform float _Frame;

float Hatch() {
    float across = (vGround.x + vGround.y) * _Stripes;
    float soft = fwidth(across);
    float stripe = fract(across);
    float on = smoothstep(0.0, soft, stripe) * (1.0 - smoothstep(0.5, 0.5 + soft, stripe));
    vec2 edge = min(vUv, 1.0 - vUv);
    float near = min(edge.x, edge.y);
    float frame = 1.0 - smoothstep(_Frame, _Frame + fwidth(near) * 1.5, near);
    return max(max(on, _Between), frame);
}
#endif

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
#ifdef DASH
    float dash = fract(vUv.x * _Dashes);
    oColor *= smoothstep(0.0, 0.06, dash) * (1.0 - smoothstep(0.52, 0.58, dash));
#endif
#ifdef VIGNETTE
    oColor *= Shade();
#endif
#ifdef HATCH
    oColor *= Hatch();
#endif
}
#endif
