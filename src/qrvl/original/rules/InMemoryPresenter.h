// The presenter of a game played in memory (the simulator, the rules tests,
// the headless game): its messages reach nobody, but it keeps the HUD bar's
// queue as the game's HUD keeps it (BarMessageQueue), on the rules' clock,
// for a checker to read what the player would have seen and for how long.
#pragma once

#include "qrvl/original/rules/BarMessageQueue.h"
#include "qrvl/original/rules/BoardPresenter.h"

#include <string>
#include <vector>

class InMemoryPresenter : public BoardPresenter, private BarMessageQueue::Bar {
public:
    // A message that left the bar: its text, how long it stood and why it went.
    struct Stood {
        std::string text;
        int ms;
        BarMessageQueue::Leaving why;
    };

    void showSpace(BoardSpace const* space, RuleMessage const& words, int) override;
    void showInfoPopup(RuleMessage const& message, int ms) override;
    void hideInfoPopup() override { }
    void hideArrowPopup() override { }
    void addToReport(RuleMessage const&) override { }
    void tellMoney(MoneyMove const& move, RuleMessage const& words) override;
    void clearMessage() override;
    int moneyToldCount() const { return moneyTold; }
    RuleMessage const& latestMoneyWords() const { return lastMoneyWords; }
    // The bar's text, in the player's language, as the latest move was told:
    // the message it joined.
    std::string const& barAfterLatestMove() const { return barAfterMove; }
    // Whether a message still stands its time: the turn waits on it.
    bool isBarStanding() const override;
    void pressOnBar() override;
    // The text on the bar now, and each message that has left it, in order.
    std::string barText() const;
    std::vector<Stood> const& stoodMessages() const { return stood; }
    void displaySpinner(int, int) override { }
    void overrideSpinner(int) override { }
    void hideSpinner() override { }
    void enableHud(bool) override { }
    void hideBank() override { }
    void setHudMode(int) override { }

private:
    void show(BarMessageQueue::Message const&, bool) override { }
    void clear() override { }
    void left(BarMessageQueue::Message const& message, int stoodMs, BarMessageQueue::Leaving why) override;
    // The queue stands each message for the rules' clock's time since it last
    // looked, at the clock's speed; while skipping it stands none.
    void catchUp() const;

    int moneyTold = 0;
    RuleMessage lastMoneyWords;
    std::string barAfterMove;
    mutable BarMessageQueue messages{*this};
    mutable unsigned seenMs = 0;
    mutable bool clockSeen = false;
    std::vector<Stood> stood;
};
