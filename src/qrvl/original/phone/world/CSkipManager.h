// The fast-forward switch that the wheel, clicker, cars and camera consult:
// while it is on every animation finishes at once. It also collects the
// lines that tell the player what happened meanwhile, and shows them on
// its report screen once the skip is over.
#pragma once

#include "norv/base/core/NarrowString.h"

#include <vector>

namespace Norv {
class Surface;
}

class CSkipManager {
public:
    static CSkipManager& GetSkipManager();

    // Off, nothing pending, no lines, no countdown; called when a game starts.
    void Clear();
    // Switches skipping off after that many frames (Update calls).
    void SwitchOffAfter(int frames) { countdown = frames; }
    // Once per frame: runs the countdown.
    void Update();
    // Ending a skip plays "good_sound" and leaves its report pending.
    void SetSkipping(bool on);
    bool IsSkipping() const { return skipping; }

    // Kept only while skipping, every one in the order told: the report
    // has no limit, as what it leaves out is told nowhere.
    void AddToReport(char const* text);
    std::vector<Norv::NarrowString> const& GetReportLines() const { return reportLines; }
    // A skip has ended and left at least one line to show.
    bool HasSkipToProcess() const { return reportPending && !reportLines.empty(); }
    void SkipProcessed();

    // The report screen, while the game shows it: the HUD's bars go off and
    // the screen takes the lines; its OK reaches the top mode as button 1.
    void StartSkipReport();
    void tick();
    void drawSelf(Norv::Surface* surface);
    void onTouchUp(int x, int y, int id);
    void onTouchDown(int x, int y, int id);
    void onTouchMove(int x, int y, int id);
    void keyPressed(int key);
    void keyReleased(int key);

private:
    CSkipManager() { Clear(); }

    bool skipping = false;
    bool reportPending = false;
    // Frames left before skipping goes off; -1 while no countdown runs.
    int countdown = -1;
    std::vector<Norv::NarrowString> reportLines;
};
