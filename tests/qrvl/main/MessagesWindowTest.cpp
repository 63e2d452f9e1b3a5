// The rules' messages drawn on the HUD in a real game: a save that fails
// while the game runs is told on the HUD bar, a tapped space shows its
// name in the colour of its kind, and the board's popups of a seeded game
// show their texts in the HUD bar's message box.
#include "tests/qrvl/main/GameWindowFixture.h"
#include "tests/qrvl/main/ShippedBoard.h"

#include "tests/harness/ExternalTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace GameWindow;
using NorvTest::Image;
using NorvTest::OutputPath;

// The HUD bar's message box at rest (left of its text: kMessageBoxX): the
// columns of its text, and the rows of the first and the last of three lines (a single
// line stands between them).
constexpr int kMessageLeft = 320, kMessageWidth = 260;
constexpr int kFirstLineTop = 662, kLastLineTop = 700, kLineBand = 10;
// Letters in a band of a line: a line of text has hundreds.
constexpr int kLineInk = 40;
constexpr Rgb kPlainBox = {0xff, 0xff, 0xff};
// The message box's colours by the kind of space: pay days green, houses
// orange, lawsuits blue.
constexpr Rgb kGreenBox = {127, 211, 122};
constexpr Rgb kOrangeBox = {255, 176, 112};
constexpr Rgb kBlueBox = {140, 200, 242};

// A tapped space's name comes within a slide of the HUD bar, and stays
// three seconds; taps until it shows.
constexpr double kNameSeconds = 4.0;
constexpr int kTaps = 8;

// A seeded game whose first turns bring the board's popups of two kinds
// early, on a clock fast enough to reach them soon and slow enough for a
// timed popup to stay while the frames are grabbed. Six players: each of
// the five computers tells its way in its first turn, so a busy machine
// that grabs too slowly to see one popup drawn has four more to look at.
constexpr char const* kPopupSeed = "1";
constexpr char const* kPopupTimeScale = "2";
constexpr int kPopupPlayers = 6;
// Letters of a popup's text in the whole box: one short line has hundreds.
constexpr int kTextInk = 150;
// The popups of a kind looked at until one is seen drawn.
constexpr int kPopupsLookedAt = 8;

using MessagesWindowTest = GameWindowFixture;

bool MessageBoxIs(Image const& shot, Rgb colour)
{
    return shot.RegionIs(kMessageBoxX, kMessageBoxY, 4, 4, colour, kTolerance);
}

// Whether the pixel at (x, y) is a letter's, not the box's plain white.
bool IsInk(Image const& shot, int x, int y)
{
    return !NorvTest::SameColour(shot.Pixel(x, y), kPlainBox, 60);
}

int InkInBand(Image const& shot, int top, int rows = kLineBand)
{
    int ink = 0;
    for (int y = top; y < top + rows; ++y)
        for (int x = kMessageLeft; x < kMessageLeft + kMessageWidth; ++x)
            ink += IsInk(shot, x, y) ? 1 : 0;
    return ink;
}

// A popup's text in the plain message box, on one line or up to three.
bool PopupTextShown(Image const& shot)
{
    return MessageBoxIs(shot, kPlainBox)
        && InkInBand(shot, kFirstLineTop, kLastLineTop + kLineBand - kFirstLineTop) > kTextInk;
}

// The pixels of the box that are ink in one text and not in the other.
int InkDifference(Image const& one, Image const& other)
{
    int differing = 0;
    for (int y = kFirstLineTop; y < kLastLineTop + kLineBand; ++y)
        for (int x = kMessageLeft; x < kMessageLeft + kMessageWidth; ++x)
            differing += IsInk(one, x, y) != IsInk(other, x, y) ? 1 : 0;
    return differing;
}

// The message that the game cannot be saved, the one of three lines.
bool CannotSaveShown(Image const& shot)
{
    return MessageBoxIs(shot, kPlainBox) && InkInBand(shot, kFirstLineTop) > kLineInk
        && InkInBand(shot, kLastLineTop) > kLineInk;
}

TEST_F(MessagesWindowTest, ASaveThatFailsDuringPlayIsToldOnTheHudBar)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    StartToMainMenu();
    SetUpNewGame();
    ASSERT_TRUE(WaitForHud("quorvel-msgs-start.png", PersonsHudShown)) << game.Output();
    // A file where the game's folder was: no save can be written, even by root.
    std::filesystem::path const folder = dataHome / "Quorvel";
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "in the way\n";

    // The spin for the first turn ends in the game's first save, which fails.
    ASSERT_TRUE(window.Key("space"));
    ASSERT_TRUE(WaitForFrame("quorvel-msgs-cannot-save.png", CannotSaveShown, kHudSeconds)) << game.Output();
    Quit();
}

TEST_F(MessagesWindowTest, ATappedSpaceShowsItsNameInTheColourOfItsKind)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    ShippedBoard board;
    ASSERT_TRUE(board.Load());
    StartToMainMenu();
    SetUpNewGame();
    ASSERT_TRUE(WaitForHud("quorvel-msgs-spaces.png", PersonsHudShown)) << game.Output();

    struct Kind {
        int type;
        Rgb box;
        char const* name;
    };
    for (Kind const kind : {Kind{BoardRecord::PD, kGreenBox, "payday"}, Kind{BoardRecord::BH, kOrangeBox, "house"},
                            Kind{BoardRecord::LS, kBlueBox, "lawsuit"}}) {
        int const space = board.FirstOfKind(kind.type);
        float x = 0.0f, z = 0.0f;
        ASSERT_TRUE(board.GroundPoint(space, x, z)) << kind.name;
        std::string const shot = std::string("quorvel-msgs-") + kind.name + ".png";
        // Looking down on the space puts it in the window's middle.
        ASSERT_TRUE(LookAt(x, z, shot)) << kind.name << game.Output();
        // The name shows for a few seconds only, which a screenshot may miss
        // on a busy machine: frames come straight from the X server. A tap
        // while the bars slide may be lost, so the space is tapped again.
        bool shown = false;
        for (int tap = 0; tap < kTaps && !shown; ++tap)
            shown = window.Click(kWidth / 2, kHeight / 2)
                    && WaitForFrame(shot, [&](Image const& seen) { return MessageBoxIs(seen, kind.box); }, kNameSeconds);
        EXPECT_TRUE(shown) << "no " << kind.name << " colour on the HUD bar";
    }
    Quit();
}

TEST_F(MessagesWindowTest, BoardPopupsOfTwoKindsShowTheirTextsInTheMessageBox)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    seed = kPopupSeed;
    timeScale = kPopupTimeScale;
    StartToMainMenu();
    SetUpNewGame(kPopupPlayers);
    ASSERT_TRUE(WaitForHud("quorvel-popups-start.png", PersonsHudShown)) << game.Output();

    // Each kind of popup by the words of its texts, both of which every
    // game brings in its first turns: a computer player's way at the start,
    // then a player's turn to spin.
    struct Popup {
        std::vector<std::string> words;
        char const* shot;
    };
    std::vector<Image> texts;
    for (Popup const& popup : {Popup{{"heads straight for a career", "is off to college"}, "quorvel-popups-way.png"},
                               Popup{{"'s turn to spin"}, "quorvel-popups-turn.png"}}) {
        auto const isPopup = [&](NorvTest::GameReport::Event const& event) {
            for (std::string const& words : popup.words)
                if (event.Is("info") && event.text.find(words) != std::string::npos)
                    return true;
            return false;
        };
        // The box holds a popup's text once two frames in a row show the
        // same text while no later message has replaced it: a frame grabbed
        // as the text changes may still show the one before. A popup gone
        // before that (the HUD bar sliding in, a busy machine) leaves the
        // next one of its kind to look at.
        Image previous;
        bool drawn = false;
        for (int popupSeen = 0; popupSeen < kPopupsLookedAt && !drawn; ++popupSeen) {
            NorvTest::GameReport::Event shown;
            ASSERT_TRUE(PlayUntil(popup.shot, [&](Image const&) { return report.WaitFor(isPopup, &shown, 0.0); }))
                << "no popup with \"" << popup.words.front() << "\"\n"
                << report.Tail();
            previous = Image();
            WaitForFrame(popup.shot, [&](Image const& frame) {
                NorvTest::GameReport::Event latest;
                bool const current = report.Last("info", &latest) && latest.text == shown.text;
                drawn = current && previous.Width() > 0 && PopupTextShown(frame) && PopupTextShown(previous)
                    && InkDifference(previous, frame) < kTextInk;
                previous = frame;
                return drawn || !current;
            });
        }
        ASSERT_TRUE(drawn) << "no popup with \"" << popup.words.front() << "\" is drawn\n" << report.Tail();
        texts.push_back(previous);
    }
    EXPECT_GT(InkDifference(texts[0], texts[1]), kTextInk) << "the two popups show the same text";
    Quit();
}

} // namespace
