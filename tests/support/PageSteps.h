// A player's steps through the game's menu pages, each waiting for the
// game's report of the page it opens or closes ("mode push ModeHelp",
// "mode pop ModeYesNo"). The menu pages do not slide: a page takes taps
// from its mode's push, and a tap sent before it goes to the page beneath.
#pragma once

#include "tests/harness/GameReport.h"
#include "tests/harness/TestWindow.h"

#include <string>

namespace PageSteps {

// The menu pages, as the game's report names their modes.
constexpr char const* kHelpAndAboutPage = "ModeLegal";
constexpr char const* kGameHelpPage = "ModeHelp";
constexpr char const* kInfoPage = "qrvl::GuifInfoMenu";
constexpr char const* kSettingsPage = "qrvl::GuifSettingsMenu";
constexpr char const* kHighScoresPage = "ModeHighScores";
constexpr char const* kQuestionPage = "ModeYesNo";

inline std::string Push(char const* mode)
{
    return std::string("mode push ") + mode;
}
inline std::string Pop(char const* mode)
{
    return std::string("mode pop ") + mode;
}

// Whether `change` (Push or Pop of a mode) has come since the page now
// standing was shown; otherwise the next wait looks from there. A change
// already made by an input still in flight (a tap sent after a look the game
// had passed) is what the step wanted: pressing again would land on the page
// it opened.
inline bool ChangeCame(NorvTest::GameReport& report, std::string const& change)
{
    report.MarkPage();
    return report.Seen(change);
}

// Clicks the point and waits for `change` (Push or Pop of a mode).
inline bool ClickFor(NorvTest::TestWindow const& window, NorvTest::GameReport& report, int x, int y,
                     std::string const& change)
{
    return ChangeCame(report, change) || (window.Click(x, y) && report.WaitFor(change));
}

// Clicks the centre of the control the game reports by that name, once it
// has; false when it does not within `seconds`.
inline bool Press(NorvTest::TestWindow const& window, NorvTest::GameReport& report, std::string const& name,
                  double seconds = NorvTest::GameReport::kGenerousSeconds)
{
    NorvTest::GameReport::Control control;
    return report.WaitForControl(name, control, seconds) && window.Click(control.CentreX(), control.CentreY());
}

// The same without waiting, for a test that looks again: false while the
// control's page is still sliding in, or gone.
inline bool PressIfShown(NorvTest::TestWindow const& window, NorvTest::GameReport& report, std::string const& name)
{
    return Press(window, report, name, 0.0);
}

// Presses the control of that name and waits for `change`.
inline bool PressFor(NorvTest::TestWindow const& window, NorvTest::GameReport& report, std::string const& name,
                     std::string const& change)
{
    return ChangeCame(report, change) || (Press(window, report, name) && report.WaitFor(change));
}

// Presses the key and waits for `change`.
inline bool KeyFor(NorvTest::TestWindow const& window, NorvTest::GameReport& report, std::string const& key,
                   std::string const& change)
{
    return ChangeCame(report, change) || (window.Key(key) && report.WaitFor(change));
}

} // namespace PageSteps
