// A player's money rules, career, house, tiles, family and cards.
#include "qrvl/original/rules/Player.h"

#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/Event.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/framework/LinkedList.h"
#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/rules/PlayerJournal.h"
#include "qrvl/original/rules/PlayerName.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/RulesEngine.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"
#include "qrvl/original/rules/ShareTheWealthCardPile.h"
#include "qrvl/original/rules/TurnRules.h"

#include <algorithm>
#include <utility>

namespace {
// A computer player with the price of an investment buys one at the end of
// its turn this often, in percent.
constexpr int kComputerInvestPercent = 10;
// A computer player's Spin to Win bet, by a roll of 100: below the first
// figure it bets nothing (unless it is the first character or holds a spin
// card), below the second one stake, below the third two, and otherwise
// three to nine stakes; never more than its cash.
constexpr int kComputerNoBetBelow = 50;
constexpr int kComputerOneStakeBelow = 75;
constexpr int kComputerTwoStakesBelow = 90;
constexpr int kComputerLeastLargeStakes = 3;
// Three plus a roll of 0 to 6 gives the three to nine stakes.
constexpr int kComputerLargeStakeChoices = 7;
} // namespace

// -1 marks an empty seat; the loops over the seats stop at the first one.
Player::Player()
{
    for (int& seat : seats)
        seat = -1;
}

// The journal is freed here and not in clearHoldings(), because init() also calls that and leaves
// the journal alone.
Player::~Player()
{
    clearHoldings();
    delete journal;
}

// Destroys what the player holds; no card goes back to a pile here. The event tail only points
// into the list that the head owns, so it is dropped along with it.
void Player::clearHoldings()
{
    deleteLinkedList(tiles);
    tileCount = 0;
    deleteLinkedList(shareCards);
    career.reset();
    house.reset();
    eventTail = nullptr;
    deleteLinkedList(eventHead);
}

void Player::init(int colourIndex, char const* playerName, int driverSex, bool isComputer,
                  bool second, Car* playerCar, int playerCharacter)
{
    // Holdings from an earlier game are released first, so a player object can be set up again.
    clearHoldings();
    boardSpace = -1;
    rank = -1;
    colour = colourIndex;
    name.set(PlayerName::Fitted(playerName).c_str());
    cash = kStartingCash;
    loans = 0;
    raise = 0;
    seats[0] = driverSex;
    for (int i = 1; i < kSeats; ++i)
        seats[i] = -1;
    // Seat 0 is the driver's, so the first person added sits in seat 1.
    nextSeat = 1;
    twins = false;
    college = false;
    computer = isComputer;
    secondFlag = second;
    portrait = 0;
    // Computer players think for three to six seconds.
    timer.start(3000 + RulesEngine::get().rand() % 3000);
    investment = -1;
    spin2WinCount = 0;
    wager = 0;
    retired = false;
    retirementWorth.reset();
    loseNextTurn = false;
    prepared = false;
    home = -1;
    pegsAreSpawned = false;
    character = playerCharacter;
    tapped = false;
    car = playerCar;
    // The car is optional: the rules also run without one, so each use of it is guarded.
    if (car)
        car->SetPlayer(this);
    // Comes last because the report carries both the new name and the starting cash.
    reportCash();
}

void Player::setNameAndSex(FGString& newName, int newCharacter)
{
    name.set(PlayerName::Fitted(newName.getNativeString()).c_str());
    character = newCharacter;
    reportCash();
    // The sex is worked out only for a character in range; otherwise seat 0 keeps what it had.
    if (newCharacter < PlayerEnums::kFirstCharacter || newCharacter > PlayerEnums::kLastCharacter) {
        RulesEngine::get().fatal("error setting player name!");
        return;
    }
    seats[0] = PlayerEnums::sexOfCharacter(newCharacter);
}

void Player::CreateJournal()
{
    // A second call keeps the existing journal, so the introduction is written once per journal.
    if (journal)
        return;
    journal = PlayerJournal::create(name.getNativeString(), character, colour);
    addJournalEntry("je_introduction");
}

void Player::addJournalEntry(char const* eventName)
{
    // Without a journal the event is dropped, so the rules can report events unconditionally.
    if (journal)
        journal->addEntry(PlayerJournal::hashName(eventName), this);
}

void Player::setBoardSpaceIdx(int index)
{
    // An index off the board is ignored and the player stays where it was.
    if (index < 0 || index >= Board::kNumSpaces)
        return;
    boardSpace = index;
    Board* board = Board::GetBoard();
    if (car && board)
        car->Place(board->getSpace(index));
}

// Applies a gain or payment, takes as many loans as a shortfall needs and returns their total.
// Missing one and a half loans' worth, the player takes two and keeps the half left over. The
// ledger is null when nobody is recording.
int Player::changeCash(int amount, MoneyLedger* ledger)
{
    // Summed wide and held within the bound, so that no amount wraps the cash.
    long long const sum = static_cast<long long>(cash) + amount;
    cash = static_cast<int>(std::clamp<long long>(sum, -kMostMoney, kMostMoney));
    int lent = 0;
    while (cash < 0 && loans < kMostLoans) {
        // Recorded before the cash and loan count change, as MoneyLedger::record expects. Null as
        // payer stands for the bank.
        if (ledger)
            ledger->record({MoneyCause::Loan, nullptr, this, kLoanAmount});
        cash += kLoanAmount;
        lent += kLoanAmount;
        ++loans;
    }
    // The loans are held within their bound as the cash is within its own:
    // a debt past the last loan the bank gives is not carried.
    cash = std::max(cash, 0);
    // A move of zero changes nothing worth reporting.
    if (amount != 0)
        reportCash();
    return lent;
}

void Player::reportCash() const
{
    TestReport::Write("cash %d %s", cash, getName());
}

int Player::getSalary() const
{
    return career ? career->salary + raise : 0;
}

int Player::getTaxes() const
{
    return career ? career->tax : 0;
}

// A raise that would pass the career's maximum is refused whole, not trimmed to fit; a maximum of
// -1 means no limit. Without a career the answer is 0.
int Player::getSalaryAfterRaise() const
{
    if (!career)
        return 0;
    int const raised = career->salary + raise + kRaiseAmount;
    return career->maxSalary != -1 && raised > career->maxSalary ? getSalary() : raised;
}

void Player::payRaise()
{
    // Adds either the full raise or nothing, because getSalaryAfterRaise() returns the present
    // salary when the limit stands in the way. With no career both terms are 0.
    raise += getSalaryAfterRaise() - getSalary();
}

void Player::retire(int retirementHome)
{
    retired = true;
    home = retirementHome;
    // Worked out after the flag and home are set, so the calculation sees a retired player, and
    // stored as the worth at that moment.
    retirementWorth = TurnRules::RetirementWorth(*this, false);
}

// A house that cannot be sold back counts at its price. With 20000 in cash, a house with sale
// value 105000 gives 125000, and one priced 500000 with sale value -1 gives 520000. Loans are not
// subtracted here.
int Player::calcNetWorth() const
{
    if (!house)
        return cash;
    return cash + (house->saleValue != -1 ? house->saleValue : house->price);
}

// Takes ownership of the new card and hands the old one to the caller, or null if there was none.
std::unique_ptr<CareerCard> Player::takeJob(CareerCard* card, bool tookCollege)
{
    college = tookCollege;
    std::unique_ptr<CareerCard> givenUp;
    // Keeping the same card must not move it out: the caller would then own the card the player
    // still works with.
    if (card != career.get()) {
        givenUp = std::move(career);
        career.reset(card);
    }
    if (pendingJournalEvent != 0) {
        if (journal)
            journal->addEntry(pendingJournalEvent, this);
        // Cleared even when there is no journal, so the event cannot turn up at a later job
        // change.
        pendingJournalEvent = 0;
    }
    return givenUp;
}

// The player owns the card from here on. No money moves in this method; the caller handles
// payment.
void Player::buyHouse(HouseCard* card)
{
    if (!card)
        return;
    // A house already owned is sold by the caller first.
    if (card != house.get())
        house.reset(card);
    // The flag is tested before it is set: the first purchase is entered as the starter home, each
    // later one as a new home. Selling does not clear it.
    addJournalEntry((journalFlags & kJournalBoughtHome) ? "je_new_home" : "je_starter_home");
    journalFlags |= kJournalBoughtHome;
    RulesEngine::get().playSound("bi_doorbell1");
}

// Destroys the card, so a caller that needs its sale payment must read it beforehand.
void Player::sellHouse()
{
    if (!house)
        return;
    house.reset();
}

// Tiles are stacked at the front of the list and owned by the player; takeQuorvelCard() gives back
// the newest first.
void Player::addQuorvelCard(QuorvelCard* tile)
{
    if (!tile)
        return;
    tile->next = tiles;
    tiles = tile;
    ++tileCount;
}

QuorvelCard* Player::takeQuorvelCard()
{
    QuorvelCard* tile = tiles;
    if (!tile)
        return nullptr;
    tiles = static_cast<QuorvelCard*>(tile->next);
    // Unlinked so that the caller, who now owns the tile, does not carry the rest of the player's
    // list with it.
    tile->next = nullptr;
    --tileCount;
    return tile;
}

void Player::addPerson(int sex)
{
    if (nextSeat >= kSeats)
        return; // the car is full: nobody more fits
    seats[nextSeat] = sex;
    if (car)
        car->SpawnPeg(nextSeat, sex == PlayerEnums::kFemale, true);
    // Advanced only after the peg is placed, since the seat number is needed until then.
    ++nextSeat;
}

void Player::addSpouse()
{
    // The spouse gets the opposite sex to the driver in seat 0.
    addPerson(seats[0] == PlayerEnums::kMale ? PlayerEnums::kFemale : PlayerEnums::kMale);
}

void Player::addChild(int sex)
{
    addPerson(sex);
    // Cleared after a single birth, so the flag describes the latest birth only.
    twins = false;
}

void Player::addTwins(int sex)
{
    addPerson(sex);
    addPerson(sex);
    twins = true;
}

// Counts up to the first empty seat, which works because addPerson() fills the seats in order and
// leaves no gaps.
int Player::getNumChildren() const
{
    int children = 0;
    for (int i = kFirstChildSeat; i < kSeats && seats[i] != -1; ++i)
        ++children;
    return children;
}

// Looks at the last seat filled, so it speaks of the newest child only when asked right after a
// birth.
bool Player::hadBoyNotGirl() const
{
    return nextSeat > 0 && seats[nextSeat - 1] == PlayerEnums::kMale;
}

// Places everyone already seated, in seat order; people who join later get their peg from
// addPerson().
void Player::spawnInitialPegs()
{
    pegsAreSpawned = true;
    for (int i = 0; i < kSeats && seats[i] != -1; ++i) {
        if (car)
            car->SpawnPeg(i, seats[i] == PlayerEnums::kFemale, false);
    }
}

void Player::addShareTheWealth(ShareTheWealthCard* card)
{
    if (!card)
        return;
    card->next = shareCards;
    shareCards = card;
}

bool Player::hasSTWCard(int kind) const
{
    for (Card* card = shareCards; card; card = card->next) {
        if (card->id == kind)
            return true;
        // Asking for any spin card is satisfied by either the twice or the four card.
        if (kind == ShareTheWealthCard::kAnySpin
            && (card->id == ShareTheWealthCard::kSpinTwice || card->id == ShareTheWealthCard::kSpinFour))
            return true;
    }
    return false;
}

// Gives up one card of the kind; a duplicate stays with the player. The card goes back to the
// board's pile, or is deleted when there is no pile to take it. Holding none changes nothing.
void Player::useSTWCard(int kind)
{
    for (Card** link = reinterpret_cast<Card**>(&shareCards); *link; link = &(*link)->next) {
        Card* card = *link;
        // The match is on the exact id, so unlike in hasSTWCard() asking for any spin card does
        // not find a twice or four card.
        if (card->id != kind)
            continue;
        *link = card->next;
        card->next = nullptr;
        Board* board = Board::GetBoard();
        CardPile* pile = board ? board->getShareTheWealthPile() : nullptr;
        if (pile)
            pile->putBack(card);
        else
            delete card;
        return;
    }
}

// Appends from the caller's count onward, so the caller must set the count first and leave room
// for every spin card held. The cards still belong to the player.
void Player::getSpin2WinCards(Card** out, int* count) const
{
    for (Card* card = shareCards; card; card = card->next) {
        if (card->id == ShareTheWealthCard::kSpinTwice || card->id == ShareTheWealthCard::kSpinFour)
            out[(*count)++] = card;
    }
}

void Player::setSpin2Win(int const* numbers, int count, int newWager)
{
    if (count < 0)
        count = 0;
    if (count > 4)
        count = 4; // the screen offers at most four numbers
    spin2WinCount = count;
    // Numbers past the new count are left as they were, so readers must go by spin2WinCount.
    for (int i = 0; i < count; ++i)
        spin2WinNumbers[i] = numbers[i];
    wager = newWager;
}

bool Player::willBuyInvestment()
{
    if (investment != -1 || retired || cash < TurnRules::kInvestmentPrice)
        return false;
    // Rolled only when the purchase is possible, so a player who cannot buy uses up no random
    // number. Rolls 0 to 9 out of 100 buy.
    return RulesEngine::get().rand() % 100 < kComputerInvestPercent;
}

// A roll of 40 bets nothing, but one stake for character 0 or the holder of a spin card. A roll of
// 60 bets one stake, 80 two, and 95 rolls again for three to nine.
int Player::calcSpin2WinBet()
{
    RulesEngine& engine = RulesEngine::get();
    int r = engine.rand() % 100;
    if (character != 0 && !hasSTWCard(ShareTheWealthCard::kSpinTwice)
        && !hasSTWCard(ShareTheWealthCard::kSpinFour) && !hasSTWCard(ShareTheWealthCard::kAnySpin)
        && r < kComputerNoBetBelow)
        return 0;
    int stakes;
    if (r < kComputerOneStakeBelow)
        stakes = 1;
    else if (r < kComputerTwoStakesBelow)
        stakes = 2;
    else
        stakes = kComputerLeastLargeStakes + engine.rand() % kComputerLargeStakeChoices;
    int bet = stakes * TurnRules::kSpinToWinStake;
    // Comes down by whole stakes: five stakes against cash for two and a half become two. It can
    // reach 0, and it ends there because changeCash() never leaves cash below zero.
    while (bet > cash)
        bet -= TurnRules::kSpinToWinStake;
    return bet;
}

// Adds at the tail so notices are shown in the order they happened. The player owns the event
// until getNextEvent() hands it out.
void Player::addEvent(Event* event)
{
    if (!event)
        return;
    event->next = nullptr;
    if (eventTail)
        eventTail->next = event;
    else
        eventHead = event;
    eventTail = event;
}

// Removes the oldest notice and passes it to the caller, who must delete it; null when none is
// waiting.
Event* Player::getNextEvent()
{
    Event* event = eventHead;
    if (!event)
        return nullptr;
    eventHead = event->next;
    // When the last notice leaves, the tail must be dropped too, or the next addEvent() would link
    // onto an event the player no longer owns.
    if (!eventHead)
        eventTail = nullptr;
    event->next = nullptr;
    return event;
}
