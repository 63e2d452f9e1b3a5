// The HUD bar's queue as a game in memory would show it.
#include "qrvl/original/rules/InMemoryPresenter.h"

#include "qrvl/original/framework/PresentationHooks.h"
#include "qrvl/original/rules/BoardSpace.h"
#include "qrvl/original/rules/RulesEngine.h"

// Called first by the methods that post to or read the queue, so that time already passed is
// charged to the messages standing then and not to a new one. It is const, with mutable state,
// because barText() and isBarStanding() need it too.
void InMemoryPresenter::catchUp() const
{
    RulesEngine const& engine = RulesEngine::get();
    unsigned const now = engine.timeMs();
    // The first look only sets the starting point. Unsigned subtraction keeps the difference right
    // when the clock wraps past its largest value.
    int const ms = clockSeen ? static_cast<int>(now - seenMs) : 0;
    seenMs = now;
    clockSeen = true;
    // As on the game's HUD: a fast-forward runs the messages' time as fast as
    // the rules' waits, and a skip has every message leave at once.
    float const speed = engine.GetClockSpeed() > 0.0f ? engine.GetClockSpeed() : 1.0f;
    bool const skipping = PresentationHooks::Get().IsSkipping();
    // With 200 ms gone at speed 4 the messages age by 800 ms. A skip must get through even when no
    // time has passed.
    if (ms > 0 || skipping)
        messages.advance(static_cast<int>(static_cast<float>(ms) * speed), skipping);
}

void InMemoryPresenter::showSpace(BoardSpace const* space, RuleMessage const& words, int)
{
    catchUp();
    messages.post(words, 0, space ? static_cast<unsigned>(space->GetHudColor()) : 0);
}

void InMemoryPresenter::showInfoPopup(RuleMessage const& message, int ms)
{
    catchUp();
    // Any negative time means the popup stands until something ends it.
    messages.post(message, ms < 0 ? BarMessageQueue::kUntilEnded : ms, 0, true);
}

void InMemoryPresenter::tellMoney(MoneyMove const& move, RuleMessage const& words)
{
    catchUp();
    ++moneyTold;
    lastMoneyWords = words;
    messages.tellMoney(words, move.amount, move.lent);
    // Read after the queue has taken the move, so the text includes the message the move joined.
    barAfterMove = messages.latestText();
}

void InMemoryPresenter::clearMessage()
{
    catchUp();
    messages.endMoment();
}

bool InMemoryPresenter::isBarStanding() const
{
    catchUp();
    return messages.standing();
}

void InMemoryPresenter::pressOnBar()
{
    catchUp();
    messages.pressOn();
}

std::string InMemoryPresenter::barText() const
{
    catchUp();
    BarMessageQueue::Message const* shown = messages.shown();
    return shown ? LocaliseRuleMessage(shown->words) : std::string();
}

// The text is put into words as the message leaves, so a later change of language does not alter
// the record.
void InMemoryPresenter::left(BarMessageQueue::Message const& message, int stoodMs, BarMessageQueue::Leaving why)
{
    stood.push_back({LocaliseRuleMessage(message.words), stoodMs, why});
}
