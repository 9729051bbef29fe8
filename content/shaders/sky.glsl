// The fog's colour at the horizon, rising to the sky's, with a glow around the sun. _SkyColor, where a material gives
// one, takes the place of the atmosphere's. STARS adds stars.
#include "scene.glsl"

VARYING vec3 vDirection;

#ifdef VERTEX
void main() {
    gl_Position = vec4(aPosition, 1.0);
    vec4 far = uInverseViewProjection * gl_Position;
    vDirection = far.xyz - uEye * far.w;
}
#else
uniform vec4 _SkyColor;

void main() {
    vec3 direction = normalize(vDirection);
    float height = smoothstep(0.0, 0.45, direction.y);
    float sunward = max(dot(direction, uToSun), 0.0);
    vec3 color = mix(uFogColor, mix(uSkyColor, _SkyColor.rgb, _SkyColor.a), height);
    color += uSun.rgb * uSun.rgb * uSun.rgb * pow(sunward, 24.0) * 0.45 * smoothstep(0.0, 0.25, direction.y);
#ifdef STARS
    vec3 place = direction * 90.0;
    color += step(0.97, Hash(floor(place))) * max(1.0 - length(fract(place) - 0.5) * 4.0, 0.0) * height * 1.5;
#endif
    oColor = vec4(color, 1.0);
}
#endif
