// The rules' presentation on the HUD: transfers on the transfer overlay,
// messages, popups and the spinner number on the game's HUD state and the
// HUD bar. The wheel and the camera are the in-game layer's; it derives
// from this class to add them.
#pragma once

#include "qrvl/menu/hud/CGuifPageHudOverlay.h"
#include "qrvl/original/rules/BoardPresenter.h"

#include <string>

class Hud;

namespace qrvl {

class HudBoardPresenter : public BoardPresenter {
public:
    explicit HudBoardPresenter(CGuifPageHudOverlay& overlay);
    // The HUD state it shows on asks it no more.
    ~HudBoardPresenter() override;

    void setupPlayerOrder(Player** order, int count) override;
    void setCurrentPlayer(Player* player) override;
    // The rules call these before they move the money, and move tiles
    // between players before they ask.
    int enterMoneyTransferWithBank(int character, int amount) override;
    int enterMoneyTransferWithPlayer(int other, int amount) override;
    int enterMoneyTransferSTWPay(int payee, int payer, int amount) override;
    int enterQuorvelCardTransferFromBank(int value) override;
    int enterQuorvelCardTransferWithPlayer(int from, int value) override;
    // The overlay moves this money as each payer's leg ends.
    int enterMoneyTransferFromPlayers(const Player& payee, const std::vector<MoneyLeg>& legs) override;
    bool isInCashTransfer() const override;
    bool isAllPlayersPayInProgress() const override;
    // Slides do not run while skipping, so nothing waits for them then.
    bool isTransitioning() const override;
    bool isBarStanding() const override;
    void pressOnBar() override;
    // The game's HUD state that shows the popups and the spinner number;
    // null between games, when popups reach the HUD bar alone. The
    // overlay's counts of money wait for its bar to show their words.
    void SetHud(Hud* shown);
    Hud* GetHud() const { return hud; }

    // The space's name in its colour on the HUD bar, and its arrow popup.
    void showSpace(const BoardSpace* space, const RuleMessage& words, int ms) override;
    void showInfoPopup(const RuleMessage& message, int ms) override;
    // The picked space's message in its colour, with no arrow popup.
    void showPickedSpace(const BoardSpace* space, const RuleMessage& words) override;
    // The words of each amount moved go to the test report, where they
    // stand beside the cash they changed, to the report of skipped turns
    // while skipping unless the line of its cause there tells it, and join
    // the HUD bar's message of the moment unless it names the amount
    // (Hud::tellMoney); the overlay counts the amount once the bar shows
    // those words.
    void tellMoney(const MoneyMove& move, const RuleMessage& words) override;
    void clearMessage() override;
    void hideInfoPopup() override;
    void hideArrowPopup() override;
    // A line of the report shown after the computers' turns were skipped.
    void addToReport(const RuleMessage& message) override;
    void displaySpinner(int value, int ms) override;
    void overrideSpinner(int value) override;
    void hideSpinner() override;
    void enableHud(bool on) override;
    void hideBank() override;
    void setHudMode(int mode) override;

private:
    // The rules' latest line of the report of skipped turns, while the moves
    // right after it may be its own: the first, and everyone's payments to
    // one player for one cause, whose amounts it names. A move it does not
    // name, or a new turn, closes it.
    struct ReportCause {
        std::string line;
        bool open = false;
        bool toldOne = false;
        MoneyCause cause = MoneyCause::Unexplained;
        const Player* payee = nullptr;
    };

    void report(const std::string& line);
    // Whether the line of its cause tells the move, amount and loan.
    bool toldInReport(const MoneyMove& move);

    CGuifPageHudOverlay& overlay;
    Hud* hud = nullptr;
    ReportCause reportCause;
};

} // namespace qrvl
