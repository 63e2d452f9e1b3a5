// The mode stack: changes wait for the next tick, one pending change at a
// time, and the order in which modes are activated, deactivated and deleted.
#include "tests/qrvl/support/FrameworkTestSupport.h"

#include "qrvl/original/framework/FGModeManager.h"

#include <gtest/gtest.h>

namespace {

using FrameworkTest::LoggingMode;
using StackLog = std::vector<std::string>;

// Fixture whose modes all write to one shared log, so a test can compare the exact order of calls.
// Members are destroyed in reverse order, and the log must stay declared before the stack: modes
// still on the stack log their deletion while it is being destroyed.
class ModeStackTest : public testing::Test {
protected:
    // The caller gets a bare pointer, and the stack takes ownership when the mode is pushed or
    // set, even if it then refuses the mode.
    LoggingMode* Make(char const* name) { return new LoggingMode(name, log); }

    // Pushes and performs, then forgets what that logged.
    void Prepare(std::vector<char const*> const& names)
    {
        for (char const* name : names) {
            stack.pushMode(Make(name));
            // Each push has to be performed before the next one, since a second request would be
            // dropped while the first is pending.
            stack.performModeChanges();
        }
        log.clear();
    }

    FGEngine engine; // takes the stack's reports
    StackLog log;
    FGModeManager stack{true};
};

TEST_F(ModeStackTest, APushWaitsForTheNextTickAndASecondRequestIsDropped)
{
    LoggingMode* a = Make("A");
    stack.pushMode(a);
    stack.pushMode(Make("B"));
    EXPECT_EQ(stack.getCurrentMode(), nullptr);
    // The later request loses: B is deleted at once, while A stays pending and has not been
    // activated.
    EXPECT_EQ(log, (StackLog{"B.delete"}));
    stack.tick();
    EXPECT_EQ(stack.getCurrentMode(), a);
    EXPECT_EQ(log, (StackLog{"B.delete", "A.activate", "A.tick"}));
    EXPECT_TRUE(a->isActiveMode());
}

TEST_F(ModeStackTest, AModePoppingItselfInItsTickIsGoneBeforeTheTickReturns)
{
    Prepare({"M", "A"});
    static_cast<LoggingMode*>(stack.getCurrentMode())->onTick = [this] { stack.popMode(); };
    stack.tick();
    // The pop waits until A's own tick is over, so A is not deleted while its code is running. M
    // is activated but gets no tick of its own in this round.
    EXPECT_EQ(log, (StackLog{"A.tick", "A.deactivate", "A.delete", "M.activate"}));
    EXPECT_EQ(stack.getNumModes(), 1);
}

TEST_F(ModeStackTest, SetReplacesOnlyTheTopMode)
{
    Prepare({"M", "A"});
    FGMode* m = stack.getPreviousMode(1);
    LoggingMode* b = Make("B");
    stack.setMode(b);
    stack.performModeChanges();
    // A leaves before B enters. M is uncovered only in passing, so it is not activated, but it
    // does receive a deactivate before B goes on top.
    EXPECT_EQ(log, (StackLog{"A.deactivate", "A.delete", "M.deactivate", "B.activate"}));
    EXPECT_EQ(stack.getCurrentMode(), b);
    EXPECT_EQ(stack.getPreviousMode(1), m);
    EXPECT_EQ(stack.getPreviousMode(2), nullptr);
}

TEST_F(ModeStackTest, AnActionRecordedWhileActivatingRunsInTheSameLoop)
{
    Prepare({"M"});
    struct Opener : LoggingMode {
        Opener(StackLog& log, FGModeManager& stack) : LoggingMode("O", log), openedLog(log), stack(stack) {}
        void activate() override
        {
            LoggingMode::activate();
            // Requests another push while the stack is still carrying out the one that activates
            // this mode.
            stack.pushMode(new LoggingMode("Q", openedLog));
        }
        StackLog& openedLog;
        FGModeManager& stack;
    };
    stack.pushMode(new Opener(log, stack));
    stack.performModeChanges();
    // One call performs both changes. O is fully activated before Q covers it.
    EXPECT_EQ(log, (StackLog{"M.deactivate", "O.activate", "O.deactivate", "Q.activate"}));
    EXPECT_EQ(stack.getNumModes(), 3);
}

TEST_F(ModeStackTest, TheThirtyThirdPushIsRefusedAndItsModeDeleted)
{
    // Fills the stack to its limit, one performed push at a time.
    for (int i = 0; i < FGModeManager::kMaxModes; ++i) {
        stack.pushMode(Make("m"));
        stack.performModeChanges();
    }
    FGMode* top = stack.getCurrentMode();
    log.clear();
    stack.pushMode(Make("extra"));
    stack.performModeChanges();
    EXPECT_EQ(stack.getNumModes(), FGModeManager::kMaxModes);
    EXPECT_EQ(stack.getCurrentMode(), top);
    // The refused push leaves the top mode alone: it is not deactivated, and only the extra mode
    // is deleted.
    EXPECT_EQ(log, (StackLog{"extra.delete"}));
}

TEST_F(ModeStackTest, PoppingAnEmptyStackChangesNothing)
{
    stack.popMode();
    // The pop is recorded although there is nothing to remove. The tick then consumes the request
    // without effect.
    EXPECT_TRUE(stack.hasPendingAction());
    stack.tick();
    EXPECT_FALSE(stack.hasPendingAction());
    EXPECT_EQ(stack.getNumModes(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(ModeStackTest, InputReachesOnlyTheTopModeAndDestructionActivatesNothing)
{
    Prepare({"M", "A"});
    stack.keyPressed(7);
    EXPECT_EQ(log, (StackLog{"A.key7"}));
    log.clear();
    {
        FGModeManager owner(true);
        owner.pushMode(Make("X"));
        owner.performModeChanges();
        owner.pushMode(Make("Y"));
        owner.performModeChanges();
        owner.setMode(Make("pending"));
        // Cleared after the last request, so the log holds only what the destructor does when the
        // block ends.
        log.clear();
    }
    // The modes go from the top down and the one still pending goes last, with no activate or
    // deactivate calls in between.
    EXPECT_EQ(log, (StackLog{"Y.delete", "X.delete", "pending.delete"}));
}

TEST_F(ModeStackTest, TheProgramsEndReachesEveryModeFromTheTop)
{
    // A game under a screen keeps what its player did as well.
    Prepare({"M", "A", "B"});
    stack.programEnding();
    EXPECT_EQ(log, (StackLog{"B.ending", "A.ending", "M.ending"}));
}

TEST_F(ModeStackTest, UnwindingRemovesTheModesAboveWithoutActivating)
{
    Prepare({"M", "A", "B"});
    FGMode* m = stack.getPreviousMode(2);
    stack.unwindModeStack(m);
    // Unwinding acts at once, without performModeChanges. Only B was active, so A is deleted
    // without a deactivate, and M is uncovered without an activate.
    EXPECT_EQ(log, (StackLog{"B.deactivate", "B.delete", "A.delete"}));
    EXPECT_EQ(stack.getCurrentMode(), m);
}

} // namespace
