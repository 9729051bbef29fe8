// A head that travels along a line and drags a wavering tail. The head is at _Completion x _DistanceDependance of the
// line's length, and the tail is _MainScaleX of that length. _DistortionScalePerUnit counts the line's waves,
// _DistortionScaleX is their height and _DistortionSpeedX their speed; _MainScalePerUnit counts its pulses.
#include "scene.glsl"

VARYING vec4 vColor;
VARYING vec2 vUv;

#ifdef VERTEX
uniform vec4 _BaseColor;

void main() {
    gl_Position = uViewProjection * ModelMatrix() * vec4(aPosition, 1.0);
    vColor = aColor * aTint * _BaseColor;
    vUv = aUv;
}
#else
uniform float _Completion;
uniform float _DistanceDependance;
uniform float _MainScaleX;
uniform float _MainScalePerUnit;
uniform float _DistortionScaleX;
uniform float _DistortionScalePerUnit;
uniform float _DistortionSpeedX;

void main() {
    float behind = _Completion * _DistanceDependance - vUv.x;
    float strength = clamp(behind * 40.0, 0.0, 1.0) * clamp(1.0 - behind / max(_MainScaleX, 0.01), 0.0, 1.0);
    float wave = sin((vUv.x * _DistortionScalePerUnit * 2.0 - uTime * _DistortionSpeedX) * 6.283);
    float pulse = 0.85 + 0.15 * sin((vUv.x * _MainScalePerUnit - uTime * 4.0) * 6.283);
    float across = max(1.0 - abs(vUv.y * 2.0 - 1.0 + wave * 0.25 * min(_DistortionScaleX, 1.0)) * 1.34, 0.0);
    float body = across * across * strength * pulse * vColor.a;
    oColor = vec4(vColor.rgb * body * 1.6 + body * body * body, body * 0.4);
}
#endif
