// A saved game whose every field lies in its range is read only when its
// fields agree as the game writes them; whatever is read plays on.
#include "HeadlessBoardTest.h"
#include "SavedTurnOf.h"
#include "tests/qrvl/support/CareerDeck.h"
#include "tests/qrvl/support/SavedGamePlay.h"
#include "tests/qrvl/support/TestMoney.h"

#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/game/HeadlessGame.h"
#include "qrvl/original/game/SavedGameBody.h"
#include "qrvl/original/game/TurnMachine.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/SaveGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

using QuorvelTest::PlayedOn;

constexpr int kSenseSeats = 3;
// Ticks each game read is played on: a minute of play at a fifth of a second.
constexpr int kSensePlayTicks = 300;

// A single game of one person against two computers some turns in,
// written as the game's
// body with the turn's tail given: a body the game could have written but
// for what a case changes.
class SavedSenseTest : public HeadlessBoardTest {
protected:
    std::string Body(int turns, std::function<void(HeadlessGame&, SavedTurn&)> const& change)
    {
        HeadlessGame game(kSenseSeats, 11, presenter, answers, 200);
        game.makeHuman(0);
        game.startGame();
        game.playTurns(turns);
        SavedTurn turn = SavedTurnOf(game, kSenseSeats);
        change(game, turn);
        FGDataWriter writer;
        SavedGameBody::WriteHead(&writer, turn,
                                 {&game.careers, &game.collegeCareers, &game.tiles, &game.shareTheWealth});
        for (int i = 0; i < kSenseSeats; ++i)
            game.order[i]->save(&writer);
        game.board->save(&writer);
        SavedGameBody::WriteTail(&writer, turn);
        std::unique_ptr<FGData> const data = writer.getData();
        return std::string(reinterpret_cast<char const*>(data->getData()), static_cast<size_t>(data->getLength()));
    }
};

TEST_F(SavedSenseTest, OnlyTheStatesAGameIsSavedInAreReadAndEachPlaysOn)
{
    // The set-up and its tutorials, the end, a cancelled choice, the notices
    // between turns, the moments inside a choice, and numbers that name no
    // state or one never entered: the game is never saved in them. Every
    // other state continues.
    constexpr int kNoState = 10;
    std::set<int> const neverRead = {TurnMachine::DrawCareer,
                                     TurnMachine::ComputerCareer,
                                     TurnMachine::TimedWait,
                                     TurnMachine::NewGame,
                                     TurnMachine::SpinForFirst,
                                     TurnMachine::GameOver,
                                     TurnMachine::ShowEvents,
                                     TurnMachine::Quitting,
                                     TurnMachine::ChoiceCancelled,
                                     TurnMachine::Resume,
                                     TurnMachine::FirstCareer,
                                     TurnMachine::PlayersChosen,
                                     TurnMachine::AfterCareer,
                                     TurnMachine::InitialShareCards,
                                     TurnMachine::Tutorial,
                                     TurnMachine::ShareTutorial,
                                     TurnMachine::FirstSpinTutorial,
                                     TurnMachine::ChooseShareCards,
                                     kNoState};
    // In the first round and past it.
    for (int turns : {1, 6}) {
        for (int state = 0; state <= TurnMachine::TurnStart; ++state) {
            SCOPED_TRACE("state " + std::to_string(state) + " after turn " + std::to_string(turns));
            std::string const body = Body(turns, [&](HeadlessGame&, SavedTurn& turn) { turn.state = state; });
            QuorvelTest::PlayOnResult const played =
                QuorvelTest::PlayOnSaved(body, SaveGame::kVersion, kSensePlayTicks);
            EXPECT_EQ(played.outcome, neverRead.count(state) ? PlayedOn::Refused : PlayedOn::Played) << played.what;
        }
    }
}

// The game saves a person looking round (free look, the map) at the wheel
// it looks from; a save that names the look itself is read, and goes on at
// the wheel too, where every turn starts.
TEST_F(SavedSenseTest, ASaveNamingALookRoundGoesOnAtTheWheel)
{
    for (int const view : {TurnMachine::FreeLook, TurnMachine::Map}) {
        SCOPED_TRACE("state " + std::to_string(view));
        std::string const body = Body(6, [view](HeadlessGame&, SavedTurn& turn) { turn.state = view; });
        HeadlessGame game(kSenseSeats, 11, presenter, answers, 200);
        ASSERT_TRUE(LoadBody(game, body));
        EXPECT_EQ(game.turn().getCurrState(), TurnMachine::Wheel);
    }
}

// A game older builds saved may hold a career given up aside, in no pile,
// or have lost one: read, every career is back in its own pile, and the
// game plays on.
TEST_F(SavedSenseTest, ACareerMissingFromASaveGoesBackToItsOwnPile)
{
    std::string const body = Body(6, [](HeadlessGame& game, SavedTurn&) {
        delete game.careers.drawOne(true);
        delete game.collegeCareers.drawOne(true);
    });
    HeadlessGame game(kSenseSeats, 11, presenter, answers, 200);
    ASSERT_TRUE(LoadBody(game, body));
    EXPECT_EQ("", QuorvelTest::CareerDeckFaults(game));
    QuorvelTest::PlayOnResult const played = QuorvelTest::PlayOnSaved(body, SaveGame::kVersion, kSensePlayTicks);
    EXPECT_EQ(played.outcome, PlayedOn::Played) << played.what;
}

TEST_F(SavedSenseTest, FieldsThatContradictEachOtherAreRefused)
{
    auto const nothing = [](HeadlessGame&, SavedTurn&) {};
    struct Case {
        char const* what;
        std::function<void(HeadlessGame&, SavedTurn&)> change;
        bool read;
    } const cases[] = {
        {"the game as written", nothing, true},
        {"the order of play decided, as the in-game mode writes it",
         [](HeadlessGame&, SavedTurn& turn) { turn.roller = kSenseSeats; }, true},
        {"two players of one colour",
         [](HeadlessGame& game, SavedTurn&) { game.players[1].setColor(game.players[0].getColor()); }, false},
        {"two players in one career",
         [](HeadlessGame& game, SavedTurn&) {
             for (Player& player : {std::ref(game.players[0]), std::ref(game.players[1])})
                 player.takeJob(CareerCard::create(0), false);
         },
         false},
        {"two players in one house",
         [](HeadlessGame& game, SavedTurn&) {
             for (Player& player : {std::ref(game.players[0]), std::ref(game.players[1])}) {
                 HouseCard* house = HouseCard::create(0);
                 TestMoney::Bank(player, house->price);
                 player.buyHouse(house);
             }
         },
         false},
        {"an investment owned by a player without it",
         [](HeadlessGame& game, SavedTurn& turn) {
             game.players[0].setInvestment(-1);
             turn.investmentOwners[4] = game.players[0].getColor();
         },
         false},
        {"more tiles of the largest value than the game has",
         [](HeadlessGame& game, SavedTurn&) {
             for (int i = 0; i < QuorvelCardPile::Copies(50000) + 1; ++i)
                 game.players[0].addQuorvelCard(new QuorvelCard(50000));
         },
         false},
    };
    for (Case const& c : cases) {
        std::string const body = Body(6, c.change);
        QuorvelTest::PlayOnResult const played = QuorvelTest::PlayOnSaved(body, SaveGame::kVersion, kSensePlayTicks);
        EXPECT_EQ(played.outcome, c.read ? PlayedOn::Played : PlayedOn::Refused) << c.what << ": " << played.what;
    }
}

TEST_F(SavedSenseTest, ANameTheNamePageCannotMakeIsRefused)
{
    auto const utf = [](std::string const& text) {
        std::string bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>(text.size() >> shift);
        return bytes + text;
    };
    std::string const body = Body(6, [](HeadlessGame&, SavedTurn&) {});
    size_t const second = body.find(utf("Rachel"));
    ASSERT_NE(second, std::string::npos);
    struct Case {
        std::string name;
        bool read;
    } const cases[] = {
        {"Ñéüßçàò", true}, {std::string(10000, 'a'), false}, {"", false}, {"Ra\tchel", false}, {"R\xe9mi", false},
    };
    for (Case const& c : cases) {
        std::string const named = body.substr(0, second) + utf(c.name) + body.substr(second + utf("Rachel").size());
        QuorvelTest::PlayOnResult const played = QuorvelTest::PlayOnSaved(named, SaveGame::kVersion, kSensePlayTicks);
        EXPECT_EQ(played.outcome, c.read ? PlayedOn::Played : PlayedOn::Refused) << c.name.substr(0, 20);
    }
}

} // namespace
