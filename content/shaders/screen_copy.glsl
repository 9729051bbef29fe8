// Puts a picture of the screen's size on the screen pixel for pixel, under a quad of the interface that covers it.
#ifdef VERTEX
layout(location = 0) in vec2 aPosition;
uniform vec2 uScreen;

void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
#else
uniform sampler2D uPicture;
out vec4 oColor;

void main() {
    oColor = texelFetch(uPicture, ivec2(gl_FragCoord.xy), 0);
}
#endif
