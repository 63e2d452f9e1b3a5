/*
 * Works out host folders from the environment and the running program's path, and makes folders on
 * request. An empty string stands for "not known" throughout, and callers pass it on rather than
 * build a path from it. Only the executable's path is remembered; the environment is read again on
 * each call.
 */
#include "norv/vfs/posix/PlatformFolders.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Norv {

namespace {

NarrowString Environment(char const* name)
{
    char const* value = std::getenv(name);
    return value ? NarrowString(value) : NarrowString();
}

// The path up to (not including) its last "/"; "" when it has none.
NarrowString ParentOf(NarrowString const& path)
{
    size_t const slash = path.rfind('/');
    return slash == NarrowString::npos ? NarrowString() : NarrowString(path.substr(0, slash));
}

bool IsFolder(NarrowString const& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

NarrowString ReadExecutablePath()
{
    // readlink cuts a long path short without an error, so a result that fills the buffer may be
    // incomplete: the size doubles, 256 to 512 and on, until there is room to spare. It adds no
    // terminator either, hence the explicit length.
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t const length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return NarrowString();
        if (static_cast<size_t>(length) < buffer.size())
            return NarrowString(buffer.data(), static_cast<size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

NarrowString ExecutablePath()
{
    // Every file the game opens from the Resources folder asks for it: the
    // program does not move while it runs.
    static NarrowString const path = ReadExecutablePath();
    return path;
}

NarrowString ResourcesFolder()
{
    NarrowString const configured = Environment("QUORVEL_RESOURCES");
    if (!configured.empty())
        return configured;
    NarrowString const executable = ExecutablePath();
    if (executable.empty())
        return NarrowString();
    // For /opt/game/bin/quorvel the first ParentOf gives /opt/game/bin, the second /opt/game, and
    // the result is /opt/game/Resources.
    return ParentOf(ParentOf(executable)) + "/Resources";
}

NarrowString FindBundleResource(NarrowString const& name, NarrowString const& type)
{
    NarrowString const folder = ResourcesFolder();
    if (folder.empty())
        return NarrowString();
    NarrowString const path = folder + "/" + name + "." + type;
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return NarrowString();
    return path;
}

NarrowString UserDataFolder()
{
    NarrowString const dataHome = Environment("XDG_DATA_HOME");
    if (!dataHome.empty())
        return dataHome;
    NarrowString const home = Environment("HOME");
    if (home.empty())
        return NarrowString();
    return home + "/.local/share";
}

bool CreateFolders(NarrowString const& path)
{
    if (path.empty())
        return false;
    // For "/a/b/c" this makes "/a" and "/a/b"; starting at 1 skips the root's slash. Failures are
    // ignored here because a missing parent makes the last mkdir fail too.
    for (size_t slash = path.find('/', 1); slash != NarrowString::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        return false;
    // EEXIST is also what a regular file of that name gives, so the kind is checked.
    return IsFolder(path);
}

bool PrepareWritableFolder(NarrowString const& path)
{
    if (!CreateFolders(path))
        return false;
    // An unnamed file tells the truth where permissions do not (a read-only
    // file system); file systems without them are asked for permission.
    int const probe = open(path.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe >= 0) {
        close(probe);
        return true;
    }
    // These two errors mean that unnamed files are not supported, not that writing is refused; any
    // other error is a refusal. Making a file in a folder takes search permission as well as
    // write.
    return (errno == EOPNOTSUPP || errno == EISDIR) && access(path.c_str(), W_OK | X_OK) == 0;
}

} // namespace Norv
