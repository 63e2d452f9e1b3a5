#include "norv/vfs/posix/UserDataFile.h"

#include "norv/base/core/LogLine.h"
#include "norv/vfs/posix/PlatformFolders.h"

#include <sys/stat.h>

namespace Norv {

NarrowString UserDataFile::MakePath(char const* name, bool create)
{
    NarrowString const base = UserDataFolder();
    if (base.empty() || !name)
        return NarrowString();
    NarrowString const relative(name);
    if (create) {
        size_t const slash = relative.rfind('/');
        // A bare file name lives in the base folder itself.
        CreateFolders(slash == NarrowString::npos ? base : NarrowString(base + "/" + relative.substr(0, slash)));
    }
    return base + "/" + relative;
}

bool UserDataFile::OpenExisting(char const* name)
{
    // An empty path fails to open, as it should. A link, folder, FIFO or
    // device in the user's folder is the user's, not one of the files the
    // game keeps there: it is neither followed nor opened.
    NarrowString const path = MakePath(name, false);
    struct stat info;
    if (lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        Norv::LogLine("vfs", "\"%s\" is not a file; it is left alone", path.c_str());
        return false;
    }
    return PosixFile::OpenExisting(path.c_str());
}

bool UserDataFile::OpenNew(char const* name)
{
    // The folders are made for the first file that goes into them, not
    // before every write.
    return PosixFile::OpenNew(MakePath(name, false).c_str()) || PosixFile::OpenNew(MakePath(name, true).c_str());
}

} // namespace Norv
