// Shipped files from the Resources folder and the user's own data folder.
#include "tests/support/TempFolder.h"

#include "norv/base/core/SmartPtr.h"
#include "norv/vfs/Vfs.h"
#include "norv/vfs/posix/PlatformFolders.h"
#include "norv/vfs/posix/ResourceFile.h"
#include "norv/vfs/posix/UserDataFile.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Norv;

// The expected root is the executable's path cut twice at its last slash: /proj/bin/tests becomes
// /proj/bin, then /proj, so the answer must be /proj/Resources.
TEST(PlatformFolders, ResourcesSitBesideTheExecutablesFolder)
{
    unsetenv("QUORVEL_RESOURCES");
    char exe[4096] = {};
    // readlink writes no terminating null. The zeroed array, offered one byte short of its size,
    // keeps the path a proper C string.
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    std::string root = exe;
    root = root.substr(0, root.rfind('/'));
    root = root.substr(0, root.rfind('/'));
    EXPECT_EQ(ResourcesFolder(), root + "/Resources");

    // The variable overrides the derived folder and is looked up again on each call, as the second
    // result shows. It stays set after this test.
    setenv("QUORVEL_RESOURCES", "/somewhere/else", 1);
    EXPECT_EQ(ResourcesFolder(), "/somewhere/else");
}

TEST(PlatformFolders, UserDataFolderFollowsXdgThenHome)
{
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(UserDataFolder(), "/xdg");
    // An empty XDG_DATA_HOME counts as unset, so HOME decides.
    setenv("XDG_DATA_HOME", "", 1);
    setenv("HOME", "/home/ünïcode", 1);
    EXPECT_EQ(UserDataFolder(), "/home/ünïcode/.local/share");
    // With neither variable there is no data folder, and OpenNew must fail. HOME stays unset from
    // here on, so later tests set XDG_DATA_HOME themselves.
    unsetenv("HOME");
    EXPECT_EQ(UserDataFolder(), "");
    SmartPtr<UserDataFile> file(new UserDataFile);
    EXPECT_FALSE(file->OpenNew("Quorvel/x.sav"));
}

TEST(ResourceFile, LooksUpShippedFilesByNameAndType)
{
    TempFolder resources;
    resources.Write("sub/dir/file.png", "png");
    resources.Write("archive.tar.gz", "gz");
    resources.Write("plain.plain", "doubled");
    setenv("QUORVEL_RESOURCES", resources.path.c_str(), 1);

    struct Case {
        char const* name;
        char const* contents;
    } const cases[] = {
        {"sub/dir/file.png", "png"},
        {"archive.tar.gz", "gz"},
        // Without a "." the whole name serves as resource name and type.
        {"plain", "doubled"},
    };
    for (Case const& c : cases) {
        ResourceFile file;
        ASSERT_TRUE(file.OpenExisting(c.name)) << c.name;
        EXPECT_EQ(ReadAll(file), c.contents) << c.name;
    }

    // Anything else is opened by its name as given.
    TempFolder elsewhere;
    // This file lies outside QUORVEL_RESOURCES, so only its full path can find it.
    elsewhere.Write("loose", "loose");
    ResourceFile file;
    ASSERT_TRUE(file.OpenExisting((elsewhere / "loose").c_str()));
    EXPECT_EQ(ReadAll(file), "loose");
    EXPECT_FALSE(file.OpenExisting("no-such-file.txt"));
}

TEST(UserDataFile, WritesUnderTheDataHomeAndMakesTheGameFolder)
{
    TempFolder home;
    // The data home does not exist yet, so the first write has to make it as well as the game
    // folder. Its name also carries a space and a non-ASCII character through the path handling.
    setenv("XDG_DATA_HOME", (home / "data ✓").c_str(), 1);
    Vfs::Initialize();
    // With UserFiles the relative root "Quorvel/" is taken under the data home, not the working
    // directory.
    MountNative("Quorvel/", "", VfsMount::FallThrough | VfsMount::UserFiles);

    EXPECT_EQ(OpenFile("quorvel.sav"), nullptr) << "reading never creates the folder";
    struct stat info;
    EXPECT_NE(stat((home / "data ✓/Quorvel").c_str(), &info), 0);

    SmartPtr<File> save(VfsCreateFile("quorvel.sav"));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->Write("saved", 5), 5);
    // The save is let go before its contents are checked on disk.
    save.Release();
    EXPECT_EQ(home.Read("data ✓/Quorvel/quorvel.sav"), "saved");

    // The missing subfolder "slots" has to be made on the way, too.
    SmartPtr<File> nested(VfsCreateFile("slots/one.sav"));
    ASSERT_TRUE(nested);
    nested.Release();
    EXPECT_EQ(stat((home / "data ✓/Quorvel/slots/one.sav").c_str(), &info), 0);

    SmartPtr<File> again(OpenFile("quorvel.sav"));
    ASSERT_TRUE(again);
    EXPECT_EQ(ReadAll(*again), "saved");
    Vfs::Shutdown();
}

TEST(UserDataFile, ABareNameIsAFileInTheDataHome)
{
    TempFolder home;
    setenv("XDG_DATA_HOME", (home / "fresh").c_str(), 1);
    UserDataFile file;
    ASSERT_TRUE(file.OpenNew("registry.xml"));
    EXPECT_EQ(file.Write("<r/>", 4), 4);
    file.Close();
    EXPECT_EQ(home.Read("fresh/registry.xml"), "<r/>");
}

// What stands in a file's place in the user's folder is looked at, never
// opened: opening a FIFO wakes whoever waits at its other end, and a link
// leads anywhere. The kernel's open events show that nothing was opened.
TEST(UserDataFile, LinksFoldersAndFifosInAFilesPlaceAreRefusedUnopened)
{
    TempFolder home;
    setenv("XDG_DATA_HOME", home.path.c_str(), 1);
    home.Write("elsewhere.sav", "not the game's");
    // Written first because it also makes the Quorvel folder, which the mkdir, mkfifo and symlink
    // calls below need.
    home.Write("Quorvel/regular.sav", "saved");
    ASSERT_EQ(mkdir((home / "Quorvel/folder.sav").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((home / "Quorvel/fifo.sav").c_str(), 0644), 0);
    // The link leads to an existing, readable file, so a refusal can only be due to the link
    // itself and not to a missing target.
    ASSERT_EQ(symlink((home / "elsewhere.sav").c_str(), (home / "Quorvel/link.sav").c_str()), 0);
    // Non-blocking, so that reading with no event queued fails at once instead of hanging the
    // test.
    int const opens = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(opens, 0);
    // inotify follows links, so the watch on link.sav is really on elsewhere.sav and would report
    // an open made through the link.
    for (char const* name : {"folder.sav", "fifo.sav", "link.sav"})
        ASSERT_GE(inotify_add_watch(opens, (home / "Quorvel/" + name).c_str(), IN_OPEN), 0) << name;
    char events[4096];

    for (char const* name : {"folder.sav", "fifo.sav", "link.sav"}) {
        UserDataFile file;
        EXPECT_FALSE(file.OpenExisting((std::string("Quorvel/") + name).c_str())) << name;
    }
    // A negative result means no open was queued. This must be read before the regular file is
    // opened below, whose event would otherwise be mistaken for one of these.
    EXPECT_LT(read(opens, events, sizeof events), 0) << "something in a file's place was opened";

    // The watch sees a regular file's open.
    ASSERT_GE(inotify_add_watch(opens, (home / "Quorvel/regular.sav").c_str(), IN_OPEN), 0);
    UserDataFile regular;
    EXPECT_TRUE(regular.OpenExisting("Quorvel/regular.sav"));
    // Without this counter-check, a watch that never reported anything would let the test above
    // pass.
    EXPECT_GT(read(opens, events, sizeof events), 0);
    close(opens);
}
