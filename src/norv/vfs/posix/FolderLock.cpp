// The folder's lock, an flock on the folder itself.
#include "norv/vfs/posix/FolderLock.h"

#include "norv/base/core/LogLine.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Norv {

FolderLock::~FolderLock()
{
    if (descriptor >= 0)
        close(descriptor);
}

FolderLock::Outcome FolderLock::Take(NarrowString const& path)
{
    if (descriptor >= 0)
        return Outcome::Held;
    // Only a folder is opened: a FIFO in its place does not hold the open.
    // The programs this one starts do not inherit the lock.
    int const opened = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) {
        // A folder not made yet has nothing to guard.
        if (errno != ENOENT)
            LogLine("vfs", "no lock can be taken on \"%s\" (%s)", path.c_str(), std::strerror(errno));
        return Outcome::Unavailable;
    }
    int result;
    do
        result = flock(opened, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    int const error = errno;
    if (result == 0) {
        descriptor = opened;
        return Outcome::Held;
    }
    close(opened);
    if (error == EWOULDBLOCK)
        return Outcome::HeldElsewhere;
    LogLine("vfs", "no lock can be taken on \"%s\" (%s)", path.c_str(), std::strerror(error));
    return Outcome::Unavailable;
}

} // namespace Norv
