// A panel of the phone editions, kept so that the framework stays whole:
// nothing in the game calls it, and it draws nothing. New code uses the
// GUI's controls (src/guif) and the HUD's pages, never this.
#pragma once

class FGGraphics;

class BigPurpleBox {
public:
    void init() {}
    void drawSelf(FGGraphics&, int, int, int, int) {}
};
