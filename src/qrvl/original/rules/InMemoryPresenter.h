// The presenter of a game played in memory (the simulator, the rules tests,
// the headless game): its messages reach nobody, but it keeps the text the
// HUD bar would show, and makes the HUD's choice of whether a move's words
// replace it, for a checker to read what the player would have seen.
#pragma once

#include "qrvl/original/rules/BoardPresenter.h"

#include <string>

class InMemoryPresenter : public BoardPresenter {
public:
    void showSpace(BoardSpace const*, RuleMessage const& words, int) override { bar = words; }
    void showInfoPopup(RuleMessage const& message, int) override { bar = message; }
    void showInfoAfterTimed(RuleMessage const& message, int) override { bar = message; }
    void hideInfoPopup() override { }
    void hideArrowPopup() override { }
    void addToReport(RuleMessage const&) override { }
    void tellMoney(MoneyMove const& move, RuleMessage const& words) override;
    void clearMessage() override { bar.clear(); }
    int moneyToldCount() const { return moneyTold; }
    RuleMessage const& latestMoneyWords() const { return lastMoneyWords; }
    // The bar's text, in the player's language, once the latest move was told.
    std::string const& barAfterLatestMove() const { return barAfterMove; }
    void displaySpinner(int, int) override { }
    void overrideSpinner(int) override { }
    void hideSpinner() override { }
    void enableHud(bool) override { }
    void hideBank() override { }
    void setHudMode(int) override { }

private:
    int moneyTold = 0;
    RuleMessage lastMoneyWords;
    RuleMessage bar;
    std::string barAfterMove;
};
