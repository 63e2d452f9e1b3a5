// Saves crafted from a good one, each changed in one way no game writes:
// the headless reader and the game's refuse them alike, the game names the
// seat and the value it found, tells the player, keeps the file byte for
// byte as its ".bad" copy, and goes on to a new game.
#include "tests/qrvl/support/FrameworkFixtures.h"
#include "tests/qrvl/support/SavedGamePlay.h"
#include "tests/qrvl/support/TestMoney.h"
#include "InGameFixture.h"
#include "SavedTurnOf.h"

#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/game/HeadlessGame.h"
#include "qrvl/original/game/ModeGame.h"
#include "qrvl/original/game/SavedGameBody.h"
#include "qrvl/original/game/TurnMachine.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/rules/InstantChoices.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/RulesEngine.h"
#include "qrvl/original/rules/SaveGame.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kCraftedSeats = 3;
// Turns played before the save: one keeps the first round, six leave it.
constexpr int kInTheFirstRound = 1;
constexpr int kPastTheFirstRound = 6;
// Ticks each accepted save is played on by the headless game.
constexpr int kCraftedPlayTicks = 300;
// The second seat's name, as the headless game names it.
constexpr char const* kSecondName = "Rachel";

using Change = std::function<void(HeadlessGame&, SavedTurn&)>;

// A saved string as FGDataWriter::writeUTF writes it: its length, then its bytes.
std::string Utf(std::string const& text)
{
    return StreamBytes().Utf(text).bytes;
}

// The body with the second seat's name replaced by `name`, byte for byte.
std::string Renamed(std::string const& body, std::string const& name)
{
    size_t const at = body.find(Utf(kSecondName));
    return at == std::string::npos ? std::string()
                                   : body.substr(0, at) + Utf(name) + body.substr(at + Utf(kSecondName).size());
}

// The body with the driver's seat of the second seat's car emptied: its
// record runs from the name through the identity, the careers, the Share
// the Wealth cards, the money, the tiles and the house to the seats.
std::string WithoutTheSecondDriver(std::string const& body, Player const& second)
{
    size_t const at = body.find(Utf(kSecondName));
    if (at == std::string::npos)
        return {};
    int shareCards = 0;
    for (Card const* card = second.getShareTheWealthCards(); card; card = card->next)
        ++shareCards;
    size_t const driverAt = at + Utf(kSecondName).size() + 3 * 4 + 2 * 4 + 4 + 4 * size_t(shareCards) + 3 * 4 + 1 + 4
        + 4 * size_t(second.getNumQuorvelCards()) + 4;
    std::string changed = body;
    changed.replace(driverAt, 4, StreamBytes().Int(-1).bytes);
    return changed;
}

class CraftedSaveTest : public InGameTest {
protected:
    // A game of three some turns in, written as the game writes its body
    // but for what `change` does to the players or the turn; `edit` then
    // changes the bytes.
    std::string Body(bool passAndPlay, int turns, Change const& change,
                     std::function<std::string(std::string const&, Player const&)> const& edit = nullptr)
    {
        RulesEngine& gameRules = RulesEngine::get();
        RulesEngine rules;
        RulesEngine::install(&rules);
        InMemoryPresenter presenter;
        InstantChoices answers;
        std::string body;
        {
            HeadlessGame game(kCraftedSeats, 11, presenter, answers, 200);
            if (passAndPlay)
                game.makePassAndPlay();
            else
                game.makeHuman(0);
            game.startGame();
            game.playTurns(turns);
            SavedTurn turn = SavedTurnOf(game, kCraftedSeats);
            // The person's seat; in pass and play, the last person's.
            turn.humanIndex = passAndPlay ? kCraftedSeats - 1 : 0;
            change(game, turn);
            FGDataWriter writer;
            writer.writeInt(SaveGame::kVersion);
            SavedGameBody::WriteHead(&writer, turn,
                                     {&game.careers, &game.collegeCareers, &game.tiles, &game.shareTheWealth});
            for (int i = 0; i < turn.numPlayers; ++i)
                game.order[i]->save(&writer);
            game.board->save(&writer);
            SavedGameBody::WriteTail(&writer, turn);
            if (passAndPlay)
                writer.writeBoolean(false);
            std::unique_ptr<FGData> const data = writer.getData();
            body.assign(reinterpret_cast<char const*>(data->getData()), static_cast<size_t>(data->getLength()));
            if (edit)
                body = edit(body, game.players[1]);
        }
        RulesEngine::install(&gameRules);
        return body;
    }

    // Put in the kind's file under a good checksum, as the game writes it.
    void PutSave(char const* name, std::string const& bytes)
    {
        FGData data;
        ASSERT_TRUE(
            data.duplicate(reinterpret_cast<unsigned char const*>(bytes.data()), static_cast<int>(bytes.size())));
        ASSERT_TRUE(FGFileSystem().putFile(name, &data));
    }
};

TEST_F(CraftedSaveTest, ASaveNoGameWritesIsRefusedByBothReadersToldNamedAndKept)
{
    auto const nothing = [](HeadlessGame&, SavedTurn&) {};
    struct Case {
        char const* what;
        bool passAndPlay;
        std::string body;
        // What the refusal names; empty for a save both readers take.
        char const* told;
    } const cases[] = {
        {"a single game as written", false, Body(false, kPastTheFirstRound, nothing), ""},
        {"a pass-and-play game as written", true, Body(true, kPastTheFirstRound, nothing), ""},
        {"every player at the bound of loans with no cash", false,
         Body(false, kPastTheFirstRound,
              [](HeadlessGame& game, SavedTurn&) {
                  for (Player& player : game.players) {
                      TestMoney::Bank(player, -player.getCash());
                      player.setLoans(Player::kMostLoans);
                  }
              }),
         ""},
        {"spinning for first with a player under way", false,
         Body(false, kInTheFirstRound,
              [](HeadlessGame&, SavedTurn& turn) {
                  turn.spinningForFirst = true;
                  turn.state = TurnMachine::Wheel;
                  turn.roller = 0;
              }),
         "a set-up kept with seat 0 under way"},
        {"saved drawing a career", false,
         Body(false, kPastTheFirstRound, [](HeadlessGame&, SavedTurn& turn) { turn.state = TurnMachine::DrawCareer; }),
         "a state the game is never saved in: 3"},
        {"saved as a computer's career shows", false,
         Body(false, kPastTheFirstRound,
              [](HeadlessGame&, SavedTurn& turn) { turn.state = TurnMachine::ComputerCareer; }),
         "a state the game is never saved in: 9"},
        {"a single game with no person", false,
         Body(false, kPastTheFirstRound, [](HeadlessGame& game, SavedTurn&) { game.players[0].setComputer(true); }),
         "a computer in seat 0 with the person in seat 0"},
        {"a single game of people alone", false,
         Body(false, kPastTheFirstRound,
              [](HeadlessGame& game, SavedTurn&) {
                  for (Player& player : game.players)
                      player.setComputer(false);
              }),
         "a person in seat 1 with the person in seat 0"},
        {"a single game of one computer", false,
         Body(false, kPastTheFirstRound,
              [](HeadlessGame& game, SavedTurn& turn) {
                  turn.numPlayers = 1;
                  turn.currentPlayer = 0;
                  game.players[0].setComputer(true);
              }),
         "a computer in seat 0 with the person in seat 0"},
        {"a pass-and-play game of one person", true,
         Body(true, kPastTheFirstRound,
              [](HeadlessGame&, SavedTurn& turn) {
                  turn.numPlayers = 1;
                  turn.currentPlayer = 0;
                  turn.humanIndex = 0;
              }),
         "1 seat taken where pass and play seats 2 to 6"},
        {"a pass-and-play game with a computer", true,
         Body(true, kPastTheFirstRound, [](HeadlessGame& game, SavedTurn&) { game.players[1].setComputer(true); }),
         "a computer in seat 1 of pass and play"},
        {"three tiles more than the game has", false,
         Body(false, kPastTheFirstRound,
              [](HeadlessGame& game, SavedTurn&) {
                  for (int i = 0; i < 3; ++i)
                      game.players[0].addQuorvelCard(new QuorvelCard(30000));
              }),
         "tiles of 30000 where the game has 5"},
        {"a career held and piled", false,
         Body(false, kPastTheFirstRound,
              [](HeadlessGame& game, SavedTurn&) {
                  for (Player const& player : game.players)
                      if (player.getCareer()) {
                          game.careers.putBack(CareerCard::create(player.getCareer()->id));
                          return;
                      }
              }),
         "held in seat 0 and piled"},
        {"an investment held with no owner", false,
         Body(false, kPastTheFirstRound,
              [](HeadlessGame& game, SavedTurn& turn) {
                  for (Player& player : game.players)
                      player.setInvestment(-1);
                  for (int& owner : turn.investmentOwners)
                      owner = TurnRules::kNoOwner;
                  game.players[2].setInvestment(3);
              }),
         "seat 2 holds investment 3 owned by colour 6"},
        {"two players of one character", false,
         Body(false, kPastTheFirstRound, [](HeadlessGame& game, SavedTurn&) { game.players[2].setCharacter(0); }),
         "seat 0 and seat 2 share character 0"},
        {"a car with no driver", false, Body(false, kPastTheFirstRound, nothing, WithoutTheSecondDriver),
         "saved player in seat 1: driver -1 for character 1"},
    };
    // Names no name page makes: direction, format and separator
    // characters, and one of spaces alone.
    std::string const good = Body(false, kPastTheFirstRound, nothing);
    struct Named {
        std::string name;
        char const* told;
    } const names[] = {
        {"Bob\u202e", "\"Bob\\u202E\""}, {"\u200fBob", "\"\\u200FBob\""}, {"Bo\u2028b", "\"Bo\\u2028b\""},
        {"Bo\u200db", "\"Bo\\u200Db\""}, {"\ufeffBob", "\"\\uFEFFBob\""}, {"   ", "\"   \""},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (Named const& named : names)
        all.push_back({"a name the name page cannot make", false, Renamed(good, named.name), named.told});

    for (Case const& c : all) {
        SCOPED_TRACE(c.what + std::string(": ") + c.told);
        ASSERT_FALSE(c.body.empty());
        bool const refused = *c.told != '\0';
        // The headless reader, which the simulator and the tools read with.
        QuorvelTest::PlayOnResult const played =
            QuorvelTest::PlayOnSaved(c.body.substr(4), SaveGame::kVersion, kCraftedPlayTicks);
        EXPECT_EQ(played.outcome, refused ? QuorvelTest::PlayedOn::Refused : QuorvelTest::PlayedOn::Played)
            << played.what;
        // The game's, as Continue reads it.
        char const* const name = SaveGame::fileName(c.passAndPlay ? SaveGame::kPassAndPlay : SaveGame::kSingle);
        std::remove((folder / "Quorvel/" + name + ".bad").c_str());
        PutSave(name, c.body);
        std::string const bytes = SavedFile(name);
        StartProgram(21);
        testing::internal::CaptureStderr();
        ModeGame* const game =
            Launch(c.passAndPlay ? QuorvelEngine::GameModePassAndPlay : QuorvelEngine::GameModeSingle, true);
        std::string const log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(game == nullptr, refused) << log;
        if (refused) {
            EXPECT_NE(log.find(c.told), std::string::npos) << log;
            EXPECT_EQ(SavedFile(name), "");
            EXPECT_EQ(folder.Read("Quorvel/" + std::string(name) + ".bad"), bytes);
            EXPECT_EQ(FGFileSystem::TakeNotice(name), FGFileSystem::Notice::Damaged);
        }
        StopProgram();
        SaveGame::DeleteAll();
    }
    // The program goes on: a new game starts in place of the refused ones.
    StartProgram(21);
    EXPECT_NE(Launch(QuorvelEngine::GameModeSingle, false), nullptr);
}

} // namespace
