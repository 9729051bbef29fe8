// The back faces of a mesh, swollen by _Width pixels of a 1080-pixel screen and pushed back, so that only the
// silhouette shows.
#include "scene.glsl"

#ifdef VERTEX
uniform float _Width;

void main() {
    mat4 model = ModelMatrix();
    vec3 world = (model * vec4(aPosition, 1.0)).xyz;
    gl_Position = uViewProjection * vec4(world + normalize(world - uEye) * 0.3, 1.0);
    vec2 outwards = (uViewProjection * vec4(mat3(model) * aNormal, 0.0)).xy * uViewSize;
    outwards /= max(length(outwards), 0.0001);
    gl_Position.xy += outwards * vec2(uViewSize.y / uViewSize.x, 1.0) * _Width / 540.0 * gl_Position.w;
}
#else
uniform vec4 _BaseColor;

void main() { oColor = vec4(_BaseColor.rgb, 1.0); }
#endif
