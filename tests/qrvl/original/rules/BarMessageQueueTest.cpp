// The HUD bar's queue: each message stands its time before the next, the
// words of money join the moment's message (each amount and each loan told
// once), and a message leaves early only for a key or a skip.
#include "qrvl/original/rules/BarMessageQueue.h"

#include "qrvl/original/framework/GameUtil.h"
#include "tests/qrvl/support/TextsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Leaving = BarMessageQueue::Leaving;

// What the bar showed and what left it, as lines.
struct WatchedQueueBar : BarMessageQueue::Bar {
    void show(BarMessageQueue::Message const& message, bool again) override
    {
        text = LocaliseRuleMessage(message.words);
        lines.push_back((again ? "grew " : "show ") + text);
    }
    void clear() override
    {
        text.clear();
        lines.push_back("clear");
    }
    void left(BarMessageQueue::Message const& message, int stoodMs, Leaving why) override
    {
        lines.push_back("left " + LocaliseRuleMessage(message.words) + " " + std::to_string(stoodMs) + " "
                        + BarMessageQueue::LeavingName(why));
    }
    std::string text;
    std::vector<std::string> lines;
};

RuleMessage Said(std::string const& text)
{
    return {{"", {text}}};
}

struct BarMessageQueueTest : TextsTest {
    // Ticks of 100 ms until `ms` have passed.
    void Pass(int ms)
    {
        for (int t = 0; t < ms; t += 100)
            queue.advance(100, false);
    }
    WatchedQueueBar bar;
    BarMessageQueue queue{bar};
};

} // namespace

TEST_F(BarMessageQueueTest, EachMessageStandsItsTimeBeforeTheNextTakesItsPlace)
{
    queue.post(Said("Joan is off to college."), 2500, 0, true);
    queue.post(Said("Leo's turn."), 0);
    queue.advance(100, false); // the tick that showed the first spent its time before it
    Pass(2400);
    EXPECT_EQ(bar.text, "Joan is off to college.");
    EXPECT_TRUE(queue.standing());
    Pass(100);
    EXPECT_EQ(bar.text, "Leo's turn.");
    EXPECT_EQ(bar.lines[1], "left Joan is off to college. 2500 replaced");
    // A plain message holds the rules for its reading time, then lets them on.
    Pass(BarMessageQueue::kReadMs - 100);
    EXPECT_TRUE(queue.standing());
    Pass(100);
    EXPECT_FALSE(queue.standing());
    // A short time is never shorter than the reading time.
    queue.post(Said("Short."), 200, 0, true);
    queue.post(Said("After."), 0);
    Pass(BarMessageQueue::kReadMs);
    EXPECT_EQ(bar.text, "Short.");
}

TEST_F(BarMessageQueueTest, AKeyOrASkipEndsAMessageBeforeItsTime)
{
    queue.post(Said("Rachel: it is now your turn."), BarMessageQueue::kUntilEnded, 0, true);
    queue.post(Said("Spin the wheel."), 0);
    queue.advance(100, false);
    Pass(300);
    queue.pressOn();
    EXPECT_EQ(bar.text, "Spin the wheel.");
    EXPECT_EQ(bar.lines[1], "left Rachel: it is now your turn. 300 key");

    queue.post(Said("Bob's turn."), 0);
    queue.post(Said("Ernie's turn."), 0);
    queue.advance(100, true);
    EXPECT_EQ(bar.text, "Ernie's turn.");
    EXPECT_FALSE(queue.standing());
    EXPECT_EQ(bar.lines[3], "left Spin the wheel. 0 skip");
    EXPECT_EQ(bar.lines[5], "left Bob's turn. 0 skip");

    // Read by a key, it leaves for the key when its turn is over.
    queue.reset();
    queue.post(Said("Payday!"), 0);
    queue.advance(100, false);
    queue.pressOn();
    queue.endMoment();
    queue.advance(100, false);
    EXPECT_EQ(bar.lines[bar.lines.size() - 2], "left Payday! 100 key");

    // The last message of a skip stays on the bar when the skip ends; once it
    // has stood its time, it leaves as any other, not for the skip.
    queue.reset();
    queue.post(Said("Ernie pays the bank."), 0);
    queue.advance(100, true);
    Pass(BarMessageQueue::kReadMs);
    queue.post(Said("Rachel's turn."), 0);
    queue.advance(100, false);
    EXPECT_EQ(bar.text, "Rachel's turn.");
    EXPECT_EQ(bar.lines[bar.lines.size() - 2],
              "left Ernie pays the bank. " + std::to_string(BarMessageQueue::kReadMs) + " replaced");
}

// What a skip would cut short unread: the message shown until it has stood
// its time, and every one waiting.
TEST_F(BarMessageQueueTest, TheUnreadWordsAreTheShownMessageUntilItHasStoodAndThoseWaiting)
{
    queue.post(Said("Joan is off to college."), 2500, 0, true);
    queue.post(Said("Leo's turn."), 0);
    queue.advance(100, false);
    EXPECT_EQ(queue.unreadTexts(), (std::vector<std::string>{"Joan is off to college.", "Leo's turn."}));
    Pass(2500);
    EXPECT_EQ(queue.unreadTexts(), std::vector<std::string>{"Leo's turn."});
    Pass(BarMessageQueue::kReadMs);
    EXPECT_TRUE(queue.unreadTexts().empty());
}

TEST_F(BarMessageQueueTest, MoneyWordsJoinTheMomentsMessageEachAmountToldOnce)
{
    std::string const tenK = GameUtil::getMoneyString(10000);
    std::string const fiveK = GameUtil::getMoneyString(5000);
    std::string const twentyK = GameUtil::getMoneyString(20000);
    std::string const fortyK = GameUtil::getMoneyString(40000);
    std::string const sixtyK = GameUtil::getMoneyString(60000);
    struct Case {
        char const* what;
        std::string message;
        bool moneyFirst;
        std::string words;
        int amount;
        int lent;
        std::string shown;
    } const cases[] = {
        {"a price told before its message in the same tick", "Leo buys investment number 1.", true,
         "Leo pays " + tenK + " to the bank.", 10000, 0,
         "Leo buys investment number 1. Leo pays " + tenK + " to the bank."},
        {"a fee told after a timed message", "Joan is off to college.", false,
         "Joan pays " + tenK + " to the bank. Loan: " + twentyK + ".", 10000, 20000,
         "Joan is off to college. Joan pays " + tenK + " to the bank. Loan: " + twentyK + "."},
        {"a gift the message names", "Every player gives Leo " + fiveK + ".", false, "Bob pays " + fiveK + " to Leo.",
         5000, 0, "Every player gives Leo " + fiveK + "."},
        {"a loan for a gift the message names, told alone", "Every player gives Leo " + fiveK + ".",
         false, "Rachel pays " + fiveK + " to Leo. Loan: " + twentyK + ".", 5000,
         20000, "Every player gives Leo " + fiveK + ". Loan: " + twentyK + "."},
        {"a loan as large as the fee the message names", "College fees! Pay " + fortyK + ".", true,
         "Lea pays " + fortyK + " to the bank. Loan: " + fortyK + ".", 40000, 40000,
         "College fees! Pay " + fortyK + ". Loan: " + fortyK + "."},
        {"a loan the message tells already", "The court awards " + tenK + ". You borrow " + sixtyK + ".", true,
         "Bob pays " + tenK + " to Ernie. Loan: " + sixtyK + ".", 10000, 60000,
         "The court awards " + tenK + ". You borrow " + sixtyK + "."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        queue.reset();
        Pass(BarMessageQueue::kReadMs);
        if (c.moneyFirst)
            queue.tellMoney(Said(c.words), c.amount, c.lent);
        queue.post(Said(c.message), 2500, 0, true);
        Pass(1200);
        if (!c.moneyFirst)
            queue.tellMoney(Said(c.words), c.amount, c.lent);
        queue.advance(100, false);
        EXPECT_EQ(bar.text, c.shown);
    }
}

TEST_F(BarMessageQueueTest, JoinedWordsGetTheirReadingTime)
{
    queue.post(Said("Payday!"), 0);
    queue.advance(100, false);
    Pass(BarMessageQueue::kReadMs - 200);
    queue.tellMoney(Said("Leo gets 50 from the bank."), 50, 0);
    queue.advance(100, false);
    EXPECT_EQ(bar.text, "Payday! Leo gets 50 from the bank.");
    queue.post(Said("Next."), 0);
    Pass(BarMessageQueue::kReadMs - 200);
    EXPECT_EQ(bar.text, "Payday! Leo gets 50 from the bank.");
    Pass(100);
    EXPECT_EQ(bar.text, "Next.");
}

TEST_F(BarMessageQueueTest, ANewMomentKeepsTheOldMessageUntilReadThenEmptiesTheBar)
{
    queue.post(Said("Leo lands on a payday."), 0);
    queue.advance(100, false);
    queue.endMoment();
    // Money of the new moment with no message of its own stands alone.
    queue.tellMoney(Said("Bob pays 7 to the bank."), 7, 0);
    queue.advance(100, false);
    EXPECT_EQ(bar.text, "Leo lands on a payday.");
    Pass(BarMessageQueue::kReadMs);
    EXPECT_EQ(bar.text, "Bob pays 7 to the bank.");
    queue.endMoment();
    Pass(BarMessageQueue::kReadMs + 100);
    EXPECT_EQ(bar.text, "");
    EXPECT_EQ(bar.lines.back(), "clear");
    EXPECT_NE(bar.lines[bar.lines.size() - 2].find("turn over"), std::string::npos);
}

TEST_F(BarMessageQueueTest, AMessageTakenBackBeforeItIsDrawnNeverShowsUnlessItTellsMoney)
{
    queue.post(Said("Bo spun 7."), 0);
    int const waitingAsk = queue.post(Said("Spin!"), 0);
    queue.withdraw(waitingAsk);
    Pass(BarMessageQueue::kReadMs + 100);
    EXPECT_EQ(bar.text, "Bo spun 7.");
    EXPECT_FALSE(queue.standing());
    // Shown in this tick, so never drawn: it goes, and the bar with it.
    int const handOver = queue.post(Said("Ann: your turn."), BarMessageQueue::kUntilEnded, 0, true);
    queue.withdraw(handOver);
    EXPECT_EQ(bar.text, "");
    // Drawn in a tick before, or telling money, it stays.
    int const drawn = queue.post(Said("Ann spun 10."), 0);
    queue.advance(100, false);
    queue.withdraw(drawn);
    EXPECT_EQ(bar.text, "Ann spun 10.");
    int const paid = queue.post(Said("Ann buys a house."), 0);
    queue.tellMoney(Said("Ann pays 9 to the bank."), 9, 0);
    queue.withdraw(paid);
    Pass(BarMessageQueue::kReadMs + 100);
    EXPECT_EQ(bar.text, "Ann buys a house. Ann pays 9 to the bank.");
}

TEST_F(BarMessageQueueTest, AMessageThePlayerAskedForHoldsNothingBackAndTakesNoMoney)
{
    queue.post(Said("Leo's turn."), 2500, 0, true);
    queue.advance(100, false);
    queue.pressOn();
    queue.post(Said("Holiday souvenir!"), BarMessageQueue::kAsked);
    EXPECT_EQ(bar.text, "Holiday souvenir!");
    EXPECT_FALSE(queue.standing());
    queue.tellMoney(Said("Leo pays 10 to the bank."), 10, 0);
    queue.advance(100, false);
    EXPECT_EQ(bar.text, "Leo pays 10 to the bank.");
    EXPECT_TRUE(queue.standing());
}
