// The campaign map's own pictures. A region's ground burns into view from its middle as _Reveal goes from 0 to 1,
// with an ember edge as bright as _Glow; with ERODE a node's icon burns away in flakes as _Erode goes from 0 to 1,
// its edge as bright as _Lerp.
#include "../shaders/scene.glsl"

VARYING vec4 vColor;
VARYING vec2 vUv;
VARYING vec3 vPlace;

#ifdef VERTEX
uniform vec4 _BaseColor;

void main() {
    vec4 world = ModelMatrix() * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vec4 color = aColor * aTint * _BaseColor;
    color.a *= 1.0 - FogAt(world.xyz) * 0.6;
    vColor = color;
    vUv = aUv;
    vPlace = aPosition;
}
#else
uniform sampler2D _MainTex;
uniform float _Reveal;
uniform float _Glow;
uniform float _Erode;
uniform float _Lerp;
uniform vec4 _GlowColor;

void main() {
    vec4 picture = texture(_MainTex, vUv) * vColor;
#ifdef ERODE
    float flake = Hash(floor(vec3(vUv * 18.0, 0.5)));
    float burnt = _Erode * 1.1;
    if (flake < burnt - 0.1) discard;
    float edge = 1.0 - smoothstep(burnt - 0.1, burnt + 0.05, flake);
    picture.rgb = mix(picture.rgb, _GlowColor.rgb * picture.a, clamp(edge + _Lerp * 0.6, 0.0, 1.0));
#else
    // From the middle out, with a ragged front.
    float reach = max(length(vUv - 0.5) * 1.45 + (Hash(floor(vec3(vUv * 40.0, 0.5))) - 0.5) * 0.12, 0.001);
    float front = _Reveal * 1.15;
    if (reach >= front) discard;
    float edge = 1.0 - smoothstep(front - 0.12, front, reach);
    picture.rgb = mix(picture.rgb, _GlowColor.rgb, (1.0 - edge) * max(_Glow, step(front, 1.0) * 0.8));
#endif
    oColor = vec4(picture.rgb * picture.a, picture.a);
}
#endif
