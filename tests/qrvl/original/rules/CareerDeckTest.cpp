// The career cards stay one deck: whichever road a person or a computer
// takes to a career (a diploma, a change of career, a lost job, the piles
// running short), each card is held by one player or lies in its own pile,
// once, and so it is in the game saved afterwards.
#include "tests/qrvl/support/CareerDeck.h"
#include "RulesFixture.h"

#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/TurnRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using QuorvelTest::CareerDeckFaults;

// The player at `seat` takes the career card `id` from its pile, as the
// game deals one.
void DealCareerOf(RulesFixture& game, int seat, int id)
{
    bool const college = id >= CareerCard::kFirstCollegeId;
    CardPile& pile = college ? static_cast<CardPile&>(game.collegeCareers) : game.careers;
    TurnRules::PutBackCareer(game.players[seat].takeJob(static_cast<CareerCard*>(pile.drawThisCard(id)), college),
                             game.careers, game.collegeCareers);
}

void ChangeCareer(RulesFixture& game)
{
    game.screens.branchAnswers = {0};
    game.landOn(0, RulesFixture::kCareerChangeSpace);
}

} // namespace

// As seen in play: the career a person gave up for the diploma's was in no
// pile and held by nobody.
TEST(CareerDeck, APersonsNewCareerOnTheBoardGivesTheOldOneBackToItsPile)
{
    struct Case {
        char const* what;
        // The careers dealt by seat before; the person sits at seat 0.
        std::vector<int> dealt;
        int careerChoice;
        void (*play)(RulesFixture&);
        bool collegeTaken;
    };
    auto const diploma = [](RulesFixture& game) { game.reachTheDiploma(0); };
    Case const cases[] = {
        {"the diploma's left card", {2, 3}, 0, diploma, true},
        {"the diploma's right card", {2, 3}, 1, diploma, true},
        {"the diploma's last college career", {2, 6, 7, 8, 9, 10}, 0, diploma, true},
        {"a diploma with every college career held", {6, 7, 8, 9, 10, 11}, 0, diploma, false},
        {"a change of career", {2, 3}, 1, ChangeCareer, true},
        {"a change from a college career with every other held", {6, 7, 8, 9, 10, 11}, 0, ChangeCareer, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        RulesFixture game(static_cast<int>(c.dealt.size()));
        game.makeHuman(0);
        for (int seat = 0; seat < game.count; ++seat) {
            DealCareerOf(game, seat, c.dealt[seat]);
            if (seat > 0)
                game.putCar(seat, 0);
        }
        ASSERT_EQ("", CareerDeckFaults(game));
        game.screens.careerChoice = c.careerChoice;
        c.play(game);
        CareerCard const* taken = game.players[0].getCareer();
        ASSERT_NE(nullptr, taken);
        EXPECT_NE(c.dealt[0], taken->id);
        EXPECT_EQ(c.collegeTaken, taken->id >= CareerCard::kFirstCollegeId);
        EXPECT_EQ("", CareerDeckFaults(game));
    }
}

// A computer takes night school or not, and changes its career or not, as
// the wheel falls: over these seeds it does each at least once.
TEST(CareerDeck, AComputersNewCareerOnTheBoardGivesTheOldOneBackToItsPile)
{
    int diplomas = 0;
    int changes = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RulesFixture game(2, seed);
        game.putCar(1, 0);
        DealCareerOf(game, 0, 2);
        game.landOn(0, RulesFixture::kNightSchoolFork);
        // On to the branch taken, past its decision.
        game.spinAndRun(0, 1);
        diplomas += game.players[0].getCareer()->id != 2;
        EXPECT_EQ("", CareerDeckFaults(game));
        int const before = game.players[0].getCareer()->id;
        game.landOn(0, RulesFixture::kCareerChangeSpace);
        changes += game.players[0].getCareer()->id != before;
        EXPECT_EQ("", CareerDeckFaults(game));
    }
    EXPECT_GT(diplomas, 0);
    EXPECT_GT(changes, 0);
}

// The turns as the game plays them: the first career, a lost job and its new
// career, night school with its diploma and a change of career, each
// followed by a save; the game the last save holds reads back whole.
TEST(CareerDeck, TheDeckStaysWholeFromTheFirstCareerToTheSavedGame)
{
    for (bool const person : {true, false}) {
        SCOPED_TRACE(person ? "a person" : "a computer");
        std::string body;
        {
            RulesFixture game(2);
            // A single game seats one person: the other seat's, when a
            // computer plays the roads.
            game.makeHuman(person ? 0 : 1);
            game.startGame();
            game.playTurns(2);
            EXPECT_EQ("", CareerDeckFaults(game)) << "the first round";
            // The player's move ends on the space, and the stop spaces on
            // from it give their further spins of a step each.
            auto const moveOnto = [&game](int space, std::vector<int> const& answers) {
                game.screens.branchAnswers = answers;
                game.putCar(0, space - 1);
                game.board->setForcedStepCount(1);
                game.playTurn(0);
                game.board->setForcedStepCount(0);
            };
            moveOnto(RulesFixture::kLostJobSpace, {});
            EXPECT_EQ("", CareerDeckFaults(game)) << "the lost job";
            moveOnto(RulesFixture::kNightSchoolFork, {0});
            // The person answered for night school, and the fork's spin on
            // reached the diploma.
            if (person) {
                EXPECT_GE(game.players[0].getCareer()->id, CareerCard::kFirstCollegeId);
            }
            EXPECT_EQ("", CareerDeckFaults(game)) << "night school";
            moveOnto(RulesFixture::kCareerChangeSpace, {0});
            EXPECT_EQ("", CareerDeckFaults(game)) << "the change of career";
            FGDataWriter writer;
            ASSERT_TRUE(game.save(&writer));
            std::unique_ptr<FGData> const saved = writer.getData();
            body.assign(reinterpret_cast<char const*>(saved->getData()), static_cast<size_t>(saved->getLength()));
        }
        RulesFixture loaded(2);
        FGData data;
        ASSERT_TRUE(data.duplicate(reinterpret_cast<unsigned char const*>(body.data()), static_cast<int>(body.size())));
        FGDataReader reader;
        reader.init(&data);
        ASSERT_TRUE(loaded.load(&reader));
        EXPECT_EQ("", CareerDeckFaults(loaded)) << "the saved game";
    }
}
