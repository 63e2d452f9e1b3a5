// Paces the scenery (falling leaves, smoke, flowing water, the wheel's
// glow): stepped with every frame while anything else in the scene moves,
// and only a few times a second while nothing else does, so that a board
// waiting for the player draws few frames.
#pragma once

class SceneryPacer {
public:
    // A step every eighth frame at 60 frames a second (seven and a half a
    // second) keeps leaves and smoke visibly moving, while the frames in
    // between need not be drawn: at ten a second, a board waiting at
    // 1920x1080 kept more than half a core busy on the software renderer.
    static constexpr int kQuietStepMs = 125;

    // The milliseconds the scenery steps by in this frame: the time gathered
    // since its last step, or 0 while the rest of the scene is still and
    // less than a quiet step has gathered.
    int Advance(int frameMs, bool othersMoved);

private:
    int gathered = 0;
};
