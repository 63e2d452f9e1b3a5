// A lock a program holds on a folder while it runs, so that two copies of
// it never write the same files there: the kernel lets go of it when the
// process ends, however it ends, so a crash never leaves it held. The lock
// is on the folder itself: taking it makes and writes nothing.
#pragma once

#include "norv/base/core/NarrowString.h"

namespace Norv {

class FolderLock {
public:
    enum class Outcome {
        Held,
        // Another process holds the lock: another copy is running.
        HeldElsewhere,
        // No lock was taken: there is no folder at that path (yet), or the
        // system takes no lock there.
        Unavailable,
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock const&) = delete;
    FolderLock& operator=(FolderLock const&) = delete;

    // Takes the lock of the folder at `path` without waiting; it is held
    // until this object goes or the process ends. Held again when held.
    Outcome Take(NarrowString const& path);

private:
    int descriptor = -1;
};

} // namespace Norv
