// The states a game is saved in are the states its reader takes: simulated
// games of every size, single and pass and play, save where the in-game mode
// saves, and every save they write is read back by the game's reader.
#include "HeadlessBoardTest.h"

#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/game/HeadlessGame.h"
#include "qrvl/original/game/TurnMachine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Games of each size and kind: enough that every state a save is asked in
// comes up.
constexpr int kGamesOfEachSize = 6;
constexpr int kMostTurns = 400;
constexpr int kSavedStatesStepMs = 200;

struct KeptSaves {
    std::vector<std::pair<int, std::string>> saves;
};

void KeepSave(HeadlessGame& game, void* user)
{
    FGDataWriter writer;
    ASSERT_TRUE(game.save(&writer));
    std::unique_ptr<FGData> const body = writer.getData();
    static_cast<KeptSaves*>(user)->saves.emplace_back(
        game.savedState(),
        std::string(reinterpret_cast<char const*>(body->getData()), static_cast<size_t>(body->getLength())));
}

class SavedStatesTest : public HeadlessBoardTest {
protected:
    // The saves of one whole game, in order, with the states they name.
    KeptSaves PlayGame(int players, unsigned seed, bool passAndPlay)
    {
        KeptSaves kept;
        // A person takes the college road in every other game.
        answers.pathChoice = static_cast<int>(seed % 2);
        HeadlessGame game(players, seed, presenter, answers, kSavedStatesStepMs);
        if (passAndPlay)
            game.makePassAndPlay();
        else
            game.makeHuman(seed % players);
        game.setOnSave(&KeepSave, &kept);
        game.playToEnd(kMostTurns);
        EXPECT_TRUE(game.faults().empty()) << game.faults().front();
        EXPECT_TRUE(game.turn().allRetired()) << "seed " << seed;
        return kept;
    }

    bool Reads(std::string const& body, int players, bool passAndPlay)
    {
        HeadlessGame game(players, 1, presenter, answers, kSavedStatesStepMs);
        if (passAndPlay)
            game.makePassAndPlay();
        return LoadBody(game, body);
    }
};

TEST_F(SavedStatesTest, EveryStateAGameIsSavedInIsReadAndEverySaveReadsBack)
{
    std::map<int, int> savesInState;
    for (bool passAndPlay : {false, true}) {
        // A single game may seat the person alone; pass and play seats two at least.
        for (int players = passAndPlay ? 2 : 1; players <= Board::kMaxPlayers; ++players) {
            for (unsigned seed = 1; seed <= kGamesOfEachSize; ++seed) {
                KeptSaves const kept = PlayGame(players, seed, passAndPlay);
                for (auto const& [state, body] : kept.saves) {
                    ++savesInState[state];
                    EXPECT_TRUE(Reads(body, players, passAndPlay))
                        << players << " players, seed " << seed << (passAndPlay ? ", pass and play" : "")
                        << ", saved in state " << state;
                }
            }
        }
    }
    // A person back from skipped turns is saved at the report, and one new
    // to the game at the first action's popup, which only the in-game mode
    // shows; every other state the reader takes, a game was saved in.
    for (int state = 0; state <= TurnMachine::TurnStart; ++state) {
        bool const read = TurnMachine::IsSavedState(state);
        bool const windowOnly = state == TurnMachine::SkipReport || state == TurnMachine::FirstActionTutorial;
        EXPECT_EQ(savesInState.count(state) > 0, read && !windowOnly) << "state " << state;
    }
}

} // namespace
