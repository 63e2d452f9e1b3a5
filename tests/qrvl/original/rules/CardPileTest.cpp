// Card tables, drawing from piles and their saved form.
#include "RulesFixture.h"

#include "qrvl/original/rules/BetterHouseCardPile.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"
#include "qrvl/original/rules/StarterHouseCardPile.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Walks the linked list from the head and leaves the cards in the pile. The cast is unchecked, so
// pass only piles of QuorvelCard, although the parameter takes any CardPile.
std::vector<int> tileValues(const CardPile& pile)
{
    std::vector<int> values;
    for (Card* card = pile.getCards(); card; card = card->next)
        values.push_back(static_cast<QuorvelCard*>(card)->value);
    return values;
}

// Works for any pile, as id belongs to Card itself. The order is that of the list, head first, and
// an empty pile gives an empty vector.
std::vector<int> ids(const CardPile& pile)
{
    std::vector<int> result;
    for (Card* card = pile.getCards(); card; card = card->next)
        result.push_back(card->id);
    return result;
}

} // namespace

TEST(CardTables, UnknownIdsMakeNoCard)
{
    TestEngine engine;
    // The two career piles share the ids 0 to 11, so 12 is the first one past the end.
    EXPECT_EQ(nullptr, CareerCard::create(12));
    EXPECT_EQ(nullptr, CareerCard::create(-1));
    EXPECT_EQ(nullptr, HouseCard::create(12));
    EXPECT_EQ(nullptr, ShareTheWealthCard::create(5));
    std::unique_ptr<CareerCard> doctor(CareerCard::create(11));
    EXPECT_EQ(100000, doctor->salary);
    EXPECT_EQ(-1, doctor->maxSalary);
    std::unique_ptr<HouseCard> mansion(HouseCard::create(11));
    EXPECT_EQ(800000, mansion->price);
    EXPECT_EQ(-1, mansion->saleValue);
}

TEST(CardPiles, NewPilesHoldTheirTables)
{
    TestEngine engine;
    CareerCardPile careers;
    careers.init();
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), ids(careers));
    CollegeCareerCardPile college;
    college.init();
    EXPECT_EQ((std::vector<int>{6, 7, 8, 9, 10, 11}), ids(college));
    ShareTheWealthCardPile share;
    share.init();
    EXPECT_EQ(21, share.getNumCards());
    // Ids repeat within this pile: five cards of id 2 and four of each other id, 5 + 4 * 4 = 21.
    EXPECT_EQ((std::vector<int>{2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 1, 1, 1, 1, 0, 0, 0, 0}), ids(share));
    QuorvelCardPile tiles;
    tiles.init();
    std::vector<int> values = tileValues(tiles);
    ASSERT_EQ(25u, values.size());
    int total = 0;
    for (int value : values)
        total += value;
    // The counts add up to 25 tiles and the sum to 650000. Checking the sum as well notices a tile
    // with a wrong value, which the count would miss.
    EXPECT_EQ(7 * 10000 + 6 * 20000 + 5 * 30000 + 4 * 40000 + 3 * 50000, total);
    EXPECT_EQ(50000, values.front());
    EXPECT_EQ(10000, values.back());
}

TEST(CardPiles, DrawingAndPuttingBack)
{
    TestEngine engine;
    StarterHouseCardPile houses;
    houses.init();
    EXPECT_EQ(nullptr, houses.drawThisCard(99));
    Card* five = houses.drawThisCard(5);
    ASSERT_NE(nullptr, five);
    // A drawn card is cut from the list, so its next no longer leads into the pile. It belongs to
    // the caller until putBack.
    EXPECT_EQ(nullptr, five->next);
    // Six less the one drawn, which also shows that the failed draw of 99 removed nothing.
    EXPECT_EQ(5, houses.getNumCards());
    houses.putBack(five);
    // The same object returns, now at the head whatever its place was before.
    EXPECT_EQ(five, houses.getCards());

    // Down to one card: drawOne(false) keeps it, drawOne(true) takes it.
    while (houses.getNumCards() > 1)
        delete houses.drawOne(true);
    // This pointer is only a look at a card the pile still owns, so it must not be deleted yet.
    // The draw with true hands over the same card, which is then deleted once.
    Card* last = houses.drawOne(false);
    EXPECT_EQ(1, houses.getNumCards());
    EXPECT_EQ(last, houses.drawOne(true));
    delete last;
    EXPECT_TRUE(houses.empty());
    EXPECT_EQ(nullptr, houses.drawOne(true));
}

TEST(CardPiles, DrawTwoGivesTwoDifferentCardsThatStay)
{
    TestEngine engine;
    // With two cards left, two independent draws would match about half the time, so twenty seeds
    // would hardly ever hide such a mistake.
    for (unsigned seed = 0; seed < 20; ++seed) {
        engine.srand(seed);
        BetterHouseCardPile pile;
        pile.init();
        while (pile.getNumCards() > 2)
            delete pile.drawOne(true);
        Card* first;
        Card* second;
        pile.drawTwo(&first, &second);
        EXPECT_NE(first, second);
        EXPECT_NE(nullptr, first);
        EXPECT_NE(nullptr, second);
        // Both cards still belong to the pile, so the test does not delete them.
        EXPECT_EQ(2, pile.getNumCards());
    }
}

TEST(CardPiles, SaveAndLoad)
{
    TestEngine engine;
    QuorvelCardPile tiles;
    tiles.init();
    delete tiles.drawThisCard(tiles.getCards()->next); // a 50000 from the second place
    std::vector<int> before = tileValues(tiles);
    FGDataWriter writer;
    tiles.save(&writer);
    std::unique_ptr<FGData> data = writer.getData();
    FGDataReader reader;
    reader.init(data.get());
    QuorvelCardPile loaded;
    ASSERT_TRUE(loaded.load(&reader));
    std::vector<int> after = tileValues(loaded);
    EXPECT_EQ(std::vector<int>(before.rbegin(), before.rend()), after); // reversed by each round trip

    CareerCardPile careers;
    careers.init();
    delete careers.drawThisCard(3);
    careers.save(&writer);
    CareerCardPile empty;
    empty.save(&writer);
    // The reader was set up on the old data, which this assignment frees, so it needs a new init
    // before the next load. The first pile read back is the careers, so the tiles written earlier
    // must no longer be in the writer's data.
    data = writer.getData();
    reader.init(data.get());
    CareerCardPile loadedCareers;
    ASSERT_TRUE(loadedCareers.load(&reader));
    // Unlike the tiles, the careers come back in the order they were saved.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 4, 5}), ids(loadedCareers));
    // The reader goes on to the second saved pile. Loading it into a pile that holds five cards
    // replaces them, so none are left.
    ASSERT_TRUE(loadedCareers.load(&reader));
    EXPECT_TRUE(loadedCareers.empty());
}

TEST(CardPiles, MalformedSavedPilesFailCleanly)
{
    TestEngine engine;
    struct Case {
        char const* what;
        std::vector<int> ints;
    };
    // A saved career pile is a count followed by one id for each card. In {2, 0, 12} the first id
    // is good and the second is not, so the load fails with a card already read; {3, 0, 1}
    // promises three ids and holds two.
    const Case cases[] = {
        {"negative count", {-1}},
        {"count far beyond the data", {0x7FFFFFFF}},
        {"unknown career id", {2, 0, 12}},
        {"negative career id", {1, -5}},
        {"cut short", {3, 0, 1}},
    };
    for (const Case& c : cases) {
        FGDataWriter writer;
        for (int value : c.ints)
            writer.writeInt(value);
        std::unique_ptr<FGData> data = writer.getData();
        FGDataReader reader;
        reader.init(data.get());
        CareerCardPile pile;
        // Filling the pile first makes the last check stronger: a failed load must also drop the
        // six cards that were there before.
        pile.init();
        EXPECT_FALSE(pile.load(&reader)) << c.what;
        EXPECT_TRUE(pile.empty()) << c.what;
    }
}
