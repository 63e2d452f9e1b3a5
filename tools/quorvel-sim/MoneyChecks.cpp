// The simulator's ledger and the rules each amount is checked against.
#include "MoneyChecks.h"

#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/rules/BoardSpace.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/game/HeadlessGame.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/rules/MoneyDoor.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/QuorvelCard.h"

#include <algorithm>

namespace {

// The rules' amounts, written out again here on purpose: the ledger is a
// referee independent of the rules' own constants, so a change to those
// shows as a breach rather than passing unseen.
constexpr int kLawsuit = 100000;
constexpr int kLoan = 20000;
constexpr int kCollegeFee = 50000;
constexpr int kInvestmentPrice = 10000;
constexpr int kInvestmentPrize = 5000;
constexpr int kBabyGift = 5000;
constexpr int kSmallWeddingGift = 5000;
constexpr int kLargeWeddingGift = 10000;
constexpr int kPensionPerNumber = 10000;
// A prize is this many times the stake, which judge recovers by dividing.
constexpr int kSpinToWinPrizeFactor = 10;
constexpr int kStakeStep = 5000;
// A computer player bets at most its cash and at most 45000; a person's
// wager page offers 5000 to 50000 whatever the cash, a loss taking loans.
constexpr int kLargestComputerStake = 45000;
constexpr int kLargestPersonStake = 50000;
constexpr int kStartingCash = 10000;
constexpr int kWorthPerChild = 10000;
// More than the kLoan paid out: each loan lowers the final worth by 5000 beyond the cash it
// brought.
constexpr int kWorthPerLoan = 25000;
constexpr int kFirstChildSeat = 2;

// Counts from the first child seat to the first empty one (-1), so a gap between children would
// hide those behind it.
int Children(Player const& player)
{
    int children = 0;
    for (int seat = kFirstChildSeat; seat < Player::kSeats && player.getCarOccupants()[seat] != -1; ++seat)
        ++children;
    return children;
}

// Null for a missing player, a player without a car, or a car on no space.
BoardSpace const* SpaceOf(Player const* player)
{
    return player && player->getCar() ? player->getCar()->GetCurrentSpace() : nullptr;
}

// A true result also means that the player has a space, so callers may use SpaceOf on the same
// player afterwards without another null test.
bool On(Player const* player, std::initializer_list<int> types)
{
    BoardSpace const* space = SpaceOf(player);
    if (!space)
        return false;
    for (int type : types)
        if (space->type == type)
            return true;
    return false;
}

// What a space that makes its player pay or collect names as the amount; -1
// for a space that moves no such amount.
int SpaceAmount(Player const& player)
{
    BoardSpace const* space = SpaceOf(&player);
    if (!space)
        return -1;
    switch (space->type) {
    case BoardSpace::PB: case BoardSpace::HD: case BoardSpace::CB: case BoardSpace::WC:
        return space->value;
    case BoardSpace::PC: case BoardSpace::SF: case BoardSpace::HK:
        // These spaces pack two amounts into one value: a base in the upper 16 bits and an amount
        // per child in the lower 16. A base of 5000 with 1000 per child and two children gives
        // 7000.
        return (space->value >> 16) + Children(player) * (space->value & 0xFFFF);
    default:
        return -1;
    }
}

// Whether the player could bet the stake, with the cash held before it was settled.
bool LegalStake(int stake, Player const& player)
{
    if (stake <= 0 || stake % kStakeStep != 0)
        return false;
    // A person may stake 50000 with any cash, while a computer player holding 30000 may stake
    // 30000 but not 35000.
    if (!player.isComputer())
        return stake <= kLargestPersonStake;
    return stake <= kLargestComputerStake && stake <= player.getCash();
}

// The tail of a fault message. Rules with no words of their own to put before it drop the leading
// "; " with substr(2).
std::string Expected(int due)
{
    return "; due " + std::to_string(due);
}

} // namespace

// Takes over as the installed ledger and remembers the one before it. Every seat is expected to
// open with kStartingCash; a game that begins with other amounts needs restartFromPresentCash, or
// checkBalances reports the difference.
MoneyChecks::MoneyChecks(HeadlessGame& checked)
    : game(checked)
    , previous(MoneyLedger::installed())
{
    for (int& cash : expectedCash)
        cash = kStartingCash;
    MoneyLedger::install(this);
}

// Puts the earlier ledger back, so objects whose lives overlap must end in the reverse order of
// their making.
MoneyChecks::~MoneyChecks()
{
    MoneyLedger::install(previous);
}

// Accepts the players' cash as it stands as the new starting point. A difference not yet checked
// is forgotten, but a breach already reported stays.
void MoneyChecks::restartFromPresentCash()
{
    for (int i = 0; i < game.count; ++i)
        expectedCash[i] = game.players[i].getCash();
}

// Keeps only the first breach; later ones, which may merely follow from it, do not replace it.
void MoneyChecks::report(std::string const& what)
{
    if (firstBreach.empty())
        firstBreach = what;
}

// Starts checking that moves are told on the bar, counting from what the presenter has shown so
// far. Only the address is kept, so the presenter must outlive its use here.
void MoneyChecks::refereeWords(InMemoryPresenter const& shown)
{
    words = &shown;
    toldBefore = shown.moneyToldCount();
    movesToTell = 0;
    stoodSeen = shown.stoodMessages().size();
    unread.clear();
}

// Runs late on purpose: record notes a move, and this judges it at the next move or at
// checkBalances, which gives the presenter time to tell it. Without a presenter it does nothing.
void MoneyChecks::checkLastMoveTold()
{
    if (!words || !lastUnchecked)
        return;
    lastUnchecked = false;
    // Both counts run from refereeWords, and they must be equal: a move told twice is a breach
    // just as one not told at all.
    if (words->moneyToldCount() - toldBefore != movesToTell) {
        report("a move of " + std::to_string(lastAmount) + " was not told");
        return;
    }
    // The words of the move join a message of the bar, which must name it.
    if (!MoneyDoor::NamedIn(words->barAfterLatestMove(), lastAmount)) {
        report("a move of " + std::to_string(lastAmount) + " was not shown with its amount: \""
               + words->barAfterLatestMove() + "\"");
        return;
    }
    // Shown correctly, but the message has still to stay long enough; checkWordsRead follows it
    // from here.
    unread.push_back(lastAmount);
}

// Goes through the messages that have left the bar since the last call and reports those that
// named an awaited amount but went too soon.
void MoneyChecks::checkWordsRead()
{
    if (!words)
        return;
    auto const& stood = words->stoodMessages();
    for (; stoodSeen < stood.size(); ++stoodSeen) {
        InMemoryPresenter::Stood const& left = stood[stoodSeen];
        // A message counts as read when it stood for the full reading time or when a key dismissed
        // it.
        bool const read = left.ms >= BarMessageQueue::kReadMs || left.why == BarMessageQueue::Leaving::Key;
        auto const named = [&left](int amount) { return MoneyDoor::NamedIn(left.text, amount); };
        for (int amount : unread)
            if (named(amount) && !read)
                report("a move of " + std::to_string(amount) + " stood " + std::to_string(left.ms)
                       + " ms on the bar: \"" + left.text + "\"");
        // The amount is settled by the first message naming it, whether read or not, so it is
        // reported against that message only. Equal amounts waiting together are all settled by
        // the one message.
        unread.erase(std::remove_if(unread.begin(), unread.end(), named), unread.end());
    }
}

// Takes in one move: settles the telling of the move before it, updates the expected cash, then
// judges the amount. A null payer or payee stands for the bank, whose own balance is not kept.
void MoneyChecks::record(MoneyMove const& move)
{
    ++recorded;
    // A loan is told in the words of the payment that needed it.
    if (move.cause != MoneyCause::Loan) {
        // The previous move has to be checked before lastAmount and the count change, and before
        // the read check, so that its amount is already waiting there.
        checkLastMoveTold();
        checkWordsRead();
        ++movesToTell;
        lastAmount = move.amount;
        lastUnchecked = true;
    }
    int const payer = move.payer ? game.board->getPlayerIndex(move.payer) : -1;
    int const payee = move.payee ? game.board->getPlayerIndex(move.payee) : -1;
    // The expected cash follows the move even if judge finds fault with it. A wrong amount is thus
    // reported as such, and checkBalances is left to find cash that changed without a recorded
    // move.
    if (payer >= 0)
        expectedCash[payer] -= move.amount;
    if (payee >= 0)
        expectedCash[payee] += move.amount;
    std::string const fault = judge(move);
    if (!fault.empty())
        report(std::string(MoneyCauseName(move.cause)) + " of " + std::to_string(move.amount) + " from "
               + (payer >= 0 ? "seat " + std::to_string(payer) : "the bank") + " to "
               + (payee >= 0 ? "seat " + std::to_string(payee) : "the bank") + ": " + fault);
}

// Returns an empty string for a move within the rules and otherwise the words of the fault. It
// compares the move with the game as it stands now, including the current player, the wheel, the
// spaces and the cards held, so a move must be recorded before that state changes.
std::string MoneyChecks::judge(MoneyMove const& move) const
{
    Player const* current = game.board->getCurrPlayer();
    Player const* fromPlayer = move.payer;
    Player const* toPlayer = move.payee;
    int const spin = game.board->getSpinnerValue();
    int const amount = move.amount;
    if (amount < 0)
        return "a negative amount";
    // Who moves money with the bank: exactly one side is a player.
    bool const fromBank = !fromPlayer && toPlayer;
    bool const toBank = fromPlayer && !toPlayer;
    bool const betweenPlayers = fromPlayer && toPlayer && fromPlayer != toPlayer;
    switch (move.cause) {
    case MoneyCause::Unexplained:
        return "money moved with no rule naming its cause";
    case MoneyCause::Salary: {
        if (!fromBank || !On(toPlayer, {BoardSpace::PD, BoardSpace::PR}))
            return "a salary paid off a pay day";
        CareerCard const* career = toPlayer->getCareer();
        // A salary of 60000 with a raise of 10000 makes 70000 due; without a career nothing is
        // due.
        int const due = career ? career->salary + toPlayer->getRaise() : 0;
        return amount == due ? "" : "not the career's salary and raise" + Expected(due);
    }
    case MoneyCause::Taxes:
    case MoneyCause::TaxRefund: {
        bool const refund = move.cause == MoneyCause::TaxRefund;
        Player const* taxed = refund ? toPlayer : fromPlayer;
        // A tax space with the value -1 pays a refund, and any other value takes taxes. The cause
        // must agree with the space as well as with the direction of the money.
        if (!(refund ? fromBank : toBank) || !On(taxed, {BoardSpace::TX}) || (SpaceOf(taxed)->value == -1) != refund)
            return "taxes off their space";
        int const due = taxed->getCareer() ? taxed->getCareer()->tax : 0;
        return amount == due ? "" : "not the career's tax" + Expected(due);
    }
    case MoneyCause::SpacePayment: {
        if (!toBank || !On(fromPlayer, {BoardSpace::PB, BoardSpace::HD, BoardSpace::PC, BoardSpace::SF, BoardSpace::HK}))
            return "a payment off a paying space";
        // Every space type let through above has a case in SpaceAmount, so its -1 cannot turn up
        // as the amount due.
        int const due = SpaceAmount(*fromPlayer);
        return amount == due ? "" : "not what the space asks" + Expected(due);
    }
    case MoneyCause::SpaceCollection: {
        if (!fromBank || !On(toPlayer, {BoardSpace::CB, BoardSpace::WC}))
            return "a collection off a collecting space";
        int const due = SpaceAmount(*toPlayer);
        return amount == due ? "" : "not what the space pays" + Expected(due);
    }
    case MoneyCause::TileSpaceFee:
        if (!toBank || !On(fromPlayer, {BoardSpace::LF, BoardSpace::HL}))
            return "a tile fee off a tile space";
        // The whole value is the fee here, with no part per child.
        return amount == SpaceOf(fromPlayer)->value ? "" : "not the space's fee" + Expected(SpaceOf(fromPlayer)->value);
    case MoneyCause::CollegeFee:
        if (!toBank || fromPlayer != current || !On(fromPlayer, {BoardSpace::B5}))
            return "a college fee off the start's fork";
        return amount == kCollegeFee ? "" : Expected(kCollegeFee).substr(2);
    case MoneyCause::Lawsuit:
        if (!betweenPlayers || toPlayer != current || !On(toPlayer, {BoardSpace::LS}))
            return "a lawsuit not won by the player on the lawsuit space";
        return amount == kLawsuit ? "" : Expected(kLawsuit).substr(2);
    case MoneyCause::ShareTheWealth: {
        if (!betweenPlayers || (fromPlayer != current && toPlayer != current))
            return "a card played without the current player";
        // The base comes from the current player's space whichever way the money goes, since that
        // player may be the payer or the payee. A space amount of 15000 makes 7500 due.
        int const base = SpaceAmount(*current);
        if (base < 0)
            return "a card played off a paying or collecting space";
        return amount == base / 2 ? "" : "not half the space's amount" + Expected(base / 2);
    }
    case MoneyCause::Loan:
        if (!fromBank)
            return "a loan not from the bank";
        // Cash is read before the loan is added: at -5000 a loan is in order, but at 0 it is not.
        // If the move were recorded after paying out, the same player would show 15000 and be
        // reported.
        if (toPlayer->getCash() >= 0)
            return "a loan taken with cash " + std::to_string(toPlayer->getCash());
        return amount == kLoan ? "" : Expected(kLoan).substr(2);
    case MoneyCause::InvestmentPurchase:
        if (!toBank)
            return "an investment not bought from the bank";
        return amount == kInvestmentPrice ? "" : Expected(kInvestmentPrice).substr(2);
    case MoneyCause::InvestmentPrize: {
        // Investments count from 0 and the wheel from 1, so a spin of 7 pays the holder of
        // investment 6.
        if (!fromBank || toPlayer->getInvestment() != spin - 1)
            return "a prize for an investment the wheel did not name";
        // The search runs in seat order and stops at the payee, so it objects only when a player
        // in an earlier seat holds the same number.
        for (int i = 0; i < game.board->getNumPlayers(); ++i) {
            Player const* holder = game.board->GetPlayer(i);
            if (holder != toPlayer && holder->getInvestment() == spin - 1)
                return "a prize for a number another player holds";
            if (holder == toPlayer)
                break;
        }
        return amount == kInvestmentPrize ? "" : Expected(kInvestmentPrize).substr(2);
    }
    case MoneyCause::HouseBought:
        // The price is taken from the house the player holds now, so the purchase must be recorded
        // once the house is theirs.
        if (!toBank || !fromPlayer->getHouse())
            return "a house paid for but not owned";
        return amount == fromPlayer->getHouse()->price ? "" : "not the house's price" + Expected(fromPlayer->getHouse()->price);
    case MoneyCause::HouseSold:
        // A sale is the other way round: it must be recorded while the seller still holds the
        // house. A negative sale value marks a house that cannot be sold.
        if (!fromBank || !toPlayer->getHouse() || toPlayer->getHouse()->saleValue < 0)
            return "a sale of a house that cannot be sold";
        return amount == toPlayer->getHouse()->saleValue ? "" : "not the house's sale value" + Expected(toPlayer->getHouse()->saleValue);
    case MoneyCause::WeddingGift: {
        if (!betweenPlayers || toPlayer != current)
            return "a wedding gift not to the player who married";
        // A spin of 4 or less earns nothing, 5 to 7 earns 5000 and 8 or more earns 10000.
        int const due = spin >= 8 ? kLargeWeddingGift : spin >= 5 ? kSmallWeddingGift : 0;
        return amount == due ? "" : "not the gift the wheel names" + Expected(due);
    }
    case MoneyCause::BabyGift:
        if (!betweenPlayers || toPlayer != current)
            return "a baby gift not to the player with the baby";
        return amount == kBabyGift ? "" : Expected(kBabyGift).substr(2);
    case MoneyCause::DayCare: {
        if (!betweenPlayers || toPlayer != current || !On(toPlayer, {BoardSpace::OC}))
            return "day care not paid to the player on the day care space";
        // The children counted are the payer's, not those of the player on the space: a fee of
        // 5000 and two children make 10000.
        int const due = SpaceOf(toPlayer)->value * Children(*fromPlayer);
        return amount == due ? "" : "not the fee per child" + Expected(due);
    }
    case MoneyCause::Pension:
        if (!fromBank || toPlayer != current || !On(toPlayer, {BoardSpace::PN}))
            return "a pension not paid on the pension space";
        // A spin of 6 makes a pension of 60000.
        return amount == spin * kPensionPerNumber ? "" : "not the pension the wheel names" + Expected(spin * kPensionPerNumber);
    case MoneyCause::SpinToWinPrize:
        if (!fromBank || toPlayer != current || !On(toPlayer, {BoardSpace::S2}))
            return "a Spin to Win prize off its space";
        // The remainder is tested first because the division would hide it: 50005 / 10 gives 5000,
        // which would pass as a stake.
        if (amount % kSpinToWinPrizeFactor != 0 || !LegalStake(amount / kSpinToWinPrizeFactor, *toPlayer))
            return "not ten times a stake the player could bet";
        return "";
    case MoneyCause::SpinToWinStake:
        if (!toBank || fromPlayer != current || !On(fromPlayer, {BoardSpace::S2}))
            return "a Spin to Win stake off its space";
        return LegalStake(amount, *fromPlayer) ? "" : "not a stake the player could bet";
    }
    // Reached only by a value that matches no case. With no default in the switch, compilers can
    // warn when a new cause is added without a rule.
    return "an unknown cause";
}

// Settles the telling of the last move, which has no later move to prompt it, then compares every
// seat's cash with the ledger. The result speaks for the balances alone; a fault in the words is
// reported but does not make it false.
bool MoneyChecks::checkBalances()
{
    checkLastMoveTold();
    checkWordsRead();
    for (int i = 0; i < game.count; ++i) {
        if (game.players[i].getCash() != expectedCash[i]) {
            report("seat " + std::to_string(i) + " has cash " + std::to_string(game.players[i].getCash())
                   + " where the ledger explains " + std::to_string(expectedCash[i]));
            return false;
        }
    }
    return true;
}

// Works out the final worth afresh and compares it with the one given. Cash of 100000, two
// children, one loan, a house priced at 80000 and a tile of 30000 make 100000 + 20000 - 25000 +
// 80000 + 30000 = 205000.
bool MoneyChecks::checkRetirementWorth(int seat, int worthGiven)
{
    Player const& player = game.players[seat];
    int due = player.getCash() + kWorthPerChild * Children(player) - kWorthPerLoan * player.getLoans();
    if (player.getHouse())
        due += player.getHouse()->price;
    // The cast is unchecked, so this list must hold nothing but QuorvelCard objects.
    for (Card const* tile = player.getQuorvelCards(); tile; tile = tile->next)
        due += static_cast<QuorvelCard const*>(tile)->value;
    if (worthGiven == due)
        return true;
    report("seat " + std::to_string(seat) + " retired worth " + std::to_string(worthGiven) + Expected(due));
    return false;
}
