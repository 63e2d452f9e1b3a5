// The test side of the game's report of its state (QUORVEL_TEST_REPORT): a
// window test waits for the moments the game writes there (a mode pushed, the
// turn handed over, the wheel at rest, the camera at its shot, a popup)
// rather than on the clock, then looks at the pixels a player sees.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace NorvTest {

class GameReport {
public:
    // One line of the report: when it was written, on the wall clock and on
    // the game's clock (milliseconds), and what happened, word by word
    // ("turn 1 computer Max": {"turn", "1", "computer", "Max"}).
    struct Event {
        long long wallMs = 0;
        long long gameMs = 0;
        std::vector<std::string> words;
        std::string text;
        // Its place among the report's events, from 0: two lines written
        // alike in one tick (a page's line said twice) are still two.
        size_t place = 0;
        // Whether the event's words begin with those of `prefix`.
        bool Is(std::string const& prefix) const;
        // The word at `index` as a number, -1 when it is none.
        int Number(size_t index) const;
    };

    // A bound generous enough for any event on a loaded machine: waits end
    // as soon as the event comes, so only a fault pays for it.
    static constexpr double kGenerousSeconds = 300.0;
    // The longest a game that still moves writes nothing on a loaded
    // machine (a load, a long drive, a computer's turn on a slow clock):
    // a wait on a long play gives up on the game after this much silence.
    static constexpr double kStallSeconds = 120.0;
    // The game writes a "clock" line where it has written nothing else for
    // this long of its clock. Those lines are no events: they move the
    // game's clock on (GameMs) and nothing else, so a game whose play has
    // stopped while its loop runs still counts as standing still.
    static constexpr long long kClockLineMs = 200;

    // The report at `path`, emptied for a new run of the game.
    void Reset(std::string const& path);
    std::string const& Path() const { return path; }

    // Waits for the next event, after the last one a wait or a look found,
    // that satisfies `wanted`; the events before the one found are not
    // looked at again, and a wait that finds none leaves them all.
    bool WaitFor(std::function<bool(Event const&)> const& wanted, Event* found = nullptr,
                 double seconds = kGenerousSeconds);
    // The same for the next event that begins with `prefix`.
    bool WaitFor(std::string const& prefix, Event* found = nullptr, double seconds = kGenerousSeconds);
    // Passes over every event written so far: the next wait looks only at
    // what the game does after this call (a press, a flick).
    void Mark();
    // Passes over the events before the latest push or pop of a mode, where
    // the page now standing began, or over all of them as Mark does when a
    // wait has gone past that change already: the next wait looks at what
    // came since that page was shown, so a change made by an input still in
    // flight when the test moves on is not passed over.
    void MarkPage();
    // Without waiting: whether such an event has come since.
    bool Seen(std::string const& prefix, Event* found = nullptr);
    // The game's latest event that begins with `prefix`, whether or not a
    // wait passed it: what stands now ("camera" gives "camera wheel" while
    // the camera films the wheel).
    bool Last(std::string const& prefix, Event* found = nullptr);
    // The same for the latest event that satisfies `wanted`.
    bool Last(std::function<bool(Event const&)> const& wanted, Event* found = nullptr);
    // Whether the latest event that begins with `prefix` begins with `now`.
    bool LastIs(std::string const& prefix, std::string const& now);
    // A control a tap can press, where it stands in the window: the page
    // drawn at rest reports each of its controls by name ("control <name>
    // <left> <top> <width> <height>"), once shown and whenever they change.
    struct Control {
        int left = 0, top = 0, width = 0, height = 0;
        int CentreX() const { return left + width / 2; }
        int CentreY() const { return top + height / 2; }
    };
    // Waits until the game has reported the control of that name since the
    // latest push or pop of a mode, then gives its latest place: the
    // page that shows it must be the latest to report that name.
    bool WaitForControl(std::string const& name, Control& found, double seconds = kGenerousSeconds);
    // Without waiting: every control reported since the latest push or pop
    // of a mode, by its name, at its latest place.
    std::map<std::string, Control> Controls();
    // The events from `first` to `last`, both found before, by their places
    // in the report rather than their texts, which may repeat.
    std::vector<Event> Between(Event const& first, Event const& last) const;
    // Waits until the latest event of `prefix` begins with `now`.
    bool WaitUntilLast(std::string const& prefix, std::string const& now, double seconds = kGenerousSeconds);
    // Checks `condition` until it holds for as long as the game makes
    // progress: false once the report has had no new line for
    // `stallSeconds`. A busy machine slows the game and the test's looks
    // alike, so a slow game that still moves is waited for, however long it
    // takes; one that stands still is not.
    bool WaitWhileMoving(std::function<bool()> const& condition, double stallSeconds = kStallSeconds);
    // The game's clock at the latest line read, in milliseconds.
    long long GameMs();
    // Waits until `ms` of the game's clock have passed since GameMs gave
    // `since`: for a check that nothing changes for so long, which a
    // stalled game must not pass. False when no line shows it within
    // `seconds`.
    bool WaitForGameTime(long long since, long long ms, double seconds = kStallSeconds);
    // The last lines written, for a failure's message.
    std::string Tail();

private:
    // Reads the lines written since the last read.
    void ReadNew();

    std::string path;
    std::vector<Event> events;
    size_t next = 0;
    long long readBytes = 0;
    std::string partialLine;
    long long gameMs = 0;
};

} // namespace NorvTest
