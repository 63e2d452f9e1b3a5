// The money the rules move, each amount told with its cause to a ledger
// that a checker installs (the simulator does). The game installs none, and
// then a move costs one test of a pointer.
#pragma once

class Player;

enum class MoneyCause {
    // Nothing named the cause: a move the rules do not account for.
    Unexplained,
    Salary,          // a pay day or pay raise space, reached or passed
    Taxes,
    TaxRefund,
    SpacePayment,    // a space that makes the player pay the bank, flat or per child
    SpaceCollection, // a space that pays the player
    TileSpaceFee,    // what a Quorvel tile space costs before the tile
    CollegeFee,
    Lawsuit,
    ShareTheWealth,  // half of a payment or collection, moved by a card
    Loan,
    InvestmentPurchase,
    InvestmentPrize,
    HouseBought,
    HouseSold,
    WeddingGift,
    BabyGift,
    DayCare,
    Pension,
    SpinToWinPrize,
    SpinToWinStake,
};

char const* MoneyCauseName(MoneyCause cause);

// One amount moved: from the payer to the payee, where null is the bank.
struct MoneyMove {
    MoneyCause cause;
    const Player* payer;
    const Player* payee;
    int amount;
    // The loan the payer took to pay it, known once it is paid (as it is told).
    int lent = 0;
};

// One payer's part of everyone paying one player.
struct MoneyLeg {
    Player* payer;
    int amount;
};

class MoneyLedger {
public:
    virtual ~MoneyLedger() = default;
    // Told before the money moves: the players' state is still as the rule
    // found it.
    virtual void record(const MoneyMove& move) = 0;

    // Per thread, as each simulated game runs on one thread; null removes it.
    static void install(MoneyLedger* ledger);
    static MoneyLedger* installed();
};
