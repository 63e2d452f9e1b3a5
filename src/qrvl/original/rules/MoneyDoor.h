// The one way the rules move a player's money: from the bank, to the bank or
// between two players, each with its cause. The door moves the cash (with
// the loans a payment needs), tells the ledger, counts it on the HUD and says
// it with its amount and the other party.
#pragma once

#include "qrvl/original/rules/MoneyLedger.h"
#include "qrvl/original/framework/RuleText.h"

#include <string>
#include <vector>

class BoardPresenter;
class Player;

class MoneyDoor {
public:
    // A loan a payment takes is told once, in the words of the move.
    explicit MoneyDoor(BoardPresenter& shown);

    // Each answers how long the HUD counts the move, in ms. A payee at the
    // most money takes only what it has room for; nothing moved is not told.
    // An amount below zero moves nothing, with a line on stderr: its words
    // would say the money went the other way.
    int bankPays(Player& payee, int amount, MoneyCause cause);
    int bankIsPaid(Player& payer, int amount, MoneyCause cause);
    int playerPays(Player& payer, Player& payee, int amount, MoneyCause cause);
    // Everyone paying one player: each leg moved and told in turn, the room
    // the payee has shared out in that order; the HUD counts the legs one
    // after another.
    int everyonePays(Player& payee, std::vector<MoneyLeg> legs, MoneyCause cause);

    // What a payee can still take: cash never grows past the most money,
    // and what it cannot take is neither moved nor said to be.
    static int Receivable(Player const& payee, int amount);
    // What a move says: who pays whom how much.
    static RuleMessage Words(MoneyMove const& move);
    // A loan of `lent` said alone: none without one. A move's words end
    // with its loan's.
    static RuleMessage LoanWords(int lent);
    // Whether a text the player reads names the amount as the game writes
    // money, as a whole figure: "$10,000" is not named by "$110,000" nor by
    // "$10,000,000". A move's words go on the HUD bar unless the text on it
    // names the move's amount already.
    static bool NamedIn(std::string const& shown, int amount);
    // Whether a text tells a move: it names its amount and the loan it took.
    static bool ToldIn(std::string const& shown, int amount, int lent);
    // Where the moves are shown, for what a space tells beside its money.
    BoardPresenter& presenter() const { return shown; }

private:
    void pass(Player* payer, Player* payee, int amount, MoneyCause cause);

    BoardPresenter& shown;
};
