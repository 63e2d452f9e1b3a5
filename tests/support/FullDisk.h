// A small file system mounted over a folder and filled to its last byte
// while it lives: a write there fails with ENOSPC, as on a full disk.
// Mounting needs root and a system that allows it; where it does not,
// Mounted() is false and the test says so and skips.
#pragma once

#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

class FullDisk {
public:
    explicit FullDisk(std::string const& folder) : path(folder)
    {
        mkdir(path.c_str(), 0755);
        mounted = mount("tmpfs", path.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (!mounted)
            return;
        int const filler = open((path + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        std::vector<char> const block(4096, 'f');
        while (filler >= 0 && write(filler, block.data(), block.size()) > 0) {
        }
        if (filler >= 0)
            close(filler);
    }
    ~FullDisk()
    {
        if (mounted)
            umount2(path.c_str(), MNT_DETACH);
    }
    FullDisk(FullDisk const&) = delete;
    FullDisk& operator=(FullDisk const&) = delete;

    bool Mounted() const { return mounted; }

private:
    std::string path;
    bool mounted = false;
};
