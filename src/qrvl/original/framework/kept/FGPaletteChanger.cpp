// Colour replacements.
#include "qrvl/original/framework/kept/FGPaletteChanger.h"

#include "qrvl/original/framework/FGImage.h"

#include <algorithm>

// Tests the three bytes at the offset against the replacements in the order they were added and
// stops at the first match, so a colour just written is never replaced again by a later entry.
void FGPaletteChanger::adjustTriplet(unsigned char* data, int offset) const
{
    unsigned char* colour = data + offset;
    for (Replacement const& replacement : replacements) {
        if (std::equal(replacement.from, replacement.from + 3, colour)) {
            std::copy(replacement.to, replacement.to + 3, colour);
            return;
        }
    }
}

FGImage* FGPaletteChanger::createRepalettedImage() const
{
    return new FGImage;
}
