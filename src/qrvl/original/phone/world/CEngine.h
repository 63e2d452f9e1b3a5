// The 3D layer's driver: the one object through which the game's engine
// loads the front end's resources, ticks the HUD, the board scene and the
// skip switch, and draws the board; it keeps the frame's milliseconds that
// the HUD pages, motions and camera read.
#pragma once

#include "norv/graphics/OpaqueCover.h"

#include "qrvl/original/phone/world/CProfileHelper.h"
#include "qrvl/original/phone/world/CTouchManager.h"

#include <memory>

class FGResLoader;

class CEngine {
public:
    static CEngine& GetEngine();

    // Localised texts, then the HUD pages; only the first call does anything.
    void LoadFrontendResources();
    // Marks the in-game resources loaded; the board itself loads step by
    // step when a game starts.
    void LoadIngameResources(int target);
    // The frame's work: its time, profiling, the HUD, the board unless
    // paused, the touch buttons and the skip switch's countdown.
    void Update(int ms, bool paused);
    // Draws the board once it has a camera, unless hidden, leaving unshaded
    // what the still 2D over it paints opaquely.
    void Render(bool hidden);

    // Where the splash's resources would be released; they live in packs
    // the front end keeps.
    static void DestroySplashResources() {}

    int GetFrameMs() const { return frameMs; }
    bool IsFrontendLoaded() const { return frontendLoaded; }
    bool IsIngameLoaded() const { return ingameLoaded; }
    CProfileHelper const& GetProfiler() const { return *profiler; }

private:
    CEngine();
    // Tells a window test how much of the window the 2D covers opaquely
    // whenever that changes.
    void ReportCover(Norv::CoverRects const& covered);
    // Tells whether the board was drawn whole or repainted only where the
    // scenery moves over the picture the window keeps, and whether that
    // repaint copied back the still part kept for its tiles, whenever that
    // changes.
    void ReportKeptBoard(bool kept, bool fromKeptTiles);
    // Tells whether the board's drawings made whole keep the pixels of the
    // 2D's cover as the window shows them or draw every pixel, whenever
    // that changes.
    void ReportKeptCover(bool kept);
    // Tells whether the board was drawn smaller than the window and scaled
    // up, or at the window's size, at the first drawing and whenever that
    // changes.
    void ReportDrawnSmaller(bool smaller);

    int frameMs = 0;
    std::unique_ptr<CProfileHelper> profiler;
    CTouchManager touches;
    bool frontendLoaded = false;
    bool ingameLoaded = false;
    // The pixels the board last left unshaded, as the test report has them.
    long reportedCover = 0;
    // What ReportKeptBoard last told: drawn whole, kept, kept from tiles.
    int reportedKept = 0;
    bool reportedCoverKept = false;
    // -1 until the first drawing is told.
    int reportedSmaller = -1;
};
