// The lock a running copy holds on its folder: another process finds it
// held, and it is free again once its holder is killed; where no folder
// stands there is none to take.
#include "tests/support/TempFolder.h"

#include "norv/vfs/posix/FolderLock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Norv::FolderLock;

// A process of its own that takes the lock and holds it until it is killed;
// Holds() is true once it has the lock.
class LockHolder {
public:
    explicit LockHolder(std::string const& path)
    {
        int ends[2];
        if (pipe(ends) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(ends[0]);
            FolderLock lock;
            char const taken = lock.Take(path) == FolderLock::Outcome::Held ? 'y' : 'n';
            if (write(ends[1], &taken, 1) != 1)
                _exit(1);
            for (;;)
                pause();
        }
        close(ends[1]);
        char taken = 'n';
        held = pid > 0 && read(ends[0], &taken, 1) == 1 && taken == 'y';
        close(ends[0]);
    }
    ~LockHolder() { Kill(); }
    LockHolder(LockHolder const&) = delete;
    LockHolder& operator=(LockHolder const&) = delete;

    bool Holds() const { return held; }
    // Ends the holder as a crash would, with no chance to let go itself.
    void Kill()
    {
        if (pid <= 0)
            return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    pid_t pid = -1;
    bool held = false;
};

TEST(FolderLockTest, AnotherProcessFindsTheLockHeldUntilItsHolderIsKilled)
{
    TempFolder folder;
    std::string const path = folder / "Quorvel";
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    LockHolder holder(path);
    ASSERT_TRUE(holder.Holds());
    FolderLock second;
    EXPECT_EQ(second.Take(path), FolderLock::Outcome::HeldElsewhere);

    holder.Kill();
    EXPECT_EQ(second.Take(path), FolderLock::Outcome::Held);
    // Held here, it is held for every other process.
    LockHolder third(path);
    EXPECT_FALSE(third.Holds());
    // Nothing was made in the folder.
    EXPECT_EQ(rmdir(path.c_str()), 0);
}

TEST(FolderLockTest, NoFolderGivesNoLockAndNothingInItsPlaceIsTouched)
{
    TempFolder folder;
    struct Case {
        char const* what;
        char const* name;
        bool (*plant)(std::string const& path);
    } const cases[] = {
        {"nothing", "missing", [](std::string const&) { return true; }},
        {"a file", "file", [](std::string const& path) { return static_cast<bool>(std::ofstream(path) << "kept"); }},
        // Opening a FIFO for reading would wait for a writer.
        {"a FIFO", "fifo", [](std::string const& path) { return mkfifo(path.c_str(), 0644) == 0; }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::string const path = folder / c.name;
        ASSERT_TRUE(c.plant(path));
        FolderLock lock;
        EXPECT_EQ(lock.Take(path), FolderLock::Outcome::Unavailable);
    }
    std::ifstream read(folder / "file");
    std::string const kept((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "kept");
}

} // namespace
