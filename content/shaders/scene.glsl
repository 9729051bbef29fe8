// What the engine gives every shader of the 3D scene. Colours stay in sRGB throughout, and come out premultiplied.

uniform mat4 uViewProjection;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec2 uViewSize;
uniform float uTime;
uniform vec3 uToSun;
uniform vec4 uSun;    // colour, shadow strength
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uRim;
uniform vec3 uFogColor;
uniform vec3 uSkyColor;
uniform vec4 uFog;    // start and rate by distance, start and rate by height
uniform vec3 uGrade;  // exposure, saturation, vignette

#ifdef VERTEX
#define VARYING out

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in float aGlow;
layout(location = 5) in vec4 aJoints;
layout(location = 6) in vec4 aWeights;
layout(location = 8) in mat4 aModel;
layout(location = 12) in vec4 aTint;

#ifdef SKINNED
uniform mat4 uJoints[48];

// RIGID: every vertex of the mesh follows its first joint alone, as the parts of a model do. A software renderer reads
// the other joints for a branch that no vertex takes, so the variant leaves the branch out.
mat4 ModelMatrix() {
    ivec4 joints = ivec4(aJoints);
    mat4 matrix = uJoints[joints.x] * aWeights.x;
#ifndef RIGID
    if (aWeights.x < 1.0) {
        matrix += uJoints[joints.y] * aWeights.y + uJoints[joints.z] * aWeights.z + uJoints[joints.w] * aWeights.w;
    }
#endif
    return matrix;
}
#else
mat4 ModelMatrix() { return aModel; }
#endif

// Right under uneven scale too.
vec3 WorldNormal(mat4 model) {
    mat3 m = mat3(model);
    return normalize(m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]))));
}

float FogAt(vec3 world) {
    vec2 clear = 1.0 - clamp((vec2(distance(world, uEye), world.y) - uFog.xz) * uFog.yw, 0.0, 1.0);
    return 1.0 - clear.x * clear.y;
}
#else
#define VARYING in

out vec4 oColor;
#endif

// Highlights roll off in place of clipping, so that white armour keeps its facets.
vec3 Grade(vec3 color) {
    color = mix(vec3(dot(color, vec3(0.3, 0.59, 0.11))), color, uGrade.y) * uGrade.x;
    vec3 excess = max(color - 0.65, 0.0);
    return min(color, 0.65) + excess / (1.0 + excess * 1.9);
}

float Hash(vec3 cell) {
    vec3 mixed = fract(cell * vec3(0.1373, 0.2719, 0.3931));
    mixed += dot(mixed, mixed.zxy + 23.17);
    return fract((mixed.x + mixed.y) * mixed.z);
}
