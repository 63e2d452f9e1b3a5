// The journal: entries of the journal events with their parameters, the
// texts and pictures of an entry, and the journal block of saved files.
#include "tests/qrvl/support/TextsFixture.h"

#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/rules/Player.h"
#include "tests/qrvl/support/FrameworkFixtures.h"

#include <memory>

namespace {

using JournalTest = TextsTest;

// Entries are kept under the hash of an event's name, so the tests name their events and compute
// the ids with the code under test. The fixed numbers in JournalEventIds are what catches a
// changed hash.
unsigned hashOf(char const* name)
{
    return PlayerJournal::hashName(name);
}

// Copies the bytes by length and not up to a terminator, since a block of integers is full of zero
// bytes. The caller owns the copy.
std::unique_ptr<FGData> dataOf(std::string const& bytes)
{
    auto data = std::make_unique<FGData>();
    data->duplicate(reinterpret_cast<unsigned char const*>(bytes.data()), static_cast<int>(bytes.size()));
    return data;
}

} // namespace

// The ids of journal events that saved files hold: h = 1138, then h x 33
// plus each byte read as a signed char, in 32 bits. A change here would
// lose every journal entry of the players' saved games.
TEST(JournalEventIds, NamesHashToTheIdsSavedFilesHold)
{
    struct Case {
        char const* name;
        unsigned id;
    };
    // An empty name leaves the starting 1138. The single byte 0xFF counts as -1: 1138 x 33 =
    // 37554, less 1 gives 37553, where an unsigned byte would give 37809. For "abc" the steps are
    // 37651, 1242581 and 41005272.
    Case const cases[] = {
        {"", 1138u},
        {"abc", 41005272u},
        {"\xFF", 37553u},
        {"je_college", 4086681243u},
        {"je_introduction", 1690556770u},
    };
    for (Case const& c : cases)
        EXPECT_EQ(PlayerJournal::hashName(c.name), c.id) << c.name;
}

TEST_F(JournalTest, ANewPlayersJournalWelcomesThePlayerByName)
{
    Car car;
    Player player;
    player.init(3, "Ann", 1, false, false, &car, 1);
    player.CreateJournal();
    // The texts and pictures are asked of CJournal, so the player's journal is cast to it; the
    // assert stops the test before a null result is used.
    auto* journal = dynamic_cast<CJournal*>(player.getJournal());
    ASSERT_NE(journal, nullptr);
    ASSERT_EQ(journal->getEntryCount(), 1);
    EXPECT_EQ(journal->getEntryId(0), hashOf("je_introduction"));
    EXPECT_EQ(journal->GetEntryDescription(0), "Welcome, Ann!");
    EXPECT_EQ(journal->GetEntryTitle(0), "");
    EXPECT_EQ(journal->GetEntryBorder(0), "menu/gfx/JNL_MONEY_BDR.png@linear");
}

TEST_F(JournalTest, EntriesTakeTheirParametersByKind)
{
    CJournal journal("Ann", 1, 3);
    // The numbers within a call differ, so a value taken from the wrong place shows in the text or
    // the picture: of 4, 5 and 1234567 the earnings text must show the last, written as money.
    journal.addEntry(hashOf("je_earnings"), 4, 5, 1234567);
    journal.addEntry(hashOf("je_career_start"), 11, 5, 99);
    journal.addEntry(hashOf("je_college"), 11, 5, 99);
    journal.addEntry(hashOf("je_starter_home"), 11, 2, 99);
    journal.addEntry(hashOf("je_the_end"), 0, 0, 0);

    EXPECT_EQ(journal.GetEntryDescription(0), "Ann retired with $1,234,567.");
    EXPECT_EQ(journal.GetEntryDescription(1), "Ann became a doctor.");
    // A conversion other than %s stays as it stands and takes no argument.
    EXPECT_EQ(journal.GetEntryDescription(2), "Ann went to college with %d friends, .");
    EXPECT_EQ(journal.GetEntryDescription(4), "");

    EXPECT_EQ(journal.GetEntryPicture(1), "menu/gfx/JNL_doctor.png@linear");
    EXPECT_EQ(journal.GetEntryPicture(2), "menu/gfx/JNL_Off2College.png@linear");
    EXPECT_EQ(journal.GetEntryPicture(3), "menu/gfx/JNL_log_cabin.png@linear");
    EXPECT_EQ(journal.GetEntryPicture(4), "");
    EXPECT_EQ(journal.GetEntryTitle(4), "S_JNL_TITLE_THE_END");
}

TEST_F(JournalTest, EveryEventIsRegisteredAndTheEndComesLast)
{
    CJournal journal("Ann", 1, 3);
    journal.AddAllEntries();
    ASSERT_EQ(journal.getEntryCount(), 34);
    // An id that matches no registered event gives a null event, which is what this loop looks
    // for. Adding an event changes both the 34 here and the index 33 of the last entry.
    for (int i = 0; i < 34; ++i)
        EXPECT_NE(journal.GetEntryEvent(i), nullptr) << i;
    EXPECT_EQ(journal.getEntryId(33), hashOf("je_the_end"));
}

TEST_F(JournalTest, ASavedJournalLoadsTheSameAndUnknownEventsAsZeros)
{
    CJournal journal("Ann", 1, 3);
    journal.addEntry(hashOf("je_introduction"), 0, 0, 0);
    journal.addEntry(hashOf("je_earnings"), 0, 0, 777000);
    journal.addEntry(hashOf("je_not_an_event"), 1, 2, 3);
    FGDataWriter writer;
    writer.init();
    journal.save(&writer);
    std::unique_ptr<FGData> data = writer.getData();

    // The block is the number of entries, then three integers for each: the event's id and two
    // values. The 777000 given last to addEntry lands in the second value. The unknown event is
    // written as three zeros and still counted, so the count of 3 agrees with the nine integers
    // after it.
    StreamBytes expected;
    expected.Int(3).Int(static_cast<int>(hashOf("je_introduction"))).Int(0).Int(0);
    expected.Int(static_cast<int>(hashOf("je_earnings"))).Int(0).Int(777000).Int(0).Int(0).Int(0);
    EXPECT_EQ(std::string(reinterpret_cast<char const*>(data->getData()), data->getLength()), expected.bytes);

    CJournal loaded("Ann", 1, 3);
    FGDataReader reader;
    reader.init(data.get());
    ASSERT_TRUE(loaded.load(&reader));
    ASSERT_EQ(loaded.getEntryCount(), 3);
    EXPECT_EQ(loaded.GetEntryDescription(1), "Ann retired with $777,000.");
    // The zero id read back matches no event, so the entry keeps its place in the list while its
    // title and picture come back empty.
    EXPECT_EQ(loaded.GetEntryEvent(2), nullptr);
    EXPECT_EQ(loaded.GetEntryTitle(2), "");
    EXPECT_EQ(loaded.GetEntryPicture(2), "");
}

TEST_F(JournalTest, MalformedJournalBlocksAreRefused)
{
    int const earnings = static_cast<int>(hashOf("je_earnings"));
    struct Case {
        char const* what;
        std::string bytes;
    };
    // The third block claims a million entries and holds one. The fourth claims two, but its
    // second entry ends after two of its three integers.
    const Case cases[] = {
        {"empty", ""},
        {"negative count", StreamBytes().Int(-1).bytes},
        {"count beyond the bytes", StreamBytes().Int(1000000).Int(earnings).Int(0).Int(0).bytes},
        {"last entry cut short", StreamBytes().Int(2).Int(earnings).Int(0).Int(5).Int(earnings).Int(0).bytes},
    };
    for (Case const& test : cases) {
        std::unique_ptr<FGData> data = dataOf(test.bytes);
        FGDataReader reader;
        reader.init(data.get());
        CJournal journal("Ann", 1, 3);
        EXPECT_FALSE(journal.load(&reader)) << test.what;
        // The fourth block begins with a whole entry, and even that one must not stay: a refused
        // load leaves the journal empty, not half filled.
        EXPECT_EQ(journal.getEntryCount(), 0) << test.what;
    }
}
