// The rule state machine: applying the space a car reached, the choices it
// asks for and the waits between its steps.
#include "qrvl/original/rules/Board.h"

#include "qrvl/original/rules/BoardPresenter.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/MoneyLedger.h"
#include "qrvl/original/rules/CardPile.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/ChoiceScreens.h"
#include "qrvl/original/rules/Event.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/RulesEngine.h"
#include "qrvl/original/rules/TurnRules.h"

#include <string>
#include <vector>

namespace {

// How long the rules show things, in milliseconds.
constexpr int kComputerChoiceMs = 3000;
// How long a person's house purchase is told on the HUD bar.
constexpr int kHouseBoughtMs = 3000;
// The least time a family space films the car; kFamilyAnimation also waits for the camera to
// arrive.
constexpr int kEventPanMs = 1500;
constexpr int kWeddingCardMs = 3000;
constexpr int kBabyCardMs = 4500;
// How long the bank's tile is shown before the wedding's or the birth's card comes up.
constexpr int kEventGiftMs = 3500;
constexpr int kRetireMs = 4000;
// The fade starts together with the kRetireMs wait and is shorter, so it ends within it.
constexpr int kCarFadeOutMs = 1000;
// How long the HUD bar holds the night school's fee.
constexpr int kFeeMs = 3000;
// How long the HUD bar holds a person's salary after a career's raises.
constexpr int kSalaryToldMs = 3000;

// What a wait of the board waits for besides its time.
enum class WaitAlso { Nothing, CashTransfer, AllPlayersPay, Camera };
// Whether a wait of the board lets the HUD bar's message be read: it then
// ends once its time is up and the bar stands nothing, as a message shown
// after those before it stands its time from then.
enum class Reading { None, Bar };

// Tells whether the extra condition of a wait is met; Nothing falls to the default and is met at
// once. The two transfer checks are negated because the presenter answers that they still run,
// while destinationReached already says the camera is done.
bool AlsoDone(BoardPresenter const& shown, WaitAlso also)
{
    switch (also) {
    case WaitAlso::CashTransfer: return !shown.isInCashTransfer();
    case WaitAlso::AllPlayersPay: return !shown.isAllPlayersPayInProgress();
    case WaitAlso::Camera: return shown.destinationReached();
    default: return true;
    }
}

} // namespace

// Needs both the timer's end and the end of the presenter's transition. The reading of the bar is
// left out: tickState asks barRead separately, for the rows that want it.
bool Board::DoneWaiting() const
{
    return waitTimer.isOver() && !presenter->isTransitioning();
}

bool Board::barRead() const
{
    return !presenter->isBarStanding();
}

// Offers these five timers to the caller's soonest one. A new timer the board waits on has to join
// the list, or its end is not counted there.
void Board::addTimers(SoonestTimer& soonest) const
{
    for (RuleTimer const* timer : {&waitTimer, &displayTimer, &panTimer, &clickTimer, &trailTimer})
        timer->addTo(soonest);
}

void Board::CancelDelay()
{
    // Just the plain timed wait can be cut short; states such as kSpaceShown keep their time.
    if (state != kTimedWait)
        return;
    // With 0 ms left, the next tickState may go on to nextState, though a running cash transfer or
    // a standing bar still holds it back.
    waitTimer.start(0);
    // The message waited on has been read.
    presenter->pressOnBar();
}

// Says whether the move has nothing left but to show its outcome. A kTimedWait counts when kIdle
// follows it; one that leads to kSpinToWin or kDayCare still has a step to play.
bool Board::movePlayed() const
{
    switch (state) {
    case kIdle:
    case kSpaceShown:
    case kTileFromBank:
    case kComputerChoiceShown: return true;
    case kTimedWait: return nextState == kIdle;
    default: return false;
    }
}

void Board::popup(RuleMessage const& message, int ms)
{
    presenter->showInfoPopup(message, ms);
}

void Board::showPickedSpace(const BoardSpace& space)
{
    // Without a current player there is nobody to fit the words to, so the message is the space's
    // bare name.
    RuleMessage const words = currentPlayer ? spaceWords(space, *currentPlayer) : RuleMessage{{space.name, {}}};
    presenter->showPickedSpace(&space, words);
}

MoneyDoor Board::money()
{
    return MoneyDoor(*presenter);
}

// Lists what the other players owe the current one, without moving money. With perChild the amount
// is multiplied by the payer's children: 5000 and two children make a leg of 10000, and a payer
// without children gets no leg. Without a current player the list stays empty.
std::vector<MoneyLeg> Board::everyonePaying(int amount, bool perChild) const
{
    std::vector<MoneyLeg> legs;
    for (int i = 0; currentPlayer && i < numPlayers; ++i) {
        Player* payer = players[i];
        if (payer == currentPlayer || (perChild && payer->getNumChildren() == 0))
            continue;
        legs.push_back({payer, perChild ? amount * payer->getNumChildren() : amount});
    }
    return legs;
}

int Board::everyonePays(int amount, bool perChild, MoneyCause cause)
{
    std::vector<MoneyLeg> const legs = everyonePaying(amount, perChild);
    // No legs means nobody owes anything, or there is no current player; -1 then says that no
    // money moved, and currentPlayer is not dereferenced below.
    if (legs.empty())
        return -1;
    return money().everyonePays(*currentPlayer, legs, cause);
}

// Parks the board in kTimedWait. When that ends, tickState hands then to setCurrState, so the
// entry work of the following state runs. It shows nothing itself: callers put up their message
// beforehand.
void Board::waitThen(int ms, int then)
{
    state = kTimedWait;
    waitTimer.start(ms);
    nextState = then;
}

// Enters a state together with its entry work. Assigning state directly skips that work, so the
// four states below have to be entered through here for their flag to be raised or their payments
// to start. The state is assigned before the switch, so a start method that picks another one has
// the last word.
void Board::setCurrState(int newState)
{
    state = newState;
    switch (newState) {
    case kWeddingGiftSpin:
        weddingGiftSpin = true;
        break;
    case kBabyGifts:
        startBabyGifts();
        break;
    case kDayCare:
        startDayCare();
        break;
    case kPensionSpin:
        pensionSpin = true;
        break;
    default:
        break;
    }
}

// Closes the wedding gifts and answers true when nothing is left to do. A tile the bank could not
// give sends the board to kStealTile first, and while kStealAnswer stands the answer remains
// false; weddingGiftSpin goes down once neither holds.
bool Board::doneSpinningForGifts()
{
    if (state == kStealAnswer)
        return false;
    if (tileShortage) {
        setCurrState(kStealTile);
        return false;
    }
    weddingGiftSpin = false;
    return true;
}

// Shows landedWords, which processSpace fills before the space takes effect. Given a state, it
// also enters it and starts its timer with the same ms; -1 leaves state and timer alone.
void Board::displayCurrSpace(int nextStateAfter, int ms)
{
    BoardSpace const* space = currentPlayer->getCar()->GetCurrentSpace();
    presenter->showSpace(space, landedWords, ms);
    presenter->setHudMode(kHudOnThenBothOff);
    if (nextStateAfter != -1) {
        state = nextStateAfter;
        waitTimer.start(ms);
    }
}

// Goes by way of nextState, so the following state gets its entry work from setCurrState. A state
// handed straight to displayCurrSpace needs a row of its own in kWaits instead.
void Board::showSpaceThen(int ms, int then)
{
    displayCurrSpace(kTimedWait, ms);
    nextState = then;
}

void Board::tick()
{
    tickState();
    // The start of the path is kept until the trail's time is up, whatever state the board is in
    // by then.
    if (pathStartSpace && trailTimer.isOver())
        pathStartSpace = nullptr;
}

// Carries the board on by time. A state with a row in kWaits is handled there alone, and the
// switch further down serves states without one, so a case added there for a state in the table
// would not be reached.
void Board::tickState()
{
    // What follows each wait of the board, once its time is up and what it
    // also waits for is over.
    struct Wait {
        int state;
        WaitAlso also;
        Reading reading;
        // A plain function pointer: the rows' lambdas capture nothing and get the board as b,
        // which lets one static table serve whichever board ticks.
        void (*then)(Board&);
    };
    static Wait const kWaits[] = {
        {kTileFromBank, WaitAlso::Nothing, Reading::Bar, [](Board& b) { b.state = kIdle; }},
        {kSpaceShown, WaitAlso::CashTransfer, Reading::Bar, [](Board& b) { b.state = kIdle; }},
        {kComputerChoiceShown, WaitAlso::CashTransfer, Reading::Bar, [](Board& b) { b.state = kIdle; }},
        {kToNextWedding, WaitAlso::Nothing, Reading::Bar, [](Board& b) { b.moveToNextWedding(); }},
        {kWeddingCardWait, WaitAlso::Nothing, Reading::None,
         [](Board& b) { b.showSpaceEvent(kWeddingCardShown, kWeddingCardMs); }},
        {kLostJobShown, WaitAlso::Nothing, Reading::Bar, [](Board& b) { b.state = kLostJob; }},
        {kTimedWait, WaitAlso::CashTransfer, Reading::Bar,
         [](Board& b) {
             // The old popup goes before the next state is entered, so a message put up by that
             // state's entry work is not hidden with it.
             b.presenter->hideInfoPopup();
             b.setCurrState(b.nextState);
         }},
        {kPlayShareCard, WaitAlso::Nothing, Reading::None,
         [](Board& b) { b.useSTWCard(b.cardHolder, b.cardTarget, b.cardKind, b.amount); }},
        {kBabyCardWait, WaitAlso::Nothing, Reading::None,
         [](Board& b) { b.showSpaceEvent(kBabyCardShown, kBabyCardMs); }},
        {kBabyGifts, WaitAlso::AllPlayersPay, Reading::Bar,
         [](Board& b) { b.state = b.tileShortage ? kStealTile : kIdle; }},
        {kDayCare, WaitAlso::AllPlayersPay, Reading::Bar, [](Board& b) { b.state = kIdle; }},
        {kShareTheWealthShown, WaitAlso::Nothing, Reading::Bar, [](Board& b) { b.drawShareTheWealth(); }},
        {kFamilyAnimation, WaitAlso::Camera, Reading::None, [](Board& b) { b.processSpacePostAnim(); }},
        {kWeddingCardShown, WaitAlso::Nothing, Reading::None, [](Board& b) { b.hideSpaceEvent(kWeddingGiftSpin); }},
        {kBabyCardShown, WaitAlso::CashTransfer, Reading::None, [](Board& b) { b.hideSpaceEvent(kBabyCardHidden); }},
        {kBabyCardHidden, WaitAlso::Nothing, Reading::None, [](Board& b) { b.setCurrState(kBabyGifts); }},
    };
    // At most one row runs in a tick. The state it sets is looked at on the next tick, and a wait
    // that is not over returns without reaching the switch.
    for (Wait const& wait : kWaits) {
        if (wait.state == state) {
            bool const read = wait.reading == Reading::None || barRead();
            // The three conditions hold together: a 3000 ms kTimedWait whose cash transfer still
            // runs after that time goes on when the transfer has ended and the bar has been read.
            if (DoneWaiting() && AlsoDone(*presenter, wait.also) && read)
                wait.then(*this);
            return;
        }
    }

    switch (state) {
    case kTakeSpinResult: case kShowSpinResult: case kDriving: case kPauseSpaceShown: case kPanToCar:
    case kPanToSpinner: case kStartAnimation: case kArrived: case kSpinAfterPan: case kPartyWaypoint:
        tickMove();
        break;
    case kProcessSpace:
        processSpace();
        break;
    case kNoTileLeft:
        // The space's words are shown first; the steal starts once that wait is over.
        showSpaceThen(kSpaceTextMs, kStealTile);
        break;
    case kCollegeCareerChosen:
    case kCareerChangeChosen:
        // Both states end in the same method; a career change also loses the raises before the new
        // job is taken.
        takeChosenCareer(state == kCareerChangeChosen);
        break;
    case kPlacedForStart:
        // The space is processed once the car is ready; until then the state stays and the next
        // tick asks again.
        if (currentPlayer->getCar()->isReady())
            state = kProcessSpace;
        break;
    case kForkAnswer: case kPaidForkAnswer: case kLookAheadForkAnswer:
        answerBranch();
        break;
    case kBetterHouseAnswer:
        // Choice 0 sells the present house before a better one is picked, so the sale is settled
        // by the time the list is shown. Another answer keeps the house and ends the move.
        if (RulesEngine::get().lastChoice == 0) {
            TurnRules::SellHouse(*currentPlayer, money());
            state = kBetterHouseChosen;
            screens->pushChooseHouse(currentPlayer, betterHouses, -1, nullptr);
        } else {
            state = kIdle;
        }
        break;
    case kAskUsePayCard:
        askPayCard();
        break;
    case kAskUseCollectCard:
        askCollectCard();
        break;
    case kLawsuit:
        startLawsuit();
        break;
    case kSpinToWin:
        startSpinToWin();
        break;
    case kLookAhead:
        // The fork was answered again after a back: the decision is kept for the next move.
        state = kIdle;
        break;
    case kForkAgain:
        // The question is put again for the space the car stands on. Its answer comes back through
        // answerBranch, so going back once more returns to kForkAgain.
        forkSpace = getSpaceIndex(currentPlayer->getCar()->GetCurrentSpace());
        state = kLookAheadForkAnswer;
        screens->pushBranch(currentPlayer->getCar()->GetCurrentSpace()->branchType, currentPlayer);
        break;
    case kStealTile:
        startSteal();
        break;
    default:
        break;
    }
}

// Takes up the answer to a question, where tickState carries on by time. kLawsuit and kSpinToWin
// appear in both: the tick starts them and this method answers them.
void Board::activate()
{
    RulesEngine& engine = RulesEngine::get();
    switch (state) {
    case kStarterHouseAnswer:
    case kBetterHouseChosen: tellHouseBought(); break;
    case kLostJob:
    case kShareTheWealthAnswer: state = kIdle; break;
    case kRetireAnswer:
        if (isPNP)
            queueEventForOthers(Event::kRetired, 0, currentPlayer->getHome());
        state = kIdle;
        break;
    case kCareerChangeAnswer:
        // Choice 0 goes on to pick a new career; another answer keeps the job and gives two
        // raises.
        if (engine.lastChoice == 0) {
            state = kCareerChangeCardAnswer;
            presenter->hideSpinner();
            screens->pushChooseSmallCard(0, careerOfferPile()->getNumCards());
        } else {
            // Read before the raises, so that a salary they leave unchanged is told as being at
            // the top and not as a new one.
            int const before = currentPlayer->getSalary();
            currentPlayer->payRaise();
            currentPlayer->payRaise();
            RuleMessage const told = currentPlayer->getSalary() > before
                ? RuleMessage{{"S_NEW_SALARY", {RuleValue::Money(currentPlayer->getSalary())}}}
                : RuleMessage{{"S_SALARY_AT_TOP", {}}};
            popup(told, kSalaryToldMs);
            waitThen(kSalaryToldMs, kIdle);
        }
        break;
    case kUsePayCardAnswer:
        answerPayCard();
        break;
    case kExemptionAnswer:
        answerBlock();
        break;
    case kPayCardTargetAnswer:
        answerPayCardTarget();
        break;
    case kUseCollectCardAnswer:
        answerCollectCard();
        break;
    case kLawsuit:
        answerLawsuit();
        break;
    case kSpinToWin:
        answerSpinToWin();
        break;
    case kCareerChangeCardAnswer:
        // Set before the call, because chooseCollegeCareer falls back to kIdle when it has nothing
        // to offer; the other order would overwrite that.
        state = kCareerChangeChosen;
        chooseCollegeCareer();
        break;
    case kCollegeCareerAnswer:
        state = kCollegeCareerChosen;
        chooseCollegeCareer();
        break;
    case kStealAnswer:
        answerSteal();
        break;
    case kSuedExemptionAnswer:
        answerSuedExemption();
        break;
    default:
        break;
    }
}

// Applies the space under the current player's car and leaves the board in the state that
// continues it. Types that need a wait, a spin or a screen are just set up here; tickState and
// activate take them further.
void Board::processSpace()
{
    RulesEngine& engine = RulesEngine::get();
    Player* player = currentPlayer;
    Car* car = player->getCar();
    BoardSpace* space = car->GetCurrentSpace();
    space->CheckForJournalEvents(player);
    // The words are fixed before Process and the payments below change the player, so they
    // describe the player as they landed. displayCurrSpace shows them later.
    landedWords = spaceWords(*space, *player);
    space->Process(player, money());
    switch (space->type) {
    case BoardSpace::PB: case BoardSpace::PC: case BoardSpace::SF: case BoardSpace::HD: case BoardSpace::HK:
        payBank(player, space);
        break;
    case BoardSpace::CB: case BoardSpace::WC:
        collectFromBank(player, space);
        break;
    case BoardSpace::LF: case BoardSpace::HL: {
        presenter->hideBank();
        // A value of 0 means no fee, so the payment and the vibration are both skipped.
        if (space->value != 0) {
            money().bankIsPaid(*player, space->value, MoneyCause::TileSpaceFee);
            engine.vibrate(RulesEngine::kLostMoneyVibrationMs);
        }
        QuorvelCard* tile = static_cast<QuorvelCard*>(tilePile->drawOne(true));
        // The fee has been paid by now. Without a tile the board goes to kNoTileLeft, which shows
        // the space and then leads to the steal.
        if (!tile) {
            state = kNoTileLeft;
            break;
        }
        // For a computer the HUD is handed 0 in place of the tile's value; the player still gets
        // the tile itself.
        presenter->enterQuorvelCardTransferFromBank(player->isComputer() ? 0 : tile->value);
        player->addQuorvelCard(tile);
        displayCurrSpace(kTileFromBank, kSpaceTextMs);
        engine.playSound(space->type == BoardSpace::LF ? "good_sound" : "player_holiday");
        break;
    }
    case BoardSpace::LJ:
        if (player->isComputer())
            presenter->addToReport({{"S_AI_LOST_JOB", {player->getName()}}});
        engine.playSound(player->isFemale() ? "player_lose_job_f" : "player_lose_job_m");
        showSpaceThen(kSpaceTextMs, kLostJobShown);
        break;
    case BoardSpace::BB:
    case BoardSpace::GM:
        // Nothing is told yet: when the time is up and the camera has arrived,
        // processSpacePostAnim gives the tile and reports the event.
        state = kFamilyAnimation;
        waitTimer.start(kEventPanMs);
        presenter->panToEvent(car, space->type == BoardSpace::GM);
        break;
    case BoardSpace::S2:
        showSpaceThen(kSpaceTextMs, kSpinToWin);
        break;
    case BoardSpace::CC:
        state = kCollegeCareerAnswer;
        // A computer chooses at once, which replaces the state set above. A person picks a small
        // card first, and activate then makes the offer.
        if (player->isComputer()) {
            engine.playSound("good_sound");
            state = kCollegeCareerChosen;
            chooseCollegeCareer();
        } else {
            screens->pushChooseSmallCard(0, careerOfferPile()->getNumCards());
            presenter->hideSpinner();
        }
        break;
    case BoardSpace::SH:
        presenter->hideBank();
        engine.playSound("good_sound");
        buyStarterHome();
        break;
    case BoardSpace::CJ:
        changeCareer();
        break;
    case BoardSpace::BH:
        engine.playSound("good_sound");
        buyBetterHome();
        break;
    case BoardSpace::BR:
    case BoardSpace::B5:
        presenter->hideBank();
        doBranchSpace(player);
        break;
    case BoardSpace::LS:
        showSpaceThen(kSpaceTextMs, kLawsuit);
        break;
    case BoardSpace::EL:
        displayCurrSpace(kToNextWedding, kSpaceTextMs);
        break;
    case BoardSpace::SA:
        showSpaceThen(kSpaceTextMs, kSpinAgain);
        engine.playSound("player_school");
        break;
    case BoardSpace::OC:
        // The payments start when the wait ends, since its way through setCurrState is what calls
        // startDayCare.
        showSpaceThen(kSpaceTextMs, kDayCare);
        break;
    case BoardSpace::PN:
        showSpaceThen(kSpaceTextMs, kPensionSpin);
        break;
    case BoardSpace::RT:
        retire();
        break;
    case BoardSpace::SW:
        displayCurrSpace(kShareTheWealthShown, kSpaceTextMs);
        break;
    case BoardSpace::PD:
    case BoardSpace::PR:
        // The salary is counted on the bar and the space said before the
        // turn goes on, even where the board ends the move without a word.
        displayCurrSpace(kSpaceShown, kSpaceTextMs);
        break;
    default:
        // Spaces without a rule of their own: some end the move without a word.
        if (space->EndsMoveSilently())
            state = kIdle;
        else
            displayCurrSpace(kSpaceShown, kSpaceTextMs);
        break;
    }
}

// Runs once the camera has reached the event. Both branches hand out the tile through
// handleSpaceEvent before they report; they differ in the wait that follows and in the event
// queued for the others.
void Board::processSpacePostAnim()
{
    Player* player = currentPlayer;
    BoardSpace const* space = player->getCar()->GetCurrentSpace();
    space->ProcessPostAnim(player);
    if (space->type == BoardSpace::GM) {
        handleSpaceEvent(player, kWeddingCardWait, Event::kMarried, 0);
        presenter->addToReport({{"", {player->getName()}}, {"S_GTMRRY_M", {}}});
    } else {
        handleSpaceEvent(player, kBabyCardWait, Event::kChild, space->value);
        static char const* const kBirthTexts[] = {"S_HADBOY", "S_HADGRL", "S_HADTWN"};
        // A value outside 0 to 2 falls back to 0, which keeps the index within the three texts: 2
        // gives S_HADTWN, 7 gives S_HADBOY.
        int kind = space->value >= 0 && space->value <= 2 ? space->value : 0;
        presenter->addToReport({{"", {player->getName()}}, {kBirthTexts[kind], {}}});
    }
}

// Gives the bank's tile and starts the wait that leads to the event's card: kWeddingCardWait and
// kBabyCardWait both go on to showSpaceEvent.
void Board::handleSpaceEvent(Player* player, int nextStateAfter, int eventType, int kind)
{
    presenter->hideBank();
    state = nextStateAfter;
    waitTimer.start(kEventGiftMs);
    QuorvelCard* tile = tilePile->empty() ? nullptr : static_cast<QuorvelCard*>(tilePile->drawOne(true));
    if (tile) {
        presenter->enterQuorvelCardTransferFromBank(player->isComputer() ? 0 : tile->value);
        player->addQuorvelCard(tile);
    } else {
        // The steal is put off, not started here, because the card and the gifts come first.
        // doneSpinningForGifts and the kBabyGifts row look at this flag afterwards and go to
        // kStealTile.
        tileShortage = true;
    }
    // The gifts the others pay are spun or counted later (noteGiftInNotices).
    if (isPNP)
        queueEventForOthers(eventType, 0, kind);
}

// Writes the gift into notices that were queued with an amount of 0. It looks at the last event of
// the other players and wants both the type and the current player's id to match, so a notice
// followed by a newer one keeps its 0.
void Board::noteGiftInNotices(int eventType, int gift)
{
    if (!isPNP)
        return;
    for (int i = 0; i < numPlayers; ++i) {
        Event* notice = players[i] == currentPlayer ? nullptr : players[i]->lastEvent();
        if (notice && notice->type == eventType && notice->subject == currentPlayer->getPassNPlayId())
            notice->amount = gift;
    }
}

// Puts up the card and waits ms, after which hideSpaceEvent takes it down. The state also picks
// the card: kWeddingCardShown means the wedding, anything else a birth, whose card follows the
// space's value.
void Board::showSpaceEvent(int nextStateAfter, int ms)
{
    state = nextStateAfter;
    waitTimer.start(ms);
    presenter->setHudMode(kHudBothOff);
    presenter->enableHud(false);
    if (nextStateAfter == kWeddingCardShown) {
        presenter->showEventCard("S_GET_MARRIED", "S_PLY_WED", "menu/gfx/JNL_Marriage.png@linear");
        return;
    }
    switch (currentPlayer->getCar()->GetCurrentSpace()->value) {
    case 1:
        presenter->showEventCard("S_HAVE_BABY", "SBG", "menu/gfx/JNL_BabyGirl.png@linear");
        break;
    case 2:
        presenter->showEventCard("S_HAD_TWINS", "SBT", "menu/gfx/JNL_Twins.png@linear");
        break;
    default:
        presenter->showEventCard("S_HAVE_BABY", "SBB", "menu/gfx/JNL_BabyBoy.png@linear");
        break;
    }
}

// Goes through setCurrState so that kWeddingGiftSpin raises its flag. kBabyCardHidden has no entry
// work; its own row moves on to kBabyGifts.
void Board::hideSpaceEvent(int nextStateAfter)
{
    presenter->hideEventCard();
    setCurrState(nextStateAfter);
}

// Just asks the question: answerBranch takes the answer on a later tick. A computer gets no
// screen, since its way is drawn there.
void Board::doBranchSpace(Player* player)
{
    BoardSpace const* space = player->getCar()->GetCurrentSpace();
    if (!player->isComputer())
        screens->pushBranch(space->branchType, player);
    state = space->type == BoardSpace::B5 ? kPaidForkAnswer : kForkAnswer;
}

// Stores the chosen way for the move to come and does not move the car. Choice 1 stores
// fork->next, another choice fork->value: with next 40 and value 25, choice 0 puts 25 in
// forkIndex.
void Board::answerBranch()
{
    RulesEngine& engine = RulesEngine::get();
    Player* player = currentPlayer;
    Car* car = player->getCar();
    BoardSpace* fork = car->GetCurrentSpace();
    int choice;
    if (player->isComputer()) {
        choice = engine.rand() % 2;
    } else {
        choice = engine.lastChoice;
        // Going back leaves before a way is stored or a fee paid, so the question can be asked
        // again without undoing anything.
        if (choice == kAnswerBack) {
            state = kForkAgain;
            return;
        }
    }
    car->CheckNextBranchSpaceIsOccupied(choice);
    forkStored = true;
    forkIndex = choice == 1 ? fork->next : fork->value;
    forkSpace = getSpaceIndex(fork);
    if (fork->type == BoardSpace::B5 && choice != 1) {
        RuleValue const fee = RuleValue::Money(kNightSchoolFee);
        RuleText const told = player->isComputer() ? RuleText{"S_AI_NIGHT_FEE", {player->getName(), fee}}
                                                   : RuleText{"S_PLY_NIGHT_FEE", {fee}};
        // Message and wait both last as long as the longer of the transfer and kFeeMs: a transfer
        // of 4200 ms holds them 4200 ms, one of 0 ms holds them 3000 ms.
        int ms = money().bankIsPaid(*player, kNightSchoolFee, MoneyCause::CollegeFee);
        popup({told}, ms > kFeeMs ? ms : kFeeMs);
        engine.vibrate(RulesEngine::kLostMoneyVibrationMs);
        if (!player->isComputer())
            engine.playSound("lost_money");
        waitThen(ms > kFeeMs ? ms : kFeeMs, kIdle);
        return;
    }
    state = kIdle;
}

// Answers careerPile even when that one is empty too; chooseCollegeCareer deals with that case.
CardPile* Board::careerOfferPile() const
{
    // Once the college careers are all taken, the others are offered, so a
    // student never leaves the choice without a career.
    return collegeCareerPile->getNumCards() > 0 ? collegeCareerPile : careerPile;
}

// Offers two cards, the last single one, or the career the player already has when neither pile
// holds a card. The choice is carried out later by takeChosenCareer for a person and right here
// for a computer.
void Board::chooseCollegeCareer()
{
    Player* player = currentPlayer;
    offeredCareers[0] = offeredCareers[1] = nullptr;
    // Remembered for takeOfferedCareer, which draws the chosen card from this same pile and tells
    // from it whether the job is a college one.
    offerPile = careerOfferPile();
    int left = offerPile->getNumCards();
    singleCareer = left <= 1;
    if (left > 1) {
        Card* first;
        Card* second;
        offerPile->drawTwo(&first, &second);
        offeredCareers[0] = static_cast<CareerCard*>(first);
        offeredCareers[1] = static_cast<CareerCard*>(second);
    } else if (left == 1) {
        offeredCareers[0] = static_cast<CareerCard*>(offerPile->getCards());
    } else {
        offeredCareers[0] = player->getCareer();
    }
    if (!offeredCareers[0]) {
        // No card in either pile and no career to keep: nothing can be offered.
        RulesEngine::get().fatal("no career to offer");
        state = kIdle;
        return;
    }
    if (player->isComputer()) {
        state = kComputerChoiceShown;
        CareerCard* card = offeredCareers[0];
        // The higher salary wins and a tie keeps the first card: 60000 against 80000 takes the
        // second.
        if (offeredCareers[1] && offeredCareers[1]->salary > card->salary)
            card = offeredCareers[1];
        player->loseRaises();
        takeOfferedCareer(card);
        // Shown after the job was taken, so getCareer already answers the new card.
        screens->pushChooseCareer(player, player->getCareer(), nullptr, kComputerChoiceMs);
        return;
    }
    if (!offeredCareers[1])
        RulesEngine::get().lastChoice = 0;
    screens->pushChooseCareer(player, offeredCareers[0], offeredCareers[1], -1);
}

// Makes the offered card the player's job. The card has to come out of the pile first; then what
// takeJob returns is put back through PutBackCareer. When drawThisCard fails, as for the player's
// own career offered from empty piles, the present job is taken again.
void Board::takeOfferedCareer(CareerCard* card)
{
    Player* player = currentPlayer;
    if (!card)
        return;
    if (offerPile && offerPile->drawThisCard(card))
        TurnRules::PutBackCareer(player->takeJob(card, offerPile == collegeCareerPile), *careerPile,
                                 *collegeCareerPile);
    else if (player->getCareer())
        player->takeJob(player->getCareer(), player->isCollege()); // both piles were empty: it stays
}

void Board::takeChosenCareer(bool loseRaisesFirst)
{
    Player* player = currentPlayer;
    int choice = RulesEngine::get().lastChoice;
    // Choice 1 counts when a second card was offered; otherwise the first card is taken.
    CareerCard* card = (choice == 1 && offeredCareers[1]) ? offeredCareers[1] : offeredCareers[0];
    if (loseRaisesFirst)
        player->loseRaises();
    takeOfferedCareer(card);
    if (!player->isComputer())
        RulesEngine::get().playSound("menu_open");
    offeredCareers[0] = offeredCareers[1] = nullptr;
    // Stands when no raise is left to tell; otherwise waitThen below replaces it with a timed wait
    // that ends in kIdle.
    state = kIdle;
    // The raises a new career keeps add to the salary its card showed.
    if (player->getRaise() > 0) {
        popup({{"S_RAISES_KEPT", {RuleValue::Money(player->getSalary())}}}, kSalaryToldMs);
        waitThen(kSalaryToldMs, kIdle);
    }
}

// A person is asked on a screen and answered in activate. A computer decides by a draw: an even
// number takes a new career, an odd one keeps the job with two raises.
void Board::changeCareer()
{
    Player* player = currentPlayer;
    if (!player->isComputer()) {
        screens->pushBranch(player->getCar()->GetCurrentSpace()->branchType, player);
        state = kCareerChangeAnswer;
        return;
    }
    if (RulesEngine::get().rand() % 2 == 0) {
        state = kCareerChangeChosen;
        chooseCollegeCareer();
        return;
    }
    int const before = player->getSalary();
    player->payRaise();
    player->payRaise();
    state = kComputerChoiceShown;
    popup({{"", {player->getName()}}, {player->getSalary() > before ? "S_20K" : "S_KEEPS_JOB_AT_TOP", {}}},
          kComputerChoiceMs);
    waitTimer.start(kComputerChoiceMs);
}

// A person picks from the pile on a screen, and activate then has the purchase told. A computer
// draws its card and settles the purchase here, so its screen just shows the outcome for
// kComputerChoiceMs.
void Board::buyStarterHome()
{
    Player* player = currentPlayer;
    if (!player->isComputer()) {
        state = kStarterHouseAnswer;
        screens->pushChooseHouse(player, starterHouses, -1, nullptr);
        return;
    }
    HouseCard* card = static_cast<HouseCard*>(starterHouses->drawOne(true));
    if (card)
        tellComputersHouse(*card);
    TurnRules::BuyHouse(*player, card, money());
    state = kComputerChoiceShown;
    screens->pushChooseHouse(player, starterHouses, kComputerChoiceMs, card);
}

void Board::tellComputersHouse(HouseCard const& house)
{
    // Said before the money moves, so that the payment is told as the
    // house's price and a sale's words join it, as a person's are.
    popup({{"S_AI_NEW_HOME", {currentPlayer->getName(), house.textId, RuleValue::Money(house.price)}}},
          kComputerChoiceMs);
}

// Reads the house the player now owns, so it has to run after the purchase. It ends the move
// itself, at once or after kHouseBoughtMs.
void Board::tellHouseBought()
{
    // A computer's house was shown on its card; a person reads what they
    // bought on the HUD bar, where the money has just gone.
    HouseCard const* house = currentPlayer->getHouse();
    if (currentPlayer->isComputer() || !house) {
        state = kIdle;
        return;
    }
    popup({{"S_PL_NEW_HOME", {house->textId, RuleValue::Money(house->price)}}}, kHouseBoughtMs);
    waitThen(kHouseBoughtMs, kIdle);
}

void Board::buyBetterHome()
{
    Player* player = currentPlayer;
    if (!player->isComputer()) {
        state = kBetterHouseAnswer;
        presenter->setHudMode(kHudBothOff);
        HouseCard* house = player->getHouse();
        // A player without a house is shown 0 for both amounts, which avoids reading a null card.
        RuleMessage text2{
            {"S_BTRHM2", {RuleValue::Money(house ? house->price : 0), RuleValue::Money(house ? house->saleValue : 0)}}};
        screens->pushYesNo({{"S_BTRHM", {}}}, {{"S_BTRHM1", {}}}, text2);
        return;
    }
    // Without a better house left to buy, the player keeps its own.
    if (RulesEngine::get().rand() % 2 == 0 || betterHouses->empty()) {
        state = kComputerChoiceShown;
        waitTimer.start(kComputerChoiceMs);
        popup({{"", {player->getName()}}, {"S_AI_NOSELL", {}}}, kComputerChoiceMs);
        return;
    }
    // The pile cannot be empty here, as the test above has returned in that case, so the card is
    // used without a check.
    HouseCard* card = static_cast<HouseCard*>(betterHouses->drawOne(true));
    tellComputersHouse(*card);
    // The old house is sold before the new one is paid for, so the proceeds come in ahead of the
    // price.
    TurnRules::SellHouse(*player, money());
    TurnRules::BuyHouse(*player, card, money());
    state = kComputerChoiceShown;
    screens->pushChooseHouse(player, betterHouses, kComputerChoiceMs, card);
}

// A person decides on the retire screen, and activate ends the move. For a computer the decision,
// the report and the wait all happen here.
void Board::retire()
{
    Player* player = currentPlayer;
    RulesEngine& engine = RulesEngine::get();
    if (!player->isComputer()) {
        screens->pushRetire(player, &reserveTiles);
        state = kRetireAnswer;
        engine.playSound("player_retire");
        return;
    }
    int home = 1;
    char const* word = "S_COUNT";
    // The draw takes place just when a reserve tile is left. An even number takes the largest one
    // and sets home to 0; otherwise home stays 1.
    if (reserveTiles && engine.rand() % 2 == 0) {
        TurnRules::TakeLargestTile(*player, &reserveTiles, *presenter);
        home = 0;
        word = "S_MILLION";
    }
    // Built after the tile was taken and before player->retire, so worth and tile count reflect
    // that decision.
    RuleMessage text{{"S_AI_RETIRE_MILL",
                      {player->getName(), word, RuleValue::Money(TurnRules::RetirementWorth(*player, false)),
                       std::to_string(player->getNumQuorvelCards())}}};
    presenter->addToReport(text);
    popup(text, kRetireMs);
    player->retire(home);
    waitThen(kRetireMs, kIdle);
    player->getCar()->Fade(true, kCarFadeOutMs);
}

// Counts the next links to the nearest BoardSpace::GM ahead and prepares a move of that length.
// Counting starts with the space after the car's, so three links away gives prepareToMove(3), and
// a car already on such a space looks for another.
void Board::moveToNextWedding()
{
    BoardSpace* space = currentPlayer->getCar()->GetCurrentSpace();
    int count = 0;
    // Never walk further than the board is long, whatever the links say.
    for (int steps = 0; space && steps < kNumSpaces; ++steps) {
        // A null link fails the loop's test on the following round, and the move then ends in
        // kIdle.
        space = getSpace(space->next);
        ++count;
        if (space && space->type == BoardSpace::GM) {
            prepareToMove(count);
            return;
        }
    }
    state = kIdle; // no wedding ahead
}

// The event is created here and handed to the player; no pointer to it is kept on this side.
void Board::queueEvent(Player* player, int type, int subject, int eventAmount, int flag, int sub)
{
    player->addEvent(new Event(type, subject, eventAmount, flag, sub));
}

// The others get separate Event objects, so noteGiftInNotices can fill in the amount one by one.
// The current player's id goes in as the subject, by which that method finds the notices again.
void Board::queueEventForOthers(int type, int eventAmount, int sub)
{
    for (int i = 0; i < numPlayers; ++i) {
        if (players[i] != currentPlayer)
            players[i]->addEvent(new Event(type, currentPlayer->getPassNPlayId(), eventAmount, 0, sub));
    }
}
