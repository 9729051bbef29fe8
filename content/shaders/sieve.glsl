// The sieve that draws a figure see-through, for the figure and for the edge around it alike, so that the two leave
// out the very same pixels and the edge never fills the figure's holes. Fragment stage only.
//
// `clip` is the pixel's clip place (x, y, w); `share` how much is left out; `area` the lower and upper corners, in
// shares of the view, outside which nothing is, fading out just beyond, or everywhere while it is empty; `pattern` 0
// for the first half of the tile, 1 for its other half, and 2 across the first.

// How far beyond its area the sieve thins out to nothing, in shares of the view, so that no seam crosses the figure.
const float SieveFeather = 0.02;

// The threshold of each pixel of a four by four tile, spread so that any share of them is left out evenly.
float SieveThreshold(vec2 pixel) {
    const float order[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
    ivec2 place = ivec2(mod(floor(pixel), 4.0));
    return (order[place.y * 4 + place.x] + 0.5) / 16.0;
}

// The same tile with the two by two steps that make it swapped: its quarters are the first tile's pixels within each
// quarter, so that each of its shares takes that share of each share of the first.
float SieveThresholdAcross(vec2 pixel) {
    const float step[4] = float[4](0.0, 2.0, 3.0, 1.0);
    ivec2 place = ivec2(mod(floor(pixel), 4.0));
    float coarse = step[(place.y / 2) * 2 + place.x / 2];
    float fine = step[(place.y % 2) * 2 + place.x % 2];
    return (coarse * 4.0 + fine + 0.5) / 16.0;
}

bool SievedOut(vec3 clip, float share, vec4 area, float pattern) {
    if (area.z > area.x) {
        vec2 place = clip.xy / clip.z * 0.5 + 0.5;
        vec2 outside = max(max(area.xy - place, place - area.zw), 0.0);
        share *= 1.0 - smoothstep(0.0, SieveFeather, max(outside.x, outside.y));
    }
    vec2 pixel = gl_FragCoord.xy;
    float threshold = pattern > 1.5 ? SieveThresholdAcross(pixel)
                                    : mix(SieveThreshold(pixel), 1.0 - SieveThreshold(pixel), pattern);
    return threshold < share;
}
