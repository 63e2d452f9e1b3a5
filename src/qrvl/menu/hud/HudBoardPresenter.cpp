// The rules' transfers handed to the HUD overlay, their messages to the
// game's HUD state and the HUD bar.
#include "qrvl/menu/hud/HudBoardPresenter.h"

#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/original/framework/HudPages.h"
#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/phone/world/CSkipManager.h"
#include "qrvl/original/rules/BoardSpace.h"
#include "qrvl/original/rules/MoneyDoor.h"
#include "qrvl/original/rules/Player.h"

namespace qrvl {

// Carries what the rules report to the screen. Transfers go to the HUD overlay, and words to the
// Hud state or, while none is set, mostly to the HudPages hooks. SetHud ties overlay and Hud
// together with callbacks, so that each can ask the other about a numbered money message. Money
// moves are also written to the skip report, where reportCause remembers the last line added, so
// that an amount it already tells is not told twice.
HudBoardPresenter::HudBoardPresenter(CGuifPageHudOverlay& overlay)
    : overlay(overlay)
{
}

void HudBoardPresenter::setupPlayerOrder(Player** order, int count)
{
    BoardPresenter::setupPlayerOrder(order, count);
    // A negative count becomes 0; cast as it stands, -1 would turn into a huge unsigned number.
    overlay.SetupPlayerOrder(order, count > 0 ? static_cast<unsigned>(count) : 0u);
}

void HudBoardPresenter::setCurrentPlayer(Player* player)
{
    // The base class is told of a null player too, while the overlay keeps the one it had.
    BoardPresenter::setCurrentPlayer(player);
    if (player)
        overlay.SetCurrPlayer(player->getCharacter());
}

int HudBoardPresenter::enterMoneyTransferWithBank(int character, int amount)
{
    return overlay.EnterMoneyTransferWithBank(character, amount, false);
}

int HudBoardPresenter::enterMoneyTransferWithPlayer(int other, int amount)
{
    return overlay.EnterMoneyTransferWithPlayer(other, amount, false);
}

int HudBoardPresenter::enterMoneyTransferSTWPay(int payee, int payer, int amount)
{
    return overlay.EnterMoneyTransferSTWPay(payee, payer, amount, false);
}

int HudBoardPresenter::enterQuorvelCardTransferFromBank(int value)
{
    return overlay.EnterQuorvelCardTransferFromBank(value, false);
}

int HudBoardPresenter::enterQuorvelCardTransferWithPlayer(int from, int value)
{
    return overlay.EnterQuorvelCardTransferWithPlayer(from, true, value, true);
}

int HudBoardPresenter::enterMoneyTransferFromPlayers(const Player& payee, const std::vector<MoneyLeg>& legs)
{
    // The overlay knows players by character number, so each leg is cut down to that and its
    // amount, in the same order.
    std::vector<CGuifPageHudOverlay::PayerLeg> counted;
    for (MoneyLeg const& leg : legs)
        counted.push_back({leg.payer->getCharacter(), leg.amount});
    return overlay.EnterMoneyTransferFromPlayers(payee.getCharacter(), counted);
}

HudBoardPresenter::~HudBoardPresenter()
{
    // The Hud holds a callback that captured this presenter, so it has to be taken back before the
    // presenter goes.
    if (hud)
        hud->setCountWaits(nullptr);
}

void HudBoardPresenter::SetHud(Hud* shown)
{
    // The same Hud again changes nothing, so its callbacks stay in place.
    if (shown == hud)
        return;
    if (hud)
        hud->setCountWaits(nullptr);
    hud = shown;
    if (!shown) {
        overlay.SetWordsShown(nullptr);
        return;
    }
    // The callback keeps the bare pointer. SetHud must therefore be called with null or another
    // Hud before this one is destroyed.
    overlay.SetWordsShown([shown](int number) { return shown->isMoneyShown(number); });
    shown->setCountWaits([this](int number) { return overlay.CountWaitsFor(number); });
}

bool HudBoardPresenter::isInCashTransfer() const
{
    return overlay.IsInCashTransfer();
}

bool HudBoardPresenter::isAllPlayersPayInProgress() const
{
    return overlay.IsAllPlayersPayInProgress();
}

bool HudBoardPresenter::isTransitioning() const
{
    return GuifHudManager::GetHudManager().IsTransitioning();
}

bool HudBoardPresenter::isBarStanding() const
{
    return hud && hud->isBarStanding();
}

void HudBoardPresenter::pressOnBar()
{
    if (hud)
        hud->pressOn();
}

void HudBoardPresenter::showSpace(const BoardSpace* space, const RuleMessage& words, int ms)
{
    if (!space)
        return;
    unsigned const style = static_cast<unsigned>(space->GetHudColor());
    if (!hud) {
        HudPages::Get().SetStyledMessage(words, style);
        return;
    }
    // The words go up twice, as the message and in the arrow popup for ms. Without a Hud only the
    // bar's message is set, and ms is not used.
    hud->showMessage(words, style);
    hud->displayArrowPopupText(LocaliseRuleMessage(words), ms);
}

void HudBoardPresenter::showPickedSpace(const BoardSpace* space, const RuleMessage& words)
{
    unsigned const style = static_cast<unsigned>(space->GetHudColor());
    if (!hud) {
        HudPages::Get().SetStyledMessage(words, style);
        return;
    }
    hud->showAskedMessage(words, style);
}

void HudBoardPresenter::showInfoPopup(const RuleMessage& message, int ms)
{
    if (hud)
        hud->displayInfoPopupText(message, ms);
    else
        HudPages::Get().SetMessage(message);
}

void HudBoardPresenter::hideInfoPopup()
{
    if (hud)
        hud->endInfoPopupText();
}

void HudBoardPresenter::hideArrowPopup()
{
    if (hud)
        hud->hideArrowPopupText();
}

void HudBoardPresenter::tellMoney(const MoneyMove& move, const RuleMessage& words)
{
    // Looked up once, for the test log and the skip report; the Hud and the bar get the
    // unlocalised message.
    std::string const text = LocaliseRuleMessage(words);
    TestReport::Write("money %s", text.c_str());
    // Nothing is drawn while skipping: the report of what happened
    // meanwhile tells every amount, once.
    if (!toldInReport(move))
        report(text);
    if (hud) {
        // The Hud gives back a number for these words. The overlay keeps it and can ask through
        // the SetWordsShown callback whether they are up yet.
        overlay.WaitForWords(hud->tellMoney(words, move.amount, move.lent));
        return;
    }
    // With no HUD state the bar says the words at once.
    overlay.WaitForWords(0);
    HudPages& pages = HudPages::Get();
    // A message that already names this amount is left standing, so the fuller words are not
    // replaced by the plain ones.
    if (!MoneyDoor::NamedIn(pages.Message(), move.amount))
        pages.SetMessage(words);
}

// Tells whether the last line from addToReport already covers this move, and moves reportCause on,
// so it has to be called for each move in order. Say the line names 50 and three players each pay
// A 50 for one cause: the first is taken on the amount alone, the next two because cause and payee
// match. A 50 paid to B then closes the line, and a later 50 to A is reported by itself.
bool HudBoardPresenter::toldInReport(const MoneyMove& move)
{
    // After its first move a line tells only the others' payments to the
    // same player for the same cause (everyone's gifts).
    bool const nextLeg = move.payer && move.cause == reportCause.cause && move.payee == reportCause.payee;
    bool const itsOwn = reportCause.open && (!reportCause.toldOne || nextLeg)
        && MoneyDoor::NamedIn(reportCause.line, move.amount);
    // Once closed the line stays closed, since itsOwn needs open to be true; only addToReport
    // opens a new one.
    reportCause.open = itsOwn;
    if (!itsOwn)
        return false;
    // Noted even if ToldIn then says no, so a move with an untold loan still counts as the line's
    // first.
    reportCause.toldOne = true;
    reportCause.cause = move.cause;
    reportCause.payee = move.payee;
    // A loan it does not name is told in the move's own words, which say who took it.
    return MoneyDoor::ToldIn(reportCause.line, move.amount, move.lent);
}

void HudBoardPresenter::clearMessage()
{
    // Closes the report line as well: later moves are told in their own words, even where that
    // line named their amount.
    reportCause.open = false;
    if (hud)
        hud->clearMessage();
    else
        HudPages::Get().ClearMessage();
}

void HudBoardPresenter::addToReport(const RuleMessage& message)
{
    std::string const line = LocaliseRuleMessage(message);
    report(line);
    // Open, with no move told yet. The cause and payee only fill the places until the first move
    // brings its own; they decide nothing while toldOne is false.
    reportCause = {line, true, false, MoneyCause::Unexplained, nullptr};
}

void HudBoardPresenter::report(const std::string& line)
{
    CSkipManager::GetSkipManager().AddToReport(line.c_str());
}

void HudBoardPresenter::displaySpinner(int value, int ms)
{
    if (hud)
        hud->displaySpinner(value, ms);
}

void HudBoardPresenter::overrideSpinner(int value)
{
    // The position was the old drawing layer's; nothing draws there now.
    if (hud)
        hud->displaySpinner(value, 0, 0);
}

void HudBoardPresenter::hideSpinner()
{
    if (hud)
        hud->hideSpinner();
}

void HudBoardPresenter::enableHud(bool on)
{
    // Goes to the pages whether or not a Hud is set, as setHudMode does.
    HudPages::Get().EnableHud(on);
}

void HudBoardPresenter::hideBank()
{
    if (hud)
        hud->hideBank();
}

void HudBoardPresenter::setHudMode(int mode)
{
    HudPages::Get().SetHudMode(mode);
}

} // namespace qrvl
