// One player's state during a game and the money rules through which every
// space, card and screen moves its money.
#pragma once

#include "qrvl/original/framework/FGString.h"
#include "qrvl/original/rules/MoneyLedger.h"
#include "qrvl/original/rules/RuleTimer.h"

#include <memory>
#include <optional>
#include <string>

class Car;
class FGDataReader;
class FGDataWriter;
class PlayerJournal;
struct Card;
struct CareerCard;
struct Event;
struct HouseCard;
struct QuorvelCard;
struct ShareTheWealthCard;

class Player {
public:
    static constexpr int kSeats = 16;          // driver, spouse and 14 children
    static constexpr int kFirstChildSeat = 2;
    static constexpr int kLoanAmount = 20000;
    static constexpr int kRaiseAmount = 10000;
    static constexpr int kStartingCash = 10000;
    // Far above what a game can reach, and far enough below the int's limit
    // that the rules' sums of money cannot overflow: a saved amount beyond it
    // is refused, and cash never grows past it.
    static constexpr int kMostMoney = 1000000000;
    static constexpr int kMostLoans = kMostMoney / kLoanAmount;
    // Journal flags, saved with the player.
    static constexpr unsigned kJournalBoughtHome = 16;
    // The player has made the first choice of the road: from then on the
    // tap-to-play bar also offers a spin.
    static constexpr unsigned kJournalChosePath = 32;

    Player();
    virtual ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void init(int colour, char const* name, int driverSex, bool computer, bool secondFlag,
              Car* car, int character);

    // Names and looks.
    void setNameAndSex(FGString& name, int character);
    void setCharacter(int c) { character = c; }
    int getCharacter() const { return character; }
    void setColor(int c) { colour = c; }
    int getColor() const { return colour; }
    char const* getName() const { return name.getNativeString(); }
    void setPassNPlayId(int id) { passNPlayId = id; }
    int getPassNPlayId() const { return passNPlayId; }
    void setRank(int r) { rank = r; }
    int getRank() const { return rank; }
    // Kept with the player's interface; nothing sets a portrait this way.
    void setPortrait(int p) { if (p != 0) portrait = p; }
    void CreateJournal();
    PlayerJournal* getJournal() const { return journal; }
    // Hands the journal over to a new owner; the player keeps none.
    PlayerJournal* releaseJournal() { PlayerJournal* taken = journal; journal = nullptr; return taken; }
    bool isFemale() const { return seats[0] == 1; }

    // Board position. Setting it, with the car placed there, is kept with the
    // player's interface; nothing sets it this way.
    void setBoardSpaceIdx(int index);
    int getBoardSpaceIdx() const { return boardSpace; }
    Car* getCar() const { return car; }

    // Money: moved only through MoneyDoor.
    int getCash() const { return cash; }
    int getLoans() const { return loans; }
    void setLoans(int n) { loans = n; }
    int getSalary() const;
    int getRaise() const { return raise; }
    int getTaxes() const;
    // The salary a pay rise gives, which a career's top salary caps.
    int getSalaryAfterRaise() const;
    void payRaise();
    int calcNetWorth() const;

    // Career and house.
    // The player takes the card, the one held given up: it is handed back
    // for its pile (TurnRules::PutBackCareer), or null when there was none
    // or the card is the one held, which the player then keeps.
    std::unique_ptr<CareerCard> takeJob(CareerCard* card, bool college);
    // The raises go with the job they were paid in.
    void loseRaises() { raise = 0; }
    CareerCard* getCareer() const { return career.get(); }
    bool isCollege() const { return college; }
    // The house changes hands; its price moves through the door.
    void buyHouse(HouseCard* card);
    void sellHouse();
    HouseCard* getHouse() const { return house.get(); }

    // Tiles.
    void addQuorvelCard(QuorvelCard* tile);
    QuorvelCard* takeQuorvelCard();
    int getNumQuorvelCards() const { return tileCount; }
    QuorvelCard* getQuorvelCards() const { return tiles; }

    // People in the car.
    void addSpouse();
    void addChild(int sex);
    void addTwins(int sex);
    const int* getCarOccupants() const { return seats; }
    // The first empty seat of the car.
    int getNextSeat() const { return nextSeat; }
    int getNumChildren() const;
    // Kept with the player's interface; nothing asks for the last child's sex.
    bool hadBoyNotGirl() const;
    bool hadTwins() const { return twins; }
    void spawnInitialPegs();

    // Share the Wealth and Spin to Win.
    void addShareTheWealth(ShareTheWealthCard* card);
    bool hasSTWCard(int kind) const;
    ShareTheWealthCard* getShareTheWealthCards() const { return shareCards; }
    void useSTWCard(int kind);
    // Appends the Spin to Win cards at out[*count]; kept with the player's
    // interface, as the Spin to Win screen reads the cards itself.
    void getSpin2WinCards(Card** out, int* count) const;
    void setSpin2Win(const int* numbers, int count, int wager);
    int getSpin2WinCount() const { return spin2WinCount; }
    const int* getSpin2WinNumbers() const { return spin2WinNumbers; }
    int getWager() const { return wager; }

    // Computer decisions.
    bool willBuyInvestment();
    int calcSpin2WinBet();

    // Pass-and-play notices, oldest first.
    void addEvent(Event* event);
    Event* getNextEvent();
    bool eventPending() const { return eventHead != nullptr; }
    // The notice queued last, which a later step of its event may complete.
    Event* lastEvent() const { return eventTail; }

    // Flags of the game flow.
    bool isComputer() const { return computer; }
    void setComputer(bool c) { computer = c; }
    bool getSecondFlag() const { return secondFlag; }
    int getInvestment() const { return investment; }
    void setInvestment(int n) { investment = n; }
    bool isRetired() const { return retired; }
    int getHome() const { return home; }
    // Retires to that home, keeping the worth the retirement statement
    // shows (tiles aside) so that the final ranking can tell what came after.
    void retire(int retirementHome);
    // That worth; none before retiring, or for a player retired in a game
    // saved before it was kept.
    std::optional<int> getRetirementWorth() const { return retirementWorth; }
    bool getLoseNextTurn() const { return loseNextTurn; }
    void setLoseNextTurn(bool lose) { loseNextTurn = lose; }
    bool isPrepared() const { return prepared; }
    void setPrepared(bool p) { prepared = p; }
    bool isTapped() const { return tapped; }
    void setTapped(bool t) { tapped = t; }
    unsigned getJournalFlags() const { return journalFlags; }
    void setJournalFlags(unsigned flags) { journalFlags = flags; }
    void setPendingJournalEvent(unsigned hash) { pendingJournalEvent = hash; }
    unsigned getPendingJournalEvent() const { return pendingJournalEvent; }

    void save(FGDataWriter* writer);
    // Reads a record of the saved game's version (SaveGame::kVersion or an
    // older one it reads) for the player in `seat`. False when the record
    // cannot be a player (an impossible count or id, a driver who is not the
    // character, a home without retiring or the other way round, or a record
    // cut short), told with the seat and the value found; the player is then
    // left as after init.
    bool load(FGDataReader* reader, Car* car, int savedVersion, int seat);

private:
    friend class MoneyDoor;
    // Moves cash, taking loans while it is below zero, each told to the
    // ledger when there is one, up to kMostLoans; answers the amount lent.
    int changeCash(int amount, MoneyLedger* ledger);
    // Tells the test report the player's cash, which the HUD bar's money
    // figure may only count towards.
    void reportCash() const;

    // The sections of a saved player, in the order save writes them: each
    // reads its fields into the player and answers why they cannot be a
    // player's, naming the value found, or nothing.
    std::string loadIdentity(FGDataReader* reader, Car* car);
    std::string loadCareers(FGDataReader* reader);
    std::string loadShareCards(FGDataReader* reader);
    std::string loadMoney(FGDataReader* reader);
    std::string loadTiles(FGDataReader* reader);
    std::string loadHouse(FGDataReader* reader);
    std::string loadSeats(FGDataReader* reader);
    std::string loadFlags(FGDataReader* reader);
    std::string loadEvents(FGDataReader* reader);
    std::string loadJournal(FGDataReader* reader);
    std::string loadRetirementWorth(FGDataReader* reader);

    void clearHoldings();
    void addPerson(int sex);
    void addJournalEntry(char const* eventName);

    int boardSpace = -1;
    int colour = 0;
    int character = 0;
    FGString name;
    std::unique_ptr<CareerCard> career;
    ShareTheWealthCard* shareCards = nullptr;
    int cash = 0;
    int loans = 0;
    int raise = 0;
    bool college = false;
    QuorvelCard* tiles = nullptr;
    int tileCount = 0;
    std::unique_ptr<HouseCard> house;
    int seats[kSeats];
    int nextSeat = 1;
    bool twins = false;
    int portrait = 0;
    Car* car = nullptr;
    bool computer = false;
    bool secondFlag = false;
    RuleTimer timer;
    int investment = -1;
    int spin2WinCount = 0;
    int spin2WinNumbers[4] = {0, 0, 0, 0};
    int wager = 0;
    bool retired = false;
    std::optional<int> retirementWorth;
    bool loseNextTurn = false;
    bool prepared = false;
    int passNPlayId = 0;
    Event* eventHead = nullptr;
    Event* eventTail = nullptr;
    int rank = -1;
    int home = -1;
    bool pegsAreSpawned = false;
    PlayerJournal* journal = nullptr;
    unsigned pendingJournalEvent = 0;
    unsigned journalFlags = 0;
    bool tapped = true;
};
