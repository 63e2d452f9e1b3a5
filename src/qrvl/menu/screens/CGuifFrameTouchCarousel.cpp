// The carousel's motion and its wrap-round.
#include "qrvl/menu/screens/CGuifFrameTouchCarousel.h"

#include "guif/Control.h"
#include "guif/Screen.h"
#include "norv/base/core/LogLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qrvl {

namespace {

// Scrolls a row by moving its controls, with `offset` as the pixels the row has gone left and
// `target` as where it is heading. Init comes first and measures the item spacing; the scroll
// calls only set the target, and Update moves the row towards it through UpdateOffset, which also
// keeps the end items and arrows in step. When wrapping, the offset may pass either end by about
// half an item before Update takes it round by a whole row.
void Show(Guif::Control* control, bool on)
{
    if (!control)
        return;
    control->SetVisibilityExists(true);
    control->SetVisibleFlag(on);
}

} // namespace

void CGuifFrameTouchCarousel::Init(Guif::Screen& screen, char const* prefix, int layoutCount, int itemCount,
                                   bool wrapRequested)
{
    items.clear();
    for (int i = 1; i <= layoutCount; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%d", prefix, i);
        Guif::Control* control = screen.FindControl(name);
        if (i <= itemCount) {
            if (control)
                items.push_back(control);
            else
                Norv::LogLine("Carousel", "no control %s", name);
        } else {
            Show(control, false);
        }
    }
    leftArrow = screen.FindControl("LeftArrow");
    rightArrow = screen.FindControl("RightArrow");
    int const count = static_cast<int>(items.size());
    wrap = wrapRequested && count >= kMinWrappingItems;
    firstMovedToEnd = false;
    lastMovedToFront = false;
    // The spacing is read from where the first two items stand, so they must be in their layout
    // places. A single item gives 0, which stops the step calls.
    width = count >= 2 ? static_cast<int>(items[1]->GetX() - items[0]->GetX()) : 0;
    maxOffset = std::max(0, count - 1) * width;
    offset = 0;
    target = 0;
    UpdateArrows();
}

void CGuifFrameTouchCarousel::SnapToFocus(int item)
{
    // The target goes along, or Update would scroll the row back.
    target = item * width;
    UpdateOffset(target);
}

void CGuifFrameTouchCarousel::ScrollToFocus(int item)
{
    target = item * width;
}

int CGuifFrameTouchCarousel::GetCurrentFocus() const
{
    return width == 0 ? 0 : offset / width;
}

void CGuifFrameTouchCarousel::ScrollToNext()
{
    // Refused while moving, as the focus is a rounded-down offset and exact only at rest.
    if (IsMoving() || width == 0)
        return;
    int const focus = GetCurrentFocus();
    if (!wrap && focus >= static_cast<int>(items.size()) - 1)
        return;
    // Wrapping on from the last of 3 items 200 wide aims at 600, one past the row; Update turns
    // that into 0.
    target = (focus + 1) * width;
}

void CGuifFrameTouchCarousel::ScrollToPrev()
{
    if (IsMoving() || width == 0)
        return;
    int const focus = GetCurrentFocus();
    if (!wrap && focus <= 0)
        return;
    target = (focus - 1) * width;
}

void CGuifFrameTouchCarousel::Update(Norv::NorvFloat const& seconds)
{
    if (!IsMoving())
        return;
    // At least a pixel a frame: a very short frame must not leave it moving forever.
    int const step = std::max(1, static_cast<int>(std::lround(width * seconds / g_scrollTime)));
    int const next = offset < target ? std::min(target, offset + step) : std::max(target, offset - step);
    UpdateOffset(next);
    if (!wrap)
        return;
    int const span = width * static_cast<int>(items.size());
    if (offset > maxOffset + width / 2) {
        // With 3 items 200 wide, target 600 and offset 504 become 0 and -96: both shift by the
        // span, so the 96 pixels still to go stay the same.
        target -= span;
        UpdateOffset(offset - span);
    } else if (offset < -width / 2) {
        target += span;
        UpdateOffset(offset + span);
    }
}

void CGuifFrameTouchCarousel::UpdateOffset(int newOffset)
{
    // The items move before `offset` changes, since their step is the difference between old and
    // new.
    for (Guif::Control* item : items)
        MoveItem(item, offset - newOffset);
    offset = newOffset;
    if (wrap)
        KeepRowWithoutGap();
    UpdateArrows();
}

// Wrapping round, both ways always lead to another item.
void CGuifFrameTouchCarousel::UpdateArrows()
{
    Show(leftArrow, wrap || offset > 0);
    Show(rightArrow, wrap || offset < maxOffset);
}

// Near either end the item from the other end stands in beside it.
void CGuifFrameTouchCarousel::KeepRowWithoutGap()
{
    int const span = width * static_cast<int>(items.size());
    bool const lastInFront = offset < width / 2;
    // An end item moves only when its flag changes; without the flags each call would shift it by
    // another row length.
    if (lastInFront != lastMovedToFront) {
        MoveItem(items.back(), lastInFront ? -span : span);
        lastMovedToFront = lastInFront;
    }
    bool const firstAtEnd = offset > maxOffset - width / 2;
    if (firstAtEnd != firstMovedToEnd) {
        MoveItem(items.front(), firstAtEnd ? span : -span);
        firstMovedToEnd = firstAtEnd;
    }
}

void CGuifFrameTouchCarousel::MoveItem(Guif::Control* item, int dx)
{
    item->SetX(item->GetX() + static_cast<float>(dx));
}

} // namespace qrvl
