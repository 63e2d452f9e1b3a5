// The board made from the board file: its spaces, the shipped board and broken boards.
#include "RulesFixture.h"

#include "qrvl/boardfile/BoardTokens.h"
#include "qrvl/original/rules/BoardSpace.h"
#include "qrvl/original/framework/FGData.h"

#include "norv/vfs/Vfs.h"

#include "tests/qrvl/support/BoardText.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using BoardText::Bytes;
using BoardText::ShippedBoard;
using BoardText::WithLine;

// Each call parses into a Board of its own, so a refused text leaves nothing behind for the next
// check. The length is passed beside the bytes, so an empty string arrives as zero bytes.
bool readsAsBoard(const std::string& text)
{
    FGData data;
    data.duplicate(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    Board board;
    return board.readBoardFile(&data, nullptr);
}

} // namespace

TEST(BoardSpaces, RecordsAndTheirKinds)
{
    TestEngine engine;
    // Every Read below takes its record from this one token stream, so the calls must keep the
    // order of these lines.
    Bytes bytes("3_sk053,10,20,4,S52,PC,5000&1000,53,15\n"
                "3_sk092,0,0,0,S91,BR,100,92,5\n"
                "3_sk121,0,0,0,S120,BR,128,121,5\n"
                "3_sk001,0,0,0,S7,BR,1,2,5\n"
                "12_sk022,0,0,0,LONGNAME99,TX,-1,23,7\n");
    BoardSpace pc, family, risky, other, refund;
    ASSERT_TRUE(pc.Read(bytes.tokens, nullptr));
    EXPECT_EQ(BoardSpace::PC, pc.type);
    // A value written as two amounts joined by & is packed into one int, the first in the upper 16
    // bits: 5000 * 65536 + 1000 = 327681000.
    EXPECT_EQ((5000 << 16) | 1000, pc.value);
    EXPECT_EQ(3, pc.displayCode);
    EXPECT_EQ(10, pc.x2d);
    EXPECT_EQ(53, pc.next);
    EXPECT_EQ(15, pc.cameraMask);
    ASSERT_TRUE(family.Read(bytes.tokens, nullptr));
    ASSERT_TRUE(risky.Read(bytes.tokens, nullptr));
    ASSERT_TRUE(other.Read(bytes.tokens, nullptr));
    // All three records have the type BR, so the type alone does not settle the branchType.
    EXPECT_EQ(BoardSpace::kFamilyBranch, family.branchType);
    EXPECT_EQ(BoardSpace::kRiskyBranch, risky.branchType);
    EXPECT_EQ(BoardSpace::kNoBranch, other.branchType);
    ASSERT_TRUE(refund.Read(bytes.tokens, nullptr));
    // Ten characters were written and the first eight are kept.
    EXPECT_STREQ("LONGNAME", refund.name);
    EXPECT_EQ(-1, refund.value);
    EXPECT_EQ(1, refund.GetPortrait());
    EXPECT_EQ(12, refund.displayCode);
    EXPECT_GT(refund.position[0], 1e38f); // no 3D position yet

    Car car;
    Player player;
    player.init(0, "P", 0, true, false, &car, 0);
    // With no children the upper half of the value is paid alone. A plain 1000 has nothing in its
    // upper half, so it pays 0.
    EXPECT_EQ(5000, BoardSpace::calcPayPerChild(&player, pc.value));
    EXPECT_EQ(0, BoardSpace::calcPayPerChild(&player, 1000));
    player.addSpouse();
    player.addTwins(0);
    // Twins count as two children: 5000 + 2 * 1000. The spouse adds nothing.
    EXPECT_EQ(7000, BoardSpace::calcPayPerChild(&player, pc.value));
}

TEST(BoardSpaces, StopAndPauseSpaces)
{
    std::set<int> stops = {BoardSpace::CC, BoardSpace::GM, BoardSpace::SH, BoardSpace::CJ,
                           BoardSpace::BH, BoardSpace::BR, BoardSpace::RT, BoardSpace::B5};
    BoardSpace space;
    // Going through all the types, not just the listed ones, also catches a type that wrongly
    // became a stop. PD and PR are pause spaces and are not in the stop set.
    for (int type = 0; type < BoardSpace::kNumTypes; ++type) {
        space.type = type;
        EXPECT_EQ(stops.count(type) == 1, space.IsStopSpace()) << BoardSpace::space2string(type);
        EXPECT_EQ(type == BoardSpace::PD || type == BoardSpace::PR, space.IsPauseSpace());
    }
    EXPECT_STREQ("SW", BoardSpace::space2string(BoardSpace::SW));
    EXPECT_STREQ("unknown", BoardSpace::space2string(32));
}

TEST(BoardSpaces, TheShippedBoardIsAWholeGame)
{
    RulesFixture game(2);
    Board& board = *game.board;
    EXPECT_EQ(512, board.getSpinnerX());
    std::set<int> types;
    for (int i = 0; i < Board::kNumSpaces; ++i)
        types.insert(board.getSpace(i)->type);
    EXPECT_EQ(static_cast<size_t>(BoardSpace::kNumTypes), types.size()); // every kind of space is on it

    // Every route from both starts, through every fork, ends on the retirement space.
    std::vector<int> starts = {0, 12};
    std::set<int> seen;
    // The vector serves as a stack of routes still to walk. Routes that merge are walked again to
    // their end, because seen only counts spaces and never cuts a walk short.
    while (!starts.empty()) {
        int index = starts.back();
        starts.pop_back();
        for (int steps = 0; index != -1; ++steps) {
            // A route without repeats visits at most kNumSpaces spaces, so its steps run from 0 to
            // kNumSpaces - 1. Reaching kNumSpaces means some space came up twice.
            ASSERT_LT(steps, Board::kNumSpaces) << "a loop in the board";
            BoardSpace* space = board.getSpace(index);
            seen.insert(index);
            // On these two types value holds the index of the other way on. It is kept for later
            // while this walk follows next.
            if (space->type == BoardSpace::BR || space->type == BoardSpace::B5)
                starts.push_back(space->value);
            if (space->next == -1) {
                EXPECT_EQ(BoardSpace::RT, space->type);
            }
            index = space->next;
        }
    }
    EXPECT_EQ(static_cast<size_t>(Board::kNumSpaces), seen.size()); // no space is out of reach
    EXPECT_EQ(0, game.tiles.getNumCards() + 3 - 25); // three tiles were put aside
}

TEST(BoardSpaces, TheBoardRefusesWhatItsReaderRefuses)
{
    TestEngine engine;
    const std::string good = ShippedBoard();
    // The unchanged text has to pass first, or the refusal of the altered one would prove nothing
    // about the altered line.
    ASSERT_TRUE(readsAsBoard(good));
    EXPECT_FALSE(readsAsBoard(""));
    EXPECT_FALSE(readsAsBoard(WithLine(good, 10, "3_sk009,0,0,0,S8,ZZ,0,9,15")));
}

TEST(BoardSpaces, MissingBoardFileFailsInit)
{
    TestEngine engine;
    // The virtual file system is brought up again empty, so init meets a missing file and not a
    // file system that is down.
    Norv::Vfs::Shutdown();
    Norv::Vfs::Initialize(); // nothing mounted
    QuorvelCardPile tiles;
    Board board;
    InMemoryPresenter presenter;
    EXPECT_FALSE(board.init(nullptr, &tiles, nullptr, nullptr, nullptr, 0, &presenter, nullptr));
}
