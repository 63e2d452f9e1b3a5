// Slides and the base-area offsets of the game's scripted screens.
#include "qrvl/menu/screens/TranslatableScreen.h"

#include "norv/graphics/Display.h"
#include "qrvl/menu/screens/HudTransitions.h"
#include "qrvl/menu/screens/ResManager.h"
#include "qrvl/original/framework/ModeChanges.h"
#include "qrvl/original/framework/TestReport.h"

#include <vector>

namespace qrvl {

float g_fadeTime = 0.5f;

namespace {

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

int WindowHeight()
{
    Norv::Display* display = Norv::Display::GetCurrent();
    Norv::SdlSurface* screen = display ? display->GetScreen() : nullptr;
    return screen ? screen->GetHeight() : 0;
}

int RoundHalfAway(float value) { return static_cast<int>(value >= 0.0f ? value + 0.5f : value - 0.5f); }

} // namespace

void TranslatableScreen::EndSlide()
{
    if (state == SlidingIn || state == SlidingOut)
        HudTransitions::NotifyTransitionEnd();
}

void TranslatableScreen::StartSlide(State slide)
{
    if (state == slide)
        return;
    EndSlide();
    state = slide;
    slideTime = 0.0f;
    reportedControls.clear();
    HudTransitions::NotifyTransitionStart();
}

void TranslatableScreen::FadeIn() { StartSlide(SlidingIn); }
void TranslatableScreen::FadeOut() { StartSlide(SlidingOut); }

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
    if (slideTime >= g_fadeTime) {
        HudTransitions::NotifyTransitionEnd();
        state = state == SlidingIn ? Shown : Hidden;
        TestReport::Write("slide %s %s", state == Shown ? "in" : "out", pageName.c_str());
    }
}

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
void TranslatableScreen::ReportControls()
{
    struct Shown {
        Norv::NarrowString const* name;
        Norv::RectT<int> box;
    };
    std::vector<Shown> shown;
    std::string signature;
    for (Guif::Node<Guif::Control>::visible_iterator walk(GetRoot()); walk; ++walk) {
        Guif::Control* control = walk->GetItem();
        Norv::RectT<int> box = control->GetBoundingBoxAbsolute();
        if (!control->HasTouchable() || !control->GetTouchableFlag() || box.width <= 0 || box.height <= 0)
            continue;
        box.x += OffsetX();
        box.y += OffsetY();
        shown.push_back({&walk->GetName(), box});
        signature += walk->GetName() + " " + std::to_string(box.x) + " " + std::to_string(box.y) + " "
            + std::to_string(box.width) + " " + std::to_string(box.height) + "\n";
    }
    long const modeChanges = ModeChanges::Count();
    if (signature == reportedControls && modeChanges == reportedAtModeChange)
        return;
    reportedControls = signature;
    reportedAtModeChange = modeChanges;
    for (Shown const& control : shown)
        TestReport::Write("control %s %d %d %d %d", control.name->c_str(), control.box.x, control.box.y,
                          control.box.width, control.box.height);
}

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
