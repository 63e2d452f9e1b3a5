// The card choice's layout, picks and slide-out.
#include "qrvl/menu/screens/CGuifPageChooseCard.h"

#include "guif/Control.h"
#include "guif/Graphic.h"
#include "guif/Screen.h"
#include "norv/base/core/LogLine.h"
#include "qrvl/menu/screens/ScreenControls.h"

#include <algorithm>
#include <cstdio>

namespace qrvl {

// Remembers each card's resting place at construction, then runs a pick as a lift counter per
// card: 0 at rest, 1 when picked, kFullLift when out. Setup has to come before the picks, since no
// card counts as shown until then. `cardMoving` becomes true in Update alone, so Update has to run
// between the last pick and GetSelections.
CGuifPageChooseCard::CGuifPageChooseCard(Norv::SmartPtr<Guif::Screen> const& owner)
    : screen(owner)
{
    std::fill(std::begin(selections), std::end(selections), -1);
    Guif::Control* background = screen->FindControl("Card1Bkg");
    if (background && background->GetCurrentRepresentation())
        rowOffset = static_cast<short>(background->GetCurrentRepresentation()->GetItem()->GetBoundingBox().height / 4);
    for (int i = 0; i < kMaxCards; ++i) {
        // Room for any int: the compiler's truncation check may not know i's range.
        char name[24];
        std::snprintf(name, sizeof name, "Card%dFrame", i + 1);
        frames[i] = screen->FindControl(name);
        if (!frames[i]) {
            Norv::LogLine("Card choice", "no control %s", name);
            continue;
        }
        cardPositions[i].x = static_cast<short>(frames[i]->GetX());
        cardPositions[i].y = static_cast<short>(frames[i]->GetY());
        cardPositions[i].rowOffset = static_cast<short>(i < kMaxCards / 2 ? -rowOffset : rowOffset);
    }
}

void CGuifPageChooseCard::SetHeaderLabel(char const* id)
{
    SetLineText(screen.Get(), "FrameHeader", id, false);
}

void CGuifPageChooseCard::Setup(unsigned toSelect, unsigned shown)
{
    cardsShown = std::min<unsigned>(std::max(shown, 1u), kMaxCards);
    // More picks than cards could never be finished. With 0 picks GetSelections answers at once,
    // with -1 in each entry.
    selectionsLeft = static_cast<int>(std::min(cardsShown, toSelect));
    cardMoving = false;
    std::fill(std::begin(selections), std::end(selections), -1);
    std::fill(std::begin(lifts), std::end(lifts), 0);
    // Of 5 cards, 3 go to the first row and 2 to the second; fewer than 4 all count as the first.
    unsigned const firstRow = shown >= kTwoRowsFrom ? (shown + 1) / 2 : kMaxCards;
    for (unsigned i = 0; i < kMaxCards; ++i) {
        if (frames[i]) {
            frames[i]->SetVisibilityExists(true);
            frames[i]->SetVisibleFlag(i < cardsShown);
        }
        cardPositions[i].rowOffset = static_cast<short>(i < firstRow ? -rowOffset : rowOffset);
    }
}

void CGuifPageChooseCard::HandleButtonSelected(int card)
{
    // A lift other than 0 means already picked, so one card can't be counted twice.
    if (card < 0 || card >= static_cast<int>(cardsShown) || selectionsLeft <= 0 || lifts[card] != 0)
        return;
    lifts[card] = 1;
    // Filled from the back: of 2 picks the first goes to entry 1 and the second to entry 0.
    selections[selectionsLeft - 1] = card;
    --selectionsLeft;
}

void CGuifPageChooseCard::Update(int ms)
{
    UpdateCardOffsets(ms);
}

void CGuifPageChooseCard::UpdateCardOffsets(int ms)
{
    cardMoving = false;
    for (int i = 0; i < kMaxCards; ++i) {
        if (lifts[i] == 0 || lifts[i] == kFullLift)
            continue;
        // Also set on the update that completes a slide, so the selections come one update later.
        cardMoving = true;
        lifts[i] = std::min(kFullLift, lifts[i] + ms);
        // A card without a frame has still counted up, or the choice would never end.
        if (!frames[i])
            continue;
        CardPosition const& rest = cardPositions[i];
        frames[i]->SetX(rest.x);
        // Worked out from the resting place, so rounding doesn't add up: a row offset of 40 at
        // lift 200 adds 20.
        frames[i]->SetY(static_cast<float>(rest.y + rest.rowOffset * lifts[i] / kFullLift));
    }
}

int const* CGuifPageChooseCard::GetSelections() const
{
    if (selectionsLeft > 0 || cardMoving)
        return nullptr;
    return selections;
}

} // namespace qrvl
