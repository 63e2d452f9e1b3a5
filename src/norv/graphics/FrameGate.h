// Decides which frames are drawn and presented and which are only compared:
// once two drawn frames in a row had the same fingerprint, the picture is
// still, and the frames after it are only fingerprinted until one differs
// (that frame is then drawn again at once) or the window asks for a full
// redraw.
// A picture drawn outside the batcher (the 3D board beneath the 2D) is
// named before it is drawn, so a new one is drawn in the very frame it
// appears, and the 2D over it stays still. While the 2D is still, the
// picture may leave out what the 2D on screen covers; should the frame's 2D
// then differ, the frame is not presented but drawn again at once.
#pragma once

#include <cstdint>

namespace Norv {

class FrameGate {
public:
    // Whether the coming frame is only fingerprinted; the answer holds for
    // that frame until FrameDone, unless an outside picture changes it.
    bool StartFrame();
    // The frame draws, before its 2D, a picture outside the batcher that
    // `picture` names (the same value, the same picture). True when the
    // frame must be drawn: a frame only compared becomes drawn when the
    // picture differs from the one presented.
    bool OutsidePicture(std::uint64_t picture);
    // Whether the outside picture may leave out the pixels the 2D on screen
    // paints opaquely: true while the 2D is still, and the frame is then
    // presented only if its 2D turns out the same.
    bool CoverOutside();
    // The fingerprint of the frame's 2D just made; true when it was drawn
    // and must be presented.
    bool FrameDone(std::uint64_t fingerprint);
    // The frame just done was only compared, or drawn beneath a 2D it did
    // not have, and differs from the one presented: the next frame, drawn
    // in full, is to be drawn at once.
    bool ChangeLeftUndrawn() const { return (checkOnly || covered) && !still; }
    // The window's content was lost, or input arrived: the next frame is
    // drawn and presented whatever its fingerprint.
    void RedrawNext()
    {
        still = false;
        stillFrames = 0;
    }
    // Whether the 2D on screen is expected to be drawn again the same: the
    // frame was to be only compared.
    bool Still() const { return still; }
    // The frames in a row, up to the last, only compared and found to show
    // what the window shows.
    int StillFrames() const { return stillFrames; }

private:
    struct Outside {
        bool drawn = false;
        std::uint64_t picture = 0;
        bool operator!=(Outside const& other) const { return drawn != other.drawn || picture != other.picture; }
    };

    bool havePresented = false;
    std::uint64_t presented = 0;
    Outside presentedOutside;
    Outside frameOutside;
    bool still = false;
    bool checkOnly = false;
    bool covered = false;
    int stillFrames = 0;
};

} // namespace Norv
