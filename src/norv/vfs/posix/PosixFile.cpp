/*
 * Wraps one stdio stream as a file. Both ways of opening go through Open, which lets go of the
 * earlier stream first, so an object can be reused. Reading, writing and seeking without a stream
 * fail quietly with 0 or false. Operations on the stream also raise the shared access flag, which
 * is atomic and is not cleared here.
 */
#include "norv/vfs/posix/PosixFile.h"

#include "norv/base/core/LogLine.h"

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Norv {

std::atomic<bool> g_vfsAccess{false};

namespace {

// Stream positions are ints; a file beyond their range reports -1.
int ToIntOffset(long offset)
{
    // 2147483647 is the last offset that fits; one more gives -1, as does the -1 of a failed
    // ftell.
    return offset >= 0 && offset <= INT_MAX ? static_cast<int>(offset) : -1;
}

// Opened without blocking, so that a FIFO or a device in a file's place is
// turned away rather than waited on: only regular files are read.
FILE* OpenRegularFile(char const* path)
{
    int const fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info;
    // The check is made on the open descriptor rather than the path, so the file examined is the
    // one that gets read.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Norv::LogLine("vfs", "\"%s\" is not a regular file; it is left alone", path);
        close(fd);
        return nullptr;
    }
    // O_NONBLOCK was only wanted for the open; the other status flags are kept.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* stream = fdopen(fd, "rb");
    // A stream from fdopen owns the descriptor and closes it with fclose; without one it must be
    // closed here.
    if (!stream)
        close(fd);
    return stream;
}

} // namespace

PosixFile::~PosixFile()
{
    // Close is virtual and would not reach a subclass from a destructor, so the stream is closed
    // directly.
    CloseStream();
}

bool PosixFile::Open(char const* path, bool create)
{
    Close();
    CloseStream(); // a subclass's Close may keep the stream
    if (!path)
        return false;
    // "wb" empties a file that already exists.
    stream = create ? std::fopen(path, "wb") : OpenRegularFile(path);
    return stream != nullptr;
}

bool PosixFile::OpenExisting(char const* path)
{
    return Open(path, false);
}

bool PosixFile::OpenNew(char const* path)
{
    return Open(path, true);
}

bool PosixFile::Close()
{
    CloseStream();
    return true;
}

void PosixFile::CloseStream()
{
    g_vfsAccess = true;
    if (stream) {
        std::fclose(stream);
        stream = nullptr;
    }
}

int PosixFile::Read(void* buffer, int bytes)
{
    if (!stream || bytes <= 0)
        return 0;
    g_vfsAccess = true;
    return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(bytes), stream));
}

int PosixFile::Write(void const* buffer, int bytes)
{
    if (!stream || bytes <= 0)
        return 0;
    g_vfsAccess = true;
    return static_cast<int>(std::fwrite(buffer, 1, static_cast<size_t>(bytes), stream));
}

bool PosixFile::Seek(int offset, SeekMode mode)
{
    if (!stream)
        return false;
    int origin;
    switch (mode) {
    case FromStart: origin = SEEK_SET; break;
    case FromCurrent: origin = SEEK_CUR; break;
    case FromEnd: origin = SEEK_END; break;
    default: return false;
    }
    g_vfsAccess = true;
    return std::fseek(stream, offset, origin) == 0;
}

int PosixFile::Tell()
{
    if (!stream)
        return 0;
    g_vfsAccess = true;
    return ToIntOffset(std::ftell(stream));
}

int PosixFile::GetLength()
{
    if (!stream)
        return 0;
    g_vfsAccess = true;
    // The length is found by going to the end, so the position is saved and put back for the next
    // read or write.
    long const position = std::ftell(stream);
    std::fseek(stream, 0, SEEK_END);
    long const length = std::ftell(stream);
    std::fseek(stream, position, SEEK_SET);
    return ToIntOffset(length);
}

} // namespace Norv
