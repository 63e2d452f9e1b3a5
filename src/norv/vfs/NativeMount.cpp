/*
 * Joins mount-relative names to a host root and opens, replaces, moves and looks up files there.
 * Each of these operations asks Serves first, which refuses names leading out of the root and,
 * after ServeOnly, names not on the list. Replacing, moving and looking up then work on the path
 * from HostPath, while Open hands the plain joined path to the file object.
 */
#include "norv/vfs/NativeMount.h"

#include "norv/base/core/LogLine.h"
#include "norv/vfs/posix/ReplaceHostFile.h"
#include "norv/vfs/posix/ResourceFile.h"
#include "norv/vfs/posix/UserDataFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace Norv {

NativeMount::NativeMount(PosixPath const& root, char const* mountPoint, int flags)
    : VfsMount(mountPoint, flags)
    , root(root)
{
}

void NativeMount::ServeOnly(std::set<NarrowString> names)
{
    served = std::move(names);
    servesOnlyListed = true;
}

bool NativeMount::IsInsideRoot(char const* name)
{
    if (!name || name[0] == '/')
        return false;
    // The loop tests one part between slashes at a time: "a/../b" is refused at its second part,
    // while "a..b" passes because a part must be exactly two dots. Setting part to the slash lets
    // the increment step past it.
    for (char const* part = name;; ++part) {
        char const* end = std::strchr(part, '/');
        size_t const length = end ? static_cast<size_t>(end - part) : std::strlen(part);
        if (length == 2 && part[0] == '.' && part[1] == '.')
            return false;
        if (!end)
            return true;
        part = end;
    }
}

bool NativeMount::Serves(char const* name) const
{
    if (!name)
        return false;
    if (!IsInsideRoot(name)) {
        Norv::LogLine("vfs", "\"%s\" leads out of the folder \"%s\"; refused", name, root.c_str());
        return false;
    }
    // Once ServeOnly has run, an empty set refuses every name.
    return !servesOnlyListed || served.count(name) != 0;
}

File* NativeMount::OpenFile(char const* name)
{
    return Open(name, false);
}

File* NativeMount::VfsCreateFile(char const* name)
{
    return (GetFlags() & ReadOnly) ? nullptr : Open(name, true);
}

NarrowString NativeMount::HostPath(char const* name) const
{
    NarrowString const path = root + name;
    return (GetFlags() & UserFiles) ? UserDataFile::MakePath(path.c_str(), false) : path;
}

int NativeMount::ReplaceFile(char const* name, void const* bytes, int length)
{
    // Returning kNotWritable instead of an errno lets VfsReplaceFile go on to an older mount where
    // this one falls through.
    if ((GetFlags() & ReadOnly) || !Serves(name))
        return kNotWritable;
    NarrowString const hostPath = HostPath(name);
    if (hostPath.empty())
        return kNotWritable;
    int const error = ReplaceHostFile(hostPath, bytes, static_cast<size_t>(length));
    // The user's folders are made when the first file goes into them.
    if (error != ENOENT || !(GetFlags() & UserFiles))
        return error;
    return ReplaceHostFile(UserDataFile::MakePath((root + name).c_str(), true), bytes, static_cast<size_t>(length));
}

int NativeMount::MoveFile(char const* name, char const* newName)
{
    if (!Serves(name) || !Serves(newName))
        return kNotWritable;
    NarrowString const from = HostPath(name);
    struct stat info;
    // Unlike kNotWritable, ENOENT counts as a result, so VfsMoveFile stops here without asking
    // older mounts. As lstat does not follow links, a symbolic link is judged as itself and turned
    // away below.
    if (from.empty() || lstat(from.c_str(), &info) != 0)
        return ENOENT;
    if (!S_ISREG(info.st_mode))
        return kNotAFile;
    // A file that is there stays there when this mount may not change it.
    return (GetFlags() & ReadOnly) ? EROFS : MoveHostFile(from, HostPath(newName));
}

bool NativeMount::HasName(char const* name)
{
    if (!Serves(name))
        return false;
    NarrowString const path = HostPath(name);
    struct stat info;
    // A link whose target is gone still counts as a taken name, because lstat looks at the link.
    return !path.empty() && lstat(path.c_str(), &info) == 0;
}

bool NativeMount::HoldsNoFile(char const* name)
{
    if (!Serves(name))
        return false;
    NarrowString const path = HostPath(name);
    struct stat info;
    return !path.empty() && lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

File* NativeMount::Open(char const* name, bool create)
{
    if (!Serves(name))
        return nullptr;
    NarrowString const path = root + name;
    PosixFile* file = (GetFlags() & UserFiles) ? static_cast<PosixFile*>(new UserDataFile) : new ResourceFile;
    // A file that failed to open has no holder yet, so it is deleted directly.
    if (create ? file->OpenNew(path.c_str()) : file->OpenExisting(path.c_str()))
        return file;
    delete file;
    return nullptr;
}

} // namespace Norv
