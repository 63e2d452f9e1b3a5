// Reading the game's report of its state while the game writes it.
#include "tests/harness/GameReport.h"

#include "tests/harness/ExternalTool.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace NorvTest {

namespace {

// The lines a failure's message shows.
constexpr size_t kTailLines = 40;
// How often a wait on a moving game looks again.
constexpr auto kPollInterval = std::chrono::milliseconds(10);
// The words of the line that only moves the game's clock on.
constexpr char const* kClockLine = "clock";

// Splits "1200 350 turn 1" into wallMs 1200, gameMs 350 and the words "turn" and "1". Both times
// and at least one word are required. Words are appended, so the caller passes a fresh event.
bool Parse(std::string const& line, GameReport::Event& event)
{
    std::istringstream words(line);
    if (!(words >> event.wallMs >> event.gameMs))
        return false;
    for (std::string word; words >> word;)
        event.words.push_back(word);
    event.text = line;
    return !event.words.empty();
}

} // namespace

// Compares whole words, not characters: "turn 1" fits "turn 1 computer" but not "turn 12". An
// empty prefix fits every event.
bool GameReport::Event::Is(std::string const& prefix) const
{
    std::istringstream wanted(prefix);
    size_t index = 0;
    for (std::string word; wanted >> word; ++index)
        if (index >= words.size() || words[index] != word)
            return false;
    return true;
}

int GameReport::Event::Number(size_t index) const
{
    if (index >= words.size())
        return -1;
    char* end = nullptr;
    long const number = std::strtol(words[index].c_str(), &end, 10);
    // The whole word must be digits with an optional sign: "12" gives 12, "12px" gives -1. A
    // written -1 therefore looks the same as no number.
    return *end == '\0' && end != words[index].c_str() ? static_cast<int>(number) : -1;
}

void GameReport::Reset(std::string const& reportPath)
{
    path = reportPath;
    // Removing the old file keeps a former run's lines from being read as new ones, since reading
    // starts again at byte 0.
    std::remove(path.c_str());
    events.clear();
    next = 0;
    readBytes = 0;
    partialLine.clear();
    gameMs = 0;
}

// Reads from the byte where the last read ended and turns the whole lines into events. A missing
// file changes nothing, so this can be called before the game has written anything.
void GameReport::ReadNew()
{
    std::ifstream file(path, std::ios::binary);
    if (!file || !file.seekg(readBytes))
        return;
    std::string const added((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    readBytes += static_cast<long long>(added.size());
    // The game may be caught in the middle of a line: "10 5 mo" waits here until a later read adds
    // "de" and the newline, and only then becomes one event.
    partialLine += added;
    // A line is whole once its newline is written.
    size_t start = 0;
    for (size_t end; (end = partialLine.find('\n', start)) != std::string::npos; start = end + 1) {
        Event event;
        if (!Parse(partialLine.substr(start, end - start), event))
            continue;
        // Taken before the clock lines are dropped, as moving this time on is all they do.
        gameMs = event.gameMs;
        if (event.Is(kClockLine))
            continue;
        // The place equals the index in events, which Between relies on.
        event.place = events.size();
        events.push_back(event);
    }
    // Keeps only the unfinished tail; start is just past the last newline, or 0 when there was
    // none.
    partialLine.erase(0, start);
}

// Each check scans again from next, so `wanted` can be called several times for the same event and
// should have no side effects. Only a hit moves next, to one past the event found.
bool GameReport::WaitFor(std::function<bool(Event const&)> const& wanted, Event* found, double seconds)
{
    return WaitUntil(
        [&] {
            ReadNew();
            for (size_t i = next; i < events.size(); ++i) {
                if (wanted(events[i])) {
                    next = i + 1;
                    if (found)
                        *found = events[i];
                    return true;
                }
            }
            return false;
        },
        seconds);
}

bool GameReport::WaitFor(std::string const& prefix, Event* found, double seconds)
{
    return WaitFor([&](Event const& event) { return event.Is(prefix); }, found, seconds);
}

void GameReport::Mark()
{
    ReadNew();
    next = events.size();
}

void GameReport::MarkPage()
{
    ReadNew();
    // Searches backwards, but not before next, so events already passed never come back. With ten
    // events, next at 3 and a mode line at 7, next becomes 7 and a wait can still find the mode
    // line itself. With next at 8 that line is out of reach, and next becomes 10.
    for (size_t i = events.size(); i-- > next;) {
        if (events[i].Is("mode")) {
            next = i;
            return;
        }
    }
    next = events.size();
}

// A zero timeout still gives one look, and a hit moves next on just as a wait does.
bool GameReport::Seen(std::string const& prefix, Event* found)
{
    return WaitFor(prefix, found, 0.0);
}

bool GameReport::Last(std::string const& prefix, Event* found)
{
    return Last([&](Event const& event) { return event.Is(prefix); }, found);
}

// Scans the whole report from its end and leaves next alone, so it can be mixed with waits without
// disturbing them.
bool GameReport::Last(std::function<bool(Event const&)> const& wanted, Event* found)
{
    ReadNew();
    for (size_t i = events.size(); i-- > 0;) {
        if (wanted(events[i])) {
            if (found)
                *found = events[i];
            return true;
        }
    }
    return false;
}

std::map<std::string, GameReport::Control> GameReport::Controls()
{
    // Each push or pop of a mode has the pages drawn report their controls
    // again: a line from before it may be of a page now gone.
    ReadNew();
    std::map<std::string, Control> controls;
    for (size_t i = events.size(); i-- > 0;) {
        Event const& line = events[i];
        if (line.Is("mode"))
            break;
        // Six words are "control", a one-word name and four numbers. Going from newest to oldest,
        // emplace keeps the first entry for a name, which is its latest place.
        if (line.Is("control") && line.words.size() == 6)
            controls.emplace(line.words[1], Control{line.Number(2), line.Number(3), line.Number(4), line.Number(5)});
    }
    return controls;
}

bool GameReport::WaitForControl(std::string const& name, Control& found, double seconds)
{
    return WaitUntil(
        [&] {
            std::map<std::string, Control> const controls = Controls();
            auto const control = controls.find(name);
            if (control == controls.end())
                return false;
            found = control->second;
            return true;
        },
        seconds);
}

// Both ends are included: places 4 to 6 give three events. Reversed or unknown places give an
// empty list. The events must come from the same run, as Reset starts the places again at 0.
std::vector<GameReport::Event> GameReport::Between(Event const& first, Event const& last) const
{
    if (first.place > last.place || last.place >= events.size())
        return {};
    return std::vector<Event>(events.begin() + static_cast<std::ptrdiff_t>(first.place),
                              events.begin() + static_cast<std::ptrdiff_t>(last.place) + 1);
}

bool GameReport::LastIs(std::string const& prefix, std::string const& now)
{
    Event last;
    // The latest event of the prefix alone decides: after "camera wheel" and then "camera board",
    // asking "camera" for "camera wheel" is false.
    return Last(prefix, &last) && last.Is(now);
}

bool GameReport::WaitUntilLast(std::string const& prefix, std::string const& now, double seconds)
{
    return WaitUntil([&] { return LastIs(prefix, now); }, seconds);
}

bool GameReport::WaitWhileMoving(std::function<bool()> const& condition, double stallSeconds)
{
    using Clock = std::chrono::steady_clock;
    auto const stall = std::chrono::duration<double>(stallSeconds);
    Clock::time_point moved = Clock::now();
    size_t movedEvents = events.size();
    while (!condition()) {
        ReadNew();
        // The condition may read the report itself, so progress is measured against the remembered
        // count, not by what this read added. Clock lines add no events and so do not restart the
        // stall time.
        if (events.size() != movedEvents) {
            movedEvents = events.size();
            moved = Clock::now();
        } else if (Clock::now() - moved > stall) {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

long long GameReport::GameMs()
{
    ReadNew();
    return gameMs;
}

// With since 1000 and ms 500 the wait ends at 1900: the clock may really have stood near 1400 when
// 1000 was read, and 500 must pass after that.
bool GameReport::WaitForGameTime(long long since, long long ms, double seconds)
{
    // When GameMs gave `since`, the clock stood less than two clock lines'
    // time (one, and a tick) past it.
    long long const until = since + 2 * kClockLineMs + ms;
    return WaitUntil([&] { return GameMs() >= until; }, seconds);
}

std::string GameReport::Tail()
{
    ReadNew();
    std::string tail = "the game's report, last lines:\n";
    // With 100 events this starts at index 60; the test avoids an unsigned wrap when there are
    // fewer than 40.
    for (size_t i = events.size() > kTailLines ? events.size() - kTailLines : 0; i < events.size(); ++i)
        tail += events[i].text + "\n";
    return tail;
}

} // namespace NorvTest
