// The back faces of a mesh, swollen by _Width pixels of a 1080-pixel screen and pushed back by _Push along the line of
// sight, so that only the silhouette shows; pushed further, the floor close behind the feet covers it there. A figure drawn as a sieve passes its sieve on through its own properties (_SeeThrough and the
// rest), and the edge leaves out the same pixels: else the hull behind would fill the sieve's holes.
#include "scene.glsl"

VARYING vec3 vClipPlace;

#ifdef VERTEX
uniform float _Width;
uniform float _Push;

void main() {
    mat4 model = ModelMatrix();
    vec3 world = (model * vec4(aPosition, 1.0)).xyz;
    gl_Position = uViewProjection * vec4(world + normalize(world - uEye) * _Push, 1.0);
    vec2 outwards = (uViewProjection * vec4(mat3(model) * aNormal, 0.0)).xy * uViewSize;
    outwards /= max(length(outwards), 0.0001);
    gl_Position.xy += outwards * vec2(uViewSize.y / uViewSize.x, 1.0) * _Width / 540.0 * gl_Position.w;
    vClipPlace = gl_Position.xyw;
}
#else
uniform vec4 _BaseColor;
#include "figure_sieve.glsl"

void main() {
    if (SievedLikeItsFigure(vClipPlace)) discard;
    oColor = _BaseColor;
}
#endif
