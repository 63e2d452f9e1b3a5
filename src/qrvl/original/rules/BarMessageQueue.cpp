// The HUD bar's queue: what stands on the bar, for how long, and what joins it.
#include "qrvl/original/rules/BarMessageQueue.h"

#include "qrvl/original/rules/MoneyDoor.h"

#include <algorithm>

namespace {

// How long a message holds the next back. One that stands until the rules
// end it lets them move on once it has been read.
int HoldMs(BarMessageQueue::Message const& message)
{
    switch (message.standMs) {
    case BarMessageQueue::kUntilEnded: return BarMessageQueue::kReadMs;
    case BarMessageQueue::kAsked: return 0;
    default: return message.standMs;
    }
}

} // namespace

BarMessageQueue::BarMessageQueue(Bar& bar)
    : bar(bar)
{
}

char const* BarMessageQueue::LeavingName(Leaving why)
{
    switch (why) {
    case Leaving::Replaced: return "replaced";
    case Leaving::Key: return "key";
    case Leaving::Skip: return "skip";
    case Leaving::Moment: return "turn over";
    }
    return "replaced";
}

int BarMessageQueue::post(RuleMessage const& words, int ms, unsigned style, bool popup)
{
    Message message;
    message.words = words;
    message.style = style;
    message.standMs = ms == kUntilEnded || ms == kAsked ? ms : std::max(ms, kReadMs);
    message.popup = popup;
    message.moment = moment;
    message.serial = ++posted;
    // Money moved in this tick before its message belongs to it.
    for (Money const& money : loose)
        Join(message, money);
    loose.clear();
    postedThisTick = true;
    waiting.push_back(std::move(message));
    if (!hasShown || (waiting.size() == 1 && shownHasStood()))
        showNext();
    return posted;
}

bool BarMessageQueue::read(int serial) const
{
    for (Message const& message : waiting)
        if (message.serial == serial)
            return false;
    return !hasShown || current.serial != serial || shownHasStood();
}

std::vector<std::string> BarMessageQueue::unreadTexts() const
{
    std::vector<std::string> texts;
    if (hasShown && !shownHasStood())
        texts.push_back(LocaliseRuleMessage(current.words));
    for (Message const& message : waiting)
        texts.push_back(LocaliseRuleMessage(message.words));
    return texts;
}

void BarMessageQueue::withdraw(int serial)
{
    auto const same = [serial](Message const& message) { return message.serial == serial && !message.toldMoney; };
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), same), waiting.end());
    if (!hasShown || !same(current) || !shownThisTick)
        return;
    hasShown = false;
    if (!waiting.empty())
        showNext();
    else
        bar.clear();
}

int BarMessageQueue::tellMoney(RuleMessage const& words, int amount, int lent)
{
    Money money{words, amount, lent, ++moneyTold};
    Message* message = postedThisTick ? latest() : nullptr;
    if (!message) {
        loose.push_back(std::move(money));
        return moneyTold;
    }
    joinedTo(*message, Join(*message, money));
    return moneyTold;
}

bool BarMessageQueue::Join(Message& message, Money const& money)
{
    std::string const text = LocaliseRuleMessage(message.words);
    bool const told = MoneyDoor::ToldIn(text, money.amount, money.lent);
    if (!told) {
        // The payment said again would leave no room on the bar for the
        // message's own words.
        bool const paymentNamed = money.lent > 0 && MoneyDoor::NamedIn(text, money.amount);
        RuleMessage const joined = paymentNamed ? MoneyDoor::LoanWords(money.lent) : money.words;
        message.words.insert(message.words.end(), joined.begin(), joined.end());
    }
    message.toldMoney = true;
    message.money = money.number;
    return !told;
}

void BarMessageQueue::joinedTo(Message const& message, bool grew)
{
    if (&message != &current)
        return;
    moneyOnBar = current.money;
    if (grew)
        showJoined();
}

void BarMessageQueue::showJoined()
{
    // The words joined get their reading time, a timed message the rest of its own.
    stoodMs = std::min(stoodMs, std::max(0, HoldMs(current) - kReadMs));
    cutBy = Leaving::Replaced;
    bar.show(current, true);
}

void BarMessageQueue::joinLoose()
{
    if (loose.empty())
        return;
    Message* message = latest();
    // Money with no message of its moment is a message of its own.
    if (!message) {
        post({}, 0);
        return;
    }
    bool grew = false;
    for (Money const& money : loose)
        grew = Join(*message, money) || grew;
    loose.clear();
    joinedTo(*message, grew);
}

BarMessageQueue::Message const* BarMessageQueue::latest() const
{
    // Money joins no message the player asked for: it is not the moment's.
    Message const* last = !waiting.empty() ? &waiting.back() : (hasShown ? &current : nullptr);
    return last && last->moment == moment && last->standMs != kAsked ? last : nullptr;
}

BarMessageQueue::Message* BarMessageQueue::latest()
{
    return const_cast<Message*>(static_cast<BarMessageQueue const*>(this)->latest());
}

std::string BarMessageQueue::latestText() const
{
    Message const* last = latest();
    Message told = last ? *last : Message{};
    for (Money const& money : loose)
        Join(told, money);
    return LocaliseRuleMessage(told.words);
}

void BarMessageQueue::endMoment()
{
    joinLoose();
    ++moment;
}

void BarMessageQueue::pressOn()
{
    if (!hasShown || shownHasStood())
        return;
    cutBy = Leaving::Key;
    if (!waiting.empty())
        showNext();
}

void BarMessageQueue::reset()
{
    hasShown = false;
    waiting.clear();
    loose.clear();
    postedThisTick = false;
    cutBy = Leaving::Replaced;
    // Nothing counts on the words that went unread.
    moneyOnBar = moneyTold;
    ++moment;
}

void BarMessageQueue::advance(int ms, bool skipping)
{
    joinLoose();
    postedThisTick = false;
    // The tick that showed a message spent its time before it.
    if (hasShown && !shownThisTick)
        stoodMs += ms;
    if (hasShown)
        nextWhenStood(skipping);
    // A message shown at the tick's turn stands the whole of the next.
    shownThisTick = false;
}

void BarMessageQueue::nextWhenStood(bool skipping)
{
    if (skipping) {
        while (!waiting.empty()) {
            cutBy = Leaving::Skip;
            showNext();
        }
        if (!shownHasStood())
            cutBy = Leaving::Skip;
        return;
    }
    if (!shownHasStood())
        return;
    if (!waiting.empty()) {
        showNext();
    } else if (current.moment != moment) {
        leave(Leaving::Moment);
        bar.clear();
    }
}

void BarMessageQueue::showNext()
{
    if (hasShown)
        leave(Leaving::Replaced);
    current = std::move(waiting.front());
    waiting.pop_front();
    hasShown = true;
    stoodMs = 0;
    shownThisTick = true;
    cutBy = Leaving::Replaced;
    moneyOnBar = std::max(moneyOnBar, current.money);
    bar.show(current, false);
}

void BarMessageQueue::leave(Leaving why)
{
    // A message read early by a key or a skip leaves for that reason, unless
    // it has stood its time since: then it leaves as any other would.
    bool const cutShort = cutBy != Leaving::Replaced && stoodMs < HoldMs(current);
    bar.left(current, stoodMs, cutShort ? cutBy : why);
    hasShown = false;
}

bool BarMessageQueue::standing() const
{
    return (hasShown && !shownHasStood()) || !waiting.empty() || !loose.empty();
}

bool BarMessageQueue::shownHasStood() const
{
    // A key or a skip has the message read; otherwise it stands its time,
    // and then until the HUD counts the money it tells.
    if (!hasShown || cutBy != Leaving::Replaced)
        return hasShown;
    return stoodMs >= HoldMs(current) && !(current.money != 0 && countWaits && countWaits(current.money));
}
