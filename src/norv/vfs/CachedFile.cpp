/*
 * Serves reads and seeks from one block of memory, with data pointing either at the owned copy or
 * at the caller's buffer. A non-null data is what marks the file as open, even when its length is
 * 0. OpenExisting drops the old contents before it loads the new ones, so a failed open leaves the
 * file closed.
 */
#include "norv/vfs/CachedFile.h"

#include "norv/base/core/LogLine.h"
#include "norv/base/core/SmartPtr.h"
#include "norv/vfs/Vfs.h"

#include <climits>
#include <cstring>

namespace Norv {

CachedFile::CachedFile(void const* bytes, unsigned size, bool copy)
{
    // Lengths and positions are ints, so a larger size is refused; a null buffer passes only with
    // size 0.
    if (size > INT_MAX || (!bytes && size > 0)) {
        Norv::LogLine("vfs", "refused a cached file of %u bytes", size);
        return;
    }
    length = static_cast<int>(size);
    if (copy) {
        owned.reset(new unsigned char[size]);
        if (size > 0)
            std::memcpy(owned.get(), bytes, size);
        data = owned.get();
    } else {
        data = static_cast<unsigned char const*>(bytes);
    }
}

CachedFile::~CachedFile()
{
    Close();
}

bool CachedFile::OpenExisting(char const* name)
{
    Close();
    SmartPtr<File> source(Norv::OpenFile(name));
    if (!source || !source->Seek(0, FromEnd))
        return false;
    // Seeking to the end and asking for the position gives the size to allocate.
    int const size = source->Tell();
    if (size < 0 || !source->Seek(0, FromStart))
        return false;
    owned.reset(new unsigned char[static_cast<size_t>(size)]);
    // Keep what really arrived, so no byte of the copy is left unset.
    int const got = source->Read(owned.get(), size);
    length = got > 0 ? got : 0;
    position = 0;
    data = owned.get();
    return true;
}

bool CachedFile::OpenNew(char const*)
{
    Close();
    return false;
}

bool CachedFile::Close()
{
    owned.reset();
    data = nullptr;
    length = 0;
    return true;
}

int CachedFile::Read(void* buffer, int bytes)
{
    // Seek does not hold the position inside the file, so a position before the start or past the
    // end reads nothing.
    if (!data || bytes <= 0 || position < 0 || position >= length)
        return 0;
    // Written as a subtraction so that position + bytes cannot overflow: at position 90 of 100, a
    // request for 30 gets 10.
    int const count = bytes < length - position ? bytes : length - position;
    std::memcpy(buffer, data + position, static_cast<size_t>(count));
    position += count;
    return count;
}

bool CachedFile::Seek(int offset, SeekMode mode)
{
    if (!data)
        return false;
    int64_t target;
    if (!SeekTarget(offset, mode, position, length, target) || target < INT_MIN || target > INT_MAX)
        return false;
    position = static_cast<int>(target);
    return true;
}

} // namespace Norv
