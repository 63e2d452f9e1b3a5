// Slides and the base-area offsets of the game's scripted screens.
#include "qrvl/menu/screens/TranslatableScreen.h"

#include "norv/graphics/Display.h"
#include "qrvl/menu/screens/HudTransitions.h"
#include "qrvl/menu/screens/ResManager.h"
#include "qrvl/original/framework/ModeChanges.h"
#include "qrvl/original/framework/TestReport.h"

namespace qrvl {

// Must stay above zero, since GetTranslation divides by it. It is read afresh at each use, so a
// new value also applies to a slide already under way.
float g_fadeTime = 0.5f;

namespace {

// Zero while there is no ResManager, which leaves drawing and touches unshifted.
int OffsetX()
{
    ResManager const* layout = ResManager::GetInstance();
    return layout ? layout->GetOffsetX() : 0;
}

int OffsetY()
{
    ResManager const* layout = ResManager::GetInstance();
    return layout ? layout->GetOffsetY() : 0;
}

// Zero without a display or its surface, and then every translation comes out as zero too.
int WindowHeight()
{
    Norv::Display* display = Norv::Display::GetCurrent();
    Norv::SdlSurface* screen = display ? display->GetScreen() : nullptr;
    return screen ? screen->GetHeight() : 0;
}

int RoundHalfAway(float value) { return static_cast<int>(value >= 0.0f ? value + 0.5f : value - 0.5f); }

} // namespace

// Leaves the state as it is, so a caller that lives on must set a new one at once, or the same
// slide would be ended twice.
void TranslatableScreen::EndSlide()
{
    if (state == SlidingIn || state == SlidingOut)
        HudTransitions::NotifyTransitionEnd();
}

void TranslatableScreen::StartSlide(State slide)
{
    // A repeated request neither restarts the clock nor counts as a second slide.
    if (state == slide)
        return;
    // A slide turned round midway is ended first, so that starts and ends stay paired. The new one
    // begins at its own first position, not where the old one stood.
    EndSlide();
    state = slide;
    slideTime = 0.0f;
    reportedControls.clear();
    HudTransitions::NotifyTransitionStart();
}

void TranslatableScreen::FadeIn() { StartSlide(SlidingIn); }
void TranslatableScreen::FadeOut() { StartSlide(SlidingOut); }

// Takes the page away at once, still reporting the end of a slide that this cuts short.
void TranslatableScreen::Hide()
{
    EndSlide();
    state = Hidden;
    slideTime = 0.0f;
    reportedControls.clear();
}

void TranslatableScreen::Update(Norv::NorvFloat const& seconds)
{
    Guif::Screen::Update(seconds);
    if (state != SlidingIn && state != SlidingOut)
        return;
    slideTime += static_cast<float>(seconds);
    // With 0.5 seconds to go and updates of 0.2, the third update ends the slide. Leaving the
    // sliding states here keeps EndSlide from reporting the same end again.
    if (slideTime >= g_fadeTime) {
        HudTransitions::NotifyTransitionEnd();
        state = state == SlidingIn ? Shown : Hidden;
        TestReport::Write("slide %s %s", state == Shown ? "in" : "out", pageName.c_str());
    }
}

// For a window 600 high and a slide of 0.5 seconds, 0.125 seconds give 450 when sliding in and 150
// when sliding out.
int TranslatableScreen::GetTranslation(int windowHeight) const
{
    float const h = static_cast<float>(windowHeight);
    switch (state) {
    case Hidden:
        return windowHeight;
    case SlidingIn:
        return RoundHalfAway(h - slideTime * h / g_fadeTime);
    case SlidingOut:
        return RoundHalfAway(h * slideTime / g_fadeTime);
    case Shown:
        break;
    }
    return 0;
}

void TranslatableScreen::Render(Norv::Surface* surface, float dx, float dy)
{
    Guif::Screen::Render(surface, dx + static_cast<float>(OffsetX()),
                         dy + static_cast<float>(GetTranslation(WindowHeight()) + OffsetY()));
    if (TestReport::On() && state == Shown)
        ReportControls();
}

// A bar's own drop (dx, dy) is left out: the rectangles are where the
// controls stand at rest.
template <typename Visit> void TranslatableScreen::ForEachPressable(Visit const& visit)
{
    for (Guif::Node<Guif::Control>::visible_iterator walk(GetRoot()); walk; ++walk) {
        Guif::Control* control = walk->GetItem();
        Norv::RectT<int> box = control->GetBoundingBoxAbsolute();
        if (!control->HasTouchable() || !control->GetTouchableFlag() || box.width <= 0 || box.height <= 0)
            continue;
        // The same offsets that the touch handlers take off, so a tap inside the reported
        // rectangle reaches the control.
        box.x += OffsetX();
        box.y += OffsetY();
        visit(walk->GetName(), box);
    }
}

// Drawn every frame: the walk compares with what was last written and
// allocates nothing until something has changed.
bool TranslatableScreen::ControlsChanged()
{
    size_t next = 0;
    bool changed = false;
    ForEachPressable([&](std::string const& name, Norv::RectT<int> const& box) {
        // The size is tested before the element is read, as the page may now have more controls
        // than were reported.
        changed = changed || next >= reportedControls.size() || reportedControls[next].name != name
            || !(reportedControls[next].box == box);
        ++next;
    });
    // Catches controls that went from the end of the list: two found against three reported is a
    // change.
    return changed || next != reportedControls.size();
}

void TranslatableScreen::ReportControls()
{
    long const modeChanges = ModeChanges::Count();
    if (modeChanges == reportedAtModeChange && !ControlsChanged())
        return;
    reportedAtModeChange = modeChanges;
    reportedControls.clear();
    ForEachPressable([&](std::string const& name, Norv::RectT<int> const& box) {
        reportedControls.push_back({name, box});
        TestReport::Write("control %s %d %d %d %d", name.c_str(), box.x, box.y, box.width, box.height);
    });
}

// Touches come in window pixels and the controls lie in the base area: with an offset of 40, a
// touch at 100 is tested at 60. The slide is not taken off.
void TranslatableScreen::OnTouchUp(int x, int y, int id) { Guif::Screen::OnTouchUp(x - OffsetX(), y - OffsetY(), id); }

void TranslatableScreen::OnTouchDown(int x, int y, int id)
{
    Guif::Screen::OnTouchDown(x - OffsetX(), y - OffsetY(), id);
}

void TranslatableScreen::OnTouchMove(int x, int y, int id)
{
    Guif::Screen::OnTouchMove(x - OffsetX(), y - OffsetY(), id);
}

} // namespace qrvl
