// A choice made during a move is kept by the save that stands right after
// it, which is what closing the game leaves: continued from that save, the
// choice is there with its money moved once, and the turn goes on from the
// end of the move as the game played on does.
#include "RulesFixture.h"

#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/game/TurnMachine.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"
#include "tests/qrvl/support/TestMoney.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kChoicePlayers = 3;
constexpr int kPerson = 0;
constexpr int kComputer = 1;
constexpr unsigned kChoiceSeed = 5;
// The rules' random numbers after the choice, the same for the game played
// on and the game continued.
constexpr unsigned kPlayedOnSeed = 17;
constexpr int kTicksToTheChoice = 20000;
constexpr int kRichEnough = 500000;

// A move of one step onto `space`, the choice it asks for set up, and the
// sign in the live game that the choice has been made.
struct MoveChoice {
    char const* what;
    int mover;
    int space;
    void (*setUp)(RulesFixture&);
    bool (*made)(RulesFixture&);
};

void Give(RulesFixture& game, int seat, int kind)
{
    game.players[seat].addShareTheWealth(ShareTheWealthCard::create(kind));
}

bool HoldsCard(RulesFixture& game, int seat, int kind)
{
    return game.players[seat].hasSTWCard(kind);
}

// The first move of the college road: its first space asks for the tuition.
constexpr int kCollegeRoad = -1;

MoveChoice const kMoveChoices[] = {
    {"a fork taken", kPerson, 91, [](RulesFixture& game) { game.screens.branchAnswers = {0}; },
     [](RulesFixture& game) { return game.board->hasStoredForkDecision(); }},
    {"the college fork paid for", kPerson, 40, [](RulesFixture& game) { game.screens.branchAnswers = {0}; },
     [](RulesFixture& game) { return game.board->hasStoredForkDecision(); }},
    {"a starter house bought", kPerson, 28, [](RulesFixture&) {},
     [](RulesFixture& game) { return game.players[kPerson].getHouse() != nullptr; }},
    {"a better house bought", kPerson, 65,
     [](RulesFixture& game) {
         TestMoney::BuyHouse(game.players[kPerson], static_cast<HouseCard*>(game.board->getStarterHousePile()->drawOne(true)));
         game.screens.yesNo = 0;
     },
     [](RulesFixture& game) {
         HouseCard const* house = game.players[kPerson].getHouse();
         return house && house->id >= HouseCard::kFirstBetterId;
     }},
    {"a career changed", kPerson, 50,
     [](RulesFixture& game) {
         game.players[kPerson].takeJob(static_cast<CareerCard*>(game.collegeCareers.drawThisCard(11)), true);
         game.screens.branchAnswers = {0};
     },
     [](RulesFixture& game) {
         CareerCard const* career = game.players[kPerson].getCareer();
         return career && career->id != 11;
     }},
    {"a pay card played against a payment", kPerson, 16,
     [](RulesFixture& game) {
         Give(game, kPerson, ShareTheWealthCard::kSharePay);
         game.screens.yesNo = 0;
     },
     [](RulesFixture& game) { return !HoldsCard(game, kPerson, ShareTheWealthCard::kSharePay); }},
    {"a pay card played against the tuition", kPerson, kCollegeRoad,
     [](RulesFixture& game) {
         Give(game, kPerson, ShareTheWealthCard::kSharePay);
         game.screens.pathChoice = 0;
         game.screens.yesNo = 0;
     },
     [](RulesFixture& game) { return !HoldsCard(game, kPerson, ShareTheWealthCard::kSharePay); }},
    {"a collect card played against a computer's collection", kComputer, 14,
     [](RulesFixture& game) {
         Give(game, kPerson, ShareTheWealthCard::kShareCollect);
         game.screens.yesNo = 0;
     },
     [](RulesFixture& game) { return !HoldsCard(game, kPerson, ShareTheWealthCard::kShareCollect); }},
    {"an exemption played against a computer's pay card", kComputer, 16,
     [](RulesFixture& game) {
         Give(game, kComputer, ShareTheWealthCard::kSharePay);
         Give(game, kPerson, ShareTheWealthCard::kExemption);
         TestMoney::Bank(game.players[kPerson], kRichEnough);
         game.screens.yesNo = 0;
     },
     [](RulesFixture& game) { return !HoldsCard(game, kPerson, ShareTheWealthCard::kExemption); }},
    {"a lawsuit's target chosen", kPerson, 20, [](RulesFixture&) {},
     [](RulesFixture& game) { return game.players[kComputer].getLoans() > 0; }},
    {"an exemption played against a computer's lawsuit", kComputer, 20,
     [](RulesFixture& game) {
         Give(game, kPerson, ShareTheWealthCard::kExemption);
         TestMoney::Bank(game.players[kPerson], kRichEnough);
         game.screens.yesNo = 0;
     },
     [](RulesFixture& game) { return !HoldsCard(game, kPerson, ShareTheWealthCard::kExemption); }},
    {"a tile stolen", kPerson, 24,
     [](RulesFixture& game) {
         // Every tile in the others' hands, none left to draw.
         for (int seat = 1; !game.tiles.empty(); seat = 3 - seat)
             game.players[seat].addQuorvelCard(static_cast<QuorvelCard*>(game.tiles.drawOne(true)));
     },
     [](RulesFixture& game) { return game.players[kPerson].getNumQuorvelCards() > 0; }},
    {"a retirement", kPerson, 152, [](RulesFixture&) {},
     [](RulesFixture& game) { return game.players[kPerson].isRetired(); }},
};

// Everything a choice may change: each player, where each car stands, the
// fork decided, and whose turn it is.
std::string DescribeTable(RulesFixture& game)
{
    std::string text;
    for (int seat = 0; seat < game.count; ++seat) {
        Player const& player = game.players[seat];
        text += "seat " + std::to_string(seat) + ": cash " + std::to_string(player.getCash()) + ", loans "
            + std::to_string(player.getLoans()) + ", career "
            + std::to_string(player.getCareer() ? player.getCareer()->id : -1) + ", house "
            + std::to_string(player.getHouse() ? player.getHouse()->id : -1) + ", tiles "
            + std::to_string(player.getNumQuorvelCards()) + ", cards";
        for (Card const* card = player.getShareTheWealthCards(); card; card = card->next)
            text += " " + std::to_string(card->id);
        text += player.isRetired() ? ", retired" : "";
        Car& car = game.cars[seat];
        text += ", space " + std::to_string(car.isPlaced() ? game.board->getSpaceIndex(car.GetCurrentSpace()) : -1);
        text += "\n";
    }
    text += "fork " + std::to_string(game.board->hasStoredForkDecision() ? game.board->getStoredForkIndex() : -1);
    return text + ", turn of seat " + std::to_string(game.turn().getCurrentPlayerIndex());
}

// The game after the choice: its last save, how it stood, and how it stood
// once the turn had passed on.
struct PlayedOn {
    std::string save;
    std::string atChoice;
    std::string atTurnEnd;
    // The numbers the wheel still stops on, and the answers still to give.
    std::vector<int> wheel;
    InstantChoices answers;
};

void TakeAnswers(InstantChoices& to, InstantChoices const& from)
{
    to.branchAnswers = from.branchAnswers;
    to.yesNo = from.yesNo;
    to.careerChoice = from.careerChoice;
    to.pathChoice = from.pathChoice;
    to.playerChoice = from.playerChoice;
}

// A person at the first seat, computers at the others; every car on the
// road but a first-round mover's, the mover's a step before its space.
void SetTable(RulesFixture& game, MoveChoice const& choice)
{
    game.makeHuman(kPerson);
    for (int seat = 0; seat < game.count; ++seat) {
        if (seat != choice.mover)
            game.putCar(seat, 0);
        else if (choice.space != kCollegeRoad)
            game.putCar(seat, choice.space - 1);
    }
    choice.setUp(game);
    // A step onto the space, then short spins for the rest of the turn.
    game.presenter.wheel = {1, 1, 1, 1, 1, 1};
}

PlayedOn PlayTheChoice(MoveChoice const& choice)
{
    PlayedOn played;
    RulesFixture game(kChoicePlayers, kChoiceSeed);
    SetTable(game, choice);
    std::string const before = DescribeTable(game);
    game.turn().startTurnOf(choice.mover, choice.space == kCollegeRoad);
    // As the game saves at the start of every turn.
    game.turn().saveGame();
    for (int tick = 0; tick < kTicksToTheChoice && !choice.made(game); ++tick)
        game.step();
    EXPECT_TRUE(choice.made(game)) << "the choice was never made";
    played.atChoice = DescribeTable(game);
    EXPECT_NE(played.atChoice, before) << "the choice changed nothing";
    // Closed now, away from the wheel, the game leaves its last save.
    FGDataWriter writer;
    EXPECT_TRUE(game.save(&writer));
    std::unique_ptr<FGData> const body = writer.getData();
    if (body && body->getData())
        played.save.assign(reinterpret_cast<char const*>(body->getData()), static_cast<size_t>(body->getLength()));
    played.wheel = game.presenter.wheel;
    TakeAnswers(played.answers, game.screens);
    game.engine.srand(kPlayedOnSeed);
    game.playTurn(choice.mover);
    played.atTurnEnd = DescribeTable(game);
    return played;
}

TEST(PlayedMoveSave, AChoiceMadeDuringAMoveIsKeptAndTheMoveGoesOnFromItsEnd)
{
    for (MoveChoice const& choice : kMoveChoices) {
        SCOPED_TRACE(choice.what);
        PlayedOn const played = PlayTheChoice(choice);
        ASSERT_FALSE(played.save.empty());

        RulesFixture continued(kChoicePlayers, kChoiceSeed);
        FGData data;
        ASSERT_TRUE(data.duplicate(reinterpret_cast<unsigned char const*>(played.save.data()),
                                   static_cast<int>(played.save.size())));
        FGDataReader reader;
        reader.init(&data);
        ASSERT_TRUE(continued.load(&reader));
        // The choice is kept, its money moved once: neither given back nor
        // taken again.
        EXPECT_EQ(DescribeTable(continued), played.atChoice);

        continued.presenter.wheel = played.wheel;
        TakeAnswers(continued.screens, played.answers);
        continued.engine.srand(kPlayedOnSeed);
        continued.playTurn(choice.mover);
        EXPECT_EQ(DescribeTable(continued), played.atTurnEnd);
        EXPECT_NE(continued.turn().getCurrentPlayerIndex(), choice.mover) << "the turn did not pass on";
    }
}

} // namespace
