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

void main() {
    vec2 along = (vWorld.xz - _SplatMin.xz) / max(_SplatSize.xz, vec2(0.001));
    // World x runs along the texture's rows and world z backwards along its columns.
    vec4 splat = texture(_SplatTex, vec2(1.0 - along.y, along.x));
    vec2 flow = (vec2(0.5) - splat.rg) * 2.0;
    vec2 cell = fract(along * _SplatSize.w) - 0.5;
    float blotch = Hash(floor(vec3(vWorld.xz * 3.1 - flow * cell.yx * 2.0, 0.0)).xzy) * 0.5 +
                   Hash(floor(vec3(vWorld.xz * 7.3, 1.0)).xzy) * 0.5;
    float wet = smoothstep(0.25, 0.55, splat.a * (0.65 + 0.7 * blotch) * splat.b);
    vec3 color = mix(_BaseColor.rgb * 0.55, _BaseColor.rgb, blotch);
    float fog = vFog;
    oColor = vec4(Grade(color) * (1.0 - fog), 1.0) * wet * _BaseColor.a * (1.0 - fog);
}
#endif
