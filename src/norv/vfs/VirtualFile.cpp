/*
 * Presents one archive entry as a file of its own: the position is kept here and each read passes
 * an absolute offset to the mount, so files sharing the archive do not disturb one another's
 * place.
 */
#include "norv/vfs/VirtualFile.h"

#include "norv/vfs/PakMount.h"

#include <algorithm>

namespace Norv {

VirtualFile::VirtualFile(PakMount* mount, FileDesc const* entry)
    : mount(mount)
    , entry(entry)
{
}

int VirtualFile::Read(void* buffer, int bytes)
{
    if (!entry || bytes <= 0 || position >= GetLength())
        return 0;
    // With 100 bytes in the entry and the position at 90, a request for 20 reads 10, never the
    // next entry's data.
    int const count = std::min(bytes, GetLength() - position);
    int const got = mount->ReadAt(static_cast<int64_t>(entry->dataOffset) + position, buffer, count);
    if (got > 0)
        position += got;
    return got;
}

bool VirtualFile::Seek(int offset, SeekMode mode)
{
    // A closed file's length is -1, which would give the clamp below an upper bound under its
    // lower one.
    if (!entry)
        return false;
    int64_t target;
    if (!SeekTarget(offset, mode, position, GetLength(), target))
        return true;
    position = static_cast<int>(std::clamp<int64_t>(target, 0, GetLength()));
    return true;
}

int VirtualFile::GetLength()
{
    // Sizes were checked against the archive's stream, whose length is an int.
    return entry ? static_cast<int>(entry->size) : -1;
}

void VirtualFile::ReportUnusable()
{
    if (entry)
        mount->ReportUnusable(*entry);
}

bool VirtualFile::Close()
{
    entry = nullptr;
    return true;
}

} // namespace Norv
