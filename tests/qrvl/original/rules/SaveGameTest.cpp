// The saved-game container on real files, and a game saved and continued.
#include "RulesFixture.h"

#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/rules/SaveGame.h"

#include "norv/base/core/CRC32.h"
#include "norv/vfs/Vfs.h"
#include "tests/support/Environment.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A user data folder of its own for each test: the game's folder "Quorvel/"
// inside a temporary data home, mounted over the board's folder as the
// game mounts the user's folder.
struct SaveFolder {
    // The variable is set as soon as the folder exists, so the data home already points into the
    // temporary folder when a test calls mount().
    SaveFolder() { environment.Set("XDG_DATA_HOME", home.path); }
    void mount() const
    {
        Norv::MountNative(Norv::PosixPath("Quorvel/"), "", Norv::VfsMount::FallThrough | Norv::VfsMount::UserFiles);
    }
    // Reads the file straight from the disk, past the mount. A file that does not exist also gives
    // "", because the failed stream yields nothing, so an empty result alone does not tell a
    // missing file from an emptied one.
    std::string bytes(char const* name) const
    {
        std::ifstream in(path + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void write(char const* name, std::string const& content) const
    {
        // A test may write before any game has been saved, when the folder is not there yet. On
        // later calls mkdir fails because the folder exists, which does no harm, so its result is
        // ignored.
        mkdir(path.c_str(), 0700);
        std::ofstream(path + name, std::ios::binary) << content;
    }
    // Members are built in the order they are declared, and path is made from home, so home has to
    // stay above it.
    TempFolder home;
    NorvTest::Environment environment;
    std::string const path = home / "Quorvel/";
};

// A saved game's bytes as the game stores them, under their checksum.
std::string withTrailer(std::string body)
{
    // The checksum covers the version and the body together, and is taken before its own bytes are
    // added.
    uint32_t const crc = Norv::CRC32::WholeBlock(body.data(), static_cast<unsigned int>(body.size()));
    // The lowest byte goes first, the reverse of the integers in the body: a checksum of
    // 0x11223344 is added as 44 33 22 11.
    for (int shift = 0; shift < 32; shift += 8)
        body += static_cast<char>(crc >> shift);
    return body;
}

void saveGame(RulesFixture& game, SaveGame& save)
{
    // The game writes only into the save's writer; the file on disk changes at the flush.
    game.save(save.getDataWriter());
    save.flushToDisk();
}

} // namespace

TEST(SaveGameFile, OneSavedGameAtATimeWithItsTrailer)
{
    TestEngine engine;
    SaveFolder folder;
    folder.mount();
    SaveGame pnp;
    pnp.init(SaveGame::kPassAndPlay);
    pnp.getDataWriter()->writeInt(77);
    pnp.flushToDisk();
    EXPECT_TRUE(SaveGame::Exists("quorvelpnp.sav"));
    EXPECT_TRUE(SaveGame::ExistsAny());

    // Saving the single game must do away with the pass-and-play save written above, so that one
    // saved game is left.
    SaveGame single;
    single.init(SaveGame::kSingle);
    single.getDataWriter()->writeInt(42);
    single.flushToDisk();
    EXPECT_FALSE(SaveGame::Exists("quorvelpnp.sav"));
    EXPECT_EQ("", folder.bytes("quorvelpnp.sav"));
    std::string file = folder.bytes("quorvel.sav");
    // Four bytes of version, four of the integer 42 and four of checksum.
    ASSERT_EQ(12u, file.size());
    // Integers are stored highest byte first: version 6, then 42 as 0x2a. The length 8 is given
    // because the text holds zero bytes, and without it the string would end at the first of them.
    EXPECT_EQ(std::string("\0\0\0\6\0\0\0\x2a", 8), file.substr(0, 8));
    uint32_t crc = Norv::CRC32::WholeBlock(file.data(), 8);
    // Puts the trailer together lowest byte first. Each char is made unsigned before it is
    // shifted, since a negative one would spread its sign over the higher bits, and the last is
    // widened to uint32_t so that the shift by 24 cannot reach an int's sign bit.
    EXPECT_EQ(crc, static_cast<uint32_t>(static_cast<unsigned char>(file[8]) | static_cast<unsigned char>(file[9]) << 8
                                         | static_cast<unsigned char>(file[10]) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(file[11])) << 24));

    single.readFromDisk();
    FGDataReader* reader = single.getDataReader();
    ASSERT_NE(nullptr, reader);
    EXPECT_EQ(42, reader->readInt());
    EXPECT_EQ(single.getReadVersion(), SaveGame::kVersion);

    SaveGame::DeleteAll();
    EXPECT_FALSE(SaveGame::ExistsAny());
}

TEST(SaveGameFile, UnreadableSavesGiveNoReader)
{
    TestEngine engine;
    SaveFolder folder;
    folder.mount();
    struct Case {
        char const* what;
        std::string content;
    };
    // The version is the first four bytes, highest first: 4 lies below the oldest version read, 7
    // above the current 6. The two-byte content ends before a version is complete.
    const Case cases[] = {
        {"an older version than any read", std::string("\0\0\0\4\0\0\0\1", 8)},
        {"a later version", std::string("\0\0\0\7\0\0\0\1", 8)},
        {"shorter than a version", std::string("\0\0", 2)},
        {"emptied", ""},
    };
    for (Case const& c : cases) {
        folder.write("quorvel.sav", c.content);
        SaveGame save;
        save.init(SaveGame::kSingle);
        save.readFromDisk();
        EXPECT_EQ(nullptr, save.getDataReader()) << c.what;
    }
    // With the file removed, the same slot is tried with no file at all, a different case from the
    // emptied one above.
    std::remove((folder.path + "quorvel.sav").c_str());
    SaveGame missing;
    missing.init(SaveGame::kSingle);
    missing.readFromDisk();
    EXPECT_EQ(nullptr, missing.getDataReader());

    // A writer with nothing in it leaves the files alone.
    folder.write("quorvelparty.sav", "keep");
    SaveGame nothing;
    nothing.init(SaveGame::kParty);
    nothing.flushToDisk();
    EXPECT_EQ("keep", folder.bytes("quorvelparty.sav"));
}

// Each case puts a file in a slot, starts a new single game over it and saves twice. What cannot
// be read must turn up byte for byte under the name with ".bad" added, with a notice saying why; a
// readable game is emptied without a copy or a notice.
TEST(SaveGameFile, AGamesFirstSaveSetsAsideWhatItCannotReadAndEmptiesOnlyReadableGames)
{
    TestEngine engine;
    SaveFolder folder;
    folder.mount();
    using Notice = FGFileSystem::Notice;
    struct Case {
        char const* what;
        std::string content;
        Notice told; // None: not kept aside
    } const cases[] = {
        {"a game of this version", withTrailer(std::string("\0\0\0\6\0\0\0\1", 8)), Notice::None},
        {"a game of the version before, which this one reads", withTrailer(std::string("\0\0\0\5\0\0\0\1", 8)),
         Notice::None},
        {"a game of a later version", withTrailer(std::string("\0\0\0\7\0\0\0\1", 8)), Notice::OtherVersion},
        {"a checksum that fails", std::string("\0\0\0\6\0\0\0\1\0\0\0\0", 12), Notice::Damaged},
    };
    // In another slot, and in the slot the new game writes.
    for (SaveGame::SaveType slot : {SaveGame::kPassAndPlay, SaveGame::kSingle}) {
        for (Case const& c : cases) {
            char const* name = SaveGame::fileName(slot);
            std::string const kept = std::string(name) + ".bad";
            // A copy set aside by an earlier case is removed first, so that whatever is found
            // afterwards comes from this save.
            std::remove((folder.path + kept).c_str());
            folder.write(name, c.content);
            SaveGame single;
            single.init(SaveGame::kSingle);
            single.getDataWriter()->writeInt(42);
            ASSERT_TRUE(single.flushToDisk()) << c.what << " in " << name;
            bool const keptAside = c.told != Notice::None;
            EXPECT_EQ(folder.bytes(kept.c_str()), keptAside ? c.content : "") << c.what << " in " << name;
            EXPECT_EQ(FGFileSystem::TakeNotice(name), c.told) << c.what << " in " << name;
            // In the single slot the new game has just written its own file, so only another
            // slot's file can be expected empty.
            if (slot != SaveGame::kSingle) {
                EXPECT_EQ(folder.bytes(name), "") << c.what << " in " << name;
            }
            // A file another slot gains later is judged at the next save.
            std::remove((folder.path + "quorvelparty.sav.bad").c_str());
            folder.write("quorvelparty.sav", c.content);
            // The same SaveGame saves a second time without a new init, so the check of the other
            // slots has to happen at this flush too, not just at the first.
            single.getDataWriter()->writeInt(43);
            ASSERT_TRUE(single.flushToDisk());
            EXPECT_EQ(folder.bytes("quorvelparty.sav.bad"), keptAside ? c.content : "") << c.what;
            EXPECT_EQ(folder.bytes("quorvelparty.sav"), "") << c.what;
            EXPECT_EQ(FGFileSystem::TakeNotice("quorvelparty.sav"), c.told) << c.what;
        }
    }
    SaveGame::DeleteAll();
}

// A game saved by the version before gives its reader, named as that
// version's, so that its body is read as that version wrote it.
TEST(SaveGameFile, AGameOfTheVersionBeforeIsReadAsThatVersion)
{
    TestEngine engine;
    SaveFolder folder;
    folder.mount();
    // Version 5 with a body of 42 and a valid checksum, so the version is the only thing that
    // differs from a current save.
    folder.write("quorvel.sav", withTrailer(std::string("\0\0\0\5\0\0\0\x2a", 8)));
    SaveGame save;
    save.init(SaveGame::kSingle);
    save.readFromDisk();
    FGDataReader* reader = save.getDataReader();
    ASSERT_NE(nullptr, reader);
    EXPECT_EQ(save.getReadVersion(), SaveGame::kOldestReadVersion);
    EXPECT_EQ(42, reader->readInt());
    SaveGame::DeleteAll();
}

TEST(SaveGameFile, AGameSavedMidwayContinuesToTheEnd)
{
    // The folder outlives both games, so the file the first one writes is still there for the
    // second. Each game mounts it after its fixture is built.
    SaveFolder folder;
    std::vector<int> cash;
    {
        RulesFixture game(3, 99);
        game.makeHuman(0);
        folder.mount();
        game.playToEnd(12); // the starts and a few turns
        SaveGame save;
        save.init(SaveGame::kSingle);
        saveGame(game, save);
        // The cash is copied out because the first game is gone at the end of this block.
        for (int i = 0; i < game.count; ++i)
            cash.push_back(game.players[i].getCash());
    }
    // Another seed and no turns played, so cash that matches below must have come from the file
    // and not from repeating the first game.
    RulesFixture game(3, 5);
    folder.mount();
    SaveGame save;
    save.init(SaveGame::kSingle);
    save.readFromDisk();
    FGDataReader* reader = save.getDataReader();
    ASSERT_NE(nullptr, reader);
    // The checks after this make sense only for a loaded game, so a refused load ends the test
    // here.
    ASSERT_TRUE(game.load(reader));
    for (int i = 0; i < game.count; ++i) {
        EXPECT_EQ(cash[i], game.players[i].getCash());
        EXPECT_TRUE(game.cars[i].isPlaced());
    }
    // Playing on to retirement shows that the loaded state can be continued, which comparing
    // fields alone would not. The 2000 keeps a game that never finishes from hanging the test.
    game.playTurns(2000);
    for (int i = 0; i < game.count; ++i)
        EXPECT_TRUE(game.players[i].isRetired());
}
