// How finely the board is drawn while its camera moves: whole where the
// renderer keeps up, and at a smaller share of the window's pixels, scaled up
// to it, only while frames of a moving camera take too long to make. Each
// frame is judged by its own cost, never by the interval between frames,
// which a display's slower refresh or another program's work lengthens
// while the renderer keeps up. A still camera is always drawn whole.
#pragma once

class FlightResolution {
public:
    // A frame that took this long or longer to make missed its time: a
    // period at 60 frames a second is 16.7 ms, and the jitter of a loaded
    // machine alone seldom makes a frame this long.
    static constexpr int kMissedFrameMs = 20;
    // Frames in a row that missed their time before the share steps down:
    // one slow frame (a texture loaded, a busy moment) changes nothing.
    static constexpr int kMissesBeforeStepDown = 3;
    // Frames in a row in time before it steps up again: long enough that
    // trying a finer step which misses again costs a few frames in a hundred.
    static constexpr int kKeptBeforeStepUp = 120;
    // Each step, as a share of the window's width and height.
    static constexpr float kStep = 0.125f;
    // Below half the width (a quarter of the pixels) the board turns blurry
    // beyond what a flight hides.
    static constexpr float kLeastScale = 0.5f;
    // A camera still this long lets the smaller picture go. One that stops
    // only for a moment between two flights (at a shot it turns back from,
    // at the wheel before the next move) keeps it: made again, it doubles
    // the time of the next flight's first frames on a software renderer.
    static constexpr int kPictureKeptStillMs = 2000;

    // The frame about to be drawn: `viewMoved` whether its camera moved,
    // `elapsedMs` the wall clock's time since the frame before, and
    // `madeMs` how long that frame took to make (negative: not known). A
    // still camera is drawn whole; the share a flight settled on is where
    // the next flight starts.
    void Advance(bool viewMoved, int elapsedMs, double madeMs);
    // The share of the window's width and height the coming frame is drawn
    // at: 1 for the whole window.
    float Scale() const { return viewMoved ? scale : 1.0f; }
    // Whether the smaller picture is kept for the coming frames: the last
    // flight settled below the whole window and the camera has not stood
    // still for long since.
    bool KeepsSmallerPicture() const { return scale < 1.0f && stillMs < kPictureKeptStillMs; }

private:
    bool viewMoved = false;
    float scale = 1.0f;
    int missed = 0;
    int kept = 0;
    int stillMs = 0;
};
