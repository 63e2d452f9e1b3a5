// The framework's file system: CRC-trailed writes, the integrity check,
// pak archives searched before the virtual file system, and writes that
// fail without losing the previous file.
#include "tests/qrvl/support/FrameworkFixtures.h"
#include "PakWriter.h"

#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/framework/FGPakReader.h"

#include "norv/vfs/NativeMount.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

// The tests reach the same file by two routes. Put goes through putFile and so adds the trailer,
// while folder.Write lays down raw bytes, which is how damage is planted. Notices are taken by
// static call, not from a file system object, so a test must take a pending one before it can
// attribute the next to a later step.
class FileSystemTest : public MountedFolderTest {
protected:
    // The length comes from the string's size, so a body may hold zero bytes. The result is
    // putFile's own, and tests of refused writes rely on it.
    bool Put(char const* name, std::string const& body)
    {
        FGData data;
        data.duplicate(reinterpret_cast<unsigned char const*>(body.data()), static_cast<int>(body.size()));
        return files.putFile(name, &data);
    }
    std::string Get(char const* name)
    {
        std::unique_ptr<FGData> data = files.getFile(name);
        if (!data)
            return "<none>";
        return std::string(reinterpret_cast<char const*>(data->getData()), static_cast<size_t>(data->getLength()));
    }
    // Asks the operating system and not the virtual file system, so it still works with nothing
    // mounted. A folder counts as existing too, and stat follows links, so a link to nothing does
    // not.
    bool Exists(std::string const& relative)
    {
        struct stat info;
        return stat((folder / relative).c_str(), &info) == 0;
    }

    // Built anew with the fixture for each test. It starts without pak readers; a test gets them
    // from init or addPakReader.
    FGFileSystem files;
};

} // namespace

TEST_F(FileSystemTest, AWrittenFileCarriesTheCrcOfItsBody)
{
    std::string const body = "0123456789";
    ASSERT_TRUE(Put("options.dat", body));
    std::string const written = folder.Read("options.dat");
    // Ten body bytes and four of CRC.
    ASSERT_EQ(written.size(), 14u);
    EXPECT_EQ(written.substr(0, 10), body);
    // CRC-32 of "0123456789" is 0xA684C7C6, least significant byte first.
    EXPECT_EQ(written.substr(10), "\xC6\xC7\x84\xA6");
    // The standard check value of CRC-32, which pins the polynomial and the final inversion apart
    // from the trailer's byte order.
    EXPECT_EQ(FGFileSystem::CalculateChecksum(reinterpret_cast<unsigned char const*>("123456789"), 9), 0xCBF43926u);
    EXPECT_EQ(FGFileSystem::CalculateChecksum(nullptr, 0), 0u);

    // The check only reads a good file: the bytes after it are those written before it, and the
    // temporary name used for the write is gone.
    EXPECT_TRUE(files.CheckFileIntegrity("options.dat"));
    EXPECT_EQ(folder.Read("options.dat"), written);
    EXPECT_FALSE(Exists("options.dat.tmp"));
    // getFile does not cut the trailer off, so the text is 14 bytes long and a caller must not
    // take the length for that of the body.
    EXPECT_EQ(Get("options.dat"), written); // readers read the body from the start
}

TEST_F(FileSystemTest, AnEmptyBodyGetsATrailerButFailsTheCheck)
{
    ASSERT_TRUE(Put("quorvel.sav", ""));
    // The CRC-32 of no bytes is 0, hence four zero bytes. The trailer is correct, yet the check
    // wants at least one body byte before it and cuts the file to nothing.
    EXPECT_EQ(folder.Read("quorvel.sav"), std::string(4, '\0'));
    EXPECT_FALSE(files.CheckFileIntegrity("quorvel.sav"));
    EXPECT_TRUE(Exists("quorvel.sav"));
    EXPECT_EQ(folder.Read("quorvel.sav"), "");
}

TEST_F(FileSystemTest, AnyFlippedByteEmptiesTheFileAtTheCheck)
{
    ASSERT_TRUE(Put("highscore.sav", "0123456789"));
    // Kept because a failed check empties the file; each round has to start again from these 14
    // bytes, of which 0 to 9 are body and 10 to 13 trailer.
    std::string const good = folder.Read("highscore.sav");
    for (size_t i = 0; i < good.size(); ++i) {
        // Each flip's copy on its own.
        std::remove((folder / "highscore.sav.bad").c_str());
        std::string bad = good;
        // Changes a single bit, which CRC-32 is sure to detect. The first byte, for example, goes
        // from 0x30 to 0x10.
        bad[i] ^= 0x20;
        folder.Write("highscore.sav", bad);
        EXPECT_FALSE(files.CheckFileIntegrity("highscore.sav")) << i;
        EXPECT_TRUE(Exists("highscore.sav")) << i;
        EXPECT_EQ(folder.Read("highscore.sav"), "") << i;
        EXPECT_EQ(folder.Read("highscore.sav.bad"), bad) << i;
        // Taking a notice also clears it, so each round sees its own, and the check of the empty
        // file after the loop can show that it raises none.
        EXPECT_EQ(FGFileSystem::TakeNotice("highscore.sav"), FGFileSystem::Notice::Damaged) << i;
    }
    // An empty file has nothing to keep, and no copy is made of it.
    std::string const kept = folder.Read("highscore.sav.bad");
    EXPECT_FALSE(files.CheckFileIntegrity("highscore.sav"));
    EXPECT_FALSE(files.SetAside("highscore.sav"));
    EXPECT_EQ(folder.Read("highscore.sav.bad"), kept);
    EXPECT_FALSE(Exists("highscore.sav.bad2"));
    EXPECT_EQ(FGFileSystem::TakeNotice("highscore.sav"), FGFileSystem::Notice::None);
}

TEST_F(FileSystemTest, ACopyAsideNeverReplacesAnEarlierOne)
{
    // A copy may hold a whole game of another version: each damage keeps
    // its own, until all the names are taken.
    for (int copy = 1; copy <= FGFileSystem::kDamagedCopies; ++copy) {
        // Raw text without a valid trailer, numbered so that the copy's content tells which damage
        // it came from. Were a copy replaced, an earlier name would hold a later number.
        std::string const bad = "damage " + std::to_string(copy);
        folder.Write("quorvel.sav", bad);
        EXPECT_FALSE(files.CheckFileIntegrity("quorvel.sav")) << copy;
        EXPECT_EQ(folder.Read("quorvel.sav"), "") << copy;
        EXPECT_EQ(folder.Read(FGFileSystem::DamagedCopyName("quorvel.sav", copy)), bad) << copy;
    }
    // The first copy's name has no number, and later ones append theirs: ".bad", then ".bad2".
    EXPECT_EQ(FGFileSystem::DamagedCopyName("quorvel.sav", 2), "quorvel.sav.bad2");
    EXPECT_EQ(folder.Read("quorvel.sav.bad"), "damage 1");
    // Drops what the loop's checks left behind, so that the notice read below belongs to the
    // damage that found no free name.
    FGFileSystem::TakeNotice("quorvel.sav");

    // One more is left where it is, and the game writes over it no more.
    folder.Write("quorvel.sav", "damage 10");
    testing::internal::CaptureStderr();
    // With no name free the file cannot be copied, so it is not emptied either: it is the only one
    // left with that content. The Put that follows is refused for the same reason.
    EXPECT_FALSE(files.CheckFileIntegrity("quorvel.sav"));
    std::string const reported = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(Put("quorvel.sav", "a new game"));
    EXPECT_EQ(folder.Read("quorvel.sav"), "damage 10");
    EXPECT_NE(reported.find("\"quorvel.sav\" is damaged and no copy of it can be written"), std::string::npos)
        << reported;
    // The player is told why, not that the folder takes no writes.
    EXPECT_EQ(FGFileSystem::TakeNotice("quorvel.sav"), FGFileSystem::Notice::NoRoomForCopy);
    // Asked after the notice was taken, and still true: taking a notice does not reset it.
    EXPECT_TRUE(FGFileSystem::CopyNamesRanOut());
}

TEST_F(FileSystemTest, AFileThatCannotBeReadIsMovedAsideWholeOrLeftAlone)
{
    // Bigger than a reader takes, or than a data file ever is; sparse, so
    // it costs no disk. A file of another owner is no obstacle to root,
    // which the tests may run as.
    constexpr std::uintmax_t kHuge = 3ull << 30;
    // One byte over the limit, the smallest size that must be refused.
    constexpr std::uintmax_t kLarge = FGFileSystem::kLargestDataFile + 1;
    struct Case {
        char const* what;
        std::uintmax_t size;
        bool readOnlyFolder;
        bool copiesTaken;
        bool moved;
        FGFileSystem::Notice notice;
    } const cases[] = {
        {"3 GiB", kHuge, false, false, true, FGFileSystem::Notice::Unreadable},
        {"larger than a data file", kLarge, false, false, true, FGFileSystem::Notice::Unreadable},
        {"in a folder the game may not change", kHuge, true, false, false, FGFileSystem::Notice::NotCopied},
        {"with every copy's name taken", kHuge, false, true, false, FGFileSystem::Notice::NoRoomForCopy},
    };
    for (Case const& c : cases) {
        // The previous case leaves a huge file or a row of folders under the copies' names, either
        // of which would change the outcome of the next.
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directories(folder.path);
        std::filesystem::path const file = folder / "quorvelpnp.sav";
        std::ofstream(file) << "x";
        std::filesystem::resize_file(file, c.size);
        // The inode is compared later. A rename keeps it and a copy would not, so it proves that
        // the file itself was moved and its gigabytes were not read and rewritten.
        struct stat before = {};
        ASSERT_EQ(stat(file.c_str(), &before), 0);
        // A folder under a copy's name makes that name unusable. The flag sits in the loop's
        // condition, so the other cases create none.
        for (int copy = 1; c.copiesTaken && copy <= FGFileSystem::kDamagedCopies; ++copy)
            std::filesystem::create_directory(folder / FGFileSystem::DamagedCopyName("quorvelpnp.sav", copy));
        // Mounts the same folder a second time without write access. Permission bits would not do,
        // as root ignores them.
        Norv::NativeMount* readOnly =
            c.readOnlyFolder ? Norv::MountNative((folder.path + "/").c_str(), "", Norv::VfsMount::ReadOnly) : nullptr;
        // A new object per case, so nothing it remembers about this file name carries over from
        // the case before.
        FGFileSystem checking;

        testing::internal::CaptureStderr();
        EXPECT_FALSE(checking.CheckFileIntegrity("quorvelpnp.sav")) << c.what;
        std::string const reported = testing::internal::GetCapturedStderr();
        // The mount must go before the next case, which needs to move its file. It also means that
        // the refused putFile below does not rest on a read-only folder.
        if (readOnly)
            Norv::Umount(readOnly);

        // Where the original has to be now: under the first copy's name if it was moved, otherwise
        // still in its place.
        std::filesystem::path const kept = c.moved ? std::filesystem::path(folder / "quorvelpnp.sav.bad") : file;
        struct stat after = {};
        ASSERT_EQ(stat(kept.c_str(), &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(static_cast<std::uintmax_t>(after.st_size), c.size) << c.what;
        EXPECT_NE(reported.find("\"quorvelpnp.sav\" cannot be read"), std::string::npos) << c.what << reported;
        // A file that cannot be read is told as such, never as damaged.
        EXPECT_EQ(FGFileSystem::TakeNotice("quorvelpnp.sav"), c.notice) << c.what;
        if (c.moved) {
            // The game plays on with an empty file in its place.
            EXPECT_EQ(folder.Read("quorvelpnp.sav"), "") << c.what;
        } else {
            // Never written later either.
            FGData game;
            game.duplicate(reinterpret_cast<unsigned char const*>("a new game"), 10);
            EXPECT_FALSE(checking.putFile("quorvelpnp.sav", &game)) << c.what;
            EXPECT_EQ(std::filesystem::file_size(file), c.size) << c.what;
        }
    }
}

TEST_F(FileSystemTest, NoFileInAFilesPlaceIsMovedOrWrittenAndItIsToldSo)
{
    namespace fs = std::filesystem;
    // Each case puts something other than a regular file at the given path. The link's target does
    // not exist.
    struct Case {
        char const* what;
        void (*make)(fs::path const&);
    } const cases[] = {
        {"a folder", [](fs::path const& at) { fs::create_directory(at); }},
        {"a FIFO", [](fs::path const& at) { mkfifo(at.c_str(), 0644); }},
        {"a link", [](fs::path const& at) { fs::create_symlink(at.parent_path() / "elsewhere.sav", at); }},
    };
    for (Case const& c : cases) {
        fs::remove_all(folder.path);
        fs::create_directories(folder.path);
        fs::path const file = folder / "options.dat";
        c.make(file);
        // Looks at the entry itself. Following the link would report a missing file, and a link
        // replaced by a real file could not be told apart from one left alone.
        fs::file_type const kind = fs::symlink_status(file).type();
        FGFileSystem checking;
        testing::internal::CaptureStderr();
        // Opening a FIFO for reading normally blocks until a writer comes, so a check that opened
        // the path without looking at its kind first could hang here.
        EXPECT_FALSE(checking.CheckFileIntegrity("options.dat")) << c.what;
        FGData options;
        options.duplicate(reinterpret_cast<unsigned char const*>("options"), 7);
        EXPECT_FALSE(checking.putFile("options.dat", &options)) << c.what;
        // The text is dropped; capturing it just keeps the expected complaints out of the test's
        // output.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(fs::symlink_status(file).type(), kind) << c.what;
        EXPECT_FALSE(Exists("options.dat.bad")) << c.what;
        // Had a write gone through the link, its target would now exist.
        EXPECT_FALSE(Exists("elsewhere.sav")) << c.what;
        EXPECT_EQ(FGFileSystem::TakeNotice("options.dat"), FGFileSystem::Notice::NotAFile) << c.what;
    }
}

TEST_F(FileSystemTest, ADamagedFileStaysWholeWhenItsCopyCannotBeWrittenAndItIsToldOnce)
{
    // Two ways to the same copying step: the check finds a bad CRC by itself, while SetAside is
    // told by its caller that the file is refused and which notice to raise.
    struct Case {
        char const* what;
        bool (*look)(FGFileSystem&);
    } const cases[] = {
        {"found damaged", [](FGFileSystem& files) { return files.CheckFileIntegrity("quorvel.sav"); }},
        {"refused as another version's",
         [](FGFileSystem& files) { return files.SetAside("quorvel.sav", FGFileSystem::Notice::OtherVersion); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directories(folder.path);
        FGFileSystem checking;
        FGData game;
        game.duplicate(reinterpret_cast<unsigned char const*>("the only game"), 13);
        ASSERT_TRUE(checking.putFile("quorvel.sav", &game));
        std::string bad = folder.Read("quorvel.sav");
        // One changed bit under an unchanged trailer is enough to fail the CRC.
        bad[0] ^= 0x20;
        folder.Write("quorvel.sav", bad);
        // A folder holds the copy's temporary name: the copy cannot be written.
        ASSERT_EQ(mkdir((folder / "quorvel.sav.bad.tmp").c_str(), 0755), 0);
        testing::internal::CaptureStderr();
        // The second case asks for OtherVersion, but a failed copy overrides the requested notice:
        // both end in NotCopied.
        EXPECT_FALSE(c.look(checking));
        // No copy was kept: the player is told that the file was left as it is.
        EXPECT_EQ(FGFileSystem::TakeNotice("quorvel.sav"), FGFileSystem::Notice::NotCopied);
        // Told once: another look at it leaves it as it is without a word.
        EXPECT_FALSE(checking.CheckFileIntegrity("quorvel.sav"));
        EXPECT_FALSE(checking.SetAside("quorvel.sav"));
        EXPECT_EQ(FGFileSystem::TakeNotice("quorvel.sav"), FGFileSystem::Notice::None);
        // Nor is it written over later.
        FGData newGame;
        newGame.duplicate(reinterpret_cast<unsigned char const*>("a new game"), 10);
        EXPECT_FALSE(checking.putFile("quorvel.sav", &newGame));
        // The capture spans the first look, the repeated ones and the refused write, so none of
        // them may claim that a copy was kept.
        std::string const reported = testing::internal::GetCapturedStderr();
        EXPECT_EQ(folder.Read("quorvel.sav"), bad);
        EXPECT_EQ(reported.find("kept in"), std::string::npos) << reported;
        EXPECT_NE(reported.find("left as it is"), std::string::npos) << reported;
    }
}

TEST_F(FileSystemTest, MissingAndShortFilesFailTheCheckAndAreCreatedEmpty)
{
    // A missing file fails the check as a damaged one does, but an empty file is then made in its
    // place, so a later look finds a file there.
    EXPECT_FALSE(files.CheckFileIntegrity("quorvelpnp.sav"));
    EXPECT_TRUE(Exists("quorvelpnp.sav"));
    EXPECT_EQ(folder.Read("quorvelpnp.sav"), "");
    // Empty stays bad, and is not written again (a write would give it a new inode).
    struct stat before = {};
    ASSERT_EQ(stat((folder / "quorvelpnp.sav").c_str(), &before), 0);
    EXPECT_FALSE(files.CheckFileIntegrity("quorvelpnp.sav"));
    struct stat after = {};
    ASSERT_EQ(stat((folder / "quorvelpnp.sav").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    // One body byte is the least a good file holds.
    for (std::string const& shortFile : {std::string("\0", 1), std::string(3, '\0'), std::string(4, '\0')}) {
        // Sizes 1, 3 and 4. The last is a correct trailer for an empty body, so it fails by its
        // length and not by its CRC.
        folder.Write("short.sav", shortFile);
        EXPECT_FALSE(files.CheckFileIntegrity("short.sav")) << shortFile.size();
    }
    // Five bytes on disk, the smallest file that passes.
    ASSERT_TRUE(Put("one.sav", "x"));
    EXPECT_TRUE(files.CheckFileIntegrity("one.sav"));

    // Every copy name taken does not hold a missing file back.
    for (int copy = 1; copy <= FGFileSystem::kDamagedCopies; ++copy)
        folder.Write(FGFileSystem::DamagedCopyName("quorvelparty.sav", copy), "an earlier copy");
    // There is no content to save, so the search for a free copy name must not get in the way.
    EXPECT_FALSE(files.CheckFileIntegrity("quorvelparty.sav"));
    EXPECT_TRUE(Exists("quorvelparty.sav"));
}

TEST_F(FileSystemTest, AFailedWriteKeepsThePreviousFile)
{
    ASSERT_TRUE(Put("quorvel.sav", "the previous game"));
    std::string const previous = folder.Read("quorvel.sav");
    // The temporary name is taken by a folder, so no new file can be made.
    ASSERT_EQ(mkdir((folder / "quorvel.sav.tmp").c_str(), 0755), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Put("quorvel.sav", "a new game"));
    EXPECT_FALSE(Put("quorvel.sav", "a newer game"));
    std::string const reported = testing::internal::GetCapturedStderr();
    // First and last occurrence coincide only if the name appears once or not at all; the next
    // line rules out the second. Two failed writes thus give one report.
    EXPECT_EQ(reported.find("quorvel.sav"), reported.rfind("quorvel.sav")) << "reported once: " << reported;
    EXPECT_NE(reported.find("quorvel.sav"), std::string::npos);
    EXPECT_EQ(folder.Read("quorvel.sav"), previous);
    // Neither failed write touched the old file, so its CRC still fits.
    EXPECT_TRUE(files.CheckFileIntegrity("quorvel.sav"));
    EXPECT_FALSE(files.CheckFileIntegrity("quorvel.sav.tmp/x"));
}

TEST_F(FileSystemTest, WithoutAWritableMountNothingIsWritten)
{
    // Restarting drops the mounts made by the fixture, which leaves putFile with no place to write
    // to.
    Norv::Vfs::Shutdown();
    Norv::Vfs::Initialize();
    EXPECT_FALSE(Put("options.dat", "body"));
    EXPECT_FALSE(files.putFile("options.dat", nullptr));
    EXPECT_FALSE(Exists("options.dat"));
}

TEST_F(FileSystemTest, APartOfTheDataCanBeWritten)
{
    FGData data;
    data.duplicate(reinterpret_cast<unsigned char const*>("abcdef"), 6);
    // Offset 2 and length 3 select "cde". The CRC covers just that part, so the file has 3 + 4 = 7
    // bytes.
    EXPECT_TRUE(files.putFile("part.dat", &data, 2, 3));
    EXPECT_EQ(folder.Read("part.dat").substr(0, 3), "cde");
    EXPECT_EQ(folder.Read("part.dat").size(), 7u);
    // In turn: a negative offset, a negative length, an end at 7 in 6 bytes of data, a start past
    // the end even for nothing, and a sum that overflows an int.
    for (auto [offset, length] : {std::pair{-1, 2}, {0, -1}, {4, 3}, {7, 0}, {2, 0x7FFFFFFF}})
        EXPECT_FALSE(files.putFile("part.dat", &data, offset, length)) << offset << "+" << length;
    EXPECT_EQ(folder.Read("part.dat").substr(0, 3), "cde");
    // Null data is accepted for an empty range. The file then has no trailer at all, unlike the
    // four zero bytes that an empty FGData gets.
    EXPECT_TRUE(files.putFile("none.dat", nullptr, 0, 0));
    EXPECT_EQ(folder.Read("none.dat"), "");
}

TEST_F(FileSystemTest, PakArchivesAreSearchedBeforeTheFolders)
{
    folder.Write("quorvel.pak", PakFields::Pack({{"board.lyt", "from the archive"}}).Serialize());
    // The two versions differ in length, 16 bytes against 23, so getFileLength also shows which
    // source answered.
    folder.Write("board.lyt", "from the folder, longer");
    folder.Write("only.txt", "only in the folder");
    // The name has to be set before init, which opens the primary archive under it.
    files.brewSetPrimaryPakName("quorvel.pak");
    files.init();
    EXPECT_EQ(files.getNumPakReaders(), 1);
    EXPECT_EQ(Get("board.lyt"), "from the archive");
    EXPECT_EQ(files.getFileLength("board.lyt"), 16);
    EXPECT_EQ(Get("only.txt"), "only in the folder");
    EXPECT_EQ(files.getFileLength("only.txt"), 18);
    EXPECT_EQ(Get("missing"), "<none>");
    EXPECT_EQ(files.getFileLength("missing"), -1);
    EXPECT_EQ(files.getFileLength(""), -1);
    EXPECT_EQ(files.getFileLength(nullptr), -1);
    EXPECT_TRUE(files.fileExists("board.lyt"));
    EXPECT_FALSE(files.fileExists("missing"));

    // Room for 5 bytes is too little for either source, and the caller gets null instead of a cut
    // file.
    FGData small;
    small.init(5);
    EXPECT_EQ(files.getFile("only.txt", &small), nullptr);
    EXPECT_EQ(files.getFile("board.lyt", &small), nullptr);
    FGData room;
    room.init(64);
    // On success the caller's own object comes back, with its length set to the file's 18 bytes
    // and not to the 64 reserved.
    EXPECT_EQ(files.getFile("only.txt", &room), &room);
    EXPECT_EQ(room.getLength(), 18);
    EXPECT_EQ(files.getFile("board.lyt", &room), &room);
    EXPECT_EQ(room.getLength(), 16);
    EXPECT_EQ(files.getFile("missing", &room), nullptr);

    // Returns the number of readers left. With the archive gone, the folder's version shows
    // through.
    EXPECT_EQ(files.removePakReader(FGFileSystem::kPrimaryPakId), 0);
    EXPECT_EQ(Get("board.lyt"), "from the folder, longer");
}

TEST_F(FileSystemTest, AMissingPrimaryPakStillTakesItsSlot)
{
    files.init(); // "res.pak" is not there
    // The count is 1 although no archive was opened; lookups pass over that reader and go on to
    // the folders.
    EXPECT_EQ(files.getNumPakReaders(), 1);
    folder.Write("res.txt", "plain");
    EXPECT_EQ(Get("res.txt"), "plain");
}

TEST_F(FileSystemTest, AtMostFivePakReadersAreKeptInOrder)
{
    for (int id = 1; id <= 5; ++id) {
        std::string const name = "p" + std::to_string(id) + ".pak";
        // "shared" is in all five archives and shows the search order; "own" plus the number is in
        // one and shows whether that reader is still there.
        PakFields const fields = PakFields::Pack({{"shared", "from " + name}, {"own" + std::to_string(id), "own"}});
        folder.Write(name, fields.Serialize());
        auto reader = std::make_unique<FGPakReader>();
        ASSERT_TRUE(reader->init(name.c_str()));
        EXPECT_TRUE(files.addPakReader(std::move(reader), id));
    }
    // The limit counts readers, not ids: a sixth is refused although its id is unused.
    EXPECT_FALSE(files.addPakReader(std::make_unique<FGPakReader>(), 6));
    EXPECT_EQ(files.getNumPakReaders(), 5);
    EXPECT_EQ(Get("shared"), "from p1.pak");
    EXPECT_EQ(files.removePakReader(42), 5); // unknown ids change nothing
    EXPECT_EQ(files.removePakReader(1), 4);
    EXPECT_EQ(Get("shared"), "from p2.pak");
    // Removes from the middle. Readers behind the gap must still be found, hence the look at own4.
    EXPECT_EQ(files.removePakReader(3), 3);
    EXPECT_EQ(Get("own4"), "own");
    EXPECT_EQ(Get("own3"), "<none>");
    EXPECT_TRUE(files.brewVerifySaveSpace(0));
}

TEST_F(FileSystemTest, AnEntryThatCannotBeDecodedFallsThroughToTheFolders)
{
    PakFields fields = PakFields::Pack({{"board.lyt", "from the archive"}});
    fields.records[0].size = 3; // the entry decodes to another size
    folder.Write("quorvel.pak", fields.Serialize());
    folder.Write("board.lyt", "from the folder");
    files.brewSetPrimaryPakName("quorvel.pak");
    files.init();
    // The archive is searched first and has the name, but its entry yields 16 bytes where the
    // record says 3. A failed entry counts as not found, so the search goes on.
    EXPECT_EQ(Get("board.lyt"), "from the folder");
}

TEST_F(FileSystemTest, SavesGoToTheUsersDataFolderMadeOnTheFirstWrite)
{
    // Points the user's data folder into the test folder before the mount that depends on it. The
    // space in the name checks that such paths work.
    setenv("XDG_DATA_HOME", (folder / "data home").c_str(), 1);
    // The relative path is taken below the user's data folder, and this later mount receives the
    // writes in place of the fixture's.
    Norv::MountNative("Quorvel/", "", Norv::VfsMount::FallThrough | Norv::VfsMount::UserFiles);
    EXPECT_FALSE(files.CheckFileIntegrity("quorvelparty.sav")); // the first run makes it empty
    EXPECT_EQ(folder.Read("data home/Quorvel/quorvelparty.sav"), "");
    ASSERT_TRUE(Put("quorvelparty.sav", "a party"));
    EXPECT_TRUE(files.CheckFileIntegrity("quorvelparty.sav"));
    EXPECT_EQ(folder.Read("data home/Quorvel/quorvelparty.sav").substr(0, 7), "a party");
    EXPECT_FALSE(Exists("data home/Quorvel/quorvelparty.sav.tmp"));
    // The environment belongs to the whole process, so later tests would otherwise inherit the
    // path.
    unsetenv("XDG_DATA_HOME");
}
