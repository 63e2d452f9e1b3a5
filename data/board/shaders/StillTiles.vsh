// The still part copied back at the tiles a step repaints: each vertex at
// its window pixel, with its place in the kept view's textures.
attribute vec2 inPixel;
attribute vec2 inSlot;

uniform vec4 viewport;

varying vec2 slot;

void main()
{
    gl_Position = vec4((inPixel - viewport.xy) / viewport.zw * 2.0 - 1.0, 0.0, 1.0);
    slot = inSlot;
}
