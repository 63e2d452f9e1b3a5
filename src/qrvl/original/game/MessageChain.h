// Messages told one after another on the HUD bar, each for its time, the
// last perhaps until the moment's own key: the order of play's result and
// the hand-over after it. The moment that tells them owns them and ends
// them once it is over, so that none comes back after the game has moved
// on; a key presses on to the next.
#pragma once

#include "qrvl/original/framework/RuleText.h"

#include <cstddef>
#include <vector>

class Hud;

class MessageChain {
public:
    struct Link {
        RuleMessage words;
        // Milliseconds, or Hud::kUntimed for the last link, which waits for
        // the key of its moment.
        int ms;
    };

    // The first message shows at once.
    void tell(std::vector<Link> chain, Hud& hud);
    // Once the message on show has had its time, the next takes its place
    // in the same tick.
    void tick(Hud& hud);
    // A key presses on: the next message now, or the last timed one goes.
    // False when no timed message of the chain is on show.
    bool pressOn(Hud& hud);
    // The message on show, again for its whole time, once a screen that
    // covered the bar has gone.
    void showAgain(Hud& hud);
    // The moment is over: what is left of the chain goes unsaid, and a
    // timed message of it on show leaves the bar.
    void end(Hud& hud);
    // A timed message of the chain is on show: more of it may follow.
    bool isTelling() const { return telling; }

private:
    void showNext(Hud& hud);

    std::vector<Link> links;
    std::size_t next = 0;
    bool telling = false;
};
