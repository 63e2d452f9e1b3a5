// A panel of the phone editions, kept with the framework for completeness:
// nothing in the game calls it, and it draws nothing.
#pragma once

class FGGraphics;

class BigPurpleBox {
public:
    void init() {}
    void drawSelf(FGGraphics&, int, int, int, int) {}
};
