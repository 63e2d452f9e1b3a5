// A game saved by the headless game (as the simulator saves one) after any
// turn continues in the game: the game's own reader takes it, every player
// is as saved, the next seat plays and the game goes on to its end; a
// pass-and-play game among the people it was saved with.
#include "InGameFixture.h"

#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/game/HeadlessGame.h"
#include "qrvl/original/game/ModeGame.h"
#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/rules/InstantChoices.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/QuorvelCardPile.h"
#include "qrvl/original/rules/RulesEngine.h"
#include "qrvl/original/rules/SaveGame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPlayers = 3;

// Plays a headless game of one person against computer players (or of
// people passing the computer round) for some turns and saves it as the game's file; answers
// the players as saved and the next seat.
std::vector<std::string> SaveHeadlessGame(int turns, int& nextSeat, bool passAndPlay = false)
{
    // The headless game's own clock and wheel while it plays; then the game's again.
    RulesEngine& gameRules = RulesEngine::get();
    RulesEngine rules;
    RulesEngine::install(&rules);
    InMemoryPresenter presenter;
    InstantChoices answers;
    std::vector<std::string> players;
    {
        HeadlessGame game(kPlayers, 11, presenter, answers, 200);
        if (passAndPlay)
            game.makePassAndPlay();
        else
            game.makeHuman(0);
        game.startGame();
        game.playTurns(turns);
        SaveGame save;
        save.init(passAndPlay ? SaveGame::kPassAndPlay : SaveGame::kSingle);
        game.save(save.getDataWriter());
        save.flushToDisk();
        for (int i = 0; i < kPlayers; ++i)
            players.push_back(DescribePlayer(game.players[i]));
        nextSeat = game.turn().getCurrentPlayerIndex();
    }
    RulesEngine::install(&gameRules);
    return players;
}

TEST_F(InGameTest, AGameSavedByTheHeadlessGameContinuesToItsEnd)
{
    // In the first round (the next seat still chooses its road) and past it.
    for (int turns : {1, 6, 60}) {
        SCOPED_TRACE("saved after turn " + std::to_string(turns));
        int nextSeat = -1;
        std::vector<std::string> const saved = SaveHeadlessGame(turns, nextSeat);
        ASSERT_TRUE(SavedExists("quorvel.sav"));
        StartProgram(3);
        ModeGame* game = Launch(QuorvelEngine::GameModeSingle, true);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->getNumPlayers(), kPlayers);
        EXPECT_EQ(game->isFirstRound(), turns < kPlayers);
        EXPECT_EQ(game->getCurrentPlayerIndex(), nextSeat);
        for (int i = 0; i < kPlayers; ++i)
            EXPECT_EQ(DescribePlayer(*game->getPlayer(i)), saved[i]) << "seat " << i;
        EXPECT_TRUE(PlayToEnd(kMaxTicks));
        EXPECT_FALSE(SavedExists("quorvel.sav"));
        StopProgram();
    }
}

TEST_F(InGameTest, APassAndPlayGameSavedByTheHeadlessGameContinuesToItsEnd)
{
    for (int turns : {1, 6}) {
        SCOPED_TRACE("saved after turn " + std::to_string(turns));
        int nextSeat = -1;
        std::vector<std::string> const saved = SaveHeadlessGame(turns, nextSeat, true);
        ASSERT_TRUE(SavedExists("quorvelpnp.sav"));
        StartProgram(3);
        ModeGame* game = Launch(QuorvelEngine::GameModePassAndPlay, true);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->getNumPlayers(), kPlayers);
        EXPECT_EQ(game->getCurrentPlayerIndex(), nextSeat);
        for (int i = 0; i < kPlayers; ++i) {
            EXPECT_FALSE(game->getPlayer(i)->isComputer()) << "seat " << i;
            EXPECT_EQ(DescribePlayer(*game->getPlayer(i)), saved[i]) << "seat " << i;
        }
        EXPECT_TRUE(PlayToEnd(kMaxTicks));
        EXPECT_FALSE(SavedExists("quorvelpnp.sav"));
        StopProgram();
    }
}

// A game's body changed in one field or at its end, continued by the
// game's own reader: only the body as saved loads.
TEST_F(InGameTest, ABodyWithAValueOutOfRangeOrBytesAfterItsLastFieldIsRefused)
{
    RulesEngine& gameRules = RulesEngine::get();
    RulesEngine rules;
    RulesEngine::install(&rules);
    InMemoryPresenter presenter;
    InstantChoices answers;
    std::string body;
    {
        HeadlessGame game(kPlayers, 11, presenter, answers, 200);
        game.makeHuman(0);
        game.startGame();
        game.playTurns(6);
        FGDataWriter writer;
        ASSERT_TRUE(game.save(&writer));
        std::unique_ptr<FGData> const data = writer.getData();
        body.assign(reinterpret_cast<char const*>(data->getData()), static_cast<size_t>(data->getLength()));
    }
    auto const intAt = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(body.at(at + i));
        return static_cast<int>(value);
    };
    auto const with = [&](size_t at, int value) {
        std::string changed = body;
        for (size_t i = 0; i < 4; ++i)
            changed.at(at + i) = static_cast<char>(static_cast<uint32_t>(value) >> (24 - 8 * i));
        return changed;
    };
    // The owners follow the current seat and the first-round flag; the tile
    // pile follows the two piles of careers; the board's last reserve tile
    // comes before its fork decision and the turn's tail.
    constexpr size_t kOwnersAt = 4 + 1;
    size_t const careersAt = kOwnersAt + 4 * TurnRules::kInvestments;
    size_t const collegeAt = careersAt + 4 + 4 * static_cast<size_t>(intAt(careersAt));
    size_t const tilesAt = collegeAt + 4 + 4 * static_cast<size_t>(intAt(collegeAt));
    constexpr size_t kTailBytes = 4 + 1 + 4 + 4;
    size_t const lastReserveTileAt = body.size() - kTailBytes - (1 + 4) - 4;
    ASSERT_GT(intAt(tilesAt), 0);
    ASSERT_TRUE(QuorvelCardPile::IsTileValue(intAt(tilesAt + 4)));
    ASSERT_TRUE(QuorvelCardPile::IsTileValue(intAt(lastReserveTileAt)));
    // Each refusal names the value it found.
    struct Case {
        char const* what;
        std::string bytes;
        bool loads;
        char const* told;
    } const cases[] = {
        {"the body as saved", body, true, ""},
        {"an investment of no colour", with(kOwnersAt, TurnRules::kNoOwner + 1), false,
         "saved game: investment 0 owned by colour 7, which is none"},
        {"an investment of a negative colour", with(kOwnersAt + 4, -1), false,
         "saved game: investment 1 owned by colour -1, which is none"},
        {"a tile of no value in the pile", with(tilesAt + 4, 2147483647), false, "tile pile: no tile worth 2147483647"},
        {"a reserve tile of no value", with(lastReserveTileAt, -50000), false, "saved board: no tile worth -50000"},
        {"four bytes after the last field", body + std::string(4, '\0'), false,
         "saved game: bytes after its last field"},
        {"a byte after the last field", body + "x", false, "saved game: bytes after its last field"},
        {"cut before its last byte", body.substr(0, body.size() - 1), false, "saved game: cut short"},
    };
    for (Case const& c : cases) {
        HeadlessGame game(kPlayers, 11, presenter, answers, 200);
        FGData data;
        ASSERT_TRUE(
            data.duplicate(reinterpret_cast<unsigned char const*>(c.bytes.data()), static_cast<int>(c.bytes.size())));
        FGDataReader reader;
        reader.init(&data);
        testing::internal::CaptureStderr();
        EXPECT_EQ(game.load(&reader), c.loads) << c.what;
        std::string const log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.told), std::string::npos) << c.what << ": " << log;
    }
    RulesEngine::install(&gameRules);
}

} // namespace
