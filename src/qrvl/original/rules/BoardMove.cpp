// One move: the spin of the wheel, its result, the investment it pays and
// the drive of the current player's car along the spaces.
#include "qrvl/original/rules/Board.h"

#include "qrvl/original/rules/BoardPresenter.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/PartyHooks.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/RulesEngine.h"
#include "qrvl/original/framework/TestReport.h"

#include <string>

namespace {

// Lengths of the move's waits, in milliseconds.
constexpr int kPanMs = 250;
// Multiplied by the spin's speed: a speed of 50 sets the wait timer to 650 ms.
constexpr int kSpinMsPerSpeed = 13;
constexpr int kFirstClickMs = 169;
constexpr int kClickLeadMs = 369;
constexpr int kShowNumberMs = 1300;
constexpr int kInvestmentMs = 4500;
// An amount of money, unlike the waits around it.
constexpr int kInvestmentPrize = 5000;
constexpr int kStartDriveMs = 500;
constexpr int kPauseSpaceMs = 1000;
constexpr int kTrailMs = 1000;

} // namespace

// The speed is only noted here; spin() reads it once the view has reached the wheel. A random
// speed lies from 0 to 99.
void Board::startSpin(int minPanMs, int speed)
{
    startSpin(minPanMs);
    spinSpeed = speed == kRandomSpinSpeed ? RulesEngine::get().rand() % 100 : speed;
}

// Begins the pan to the wheel and leaves the turning to tickMove, which goes through kPanToSpinner
// and kSpinAfterPan to spin(). Called directly, it keeps the speed of the spin before.
void Board::startSpin(int minPanMs)
{
    presenter->disableTouchSpin();
    presenter->enableHud(false);
    spinnerValue = -1;
    presenter->hideArrowPopup();
    state = kPanToSpinner;
    waitTimer.start(kPanMs);
    presenter->panToSpinner();
    // Waits for kSpinAfterPan, apart from the wait timer that holds kPanToSpinner. It is never
    // shorter than the pan itself: 100 asks for 250 ms, 900 for 900.
    panTimer.start(minPanMs > kPanMs ? minPanMs : kPanMs);
}

void Board::forceSpin(int)
{
    presenter->disableTouchSpin();
    presenter->enableHud(false);
    spinnerValue = -1;
    presenter->doRandomSpin(false);
    spin();
}

void Board::spin()
{
    presenter->panToSpinner();
    // Only a computer's wheel is set turning here, and only if it is not turning already; for a
    // person this method starts no wheel.
    if (!presenter->isWheelSpinning() && currentPlayer && currentPlayer->isComputer()) {
        // A computer player's spin is never refused: a saved second flag
        // would otherwise leave it waiting for ever.
        if (!presenter->doRandomSpin(false))
            return;
    }
    // Set only once the wheel has been dealt with. A return above leaves the state at
    // kSpinAfterPan, and the next tick calls spin() again.
    state = kTakeSpinResult;
    TestReport::Write("wheel spinning");
    waitTimer.start(spinSpeed * kSpinMsPerSpeed);
    presenter->hideArrowPopup();
    presenter->hideInfoPopup();
    RulesEngine::get().playSound("spinner_click");
    clickPhase = kFirstClickDue;
    clickTimer.start(kFirstClickMs);
}

void Board::tickSpinResult()
{
    RulesEngine& engine = RulesEngine::get();
    if (clickPhase == kFirstClickDue && clickTimer.isOver()) {
        engine.playSound("spinner_click");
        clickTimer.start(waitTimer.remainingTime() - kClickLeadMs - engine.getTickTime());
        clickPhase = kLastClickDue;
    }
    // The presenter's wheel decides when the spin is over, not the wait timer, so the number is
    // read only from a wheel at rest.
    if (presenter->isWheelSpinning())
        return;
    engine.stopSound("spinner_click");
    spinnerValue = presenter->getValuePointedTo();
    TestReport::Write("wheel rest %d", spinnerValue);
    engine.playSound("spinner_number");
    endSpin();
}

// Shows the number and pays an investment on it, whoever's spin it is. Without a winner the number
// stands 1300 ms; with one the wait is started afresh at 4500 ms for the message.
void Board::endSpin()
{
    state = kShowSpinResult;
    waitTimer.start(kShowNumberMs);
    investmentTold = false;
    presenter->displaySpinner(spinnerValue, kShowNumberMs);
    Player* winner = nullptr;
    for (int i = 0; i < numPlayers && !winner; ++i) {
        int investment = players[i]->getInvestment();
        // Investments are counted from 0 and the wheel from 1, so an investment of 4 wins when the
        // wheel shows 5. -1 means the player has none. The loop stops at the first match, so one
        // spin pays one player at most.
        if (investment != -1 && investment == spinnerValue - 1)
            winner = players[i];
    }
    if (!winner)
        return;
    // In pass and play the message speaks to the current player, so another's win is told by name;
    // otherwise it speaks to the person, and a computer's win is told by name.
    bool aboutOther = isPNP ? winner != currentPlayer : winner->isComputer();
    RuleValue const payout = RuleValue::Money(kInvestmentPrize);
    RuleText text = aboutOther ? RuleText{"S_AI_WON_INVEST", {winner->getName(), payout}}
                               : RuleText{"S_PLYR_WON_INVEST", {payout}};
    // A skip of the computers' turns reports the person's payouts.
    if (!winner->isComputer())
        presenter->addToReport({text});
    popup({text}, kInvestmentMs);
    investmentTold = true;
    presenter->overrideSpinner(spinnerValue);
    waitTimer.start(kInvestmentMs);
    money().bankPays(*winner, kInvestmentPrize, MoneyCause::InvestmentPrize);
    presenter->enableHud(false);
    RulesEngine::get().playSound("player_get_cash");
}

// Sends the finished spin where it belongs. The special spins are sorted out before the ordinary
// move, since their number must not drive the car.
void Board::leaveSpinResult()
{
    presenter->hideSpinner();
    if (numPlayers == 0) {
        state = kFirstRollerResult;
        return;
    }
    if (weddingGiftSpin) {
        state = kWeddingGiftSpin;
        return;
    }
    if (pensionSpin) {
        state = kPensionSpin;
        return;
    }
    presenter->hideArrowPopup();
    if (spin2Win) {
        calcSpin2WinResults();
        return;
    }
    // A retired player's spin can still have paid an investment in endSpin, but no drive follows.
    if (currentPlayer->isRetired()) {
        state = kIdle;
        return;
    }
    waitTimer.start(kPanMs);
    state = kPanToCar;
    presenter->panToCar(currentPlayer->getCar());
}

void Board::startMoveAnimation(bool fromWaypoint)
{
    // The waypoint mode is stopped only on arrival, so coming back from it has to pass this test
    // by, or the move would return to kPartyWaypoint for ever.
    if (!fromWaypoint && PartyHooks::Get().IsWaypointMode()) {
        state = kPartyWaypoint;
        return;
    }
    state = kStartAnimation;
    currentPlayer->getCar()->PlayStartAnim();
}

// A count of -1 takes the forced step count when one is set, else the number on the wheel; any
// other count is used as given.
void Board::prepareToMove(int count)
{
    state = kDriving;
    waitTimer.start(kStartDriveMs);
    if (count == -1)
        count = forcedStepCount != 0 ? forcedStepCount : spinnerValue;
    stepCount = count;
    Car* car = currentPlayer->getCar();
    if (count < 1 || !car->GetCurrentSpace()) {
        // No number or no place to start from: there is no move to make.
        state = kIdle;
        return;
    }
    RulesEngine::get().playSound("car_move");
    doCarCalcs(car->GetCurrentSpace());
    TestReport::Write("car driving %s", currentPlayer->getName());
}

// Lays the whole path before the car starts. A car never ends on a space another car holds: with 3
// steps and the third space taken, the path runs on to the fourth, and further until a space is
// free or the board gives no next one.
void Board::doCarCalcs(BoardSpace* from)
{
    Car* car = currentPlayer->getCar();
    int n = stepCount;
    BoardSpace* space = getNextSpace(from, -1);
    car->AddToPath(space, true);
    int remaining = n - 1;
    // The loop tests only the spaces it adds itself, so for a single step the first space is
    // tested here.
    if (n == 1)
        remaining = space && !spaceEmpty(space) ? 1 : 0;
    while (remaining != 0 && space) {
        space = getNextSpace(space, -1);
        if (!space)
            break;
        car->AddToPath(space, false);
        // On the last step the count stays at 1 while the space is taken, which adds one more
        // space each time round.
        if (remaining == 1)
            remaining = spaceEmpty(space) ? 0 : 1;
        else
            --remaining;
    }
    car->Go();
    car->PlayStartSmokeAnim();
    pathStartSpace = from;
}

// Answers the space after `from`, or null when there is none. An explicit choice counts only at a
// fork, where 1 follows `next` and any other follows `value`, which there holds a space index.
// Elsewhere the choice is ignored and a stored decision or `next` applies.
BoardSpace* Board::getNextSpace(BoardSpace* from, int choice)
{
    if (!from)
        return nullptr;
    int index;
    bool fork = from->type == BoardSpace::BR || from->type == BoardSpace::B5;
    if (choice != -1 && fork) {
        index = choice == 1 ? from->next : from->value;
    } else if (forkStored) {
        bool lookAhead = state == kLookAhead || state == kLookAheadForkAnswer;
        if (!lookAhead) {
            index = forkIndex;
            // A stored decision serves one step: the first space of the path takes it, and the
            // rest follow their own `next`.
            forkStored = false;
        } else {
            // Looking ahead keeps the decision, so it has to be tied to its own fork, or each
            // space asked about would lead to the same index.
            index = getSpaceIndex(from) == forkSpace ? forkIndex : from->next;
        }
    } else {
        index = from->next;
    }
    return getSpace(index);
}

// The current player's own car does not count, nor does a car not placed on the board.
bool Board::spaceEmpty(const BoardSpace* space) const
{
    for (int i = 0; i < numPlayers; ++i) {
        if (i == currentPlayerIndex)
            continue;
        Car* car = players[i]->getCar();
        if (car && car->isPlaced() && car->GetCurrentSpace() == space)
            return false;
    }
    return true;
}

Car* Board::getCarInSpace(const BoardSpace* space, bool excludeCurrent) const
{
    for (int i = 0; i < numPlayers; ++i) {
        if (excludeCurrent && players[i] == currentPlayer)
            continue;
        Car* car = players[i]->getCar();
        if (car && car->isPlaced() && car->GetCurrentSpace() == space)
            return car;
    }
    return nullptr;
}

// Keeps a copy of the fork decision, which getNextSpace uses up, for RestoreBranchStatus to put
// back. There is one copy, so a second call overwrites the first.
void Board::StoreBranchStatus()
{
    savedForkStored = forkStored;
    savedForkIndex = forkIndex;
}

void Board::RestoreBranchStatus()
{
    forkStored = savedForkStored;
    forkIndex = savedForkIndex;
}

// Carries the move one step per tick, from the pan to the wheel through the spin and drive to
// kProcessSpace, where the space's own rules take over. States that are not the move's are
// ignored.
void Board::tickMove()
{
    Car* car = currentPlayer->getCar();
    switch (state) {
    case kTakeSpinResult:
        tickSpinResult();
        break;
    case kShowSpinResult:
        // A won investment is read before the move goes on.
        if (DoneWaiting() && (!investmentTold || barRead()))
            leaveSpinResult();
        break;
    case kDriving:
        if (car->getState() == Car::kPaused && car->GetCurrentSpace()->IsPauseSpace()) {
            TestReport::Write("car stopped %d %s", getSpaceIndex(car->GetCurrentSpace()), currentPlayer->getName());
            RulesEngine::get().playSound("player_get_cash");
            BoardSpace const* passed = car->GetCurrentSpace();
            // Made before Process moves the money, because the amounts are worked out from the
            // player's cash as it stands.
            RuleMessage const words = spaceWords(*passed, *currentPlayer);
            passed->Process(currentPlayer, money());
            presenter->showSpace(passed, words, kPauseSpaceMs);
            displayTimer.start(kPauseSpaceMs);
            state = kPauseSpaceShown;
        } else if (car->getState() == Car::kArrived) {
            TestReport::Write("car arrived %d %s", getSpaceIndex(car->GetCurrentSpace()), currentPlayer->getName());
            car->PlayEndAnim();
            state = kArrived;
            trailTimer.start(kTrailMs);
        }
        break;
    case kPauseSpaceShown:
        if (displayTimer.isOver()) {
            state = kDriving;
            // Without this the car would still be paused on the same space, and the next tick of
            // kDriving would process that space a second time.
            car->setState(Car::kMoving);
            TestReport::Write("car driving %s", currentPlayer->getName());
        }
        break;
    case kPanToCar:
    case kPanToSpinner:
        // Both the least time and the view's arrival are needed, so a short pan still takes its
        // 250 ms and a long one is not cut off.
        if (!DoneWaiting() || !presenter->destinationReached())
            break;
        if (state == kPanToSpinner) {
            presenter->panToSpinner();
            state = kSpinAfterPan;
        } else if (currentPlayer->isRetired()) {
            state = kIdle;
        } else {
            presenter->panToCar(car);
            startMoveAnimation(false);
        }
        break;
    case kStartAnimation:
        if (car->StartAnimFinished())
            prepareToMove(-1);
        break;
    case kPartyWaypoint:
        if (PartyHooks::Get().ProcessWaypointMode())
            startMoveAnimation(true);
        break;
    case kArrived:
        if (car->EndAnimFinished()) {
            PartyHooks::Get().StopWaypointMode();
            state = kProcessSpace;
        }
        break;
    case kSpinAfterPan: {
        // A computer's wheel turns once the announcement of its turn has
        // been read; a wheel already turning is a spin under way.
        bool const computerSpins = currentPlayer && currentPlayer->isComputer() && !presenter->isWheelSpinning();
        if (panTimer.isOver() && (!computerSpins || barRead()))
            spin();
        break;
    }
    default:
        break;
    }
}
