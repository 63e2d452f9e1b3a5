// The turn as the in-game mode and games played without screens both play
// it: what the player does once the board has come to rest, whether a move
// gives another spin, what a wedding gift and a pension are worth, the
// career a player takes after losing a job, a computer player's investment
// and Share the Wealth cards, and what a player retires with.
#pragma once

#include "qrvl/original/rules/PlayerEnums.h"

#include <memory>
#include <optional>

class BoardPresenter;
class CardPile;
class MoneyDoor;
class Player;
struct CareerCard;
struct HouseCard;
struct QuorvelCard;

namespace TurnRules {

// The wheel's numbers, 1 to 10; each is an investment a player may hold.
constexpr int kWheelNumbers = 10;
constexpr int kInvestments = kWheelNumbers;
// Spin to Win's stake: the least a player bets and each step of a bet; a
// bet that names no stake is of one.
constexpr int kSpinToWinStake = 5000;
// The number a person bets on when no screen asks them.
constexpr int kDefaultSpinToWinNumber = 4;
// What an investment number costs.
constexpr int kInvestmentPrice = 10000;
// The owner of a number nobody holds: past the colours of the players, by
// which owners are kept.
constexpr int kNoOwner = ColourEnums::kColours;

// What comes next in a turn once the board has come to rest.
enum class Step {
    EndTurn,      // the turn passes on
    SpinAgain,    // a stop space, or the board asks for another spin
    SpinToWin,    // the player spins the Spin to Win wheel
    LostJob,      // the player takes a new career and gives the old one back
    SpinForFirst, // a spin for first place has its number
    WeddingSpin,  // the newly-wed spins for the gifts
    WeddingGifts, // every other player pays the gift the wheel names
    PensionSpin,  // the retiring player spins for the pension
    Pension,      // the bank pays the pension the wheel names
    Wait,         // the board is still busy
};

// What a turn remembers between the board's requests: a wedding and a
// pension ask twice, first for the spin and then for the payment.
struct Memory {
    bool weddingSpun = false;
    bool pensionSpun = false;
};

Step AfterMove(int boardState, const Player& player, Memory& memory);
// A move that ended on a stop space other than retirement gives another spin.
bool MovesAgain(const Player& player);

// What each child adds to, and each loan takes from, a retirement worth.
constexpr int kWorthPerChild = 10000;
constexpr int kWorthPerLoan = 25000;

// Every other player gives this to the newly-weds, by the wheel's number.
int WeddingGift(int spinValue);
// A retired player's pension, by the wheel's number.
int Pension(int spinValue);
// A career given up goes back to its own pile, the one its id falls in,
// so that the careers held and piled are always the whole deck.
void PutBackCareer(std::unique_ptr<CareerCard> card, CardPile& careers, CardPile& collegeCareers);
// The player takes the top career of `careers`, or keeps the present one
// when the pile is empty, and the career given up goes back; null when
// there is neither.
CareerCard* TakeNewCareer(Player& player, CardPile& careers, CardPile& collegeCareers);
// The player pays for the investment number `index` and holds it, marked
// as theirs in `owners` (each number's owner by colour) when given.
void BuyInvestment(Player& player, int index, int* owners, MoneyDoor money);
// The number a computer player buys: one nobody holds, at random among the
// first nine; `owners` gives each number's owner by colour. Returns its
// index, or -1 when every number is held.
int ComputerInvestment(int const owners[kInvestments]);
// A computer player holds three Share the Wealth cards from the pile from
// the start of the game (fewer when the pile runs out).
void DealComputerShareCards(Player& player, CardPile& pile);
// Cash, 10000 a child, the house at the price paid, less 25000 a loan;
// with the tiles' values when `withTiles` is set.
int RetirementWorth(const Player& player, bool withTiles);
// What a retired player's worth (tiles aside) gained since their retirement
// statement, less what it lost: investment payouts, and the gifts, lawsuits
// and Share the Wealth cards that still reach a retired player. None where
// the statement's worth is unknown, or too far from today's to be a game's.
std::optional<int> WorthSinceRetiring(Player const& player);
// The player buys the house (sells the one held), its price paid to the
// bank (the sale's paid by it) through the door, which the HUD bar counts.
void BuyHouse(Player& player, HouseCard* house, MoneyDoor money);
void SellHouse(Player& player, MoneyDoor money);
// Unlinks the tile of the highest value from the list (the first of equal
// ones) and gives it to the player, its transfer from the bank queued on
// `shown` first: the HUD counts the tile in as it arrives, so the player
// must not hold it yet. Null when the list is empty.
QuorvelCard* TakeLargestTile(Player& player, QuorvelCard** list, BoardPresenter& shown);

} // namespace TurnRules
