// Interface quads on the screen or, with WORLD, texts in the 3D world. A style's x above 0 marks a distance field and
// gives its edge, y blurs that edge, and z is the saturation. With VIGNETTE the quad darkens the screen outside a clear
// ellipse: _ScaleOffset's x and y turn viewport offsets into the ellipse's radii, and its z and w are the centre.
// PLAIN leaves out what none of a batch's quads needs: no distance field, full colour, and no clip edge within reach.
// A software renderer runs every branch of a shader for every pixel, so only a variant without them is cheaper.
#ifdef VERTEX
out vec2 vUv;
out vec4 vColor;
out vec3 vStyle;

#ifdef WORLD
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aStyle;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
#else
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aStyle;
uniform vec2 uScreen;
#endif

void main() {
#ifdef WORLD
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColor = vec4(aColor.rgb, 1.0) * aColor.a;
#else
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vColor = aColor;
#endif
    vUv = aUv;
    vStyle = aStyle;
}
#else
in vec2 vUv;
in vec4 vColor;
in vec3 vStyle;
out vec4 oColor;

uniform sampler2D _MainTex;
uniform vec4 uClip;      // centre and half size
uniform vec3 uClipEdge;  // softness on each axis, and the corners' radius
#ifdef VIGNETTE
uniform vec2 uScreen;
uniform vec4 _ScaleOffset;
uniform vec4 _BaseColor;
uniform vec2 _Edge;  // where the shade begins and where it is full, in radii
#endif

float Unclipped() {
    vec2 inside = uClip.zw - abs(gl_FragCoord.xy - uClip.xy);
    vec2 fade = clamp(inside / uClipEdge.xy, 0.0, 1.0);
    float corner = uClipEdge.z - length(max(uClipEdge.z - inside, 0.0));
    return fade.x * fade.y * (uClipEdge.z > 0.0 ? clamp(corner + 0.5, 0.0, 1.0) : 1.0);
}

void main() {
    // The bias keeps fine trim sharp between two levels of detail.
    vec4 texel = texture(_MainTex, vUv, -0.6);
#ifdef PLAIN
    oColor = texel * vColor;
#else
    float ramp = max(length(vec2(dFdx(texel.a), dFdy(texel.a))) * 0.7, 0.002) + vStyle.y;
    if (vStyle.x > 0.0) texel = vec4(smoothstep(vStyle.x - ramp, vStyle.x + ramp, texel.a));
    oColor = texel * vColor;
    oColor.rgb = mix(vec3(dot(oColor.rgb, vec3(0.3, 0.59, 0.11))), oColor.rgb, vStyle.z);
#endif
#ifdef VIGNETTE
    vec2 away = (gl_FragCoord.xy / uScreen - _ScaleOffset.zw) * _ScaleOffset.xy;
    oColor *= vec4(_BaseColor.rgb * _BaseColor.a, _BaseColor.a) * smoothstep(_Edge.x, _Edge.y, length(away));
#endif
#if !defined(WORLD) && !defined(PLAIN)
    oColor *= Unclipped();
#endif
}
#endif
