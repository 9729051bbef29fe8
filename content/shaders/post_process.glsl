// Multiplies the finished picture: the corners grow darker and cooler, and the whole takes the colour filter.
#include "scene.glsl"

uniform vec4 uFilter;

VARYING vec2 vPlace;

#ifdef VERTEX
void main() {
    gl_Position = vec4(aPosition.xy, 0.0, 1.0);
    vPlace = aPosition.xy;
}
#else
void main() {
    float away = smoothstep(0.25, 1.9, dot(vPlace, vPlace));
    oColor = vec4((1.0 - away * uGrade.z * vec3(1.15, 1.05, 0.85)) * uFilter.rgb, 1.0);
}
#endif
