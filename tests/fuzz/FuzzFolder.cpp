#include "FuzzFolder.h"

#include "norv/vfs/Vfs.h"

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <unistd.h>

namespace FuzzFolder {

namespace {

class Folder {
public:
    Folder()
    {
        char pattern[] = "/tmp/quorvel-fuzz-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = std::string(pattern) + "/";
        Norv::Vfs::Initialize();
        Norv::MountNative(path, "", 1);
    }
    ~Folder()
    {
        Norv::Vfs::Shutdown();
        Empty(path);
        rmdir(path.c_str());
    }

    std::string path;
};

// Folders below the one emptied are opened at most this deep at once.
constexpr int kOpenFolders = 16;

int RemoveBelowTop(char const* path, struct stat const*, int, struct FTW* where)
{
    if (where->level > 0 && remove(path) != 0)
        std::perror(path);
    return 0;
}

Folder& TheFolder()
{
    static Folder folder;
    return folder;
}

} // namespace

std::string const& Path()
{
    return TheFolder().path;
}

void Empty(std::string const& folder)
{
    // Depth first, so that each folder is empty by the time it is removed.
    nftw(folder.c_str(), RemoveBelowTop, kOpenFolders, FTW_DEPTH | FTW_PHYS);
}

std::string Write(char const* name, uint8_t const* data, size_t size)
{
    Folder& folder = TheFolder();
    Empty(folder.path);
    std::string const full = folder.path + name;
    FILE* file = std::fopen(full.c_str(), "wb");
    if (!file || (size && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
        std::perror(full.c_str());
        std::abort();
    }
    return full;
}

} // namespace FuzzFolder
