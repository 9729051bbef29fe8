// The part of a figure that something opaque hides, drawn over whatever hides it as a flat shape in _BaseColor, so that
// a figure standing behind another, or behind a wall, still reads as a figure of its own. The shape lays a thin veil of
// the colour over what hides it and adds a little more of it as light (_Light), which lifts dark cloth and armour into
// the colour but leaves white hair and pale skin nearly as they were: the figure in front keeps its own colours, and
// the parts of a hidden figure that lie one over another, each drawn over it once more, add up to less. Drawn with the
// depth test turned round, where the figure lies behind what is there already. Each point is drawn _Pull nearer the eye
// along its line of sight, which leaves the figure where it was on the screen but lets it sink a little way into what
// covers it: the floor at its feet lies closer than that and hides nothing, and so does a weapon of the figure before it
// that all but touches it; a figure a cell ahead lies well beyond. Its own parts, an arm or a spear before its chest or
// a hood over its hand, hide nothing at all: the shape is left out wherever the figure itself is what was drawn there. A figure
// drawn as a sieve passes its sieve on through its own properties, and the shape leaves out the same pixels, so that
// what shows through the sieve's holes shows through its shape too.
#include "scene.glsl"

VARYING vec3 vClipPlace;

#ifdef VERTEX
uniform float _Pull;

void main() {
    vec3 world = (ModelMatrix() * vec4(aPosition, 1.0)).xyz;
    gl_Position = uViewProjection * vec4(world + normalize(uEye - world) * _Pull, 1.0);
    vClipPlace = gl_Position.xyw;
}
#else
uniform vec4 _BaseColor;
uniform float _Light;
#include "figure_sieve.glsl"

void main() {
    if (SievedLikeItsFigure(vClipPlace)) discard;
    oColor = vec4(_BaseColor.rgb * (_BaseColor.a + _Light), _BaseColor.a);
}
#endif
