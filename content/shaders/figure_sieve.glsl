// A figure's own sieve, set by its properties, for the figure and for all that is drawn for it, its edge and its
// hidden shape, so that each leaves out the very same pixels. Fragment stage only.
uniform float _SeeThrough;
uniform vec4 _SeeThroughArea;
uniform float _SeeThroughPattern;

#include "sieve.glsl"

// Whether the figure's sieve leaves out this pixel, at `clip` (x, y, w); nothing while the figure is drawn whole.
bool SievedLikeItsFigure(vec3 clip) {
    return _SeeThrough > 0.0 && SievedOut(clip, _SeeThrough, _SeeThroughArea, _SeeThroughPattern);
}
