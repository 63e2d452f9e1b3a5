// A chain of HUD bar messages owned by the moment it tells.
#include "qrvl/original/game/MessageChain.h"

#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/game/Hud.h"

#include <utility>

// Walks a list of messages in order: `next` counts the links already shown, and while `telling` is
// false every call but tell leaves the bar alone.
void MessageChain::tell(std::vector<Link> chain, Hud& hud)
{
    links = std::move(chain);
    next = 0;
    showNext(hud);
}

void MessageChain::showNext(Hud& hud)
{
    telling = next < links.size();
    if (!telling)
        return;
    Link const& link = links[next++];
    // An untimed link clears the flag as it goes up, so tick, pressOn and end do not take it off
    // the bar.
    telling = link.ms != Hud::kUntimed;
    hud.displayInfoPopupText(link.words, link.ms);
    TestReport::Write("chained %zu of %zu", next, links.size());
}

void MessageChain::tick(Hud& hud)
{
    if (telling && !hud.isInfoPopupTimed())
        showNext(hud);
}

bool MessageChain::pressOn(Hud& hud)
{
    if (!telling)
        return false;
    if (next < links.size()) {
        showNext(hud);
    } else {
        telling = false;
        hud.hideInfoPopupText();
    }
    return true;
}

void MessageChain::showAgain(Hud& hud)
{
    // showNext leaves telling true only after advancing next, so next is at least 1 here.
    if (telling)
        hud.displayInfoPopupText(links[next - 1].words, links[next - 1].ms);
}

void MessageChain::end(Hud& hud)
{
    if (telling)
        hud.hideInfoPopupText();
    telling = false;
    links.clear();
    next = 0;
}
