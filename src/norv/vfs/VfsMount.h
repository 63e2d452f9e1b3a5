// One entry of the virtual file system's mount list: a source of files for
// the names that begin with its mount point.
#pragma once

#include "norv/base/core/NarrowString.h"
#include "norv/base/core/RefCounter.h"
#include "norv/base/core/SmartPtr.h"
#include "norv/vfs/File.h"

namespace Norv {

class VfsMount : public RefCounter {
public:
    enum Flags : int {
        // A name this mount cannot open or create is passed on to older mounts.
        FallThrough = 1,
        // A native mount's files are the user's own, kept in the user data folder.
        UserFiles = 2,
        // A native mount that never creates or replaces files (the shipped
        // resources, or a user folder that cannot be written).
        ReadOnly = 4,
    };

    // What ReplaceFile returns for a name this mount cannot write.
    static constexpr int kNotWritable = -1;
    // What MoveFile returns for a name held by something other than a
    // regular file (a link, folder, FIFO or device), which stays the user's.
    static constexpr int kNotAFile = -2;

    VfsMount(char const* mountPoint, int flags);

    // A new file (reference count 0) for `name`, the part of the requested
    // name after the mount point; null when this mount has none.
    virtual File* OpenFile(char const* name) = 0;
    virtual File* VfsCreateFile(char const* name) = 0;
    // Replaces the file `name` with `length` bytes so that it holds either
    // its old or its new contents whatever happens: 0 when written, an errno
    // value when the write failed, kNotWritable when this mount writes no files.
    virtual int ReplaceFile(char const*, void const*, int) { return kNotWritable; }
    // Renames the file `name` to `newName` whole: 0 when moved, ENOENT when
    // nothing holds that name in this mount, kNotAFile when something other
    // than a regular file does, another errno value when the move failed,
    // kNotWritable when this mount holds no files to move.
    virtual int MoveFile(char const*, char const*) { return kNotWritable; }
    // Whether anything (a file, link, folder...) holds `name` in this mount,
    // whether or not it can be read.
    virtual bool HasName(char const*) { return false; }
    // Whether something other than a regular file (a link, folder, FIFO or
    // device) holds `name` in this mount: no file can be written there.
    virtual bool HoldsNoFile(char const*) { return false; }

    // The mount point is a case-blind prefix of `name`; "" matches all.
    bool MatchPath(char const* name) const;

    NarrowString const& GetMountPoint() const { return mountPoint; }
    int GetFlags() const { return flags; }
    SmartPtr<VfsMount> const& GetNext() const { return next; }
    void SetNext(SmartPtr<VfsMount> const& older) { next = older; }

private:
    NarrowString mountPoint;
    int flags;
    SmartPtr<VfsMount> next;
};

} // namespace Norv
