// A kept pixel of the still part: its colour and its depth as they were
// drawn.
uniform sampler2D stillColour;
uniform sampler2D stillDepth;

varying vec2 slot;

void main()
{
    gl_FragColor = texture2D(stillColour, slot);
    gl_FragDepth = texture2D(stillDepth, slot).r;
}
