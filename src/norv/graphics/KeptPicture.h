// Whether a frame may repaint only part of the window. A frame presented by
// copying it to the window leaves the back buffer as drawn: while every
// frame since the last one drawn whole was presented so, and the window lost
// nothing, the back buffer still holds the window's picture, except where a
// frame repainted it and was then not presented.
#pragma once

#include "norv/graphics/RectT.h"

namespace Norv {

class KeptPicture {
public:
    // True when a frame that changes only within `area` may repaint just
    // that: outside it, the back buffer holds the window's picture.
    bool HoldsOutside(RectT<int> const& area) const { return kept && area.Extend(stale) == area; }
    // True when the back buffer holds the window's picture everywhere.
    bool HoldsAll() const { return kept && !(stale.width > 0 && stale.height > 0); }
    // The frame was presented, by copying it to the window or else by a
    // swap, after which the back buffer holds nothing known.
    void Presented(bool byCopy)
    {
        kept = byCopy;
        stale = RectT<int>();
    }
    // The frame repainted (or cleared) `area` and was not presented.
    void NotPresented(RectT<int> const& area) { stale = stale.Extend(area); }
    // The window lost its picture, or the next frame is to be drawn whole.
    void Lose() { kept = false; }

private:
    bool kept = false;
    RectT<int> stale;
};

} // namespace Norv
