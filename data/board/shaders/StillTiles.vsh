// The still part's kept tiles copied back: each vertex at its window pixel,
// with its place in the kept tiles' textures.
attribute vec2 inPixel;
attribute vec2 inSlot;

uniform vec4 viewport;

varying vec2 slot;

void main()
{
    gl_Position = vec4((inPixel - viewport.xy) / viewport.zw * 2.0 - 1.0, 0.0, 1.0);
    slot = inSlot;
}
