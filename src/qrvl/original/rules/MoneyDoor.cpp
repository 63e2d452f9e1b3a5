// The door every amount of the rules goes through.
#include "qrvl/original/rules/MoneyDoor.h"

#include "norv/base/core/LogLine.h"
#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/rules/BoardPresenter.h"
#include "qrvl/original/rules/Player.h"

#include <algorithm>
#include <cctype>

namespace {

// An amount below nothing would move the money the other way than its words
// say: it moves nothing.
bool Refused(int amount)
{
    if (amount >= 0)
        return false;
    Norv::LogLine("MoneyDoor", "an amount of %d moves nothing: a move's direction is its own", amount);
    return true;
}

} // namespace

MoneyDoor::MoneyDoor(BoardPresenter& shown)
    : shown(shown)
{
}

int MoneyDoor::Receivable(Player const& payee, int amount)
{
    return std::min(amount, Player::kMostMoney - payee.getCash());
}

int MoneyDoor::bankPays(Player& payee, int asked, MoneyCause cause)
{
    if (Refused(asked))
        return 0;
    int const amount = Receivable(payee, asked);
    if (amount == 0)
        return 0;
    int const ms = shown.enterMoneyTransferWithBank(payee.getCharacter(), amount);
    pass(nullptr, &payee, amount, cause);
    return ms;
}

int MoneyDoor::bankIsPaid(Player& payer, int amount, MoneyCause cause)
{
    if (amount == 0 || Refused(amount))
        return 0;
    int const ms = shown.enterMoneyTransferWithBank(payer.getCharacter(), -amount);
    pass(&payer, nullptr, amount, cause);
    return ms;
}

int MoneyDoor::playerPays(Player& payer, Player& payee, int asked, MoneyCause cause)
{
    if (Refused(asked))
        return 0;
    int const amount = Receivable(payee, asked);
    if (amount == 0)
        return 0;
    // The HUD counts what the player it shows gains from, or loses to, the
    // other; money between two others is counted on each of them.
    Player const* const current = shown.currentPlayer();
    int ms;
    if (&payee == current)
        ms = shown.enterMoneyTransferWithPlayer(payer.getCharacter(), amount);
    else if (&payer == current)
        ms = shown.enterMoneyTransferWithPlayer(payee.getCharacter(), -amount);
    else
        ms = shown.enterMoneyTransferSTWPay(payee.getCharacter(), payer.getCharacter(), amount);
    pass(&payer, &payee, amount, cause);
    return ms;
}

int MoneyDoor::everyonePays(Player& payee, std::vector<MoneyLeg> legs, MoneyCause cause)
{
    int room = Player::kMostMoney - payee.getCash();
    for (MoneyLeg& leg : legs) {
        leg.amount = Refused(leg.amount) ? 0 : std::min(leg.amount, room);
        room -= leg.amount;
    }
    legs.erase(std::remove_if(legs.begin(), legs.end(), [](MoneyLeg const& leg) { return leg.amount == 0; }),
               legs.end());
    if (legs.empty())
        return 0;
    int const ms = shown.enterMoneyTransferFromPlayers(payee, legs);
    for (MoneyLeg const& leg : legs)
        pass(leg.payer, &payee, leg.amount, cause);
    return ms;
}

void MoneyDoor::pass(Player* payer, Player* payee, int amount, MoneyCause cause)
{
    MoneyMove move{cause, payer, payee, amount, 0};
    MoneyLedger* ledger = MoneyLedger::installed();
    if (ledger)
        ledger->record(move);
    RuleMessage words = Words(move);
    if (payer) {
        int const lent = payer->changeCash(-amount, ledger);
        if (lent > 0) {
            move.lent = lent;
            RuleMessage const loan = LoanWords(lent);
            words.insert(words.end(), loan.begin(), loan.end());
        }
    }
    if (payee)
        payee->changeCash(amount, ledger);
    shown.tellMoney(move, words);
}

RuleMessage MoneyDoor::Words(MoneyMove const& move)
{
    RuleValue const amount = RuleValue::Money(move.amount);
    if (move.payer && move.payee)
        return {{"S_MONEY_PAYS", {move.payer->getName(), amount, move.payee->getName()}}};
    if (move.payer)
        return {{"S_MONEY_TO_BANK", {move.payer->getName(), amount}}};
    if (move.payee)
        return {{"S_MONEY_FROM_BANK", {move.payee->getName(), amount}}};
    return {};
}

RuleMessage MoneyDoor::LoanWords(int lent)
{
    if (lent <= 0)
        return {};
    return {{"S_LOAN_TAKEN", {RuleValue::Money(lent)}}};
}

namespace {

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Whether the figure that ends at `end` goes on with more digits: another
// digit, or the thousands separator and a digit.
bool FigureGoesOn(std::string const& text, size_t end)
{
    if (end < text.size() && IsDigit(text[end]))
        return true;
    std::string const separator = GameUtil::getThousandSep();
    return !separator.empty() && text.compare(end, separator.size(), separator) == 0
        && end + separator.size() < text.size() && IsDigit(text[end + separator.size()]);
}

// How many times the text names the amount as a whole figure.
int TimesNamedIn(std::string const& shown, int amount)
{
    std::string const money = GameUtil::getMoneyString(amount);
    int times = 0;
    for (size_t at = shown.find(money); at != std::string::npos; at = shown.find(money, at + 1)) {
        // Groups have three digits, so a digit before is a longer figure's.
        bool const longerBefore = at > 0 && IsDigit(shown[at - 1]);
        bool const longerAfter = IsDigit(money.back()) && FigureGoesOn(shown, at + money.size());
        if (!longerBefore && !longerAfter)
            ++times;
    }
    return times;
}

} // namespace

bool MoneyDoor::NamedIn(std::string const& shown, int amount)
{
    return TimesNamedIn(shown, amount) > 0;
}

bool MoneyDoor::ToldIn(std::string const& shown, int amount, int lent)
{
    // A loan as large as the payment needs its figure a second time: "Pay
    // $40,000." alone does not tell the player they borrowed $40,000.
    if (lent == amount)
        return TimesNamedIn(shown, amount) > 1;
    return NamedIn(shown, amount) && (lent == 0 || NamedIn(shown, lent));
}
