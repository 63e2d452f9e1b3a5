// Name resolution through native mounts: order, fall-through, mount points,
// names kept inside the folder, and the host files a mount reads and writes.
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempFolder.h"

#include "norv/base/core/SmartPtr.h"
#include "norv/vfs/NativeMount.h"
#include "norv/vfs/Vfs.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace Norv;

namespace {

// Two host folders, "old" mounted first and "new" on top of it.
class MountTest : public ::testing::Test {
protected:
    // shared.txt differs between the folders and only-old.txt is in one of them, so the contents
    // read tell which mount answered. The mount list must exist before a test mounts anything.
    void SetUp() override
    {
        folder.Write("old/shared.txt", "old shared");
        folder.Write("old/only-old.txt", "only old");
        folder.Write("new/shared.txt", "new shared");
        Vfs::Initialize();
    }
    void TearDown() override { Vfs::Shutdown(); }

    // The marker keeps a name that does not resolve apart from a file that is empty.
    std::string Contents(char const* name)
    {
        SmartPtr<File> file(OpenFile(name));
        return file ? ReadAll(*file) : "<none>";
    }
    // Asks the host directly, past the mounts. stat follows links, so a link that leads nowhere
    // counts as absent.
    bool OnDisk(std::string const& relative)
    {
        struct stat info;
        return stat((folder / relative).c_str(), &info) == 0;
    }

    TempFolder folder;
};

} // namespace

TEST_F(MountTest, NewestMountWinsAndFallThroughReachesOlderOnes)
{
    MountNative(folder / "old/", "", 0);
    // The last folder mounted is searched first; its FallThrough flag lets a name it lacks go on
    // to the older one.
    NativeMount* newer = MountNative(folder / "new/", "", VfsMount::FallThrough);
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(Contents("shared.txt"), "new shared");
    EXPECT_EQ(Contents("only-old.txt"), "only old");
    EXPECT_EQ(Contents("nowhere.txt"), "<none>");

    ASSERT_TRUE(Umount(newer));
    EXPECT_EQ(Contents("shared.txt"), "old shared");
}

TEST_F(MountTest, WithoutFallThroughTheSearchStops)
{
    // The flag counts on the mount that lacks the name. The newer one is asked first and has none,
    // so the flag on the older one does not help.
    MountNative(folder / "old/", "", VfsMount::FallThrough);
    MountNative(folder / "new/", "", 0);
    EXPECT_EQ(Contents("shared.txt"), "new shared");
    EXPECT_EQ(Contents("only-old.txt"), "<none>");
}

TEST_F(MountTest, MountPointsArePlainCaseBlindPrefixes)
{
    // The mount point is cut from the name, and the rest is looked up in the folder:
    // "MENU/shared.txt" becomes "shared.txt".
    MountNative(folder / "old/", "Menu/", 0);
    EXPECT_EQ(Contents("MENU/shared.txt"), "old shared");
    EXPECT_EQ(Contents("menu/only-old.txt"), "only old");
    EXPECT_EQ(Contents("shared.txt"), "<none>") << "no mount point matches";

    // "data" also matches "database.txt": the mount is asked for "base.txt".
    folder.Write("new/base.txt", "base");
    MountNative(folder / "new/", "data", 0);
    EXPECT_EQ(Contents("DATAbase.txt"), "base");
}

TEST_F(MountTest, MatchingSkipsMountsOfOtherPoints)
{
    MountNative(folder / "old/", "", 0);
    // Its point does not match "only-old.txt", so this mount is passed over. The search goes from
    // the newest mount, which lacks the file, on to the oldest.
    MountNative(folder / "new/", "other/", VfsMount::FallThrough);
    MountNative(folder / "new/", "", VfsMount::FallThrough);
    EXPECT_EQ(Contents("only-old.txt"), "only old");
}

TEST_F(MountTest, LongRootsAndNamesAreKeptWhole)
{
    std::string const deep = std::string(70, 'r') + "/" + std::string(80, 's');
    // The name asked for below is 145 characters long, and cutting either the root or the name
    // would miss the file.
    folder.Write(deep + "/" + std::string(60, 'n') + ".txt", "deep");
    MountNative(folder / (std::string(70, 'r') + "/"), "", 0);
    EXPECT_EQ(Contents((std::string(80, 's') + "/" + std::string(60, 'n') + ".txt").c_str()), "deep");
}

TEST_F(MountTest, NothingResolvesWithoutTheMountList)
{
    // TearDown calls Shutdown a second time after this, so a repeated call must do no harm.
    Vfs::Shutdown();
    EXPECT_EQ(OpenFile("shared.txt"), nullptr);
    EXPECT_EQ(VfsCreateFile("shared.txt"), nullptr);
    EXPECT_EQ(MountNative(folder / "old/", "", 0), nullptr);
    EXPECT_EQ(OpenFile(nullptr), nullptr);
}

TEST_F(MountTest, CreatesFilesInTheNewestWritableMount)
{
    MountNative(folder / "old/", "", 0);
    // The newest mount's folder does not exist, so creating fails there and FallThrough passes the
    // request to the older mount.
    MountNative(folder / "missing-folder/", "", VfsMount::FallThrough);
    SmartPtr<File> file(VfsCreateFile("made.txt"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Write("made", 4), 4);
    // Lets go of the file before the folder is read back, so no written bytes are still waiting in
    // it.
    file.Release();
    EXPECT_EQ(folder.Read("old/made.txt"), "made");
}

TEST_F(MountTest, ReplacingWritesTheNewestMountThatWritesFiles)
{
    MountNative(folder / "old/", "", 0);
    // ReadOnly takes the newer mount out of the choice for writing, while it still serves reads.
    MountNative(folder / "new/", "", VfsMount::FallThrough | VfsMount::ReadOnly);
    EXPECT_TRUE(VfsReplaceFile("shared.txt", "replaced", 8));
    EXPECT_EQ(folder.Read("old/shared.txt"), "replaced");
    EXPECT_EQ(folder.Read("new/shared.txt"), "new shared");
    EXPECT_FALSE(OnDisk("old/shared.txt.tmp"));
    // Null data is valid with a length of 0 and makes an empty file.
    EXPECT_TRUE(VfsReplaceFile("empty.txt", nullptr, 0));
    EXPECT_EQ(folder.Read("old/empty.txt"), "");
    SmartPtr<File> created(VfsCreateFile("created.txt"));
    EXPECT_TRUE(created);
    EXPECT_TRUE(OnDisk("old/created.txt"));

    // A mount that writes files but fails keeps the write: it never falls
    // through to an older folder.
    MountNative(folder / "missing-folder/", "", VfsMount::FallThrough);
    // Unlike VfsCreateFile, which moves on past a missing folder, a replacement fails here even
    // with FallThrough set, so the older copy keeps its contents.
    EXPECT_FALSE(VfsReplaceFile("shared.txt", "lost", 4));
    EXPECT_EQ(folder.Read("old/shared.txt"), "replaced");
    // A null name and a negative length are both refused before anything is written.
    EXPECT_FALSE(VfsReplaceFile(nullptr, "x", 1));
    EXPECT_FALSE(VfsReplaceFile("shared.txt", "x", -1));
}

TEST_F(MountTest, NamesThatLeadOutOfTheFolderAreRefused)
{
    // Lies directly above the mounted folder, so "../outside.txt" would really reach it if the
    // name were let through.
    folder.Write("outside.txt", "outside");
    MountNative(folder / "old/", "", VfsMount::FallThrough);
    EXPECT_EQ(Contents("../outside.txt"), "<none>");
    EXPECT_EQ(Contents("sub/../../outside.txt"), "<none>");
    // Absolute host paths are tried as well, once with a second slash in front.
    EXPECT_EQ(Contents(("/" + folder.path + "/outside.txt").c_str()), "<none>");
    EXPECT_EQ(Contents((folder / "outside.txt").c_str()), "<none>");
    EXPECT_FALSE(VfsReplaceFile("../outside.txt", "overwritten", 11));
    EXPECT_EQ(VfsCreateFile("../made.txt"), nullptr);
    EXPECT_EQ(folder.Read("outside.txt"), "outside");
    EXPECT_FALSE(OnDisk("made.txt"));
    // Dots that are part of a name are no way out.
    folder.Write("old/..hidden..", "dots");
    folder.Write("old/a..b/c", "dotted folder");
    EXPECT_EQ(Contents("..hidden.."), "dots");
    EXPECT_EQ(Contents("a..b/c"), "dotted folder");
    EXPECT_EQ(Contents("./shared.txt"), "old shared");

    // A name is refused for any component that is exactly "..", even when it would stay inside, as
    // "a/.." does; names are not simplified first. A leading slash is refused, too.
    for (char const* name : {"..", "../", "a/..", "a/../b", "/etc/hostname", "/"})
        EXPECT_FALSE(NativeMount::IsInsideRoot(name)) << name;
    // Three dots, a leading dot or a doubled slash do not make a ".." component.
    for (char const* name : {"a", "a/b", "...", "a.../b", ".x/y", "a//b"})
        EXPECT_TRUE(NativeMount::IsInsideRoot(name)) << name;
}

TEST_F(MountTest, AMountServingListedNamesLeavesOthersToOlderMounts)
{
    MountNative(folder / "old/", "", VfsMount::FallThrough);
    NativeMount* newer = MountNative(folder / "new/", "", VfsMount::FallThrough);
    // Both files really exist in the newer folder, so only the list can keep them from being
    // served.
    folder.Write("new/only-old.txt", "planted");
    folder.Write("new/only-new.txt", "planted as well");
    // The list governs reading and writing alike. written.txt does not exist yet; being listed is
    // enough for it to be created here.
    newer->ServeOnly({"shared.txt", "written.txt"});
    EXPECT_EQ(Contents("shared.txt"), "new shared");
    EXPECT_EQ(Contents("only-old.txt"), "only old");
    EXPECT_EQ(Contents("only-new.txt"), "<none>");
    EXPECT_TRUE(VfsReplaceFile("written.txt", "written", 7));
    EXPECT_EQ(folder.Read("new/written.txt"), "written");
    // An unlisted name is written to the older folder, never to this one.
    EXPECT_TRUE(VfsReplaceFile("other.txt", "other", 5));
    EXPECT_EQ(folder.Read("old/other.txt"), "other");
    EXPECT_FALSE(OnDisk("new/other.txt"));
}

TEST_F(MountTest, OnlyRegularFilesAreReadAndTheOthersAreToldAsNoFile)
{
    MountNative(folder / "old/", "", VfsMount::FallThrough);
    // Opening a FIFO for reading can wait for a writer, and /dev/zero has no end, so a mount that
    // opened either like a normal file could hang.
    ASSERT_EQ(mkfifo((folder / "old/fifo.sav").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", (folder / "old/device.sav").c_str()), 0);
    ASSERT_EQ(mkdir((folder / "old/folder.sav").c_str(), 0755), 0);
    for (char const* name : {"fifo.sav", "device.sav", "folder.sav"})
        EXPECT_TRUE(VfsHoldsNoFile(name)) << name;
    // A missing name is false, like a regular file: the answer is true only where something other
    // than a file stands in the name's place.
    for (char const* name : {"only-old.txt", "missing.sav"})
        EXPECT_FALSE(VfsHoldsNoFile(name)) << name;
    // Captures what the two reads and the refused write report, and keeps it out of the test's own
    // output.
    testing::internal::CaptureStderr();
    // Neither blocks nor reads for ever; both are left where they are.
    EXPECT_EQ(Contents("fifo.sav"), "<none>");
    EXPECT_EQ(Contents("device.sav"), "<none>");
    EXPECT_FALSE(VfsReplaceFile("fifo.sav", "x", 1));
    std::string const reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("fifo.sav\" is not a regular file"), std::string::npos) << reported;
    struct stat info;
    // lstat looks at the entry itself; stat would follow the link to the device and not show that
    // the link is still there.
    ASSERT_EQ(lstat((folder / "old/fifo.sav").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(lstat((folder / "old/device.sav").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST_F(MountTest, APlantedTemporaryIsNeverWrittenThrough)
{
    MountNative(folder / "old/", "", VfsMount::FallThrough);
    folder.Write("target.txt", "not the game's");
    // The link has the name of the temporary that a replacement goes through. Opening it without
    // care would write the new contents into target.txt.
    ASSERT_EQ(symlink((folder / "target.txt").c_str(), (folder / "old/registry.xml.tmp").c_str()), 0);
    EXPECT_TRUE(VfsReplaceFile("registry.xml", "<registry/>", 11));
    EXPECT_EQ(folder.Read("target.txt"), "not the game's");
    EXPECT_EQ(folder.Read("old/registry.xml"), "<registry/>");
    struct stat info;
    // With lstat, a link moved to the final name would be seen as one; the result must be a
    // regular file of its own.
    ASSERT_EQ(lstat((folder / "old/registry.xml").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_FALSE(OnDisk("old/registry.xml.tmp"));
}

// A write that fails for want of room says so, and only then: a file too
// large for the process's limit is no full disk, and a write that succeeds
// afterwards clears it.
TEST_F(MountTest, AFullDiskIsToldApartFromOtherFailedWrites)
{
    FullDisk const full(folder / "full");
    // Mounting a file system may not be possible where the test runs, so it is skipped there, not
    // failed.
    if (!full.Mounted())
        GTEST_SKIP() << "no file system can be mounted here to fill";
    MountNative(folder / "old/", "", 0);
    NativeMount* const onFullDisk = MountNative(folder / "full/", "", 0);
    // 8192 bytes are more than the file system has left. The failed write must leave no partial
    // save.dat behind, as checked below.
    EXPECT_FALSE(VfsReplaceFile("save.dat", std::string(8192, 's').data(), 8192));
    EXPECT_TRUE(VfsDiskFull());
    EXPECT_FALSE(OnDisk("full/save.dat"));

    // The full mount is the newest and has no FallThrough, so it must go before a write can reach
    // the old folder.
    Umount(onFullDisk);
    EXPECT_TRUE(VfsReplaceFile("shared.txt", "room", 4));
    EXPECT_FALSE(VfsDiskFull());
    {
        // The limit is below the 8 bytes to be written, so this write fails for a reason other
        // than a full disk. The scope ends the limit before the checks that follow.
        FileSizeLimit const limit(2);
        EXPECT_FALSE(VfsReplaceFile("shared.txt", "too long", 8));
    }
    EXPECT_FALSE(VfsDiskFull());
    // The failed replacement leaves the contents of the last successful one.
    EXPECT_EQ(folder.Read("old/shared.txt"), "room");
}
