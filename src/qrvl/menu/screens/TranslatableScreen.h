// The Guif screen of every scripted 2D page of the game: drawn and hit-tested
// inside the centred base area, and able to slide down out of the window and
// back up over a fixed time, reporting each slide to the HUD's count.
#pragma once

#include "guif/Screen.h"
#include "norv/graphics/RectT.h"

#include <string>
#include <utility>
#include <vector>

namespace qrvl {

// The length of every slide, in seconds.
extern float g_fadeTime;

class TranslatableScreen : public Guif::Screen {
public:
    enum State { Shown = 0, Hidden = 1, SlidingIn = 2, SlidingOut = 3 };

    TranslatableScreen(unsigned int heapSize, void* heapMemory) : Guif::Screen(heapSize, heapMemory) {}
    // A screen that goes while sliding ends its slide, or the HUD would
    // count it as running for ever.
    ~TranslatableScreen() override { EndSlide(); }

    void Render(Norv::Surface* surface, float dx, float dy) override;
    void OnTouchUp(int x, int y, int id) override;
    void OnTouchDown(int x, int y, int id) override;
    void OnTouchMove(int x, int y, int id) override;
    void Update(Norv::NorvFloat const& seconds) override;

    virtual void FadeIn();
    virtual void FadeOut();
    virtual void Hide();
    virtual bool CanReceiveEvents() { return state == Shown; }

    State GetState() const { return state; }
    // The page is shown again in place of another of its mode: its next
    // drawing at rest reports its controls again.
    void ReportControlsAgain() { reportedControls.clear(); }
    // The page's name in the test report's line at each slide's end.
    void SetPageName(std::string name) { pageName = std::move(name); }
    // How far below its place the screen is drawn, in pixels, for a window
    // of that height.
    int GetTranslation(int windowHeight) const;

private:
    // Ends a slide in progress, reporting its end.
    void EndSlide();
    void StartSlide(State slide);
    // For a test that presses a control by its name: the controls a tap can
    // press, with their rectangles in the window, once the page is drawn at
    // rest, whenever they change there, and again after each push or pop of
    // a mode, so that what a test reads after one is what the window shows.
    void ReportControls();
    // Calls visit(name, rectangle in the window) for each control a tap can
    // press, in the order the page draws them.
    template <typename Visit> void ForEachPressable(Visit const& visit);
    // Whether the pressable controls differ from those last reported.
    bool ControlsChanged();

    struct ReportedControl {
        std::string name;
        Norv::RectT<int> box;
    };
    std::string pageName;
    std::vector<ReportedControl> reportedControls;
    long reportedAtModeChange = -1;
    State state = Shown;
    float slideTime = 0.0f;
};

} // namespace qrvl
