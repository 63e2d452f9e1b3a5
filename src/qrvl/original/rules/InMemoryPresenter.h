// The presenter of a game played in memory (the simulator, the rules tests,
// the headless game): its messages reach nobody, so they are dropped; the
// words of the money moved are kept, the latest, for a checker to read.
#pragma once

#include "qrvl/original/rules/BoardPresenter.h"

class InMemoryPresenter : public BoardPresenter {
public:
    void showSpace(const BoardSpace*, const RuleMessage&, int) override { }
    void showInfoPopup(const RuleMessage&, int) override { }
    void showInfoAfterTimed(const RuleMessage&, int) override { }
    void hideInfoPopup() override { }
    void hideArrowPopup() override { }
    void addToReport(const RuleMessage&) override { }
    void tellMoney(const MoneyMove&, const RuleMessage& words) override
    {
        ++moneyTold;
        lastMoneyWords = words;
    }
    int moneyToldCount() const { return moneyTold; }
    RuleMessage const& latestMoneyWords() const { return lastMoneyWords; }
    void displaySpinner(int, int) override { }
    void overrideSpinner(int) override { }
    void hideSpinner() override { }
    void enableHud(bool) override { }
    void hideBank() override { }
    void setHudMode(int) override { }

private:
    int moneyTold = 0;
    RuleMessage lastMoneyWords;
};
