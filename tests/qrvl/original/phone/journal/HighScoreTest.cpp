// The high-score table: its default rows, where a result enters, the
// journal that moves into its row, and "highscore.sav" written, read back
// and refused when malformed, its bytes kept aside.
#include "tests/qrvl/support/TextsFixture.h"

#include "qrvl/original/framework/DataFileNames.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/phone/journal/CJournal.h"
#include "qrvl/original/phone/journal/HighScoreManager.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/Player.h"
#include "tests/qrvl/support/FrameworkFixtures.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

// Checks the score table mostly through the bytes it leaves on disk. A test either lets one table
// write the file or puts bytes there itself, built with row and stored by PutBody or folder.Write;
// Init of a fresh table then reads them, and Scores, the raw bytes and TakeNotice show the
// outcome. A second table on the same file proves what was really written, not just what the first
// held in memory. The pending notice is static, shared between tables, so a case that causes one
// has to take it before the next case starts.
class HighScoreTest : public TextsTest {
protected:
    std::string FileBytes() const { return folder.Read(DataFileNames::kHighScores); }
    // Writes a body with a correct trailer, as the game's own writer does.
    void PutBody(std::string const& body)
    {
        FGData data;
        data.duplicate(reinterpret_cast<unsigned char const*>(body.data()), static_cast<int>(body.size()));
        // A failed ASSERT returns only from this helper, which has to return void for it; the
        // calling test goes on.
        ASSERT_TRUE(files.putFile(DataFileNames::kHighScores, &data));
    }
    std::vector<int> Scores(HighScoreManager& table)
    {
        std::vector<int> scores;
        for (int i = 0; i < HighScoreManager::kEntries; ++i)
            scores.push_back(table.GetEntry(i).GetScore());
        return scores;
    }

    FGFileSystem files;
};

constexpr FGFileSystem::Notice kNoNotice = FGFileSystem::Notice::None;
// Ten rows falling by 5000. The last, 55000, is the score a result has to exceed to enter a
// default table.
const std::vector<int> kDefaultScores = {100000, 95000, 90000, 85000, 80000, 75000, 70000, 65000, 60000, 55000};

// A row as the file holds it, its name in a field of `nameField` bytes.
std::string row(std::string const& name, int character, int colour, int score, bool journal,
                int nameField = PlayerEnums::kNameBytes)
{
    std::string bytes = name;
    // Pads a short name with zeros and cuts a longer one. A name as long as the field would leave
    // no terminator, so callers pass at least one byte less.
    bytes.resize(static_cast<size_t>(nameField), '\0');
    bytes += static_cast<char>(character);
    bytes += static_cast<char>(colour);
    // The date bytes contain a zero, so their length is given; without it the string would end
    // after the first byte. With `journal` true only the flag is written, and the caller has to
    // append the journal's own bytes after the row.
    return StreamBytes().Raw(bytes).Int(score).Raw(std::string("\x01\x00\x07\xE9", 4)).Bool(journal).bytes;
}

} // namespace

TEST_F(HighScoreTest, TheFirstStartWritesTheDefaultTable)
{
    HighScoreManager first;
    first.Init(&files);
    ASSERT_FALSE(FileBytes().empty());

    // A separate table has to get its rows from the file the first one wrote. Equal scores alone
    // would not prove that, since a refused file gives the same defaults; the absent notice does.
    HighScoreManager table;
    table.Init(&files);
    EXPECT_EQ(Scores(table), kDefaultScores);
    // The table written is one its reader takes.
    EXPECT_EQ(HighScoreManager::TakeNotice(), FGFileSystem::Notice::None);
    // Names with no text here stand as their ids, cut to the seven
    // characters a player's name has.
    char const* const names[] = {"Bob",     "Rachel",  "S_PLYR_", "S_PLYR_", "S_PLYR_",
                                 "S_PLYR_", "S_PLYR_", "S_PLYR_", "Charlot", "S_PLYR_"};
    for (int i = 0; i < HighScoreManager::kEntries; ++i) {
        HighScoreEntry const& entry = table.GetEntry(i);
        EXPECT_STREQ(entry.GetName(), names[i]) << i;
        EXPECT_EQ(entry.GetCharacter(), static_cast<unsigned>(i));
        // Six colours serve ten rows, so they repeat: row 5 has colour 5, row 6 colour 0 and row 9
        // colour 3.
        EXPECT_EQ(entry.GetColour(), static_cast<unsigned>(i % 6));
        EXPECT_EQ(entry.GetDay() + entry.GetMonth() + entry.GetYear(), 0);
        EXPECT_EQ(entry.GetJournal(), nullptr);
    }
}

TEST_F(HighScoreTest, AResultEntersBelowTheRowsItDoesNotBeat)
{
    Car car;
    Player player;
    // The first argument comes back as the row's colour, 2, and the last as its character, 7. This
    // player has no journal, and CheckHighScore has to accept that.
    player.init(2, "Zed", 0, false, false, &car, 7);
    struct Case {
        int score;
        bool enters;
        int row;
    };
    // A tie ranks below the row already there: 55000 equals the last row and stays out, while
    // 90000 equals row 2 and enters at row 3. One point more than a row is enough to take its
    // place, as 55001 does at row 9 and 100001 at row 0.
    for (Case test : {Case{55000, false, -1}, Case{55001, true, 9}, Case{90000, true, 3}, Case{100001, true, 0}}) {
        HighScoreManager table;
        table.SetDefaultData();
        EXPECT_EQ(table.CheckHighScore(test.score, &player), test.enters) << test.score;
        std::vector<int> expected = kDefaultScores;
        if (test.enters) {
            // Inserting pushes the lower rows down one and pop_back drops the old last row, so the
            // expected table keeps its ten scores. For 90000 the rows from 85000 to 60000 move
            // down and 55000 falls out.
            expected.insert(expected.begin() + test.row, test.score);
            expected.pop_back();
            EXPECT_STREQ(table.GetEntry(test.row).GetName(), "Zed");
            EXPECT_EQ(table.GetEntry(test.row).GetColour(), 2u);
            EXPECT_EQ(table.GetEntry(test.row).GetCharacter(), 7u);
        }
        EXPECT_EQ(Scores(table), expected) << test.score;
    }
}

TEST_F(HighScoreTest, TheWinnersJournalMovesIntoTheTableAndIsSavedWithIt)
{
    Car car;
    Player player;
    player.init(4, "Ann", 1, false, false, &car, 1);
    player.CreateJournal();
    player.getJournal()->addEntry(PlayerJournal::hashName("je_earnings"), &player);

    HighScoreManager table;
    table.Init(&files);
    ASSERT_TRUE(table.CheckHighScore(250000, &player));
    // The journal is moved, not shared: once the result has entered, the player has none and the
    // table's row holds it.
    EXPECT_EQ(player.getJournal(), nullptr);
    std::time_t now = std::time(nullptr);
    std::tm today {};
    localtime_r(&now, &today);
    HighScoreEntry const& best = table.GetEntry(0);
    // The table keeps the month as tm_mon does, counted from 0, but the year in full, hence the
    // 1900 added below.
    EXPECT_EQ(best.GetMonth(), today.tm_mon);
    EXPECT_EQ(best.GetYear(), today.tm_year + 1900);
    ASSERT_NE(best.GetJournal(), nullptr);
    EXPECT_EQ(best.GetJournal()->GetMonth(), today.tm_mon);
    ASSERT_TRUE(table.Save());

    HighScoreManager again;
    again.Init(&files);
    EXPECT_EQ(again.GetEntry(0).GetScore(), 250000);
    EXPECT_STREQ(again.GetEntry(0).GetName(), "Ann");
    CJournal const* journal = again.GetEntry(0).GetJournal();
    ASSERT_NE(journal, nullptr);
    // CreateJournal puts in the welcome entry itself, so the earnings entry added above is the
    // second.
    ASSERT_EQ(journal->getEntryCount(), 2);
    EXPECT_EQ(journal->GetEntryDescription(0), "Welcome, Ann!");
    EXPECT_EQ(journal->GetDay(), best.GetDay());
    // The former best row has moved down to row 1, still without a journal, so reading row 0's
    // journal consumed exactly its own bytes.
    EXPECT_EQ(again.GetEntry(1).GetScore(), 100000);
    EXPECT_EQ(again.GetEntry(1).GetJournal(), nullptr);
}

TEST_F(HighScoreTest, MalformedFilesGiveTheDefaultTableWrittenAgain)
{
    std::string goodRows;
    // Scores run from 300000 down to 299991, all above the defaults, so a file taken by mistake
    // cannot pass for the default table.
    for (int i = 0; i < HighScoreManager::kEntries; ++i)
        goodRows += row("Pat", 1, 1, 300000 - i, false);
    const std::string good = StreamBytes().Int(3).Raw(goodRows).bytes;
    struct Case {
        char const* what;
        std::string body;
        bool trailer;
    };
    // With `trailer` true the body goes through putFile and gets a correct trailer, so only the
    // body itself can be the reason for refusal. The last two cases follow a row that promises a
    // journal: one counts a million entries with no bytes behind them, the other gives one integer
    // where an entry takes three.
    const Case cases[] = {
        {"empty file", "", false},
        {"no trailer", good, false},
        {"an earlier version", StreamBytes().Int(1).Raw(goodRows).bytes, true},
        {"rows cut short", good.substr(0, good.size() - 7), true},
        {"version only", StreamBytes().Int(3).bytes, true},
        {"journal count beyond the file", StreamBytes().Int(3).Raw(row("Pat", 1, 1, 5, true)).Int(1000000).bytes, true},
        {"journal cut short", StreamBytes().Int(3).Raw(row("Pat", 1, 1, 5, true)).Int(1).Int(7).bytes, true},
    };
    const std::string kept = std::string(DataFileNames::kHighScores) + FGFileSystem::kDamagedSuffix;
    for (Case const& test : cases) {
        // Removes the copy kept by the previous case, which could otherwise be mistaken for this
        // one's.
        std::remove((folder / kept).c_str());
        if (test.trailer)
            PutBody(test.body);
        else
            folder.Write(DataFileNames::kHighScores, test.body);
        // Has to be read before Init, which replaces a refused file with the default table.
        const std::string written = FileBytes();
        HighScoreManager table;
        table.Init(&files);
        EXPECT_EQ(Scores(table), kDefaultScores) << test.what;
        HighScoreManager reread;
        // The comma runs Init first and then compares. The reread file is good, and reading it
        // must not clear the notice still pending from the first table.
        EXPECT_TRUE((reread.Init(&files), Scores(reread) == kDefaultScores)) << test.what;
        // The file refused is kept aside, and the player told once.
        EXPECT_EQ(folder.Read(kept), written) << test.what;
        // An empty file has no rows to lose, so the defaults return without a notice.
        EXPECT_EQ(HighScoreManager::TakeNotice(), written.empty() ? kNoNotice : FGFileSystem::Notice::Damaged)
            << test.what;
        EXPECT_EQ(HighScoreManager::TakeNotice(), kNoNotice) << test.what;
    }

    // A flipped byte in a good file is found by its trailer.
    PutBody(good);
    HighScoreManager table;
    table.Init(&files);
    // The untouched file is accepted first, so the refusal below can only come from the flipped
    // bit.
    EXPECT_EQ(table.GetEntry(0).GetScore(), 300000);
    std::string file = FileBytes();
    // Byte 20 is the first row's colour: 4 bytes of version, 15 of name, then the character at 19.
    // The flip turns 1 into 65 and leaves the length as it was. The file is written back directly,
    // because putFile would give the changed bytes a matching trailer.
    file[20] ^= 0x40;
    folder.Write(DataFileNames::kHighScores, file);
    HighScoreManager flipped;
    flipped.Init(&files);
    EXPECT_EQ(Scores(flipped), kDefaultScores);
    EXPECT_EQ(HighScoreManager::TakeNotice(), FGFileSystem::Notice::Damaged);
}

// A newer version's table is whole, only not this version's to read: its
// bytes are kept aside for that version, and the player told whose it is.
TEST_F(HighScoreTest, ANewerVersionsTableIsKeptAsideAndToldAsSuch)
{
    std::string rows;
    for (int i = 0; i < HighScoreManager::kEntries; ++i)
        rows += row("Pat", 1, 1, 300000 - i, false);
    // Trailer and rows are those of a good current file, so the version number alone causes the
    // refusal. Unlike the earlier version above, which counts as damaged, a newer one has its own
    // notice.
    PutBody(StreamBytes().Int(HighScoreManager::kVersion + 1).Raw(rows).bytes);
    std::string const written = FileBytes();

    HighScoreManager table;
    table.Init(&files);
    EXPECT_EQ(Scores(table), kDefaultScores);
    EXPECT_EQ(folder.Read(std::string(DataFileNames::kHighScores) + FGFileSystem::kDamagedSuffix), written);
    EXPECT_EQ(HighScoreManager::TakeNotice(), FGFileSystem::Notice::OtherVersion);
}

// A row's name is read by the rule a saved game's names are read by: a table
// holding one no player could have is refused, and kept aside.
TEST_F(HighScoreTest, ATableWithANameNoPlayerCouldHaveIsRefused)
{
    struct Case {
        char const* what;
        std::string name;
    } const cases[] = {
        {"fourteen letters, which wrap onto two lines", "Maximilianusxy"},
        {"bytes that are no UTF-8", "Ann\xff\xfe"},
        {"a letter cut short", "Ann\xc3"},
        {"a control character", "Ann\x07"},
        {"no letter at all", ""},
    };
    std::string const kept = std::string(DataFileNames::kHighScores) + FGFileSystem::kDamagedSuffix;
    for (Case const& test : cases) {
        std::remove((folder / kept).c_str());
        std::string rows;
        // Only row 4 has the bad name; one such row is enough to refuse all ten.
        for (int i = 0; i < HighScoreManager::kEntries; ++i)
            rows += row(i == 4 ? test.name : "Pat", 1, 1, 300000 - i, false);
        PutBody(StreamBytes().Int(HighScoreManager::kVersion).Raw(rows).bytes);
        std::string const written = FileBytes();

        HighScoreManager table;
        table.Init(&files);
        EXPECT_EQ(Scores(table), kDefaultScores) << test.what;
        EXPECT_EQ(folder.Read(kept), written) << test.what;
        EXPECT_EQ(HighScoreManager::TakeNotice(), FGFileSystem::Notice::Damaged) << test.what;
    }
}

// The names the name page takes come back whole from the table and its
// journals, and every file written so far still reads: version 2 kept eight
// bytes of a name, cut between letters.
TEST_F(HighScoreTest, NamesComeBackWholeFromTheTableAndItsJournalsInEveryVersion)
{
    // A journal as the file holds it: a count of 1, then the entry's id, hashed from its name, and
    // two further integers.
    std::string const welcome =
        StreamBytes().Int(1).Int(static_cast<int32_t>(PlayerJournal::hashName("je_introduction"))).Int(0).Int(0).bytes;
    struct Case {
        int version;
        int nameField;
        char const* name;
    } const cases[] = {
        {2, 8, "Ann"},
        {2, 8, "J\u00e9r\u00f4m"},
        {2, 8, "\u00d1\u00e9\u00fc"},
        {3, PlayerEnums::kNameBytes, "\u00d1\u00e9\u00fc\u00df\u00e7\u00e0\u00f2"},
        {3, PlayerEnums::kNameBytes, "\u00c0\u00c9\u00ce\u00d5\u00dc\u00c7\u00d1"},
        {3, PlayerEnums::kNameBytes, "J\u00e9r\u00f4me"},
    };
    for (Case const& test : cases) {
        std::string rows;
        for (int i = 0; i < HighScoreManager::kEntries; ++i)
            rows += row(test.name, 3, 4, 200000 - i, true, test.nameField) + welcome;
        PutBody(StreamBytes().Int(test.version).Raw(rows).bytes);
        HighScoreManager table;
        table.Init(&files);
        // The last row is the one to check: a wrong name width for the version would shift every
        // row after the first, and the error grows with each.
        HighScoreEntry const& last = table.GetEntry(HighScoreManager::kEntries - 1);
        EXPECT_STREQ(last.GetName(), test.name) << test.version << " " << test.name;
        EXPECT_EQ(last.GetScore(), 200000 - 9) << test.name;
        ASSERT_NE(last.GetJournal(), nullptr) << test.name;
        // The journal's bytes hold no name, so it has to come from the row they belong to.
        EXPECT_STREQ(last.GetJournal()->GetName(), test.name);
        EXPECT_EQ(last.GetJournal()->GetEntryDescription(0), std::string("Welcome, ") + test.name + "!");
        EXPECT_EQ(HighScoreManager::TakeNotice(), kNoNotice) << test.name;

        // Written again, the table is of the current version and keeps the name.
        ASSERT_TRUE(table.Save());
        // The version is the first four bytes of the file, so a version 2 table is seen to be
        // upgraded by Save.
        EXPECT_EQ(FileBytes().substr(0, 4), StreamBytes().Int(HighScoreManager::kVersion).bytes);
        HighScoreManager again;
        again.Init(&files);
        EXPECT_STREQ(again.GetEntry(0).GetName(), test.name);
    }

    // A result entered by the game keeps the whole name the name page took.
    char const* const accented = "\u00c0\u00c9\u00ce\u00d5\u00dc\u00c7\u00d1";
    Car car;
    Player player;
    player.init(1, accented, 0, false, false, &car, 3);
    player.CreateJournal();
    HighScoreManager table;
    table.Init(&files);
    // The file still holds the loop's last table, whose best score is 200000, so this result takes
    // row 0. Its seven accented letters take 14 bytes, the most that fit beside the terminator.
    ASSERT_TRUE(table.CheckHighScore(900000, &player));
    ASSERT_TRUE(table.Save());
    HighScoreManager reread;
    reread.Init(&files);
    EXPECT_STREQ(reread.GetEntry(0).GetName(), accented);
    ASSERT_NE(reread.GetEntry(0).GetJournal(), nullptr);
    EXPECT_EQ(reread.GetEntry(0).GetJournal()->GetEntryDescription(0), std::string("Welcome, ") + accented + "!");
}

// In a name field: a cut never splits a two-byte letter.
TEST(PlayerNameField, NamesAreCutToFitBetweenCharactersTheRestZeroAndANullNameIsEmpty)
{
    // The field leaves 14 bytes for text. Two plain letters and six of two bytes make exactly 14
    // and fit; three plain ones make 15, so the last accented letter goes entirely and 13 bytes
    // remain.
    struct Case {
        char const* name;
        char const* field;
    } const cases[] = {{"Ann", "Ann"},
                       {"Rachel!", "Rachel!"},
                       {"ChristopherRobin", "ChristopherRob"},
                       {"Zo\u00eb\u00eb\u00eb\u00eb\u00eb\u00eb", "Zo\u00eb\u00eb\u00eb\u00eb\u00eb\u00eb"},
                       {"Zoe\u00eb\u00eb\u00eb\u00eb\u00eb\u00eb", "Zoe\u00eb\u00eb\u00eb\u00eb\u00eb"},
                       {"\u00d1e\u00fc\u00df", "\u00d1e\u00fc\u00df"},
                       {"", ""},
                       {nullptr, ""}};
    for (Case const& test : cases) {
        char field[PlayerEnums::kNameBytes];
        // Filled with a non-zero byte, so any byte CopyPlayerName leaves unwritten shows up in the
        // loop below.
        std::memset(field, 'x', sizeof field);
        CopyPlayerName(field, sizeof field, test.name);
        EXPECT_STREQ(field, test.field) << (test.name ? test.name : "null");
        for (std::size_t at = std::strlen(field); at < sizeof field; ++at)
            EXPECT_EQ(field[at], '\0') << "byte " << at << " after " << test.field;
    }
}
