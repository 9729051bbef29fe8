// The blood on a room's floor, laid on a plane over the grid. _SplatTex holds one texel a cell: red and green the way
// the blood ran, blue whether any was spilt, alpha how much. The stains are broken up so that no square shows.
#include "scene.glsl"

VARYING vec3 vWorld;
VARYING float vFog;

#ifdef VERTEX
void main() {
    vec4 world = ModelMatrix() * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vWorld = world.xyz;
    vFog = FogAt(world.xyz);
}
#else
uniform sampler2D _SplatTex;
uniform vec4 _SplatMin;
uniform vec4 _SplatSize;
uniform vec4 _BaseColor;
uniform vec4 _DryColor;

float Splat(vec2 place, vec2 flow, float amount, vec3 seed) {
    // Longer along the way the blood ran, and ragged at its rim.
    float ran = length(flow);
    vec2 way = ran > 0.1 ? flow / ran : vec2(1.0, 0.0);
    vec2 stretched = vec2(dot(place, way) / (1.0 + 0.4 * min(ran, 1.0)), dot(place, vec2(-way.y, way.x)));
    float angle = atan(stretched.y, stretched.x);
    float rim = 0.3 + 0.07 * sin(angle * 5.0 + Hash(seed) * 6.283) + 0.04 * sin(angle * 9.0 + Hash(seed + 1.0) * 6.283);
    // Kept inside the cell, which is all that its texel covers. A clean cell shows nothing, not even the soft rim's
    // inner half around its middle.
    float radius = min(rim * amount, 0.4);
    return (1.0 - smoothstep(radius - 0.03, radius + 0.03, length(stretched))) * step(0.0001, amount);
}

void main() {
    float n = _SplatSize.w;
    vec2 along = (vWorld.xz - _SplatMin.xz) / max(_SplatSize.xz, vec2(0.001)) * n;
    // One texel a cell: world x picks the row, world z counts the column down.
    ivec2 texel = ivec2(int(floor(n - along.y)), int(floor(along.x)));
    vec4 splat = texelFetch(_SplatTex, clamp(texel, ivec2(0), ivec2(int(n) - 1)), 0);
    vec2 flow = (vec2(0.5) - splat.rg) * 2.0;
    // The painter's a is along z and its b along -x.
    vec2 run = vec2(-flow.y, flow.x);
    vec2 place = fract(along) - 0.5 - run * 0.06;
    vec3 seed = vec3(vec2(texel), 3.0);
    float amount = splat.b * sqrt(splat.a);
    float wet = Splat(place, run, amount * 1.3, seed);
    // Drops around the pool.
    vec2 drop = place - (vec2(Hash(seed + 2.0), Hash(seed + 3.0)) - 0.5) * 0.6;
    wet = max(wet, (1.0 - smoothstep(0.05, 0.08, length(drop))) * step(0.35, amount));
    // Blood, not paint: a dark brownish red that lets the floor show through, thinner at its rim and deeper where it
    // pooled. A cell struck again and again has had time to dry, and goes darker and browner still. It must never
    // read as the bright red that marks where a blow can land.
    float core = smoothstep(0.0, 0.3, 0.3 - length(place));
    float dried = smoothstep(0.5, 1.0, amount);
    vec3 color = mix(_BaseColor.rgb, _DryColor.rgb, dried) * mix(1.0, 0.7, core * amount);
    float body = _BaseColor.a * mix(0.7, 1.0, core);
    oColor = vec4(Grade(color) * (1.0 - vFog), 1.0) * wet * body * (1.0 - vFog);
}
#endif
