/*
 * Decides what follows a finished move and carries out the dealings in money, cards and tiles that
 * a turn can bring. AfterMove turns the board's state into the next Step; the caller keeps its
 * Memory between calls, as a wedding or pension state comes up twice, first for the spin and then
 * for the payout. The other functions work on the player, piles and lists handed to them, and draw
 * random numbers from the rules engine. Cards and tiles travel as raw pointers, so each must have
 * left its pile or list before the player receives it.
 */
#include "qrvl/original/rules/TurnRules.h"

#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/BoardPresenter.h"
#include "qrvl/original/rules/BoardSpace.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/CardPile.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/MoneyDoor.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/RulesEngine.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"

namespace TurnRules {

namespace {
constexpr int kBigGiftFrom = 8;
constexpr int kSmallGiftFrom = 5;
constexpr int kBigGift = 10000;
constexpr int kSmallGift = 5000;
constexpr int kPensionPerNumber = 10000;
// A computer player buys one of the first nine numbers.
constexpr int kComputerInvestments = 9;
constexpr int kComputerShareCards = 3;
} // namespace

Step AfterMove(int boardState, Player const& player, Memory& memory)
{
    switch (boardState) {
    case Board::kIdle:
        return MovesAgain(player) ? Step::SpinAgain : Step::EndTurn;
    case Board::kLostJob:
        return Step::LostJob;
    case Board::kSpinToWinSpin:
        return Step::SpinToWin;
    case Board::kFirstRollerResult:
        return Step::SpinForFirst;
    case Board::kSpinAgain:
        return Step::SpinAgain;
    case Board::kWeddingGiftSpin:
        // The flag flips on each visit: false becomes true and asks for the spin, then true
        // becomes false and asks for the gifts, which leaves it ready for the next wedding. The
        // pension flag below works the same way.
        memory.weddingSpun = !memory.weddingSpun;
        return memory.weddingSpun ? Step::WeddingSpin : Step::WeddingGifts;
    case Board::kPensionSpin:
        memory.pensionSpun = !memory.pensionSpun;
        return memory.pensionSpun ? Step::PensionSpin : Step::Pension;
    default:
        return Step::Wait;
    }
}

// A player without a car, or a car without a space, does not move again. Neither does a retired
// player or one on a stop space of type RT.
bool MovesAgain(Player const& player)
{
    BoardSpace* space = player.getCar() ? player.getCar()->GetCurrentSpace() : nullptr;
    return !player.isRetired() && space && space->IsStopSpace() && space->type != BoardSpace::RT;
}

// A spin of 8 or more gives 10000, 5 to 7 gives 5000 and less gives nothing. The higher bound is
// tested first, or a 9 would earn only the small gift.
int WeddingGift(int spinValue)
{
    return spinValue >= kBigGiftFrom ? kBigGift : (spinValue >= kSmallGiftFrom ? kSmallGift : 0);
}

int Pension(int spinValue)
{
    return spinValue * kPensionPerNumber;
}

// Takes ownership and hands it to the pile that the id belongs to; a null card, as from a player
// who had no job, changes nothing.
void PutBackCareer(std::unique_ptr<CareerCard> card, CardPile& careers, CardPile& collegeCareers)
{
    if (card) {
        CardPile& pile = card->id >= CareerCard::kFirstCollegeId ? collegeCareers : careers;
        pile.putBack(card.release());
    }
}

// The new card is drawn before the old one goes back, so the player cannot draw the career just
// given up. Null means there was no card to take, and the player is left as before.
CareerCard* TakeNewCareer(Player& player, CardPile& careers, CardPile& collegeCareers)
{
    CareerCard* card = careers.getNumCards() > 0 ? static_cast<CareerCard*>(careers.drawOne(true)) : player.getCareer();
    if (card)
        PutBackCareer(player.takeJob(card, false), careers, collegeCareers);
    return card;
}

int ComputerInvestment(int const owners[kInvestments])
{
    // Counted first because the draw below repeats until it hits a free number and would never end
    // if all nine were owned.
    int free = 0;
    for (int i = 0; i < kComputerInvestments; ++i)
        free += owners[i] == kNoOwner;
    if (free == 0)
        return -1;
    int index;
    do
        index = RulesEngine::get().rand() % kComputerInvestments;
    while (owners[index] != kNoOwner);
    return index;
}

// The index must be a real one: the -1 of ComputerInvestment has to be caught before this call. A
// null owners skips only the entry in the shared list.
void BuyInvestment(Player& player, int index, int* owners, MoneyDoor money)
{
    money.bankIsPaid(player, kInvestmentPrice, MoneyCause::InvestmentPurchase);
    player.setInvestment(index);
    if (owners)
        owners[index] = player.getColor();
}

void DealComputerShareCards(Player& player, CardPile& pile)
{
    for (int n = 0; n < kComputerShareCards; ++n) {
        // An empty draw is passed over, so a short pile deals fewer than three cards.
        if (auto* card = static_cast<ShareTheWealthCard*>(pile.drawOne(true)))
            player.addShareTheWealth(card);
    }
}

// The house counts at its price, not at the salePayment a sale would bring.
int RetirementWorth(Player const& player, bool withTiles)
{
    int worth = player.getCash() + kWorthPerChild * player.getNumChildren() - kWorthPerLoan * player.getLoans();
    if (player.getHouse())
        worth += player.getHouse()->price;
    if (withTiles) {
        for (Card* tile = player.getQuorvelCards(); tile; tile = tile->next)
            worth += static_cast<QuorvelCard*>(tile)->value;
    }
    return worth;
}

std::optional<int> WorthSinceRetiring(Player const& player)
{
    std::optional<int> const statement = player.getRetirementWorth();
    if (!statement)
        return std::nullopt;
    // Widened before subtracting, as the difference of two ints can leave the int range:
    // 2000000000 less -500000000 is 2500000000. Tiles are left out of this sum.
    long long const since = static_cast<long long>(RetirementWorth(player, false)) - *statement;
    if (since < -Player::kMostMoney || since > Player::kMostMoney)
        return std::nullopt;
    return static_cast<int>(since);
}

void BuyHouse(Player& player, HouseCard* house, MoneyDoor money)
{
    if (!house)
        return;
    // The price is read after this call, so buyHouse must leave the card alive.
    player.buyHouse(house);
    money.bankIsPaid(player, house->price, MoneyCause::HouseBought);
}

void SellHouse(Player& player, MoneyDoor money)
{
    HouseCard const* house = player.getHouse();
    if (!house)
        return;
    // Paid while the player still holds the house, since the pointer came from the player and may
    // not outlast sellHouse.
    money.bankPays(player, house->salePayment(), MoneyCause::HouseSold);
    player.sellHouse();
}

// Unlinks the tile from the caller's list and gives it to the player; null when there is no list
// or it is empty.
QuorvelCard* TakeLargestTile(Player& player, QuorvelCard** list, BoardPresenter& shown)
{
    if (!list || !*list)
        return nullptr;
    QuorvelCard** largest = list;
    // Each link is the address of the pointer leading to a tile, so the head and a middle tile are
    // unlinked alike. Among equals the first stays chosen: of 30000, 50000, 50000 the second tile
    // goes.
    for (QuorvelCard** link = list; *link; link = reinterpret_cast<QuorvelCard**>(&(*link)->next)) {
        if ((*link)->value > (*largest)->value)
            largest = link;
    }
    QuorvelCard* tile = *largest;
    *largest = static_cast<QuorvelCard*>(tile->next);
    // Cut loose before it joins the player's tiles, or it would still lead into the rest of the
    // old list.
    tile->next = nullptr;
    shown.enterQuorvelCardTransferFromBank(player.isComputer() ? 0 : tile->value);
    player.addQuorvelCard(tile);
    return tile;
}

} // namespace TurnRules
