// The 3D board of a real game, with shaders and as "--no-shaders" draws it:
// the board's labels turn French with the language setting; on the
// person's first turn on the road, with the mouse alone, they close the
// popup that shows them their car, come back from looking round the board
// with a tap on the bar at the bottom, look round again with the HUD bar's
// explore button and come back at once with its spin button, then grab the
// wheel, turn it and let go; the drawn wheel turns and rests on the number
// the game reports, and the person's purple car drives that many spaces on.
#include "tests/qrvl/main/GameWindowFixture.h"
#include "tests/qrvl/main/ShippedBoard.h"
#include "tests/qrvl/main/WheelReader.h"

#include "tests/harness/ExternalTool.h"
#include "tests/support/PageSteps.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace GameWindow;
using NorvTest::Image;
using NorvTest::OutputPath;
using NorvTest::SameColour;
using NorvTest::WaitUntil;

constexpr char const* kSceneSeed = "11";
constexpr int kScenePlayers = 2;
// The square of the wheel's face that the checks compare.
constexpr int kFaceSide = 200;
// A wheel at rest changes only the few pixels of its face that a falling
// leaf crosses.
constexpr int kStillPixels = 150;
// The hand turns the wheel clockwise on the screen.
constexpr bool kFlickClockwise = true;
// The longest drive of ten spaces with the questions on the way.
constexpr double kMoveSeconds = 90.0;
// Pixels of the person's purple, and of the black of holes and tyres, that
// make their car in view.
constexpr int kCarPixels = 300;
constexpr int kBlackPixels = 8;

// The "Spin to Win" label on the grass right of the wheel, and the white
// of its letters.
constexpr int kLabelLeft = 590, kLabelTop = 235, kLabelWidth = 330, kLabelHeight = 70;
constexpr Rgb kLetterWhite = {0xff, 0xff, 0xff};
constexpr int kLetterTolerance = 40;
// The pause menu's settings and the settings' language key, Back and the
// pause menu's resume; the language key steps from English through
// American English to French.
constexpr char const* kSettingsButton = "SettingsButton";
constexpr char const* kLanguageButton = "LanguageButton";
constexpr char const* kSettingsBackButton = "BackButton";
constexpr char const* kResumeButton = "ReturnToGameButton";
constexpr int kStepsToFrench = 2;
// What the game logs for a text too big for its box.
constexpr char const* kOverflowLog = "ColorText: ";

// The pixels of the wheel's face that differ between two pictures.
int FaceChanges(Image const& before, Image const& after)
{
    int changed = 0;
    for (int y = kWheelY - kFaceSide / 2; y < kWheelY + kFaceSide / 2; ++y)
        for (int x = kWheelX - kFaceSide / 2; x < kWheelX + kFaceSide / 2; ++x)
            if (!SameColour(before.Pixel(x, y), after.Pixel(x, y), 8))
                ++changed;
    return changed;
}

// The purple of the person's car, lit or in shade: red about twice its
// green, blue above red. The Spin to Win plates' purple is close, so a car
// is also told by the black of its seat holes and tyres.
bool CarPurple(Rgb const& colour)
{
    int const r = colour.red, g = colour.green, b = colour.blue;
    return r > 60 && g * 100 < r * 56 && b * 10 > r * 12 && b > g + 50;
}

bool CarBlack(Rgb const& colour)
{
    return colour.red < 35 && colour.green < 35 && colour.blue < 40;
}

// The camera looks at the car it follows: the car stands in the middle of
// the window, where the wheel stands when the camera films the wheel.
constexpr int kCarBoxWidth = 240;
constexpr int kCarBoxHeight = 160;

// Whether the middle of the window shows a purple car.
bool CarInTheMiddle(Image const& shot)
{
    int purple = 0;
    int black = 0;
    for (int y = kWheelY - kCarBoxHeight / 2; y < kWheelY + kCarBoxHeight / 2; ++y) {
        for (int x = kWheelX - kCarBoxWidth / 2; x < kWheelX + kCarBoxWidth / 2; ++x) {
            Rgb const colour = shot.Pixel(x, y);
            purple += CarPurple(colour);
            black += CarBlack(colour);
        }
    }
    return purple > kCarPixels && black > kBlackPixels;
}

// The blue ring of the pause button: the board is shown, not darkened
// under a screen of choices.
constexpr int kPauseRingX = 950;
constexpr int kPauseRingY = 49;
constexpr Rgb kPauseRing = {0x3a, 0x7b, 0xd5};

bool BoardInFront(Image const& shot)
{
    return shot.RegionIs(kPauseRingX, kPauseRingY, 3, 3, kPauseRing, kBoardTolerance);
}

// The white of the letters of the label right of the wheel.
int LabelLetters(Image const& shot)
{
    int letters = 0;
    for (int y = kLabelTop; y < kLabelTop + kLabelHeight; ++y)
        for (int x = kLabelLeft; x < kLabelLeft + kLabelWidth; ++x)
            letters += SameColour(shot.Pixel(x, y), kLetterWhite, kLetterTolerance) ? 1 : 0;
    return letters;
}

class BoardSceneWindowTest : public GameWindowFixture, public testing::WithParamInterface<bool> {
protected:
    std::vector<std::string> DrawingPath() const
    {
        return GetParam() ? std::vector<std::string> {"--no-shaders"} : std::vector<std::string> {};
    }

    std::string ShotName(char const* name) const { return std::string(GetParam() ? "fixed-" : "shaders-") + name; }

    bool Shot(char const* name, Image& shot)
    {
        std::string const path = OutputPath(ShotName(name));
        return window.Screenshot(path) && shot.Load(path);
    }

    // Through the pause menu's settings, as a player changes the language:
    // each page takes taps from its mode's push, and the settings page takes
    // its presses in turn. Resumed, the game is looked at once a bar at the
    // bottom has slid back in.
    void ChooseFrench()
    {
        using namespace PageSteps;
        ASSERT_TRUE(KeyFor(window, report, "Escape", Push(kPauseMenu))) << report.Tail();
        ASSERT_TRUE(WaitForShot(ShotName("quorvel-scene-paused.png"), PauseMenuShown)) << game.Output();
        ASSERT_TRUE(PressFor(window, report, kSettingsButton, Push(kSettingsPage))) << report.Tail();
        for (int step = 0; step < kStepsToFrench; ++step)
            ASSERT_TRUE(Press(kLanguageButton));
        ASSERT_TRUE(PressFor(window, report, kSettingsBackButton, Pop(kSettingsPage))) << report.Tail();
        ASSERT_TRUE(PressFor(window, report, kResumeButton, Pop(kPauseMenu))) << report.Tail();
        ASSERT_TRUE(report.WaitFor([](NorvTest::GameReport::Event const& event) {
            return event.Is(kHudBarIn) || event.Is(kTapBarIn);
        })) << report.Tail();
        ASSERT_TRUE(WaitForShot(ShotName("quorvel-scene-resumed.png"), [](Image const& shot) {
            return PersonsHudShown(shot) && !PanelShown(shot);
        })) << game.Output();
    }

    // True once the camera films the wheel, which the bar asks the person
    // to spin.
    bool WheelSettles()
    {
        return report.WaitUntilLast("camera", "camera wheel")
            && WaitForFrame(ShotName("quorvel-scene-wheel-before.png"), [](Image const& frame) {
                   return WaitingToSpin(frame) && BoardInFront(frame) && WheelInTheMiddle(frame);
               });
    }

    // The wheel read from the frames as they come: two frames alike in a
    // row show it in the middle at rest, and the first such frame whose
    // number can be read is kept, as a falling leaf that crosses the arm or
    // the segments' ring hides it for a moment.
    struct RestingWheel {
        Image previous;
        bool havePrevious = false;
        Image resting;
        WheelReading spun;
        bool read = false;

        void Look(Image const& frame)
        {
            if (read)
                return;
            if (!WheelInTheMiddle(frame)) {
                havePrevious = false;
                return;
            }
            bool const still = havePrevious && FaceChanges(previous, frame) < kStillPixels;
            previous = frame;
            havePrevious = true;
            if (!still)
                return;
            spun = ReadRestingWheel(frame, kFlickClockwise);
            read = spun.number >= 1;
            if (read)
                resting = frame;
        }
    };
};

TEST_P(BoardSceneWindowTest, TheLabelsTurnFrenchAndAFlickedWheelDrivesThePersonsCarTheNumberItRestsOn)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    ShippedBoard board;
    ASSERT_TRUE(board.Load());
    seed = kSceneSeed;
    // At the game's own pace: the wheel at rest and the car on its way are
    // on screen for moments a busy test must catch in its frames.
    timeScale = "1";
    StartToMainMenu(nullptr, {{"LANGUAGE", "en_GB"}}, DrawingPath());
    SetUpNewGame(kScenePlayers);

    // The person spins first for the order of play; the wheel's shot shows
    // the "Spin to Win" label, which the language setting turns French.
    ASSERT_TRUE(WaitForHud(ShotName("quorvel-scene-first-spin.png"), PersonsHudShown)) << game.Output();
    Image english;
    ASSERT_TRUE(Shot("quorvel-scene-labels-english.png", english));
    ChooseFrench();
    Image french;
    ASSERT_TRUE(Shot("quorvel-scene-labels-french.png", french));
    EXPECT_GT(LabelLetters(french), LabelLetters(english) * 3 / 2) << "the label is not the longer French one";

    // On to the person's first turn on the road, where the popup shows
    // them their car.
    ASSERT_TRUE(window.Key("space"));
    auto personPlaced = [&] {
        SavedPlayer const* person = Saved().Find(kPersonsName);
        return person && person->space >= 0;
    };
    ASSERT_TRUE(WaitChoosing(
        ShotName("quorvel-scene-road.png"), [&](Image const& shot) { return PanelShown(shot) && personPlaced(); },
        kRoadSeconds,
        [&](Image const& shot) {
            if (!WaitingToSpin(shot))
                PlayOn(shot);
        }))
        << game.Output();
    SavedGame const atTurn = Saved();
    int const from = atTurn.Find(kPersonsName)->space;
    std::vector<int> taken;
    for (SavedPlayer const& player : atTurn.players)
        if (player.name != kPersonsName && player.space >= 0)
            taken.push_back(player.space);

    // A click closes it, and the turn waits at the wheel, in view, the
    // tap-to-play bar below it.
    ASSERT_TRUE(window.Click(kOffWheelX, kOffWheelY));
    ASSERT_TRUE(WaitForShot(ShotName("quorvel-scene-back.png"), [](Image const& shot) {
        return TapBarShown(shot) && WheelInTheMiddle(shot) && !PanelShown(shot);
    })) << game.Output();

    // The explore button leaves the wheel with the HUD bar up, its spin
    // button lit; pressed as soon as it glows, while the camera is still
    // on its way, that button brings the camera back to the wheel, where
    // it no longer glows. Where the other bar stands instead, its tap
    // brings the HUD bar back: at the wheel for another try, or over the
    // view looking round, with the spin button glowing.
    bool explored = false;
    bool spinPressed = false;
    ASSERT_TRUE(WaitForFrame(
        ShotName("quorvel-scene-explored.png"),
        [&](Image const& frame) {
            return spinPressed && WheelInTheMiddle(frame) && WaitingToSpin(frame) && !SpinButtonGlows(frame);
        },
        kWaitSeconds,
        [&](Image const& frame) {
            if (spinPressed)
                return;
            if (explored && SpinButtonGlows(frame)) {
                spinPressed = PageSteps::PressIfShown(window, report, kSpinButton);
                frame.Save(OutputPath(ShotName("quorvel-scene-spin-lit.png")));
            } else if (!explored && ExploreButtonShown(frame) && WheelInTheMiddle(frame)) {
                explored = PageSteps::PressIfShown(window, report, kExploreButton);
            } else if (TapBarShown(frame) && WaitForBarAtRest(kTapBar)) {
                Press(kTapToPlayButton);
                explored = explored && !WheelInTheMiddle(frame);
                WaitForBarAtRest(kHudBar);
            }
        }))
        << game.Output();
    ASSERT_TRUE(WheelSettles()) << game.Output();
    report.Mark();
    ASSERT_TRUE(FlickTheWheel());

    // The wheel turns by itself after the flick and rests on a number
    // before the camera leaves it for the car; the number the pixels show
    // is the one the game took.
    NorvTest::GameReport::Event released, rest;
    ASSERT_TRUE(report.WaitFor("wheel released", &released)) << report.Tail();
    ASSERT_EQ(released.words.back(), "spinning") << "the wheel did not turn after the flick\n" << report.Tail();
    ASSERT_TRUE(report.WaitFor("wheel rest", &rest)) << report.Tail();

    // The camera flies to the purple car and follows it as it drives (its
    // frames straight from the X server) until the game reports its
    // arrival; a question on the way is answered, from screenshots. The
    // camera leaves the wheel soon after it rests, sooner than a busy test
    // may read it: the wheel is read from the same frames the car is looked
    // for in, and from those that come back to it, still at rest, before
    // the next player's spin.
    RestingWheel wheel;
    auto lookAtTheWheel = [&](Image const& frame) {
        bool const spunAgain = report.Last([&](NorvTest::GameReport::Event const& event) {
            return event.Is("wheel released") && event.gameMs > rest.gameMs;
        });
        if (!spunAgain)
            wheel.Look(frame);
    };
    NorvTest::GameReport::Event arrived;
    bool carArrived = false;
    bool carSeen = false;
    // Looked up whether or not a press has passed over it since: a question
    // can come in the same moment as the arrival, and its answer's press
    // passes over every event written so far.
    auto arrival = [&] {
        carArrived = carArrived || report.Last([&](NorvTest::GameReport::Event const& event) {
            return event.Is("car arrived") && event.words.back() == kPersonsName && event.gameMs > released.gameMs;
        }, &arrived);
        return carArrived;
    };
    auto carInView = [&](Image const& frame) {
        carSeen = carSeen || (BoardInFront(frame) && !WheelInTheMiddle(frame) && CarInTheMiddle(frame));
        return carSeen;
    };
    WaitForFrame(ShotName("quorvel-scene-car.png"), [&](Image const& frame) {
        lookAtTheWheel(frame);
        return (wheel.read && (carInView(frame) || arrival())) || ChoiceShown(frame) != Choice::None;
    }, kMoveSeconds);
    EXPECT_TRUE(WaitChoosing(
        ShotName("quorvel-scene-cars.png"),
        [&](Image const& shot) {
            lookAtTheWheel(shot);
            return wheel.read && arrival() && carInView(shot);
        },
        kMoveSeconds,
        [&](Image const& shot) {
            // Never a second spin: the first move is the one checked.
            if (!WaitingToSpin(shot))
                PlayOn(shot);
        }))
        << report.Tail();
    EXPECT_TRUE(wheel.resting.Save(OutputPath(ShotName("quorvel-scene-wheel-rest.png"))));
    ASSERT_TRUE(wheel.read) << "the wheel was never seen at rest with its number readable\n" << report.Tail();
    EXPECT_EQ(wheel.spun.number, rest.Number(2)) << "read " << wheel.spun.margin << " degrees from a segment's edge";
    EXPECT_TRUE(carSeen) << "the camera never showed the person's purple car";
    // It drove as far as the number the wheel rested on takes it.
    ASSERT_TRUE(carArrived) << report.Tail();
    // The benchmark times a car's drive from the report's word that it drove off.
    EXPECT_TRUE(report.Last([](NorvTest::GameReport::Event const& event) {
        return event.Is("car driving") && event.words.back() == kPersonsName;
    })) << "the report never told the car driving off\n"
        << report.Tail();
    EXPECT_EQ(arrived.Number(2), board.MoveFrom(from, wheel.spun.number, taken))
        << "the car went from space " << from << " to " << arrived.Number(2) << " on a " << wheel.spun.number
        << " (read " << wheel.spun.margin << " degrees from a segment's edge)";
    // The French messages on the HUD bar, longer than the English ones, fit
    // their box: the game logs any text too big for its box.
    EXPECT_EQ(game.Output().find(kOverflowLog), std::string::npos) << game.Output();
    Quit();
}

INSTANTIATE_TEST_SUITE_P(DrawingPaths, BoardSceneWindowTest, testing::Values(false, true),
                         [](testing::TestParamInfo<bool> const& info) {
                             return info.param ? "FixedFunction" : "Shaders";
                         });

} // namespace
