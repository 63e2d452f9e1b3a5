// A person's retirement in the real program, continued from a saved game
// whose car stands one space before retirement: the first home brings the
// largest tile left, counted in once on the HUD bar, and the camera flies
// to the driver's peg before it jumps, so that the jump and its landing
// are seen.
#include "tests/qrvl/main/GameWindowFixture.h"
#include "tests/qrvl/main/PlayedGame.h"

#include "qrvl/boardfile/BoardRecord.h"
#include "qrvl/original/game/ModeGame.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/BoardSpace.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace GameWindow;
using NorvTest::Image;
using NorvTest::OutputPath;
using RetirementEvent = NorvTest::GameReport::Event;

constexpr unsigned kRetirementSeed = 5;
constexpr int kRetirementPlayers = 2;
// Where the peg shot shows the road ahead of the car, above its roof; the
// person's driver peg, lit blue, is nothing else's colour there.
constexpr int kAheadLeft = 200, kAheadTop = 380, kAheadRight = 820, kAheadBottom = 580;
constexpr int kRetirementPegPixels = 100;

// The pixels of the driver peg's blue in the road ahead of the car.
int PegPixelsAhead(Image const& frame)
{
    int count = 0;
    for (int y = kAheadTop; y < kAheadBottom; ++y)
        for (int x = kAheadLeft; x < kAheadRight; ++x) {
            Rgb const pixel = frame.Pixel(x, y);
            count += pixel.blue > 150 && pixel.blue > pixel.red + 80 && pixel.blue > pixel.green + 40 ? 1 : 0;
        }
    return count;
}

// Moves the person's car to a space whose next is a retirement space.
void BeforeRetirement(ModeGame& game)
{
    Board& board = *game.getBoard();
    for (int before = 0; before < Board::kNumSpaces; ++before) {
        BoardSpace* space = board.getSpace(before);
        BoardSpace const* next = board.getSpace(space->next);
        if (next && next->type == BoardRecord::RT && space->type != BoardRecord::RT) {
            game.getPlayer(game.getHumanIndex())->getCar()->Place(space);
            return;
        }
    }
}

class RetirementWindowTest : public GameWindowFixture {
protected:
    // The HUD bar's tile counts of the person from `from` on.
    std::vector<int> TileCounts(RetirementEvent const& from, RetirementEvent const& to) const
    {
        std::vector<int> counts;
        for (RetirementEvent const& seen : report.Between(from, to))
            if (seen.Is("hud tiles") && seen.words.back() == kPersonsName)
                counts.push_back(seen.Number(2));
        return counts;
    }
};

TEST_F(RetirementWindowTest, TheFirstHomesTileIsCountedInOnceAndTheCameraWatchesTheWholeJump)
{
    ASSERT_TRUE(WritePlayedGame(dataHome, kRetirementSeed, kRetirementPlayers, BeforeRetirement));
    SavedGame const saved = ReadSavedGame(dataHome / "Quorvel" / "quorvel.sav");
    SavedPlayer const* person = saved.Find(kPersonsName);
    ASSERT_NE(person, nullptr);
    StartToMainMenu();
    ASSERT_TRUE(Press(kContinueButton)) << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-retire-wheel.png", WaitingToSpin, kHudSeconds)) << game.Output();

    // Any number takes the car to retirement, where the homes are asked.
    Image shot;
    ASSERT_TRUE(WaitChoosing(
        "quorvel-retire-homes.png", [&](Image const&) { return report.Seen("mode push ModeBranch"); }, kRoadSeconds,
        [&](Image const& seen) {
            if (WaitingToSpin(seen))
                SpinAtTheWheel(seen);
        }))
        << report.Tail();
    ASSERT_TRUE(WaitForChoiceAtRest()) << report.Tail();
    RetirementEvent asked;
    ASSERT_TRUE(report.Last("mode push ModeBranch", &asked));
    ASSERT_TRUE(Press("LeftButton")) << report.Tail();

    // The camera is at the peg when it jumps for the first home.
    RetirementEvent jump;
    ASSERT_TRUE(report.WaitFor("peg jump", &jump)) << report.Tail();
    EXPECT_TRUE(jump.Is("peg jump 1")) << jump.text;
    Image frame;
    EXPECT_TRUE(Grab(frame) && frame.Save(OutputPath("quorvel-retire-jump.png")));
    RetirementEvent camera;
    EXPECT_TRUE(report.Last("camera", &camera) && camera.Is("camera peg")) << "the peg jumped before the camera came\n"
                                                                           << report.Tail();

    // It stays there until the peg has landed on the road ahead of the car,
    // in sight, and the car fades away only then.
    RetirementEvent landed;
    ASSERT_TRUE(report.WaitFor("peg landed", &landed)) << report.Tail();
    EXPECT_TRUE(Grab(frame) && frame.Save(OutputPath("quorvel-retire-landed.png")));
    EXPECT_GT(PegPixelsAhead(frame), kRetirementPegPixels) << "the peg landed out of the camera's sight";
    EXPECT_TRUE(report.Last("camera", &camera) && camera.Is("camera peg")) << "the camera left before the landing\n"
                                                                           << report.Tail();
    RetirementEvent faded;
    ASSERT_TRUE(report.WaitFor(std::string("car fading out ") + kPersonsName, &faded)) << report.Tail();
    EXPECT_GE(faded.gameMs, landed.gameMs) << "the car faded before the peg landed\n" << report.Tail();

    // The statement follows; by then the tile's transfer has run, counted
    // from the tiles held to one more.
    ASSERT_TRUE(WaitForShot("quorvel-retire-statement.png", PanelShown)) << report.Tail();
    RetirementEvent last;
    ASSERT_TRUE(report.Last("hud tiles", &last));
    std::vector<int> const counts = TileCounts(asked, last);
    std::vector<int> const once = {person->tiles, person->tiles + 1};
    EXPECT_EQ(counts.empty() ? 0 : counts.back(), person->tiles + 1) << report.Tail();
    for (int count : counts)
        EXPECT_TRUE(count == once[0] || count == once[1]) << "the bar counted " << count << "\n" << report.Tail();

    Quit();
}

} // namespace
