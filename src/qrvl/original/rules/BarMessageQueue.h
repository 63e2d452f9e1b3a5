// The HUD bar's one queue of messages: each message stands its reading time
// before the next takes its place, and the words of money moved join the
// moment's message rather than take its place.
#pragma once

#include "qrvl/original/framework/RuleText.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class BarMessageQueue {
public:
    // A message that names no time of its own stands at least this long (the
    // game's clock): the bar's lines are a sentence or two, read at a glance
    // in a second and a half, and a message to be studied is timed or waits
    // for a key. A timed message stands its time, but never less.
    static constexpr int kReadMs = 1500;
    // A message that stands until the rules end it or a key is pressed.
    static constexpr int kUntilEnded = -1;
    // A message the player asked for (a space picked on the board): it
    // stands until the next, and holds neither the next nor the rules back.
    static constexpr int kAsked = -2;

    // Why a message left the bar.
    enum class Leaving {
        Replaced, // the next message took its place after it had stood
        Key, // the player pressed on
        Skip, // the turns were skipped or fast-forwarded
        Moment, // its moment passed (a new turn) with nothing after it
    };
    static char const* LeavingName(Leaving why);

    struct Message {
        RuleMessage words;
        // A board space's colour (BoardSpace::GetHudColor), 0 for plain.
        unsigned style = 0;
        // The reading time, kUntilEnded or kAsked.
        int standMs = kReadMs;
        // Posted as a popup of the rules (timed or until ended) rather than
        // as the bar's line of a space or a turn.
        bool popup = false;
        // The moment (endMoment) it belongs to.
        int moment = 0;
        // Its place in the order of messages posted.
        int serial = 0;
        // It tells money moved (named, or its words joined): never taken back.
        bool toldMoney = false;
        // The number (tellMoney's answer) of the latest money it tells.
        int money = 0;
    };

    // Where the queue shows its messages.
    class Bar {
    public:
        virtual ~Bar() = default;
        // `again`: the message shown grew by the money words joined to it.
        virtual void show(Message const& message, bool again) = 0;
        virtual void clear() = 0;
        // The message leaves after standing `stoodMs`; told before the next shows.
        virtual void left(Message const& message, int stoodMs, Leaving why) = 0;
    };

    explicit BarMessageQueue(Bar& bar);

    // A message, shown once those before it have stood their time. `ms` is
    // its time, kUntilEnded, kAsked, or 0 for the reading time. Money words told
    // earlier in the same tick join it. Answers its serial.
    int post(RuleMessage const& words, int ms, unsigned style = 0, bool popup = false);
    // Whether the message of this serial has stood its time or left the bar.
    bool read(int serial) const;
    // The words the bar has yet to have read: the message shown until it
    // has stood its time, and those waiting, as the player would read them.
    std::vector<std::string> unreadTexts() const;
    // Takes back the message of this serial while it waits, or shows but
    // has not been drawn yet (shown in this tick): a message the rules say
    // again later in its right place, or no longer need. One that money's
    // words joined stays.
    void withdraw(int serial);
    // The words of money moved: they join the message posted in this tick,
    // else the moment's latest message, else stand on their own; words whose
    // every amount (the payment's, and a loan's) that message names already
    // are told by it, and a message naming the payment but not its loan is
    // joined only by the loan's words. Answers the number of this money,
    // for moneyShown.
    int tellMoney(RuleMessage const& words, int amount, int lent);
    // Whether the message telling the money of that number has come onto
    // the bar, or the money went unread with a reset: a count of it on the
    // HUD may run.
    bool moneyShown(int number) const { return number <= moneyOnBar; }
    // Whether a count of the money of that number, or of earlier money, has
    // yet to start on the HUD: the message telling it stays on the bar
    // until it has, so that the figure never counts under another's words.
    // None by default: nothing counts the money.
    using CountWaits = std::function<bool(int)>;
    void setCountWaits(CountWaits waits) { countWaits = std::move(waits); }
    // A new moment (a turn's start): nothing joins the messages before it,
    // and the last leaves the bar once it has stood its time.
    void endMoment();
    // The player pressed on: the message shown leaves now.
    void pressOn();
    // Everything goes, unread: a new game, or the end of one.
    void reset();
    // One tick of the game's clock: the message shown stands `ms` longer
    // (one shown since the last tick stands nothing yet),
    // and the next takes its place once it has stood. While skipping every
    // message leaves at once.
    void advance(int ms, bool skipping);

    // Whether a message still stands its time or waits to be shown: the
    // rules wait on this before their next move.
    bool standing() const;
    // The message on the bar, null when it is empty.
    Message const* shown() const { return hasShown ? &current : nullptr; }
    // The moment's latest message as it reads with the money told in this
    // tick joined (empty when the moment has none yet).
    std::string latestText() const;
    // Whether the message shown has stood its time, or a key or a skip ended it.
    bool shownHasStood() const;

private:
    struct Money {
        RuleMessage words;
        int amount;
        int lent;
        int number;
    };
    // Whether the money's words were joined: not when the message tells them.
    static bool Join(Message& message, Money const& money);
    void showJoined();
    // Money joined to the message on the bar is shown with it.
    void joinedTo(Message const& message, bool grew);
    void joinLoose();
    void nextWhenStood(bool skipping);
    void showNext();
    void leave(Leaving why);
    // The latest message of the moment, shown or waiting; null when none.
    Message const* latest() const;
    Message* latest();

    Bar& bar;
    Message current;
    bool hasShown = false;
    int stoodMs = 0;
    // Why the message shown leaves once the next comes: a key or a skip
    // before its time.
    Leaving cutBy = Leaving::Replaced;
    int moment = 0;
    int posted = 0;
    std::deque<Message> waiting;
    // Money words of this tick that no message has taken yet.
    std::deque<Money> loose;
    bool postedThisTick = false;
    bool shownThisTick = false;
    // The number of the latest money told, and of the latest come onto the bar.
    int moneyTold = 0;
    int moneyOnBar = 0;
    CountWaits countWaits;
};
