/*
 * Serves named entries out of a compressed container whose directory is read and checked once, in
 * the constructor. Lookups search that directory without a lock, as it does not change afterwards,
 * while ReadAt and the read-ahead calls share the container under one mutex. StartReadAhead picks
 * the blocks for its worker when it creates it, so ReadOnRequest has to come earlier to have an
 * effect. The damaged flag is set by short reads or by ReportUnusable and is not cleared again.
 */
#include "norv/vfs/PakMount.h"

#include "norv/base/core/LogLine.h"
#include "norv/vfs/AsciiNoCase.h"
#include "norv/vfs/BlockReadAhead.h"
#include "norv/vfs/LittleEndian.h"
#include "norv/vfs/VirtualFile.h"

#include <climits>
#include <thread>

namespace Norv {

namespace {

// Directory entry: name offset, data offset, size.
constexpr int kEntryBytes = 12;

bool RefusePak(PosixPath const& path, char const* why)
{
    Norv::LogLine("vfs", "damaged pak archive %s: %s", path.c_str(), why);
    return false;
}

} // namespace

PakMount::PakMount(PosixPath const& path, char const* mountPoint, int flags)
    : VfsMount(mountPoint, flags)
    , path(path)
{
    // A load may fail with both tables partly filled; clearing them makes lookups on a refused
    // archive find nothing.
    loaded = LoadDirectory(path);
    if (!loaded) {
        directory.clear();
        names.clear();
    }
}

PakMount::~PakMount() = default;

bool PakMount::LoadDirectory(PosixPath const& path)
{
    if (!container.OpenExisting(path.c_str()))
        return false;
    int64_t const streamLength = container.GetLength();
    uint32_t rawCount = 0;
    if (!ReadLittleEndian32(container, rawCount) || static_cast<int32_t>(rawCount) < 0)
        return RefusePak(path, "bad entry count");
    int64_t const count = rawCount;
    if (count == 0)
        return true;
    // Three entries end at 4 + 3 * 12 = 40, and the name block's size field needs four more bytes,
    // so such a stream must hold at least 44.
    int64_t const directoryEnd = 4 + count * kEntryBytes;
    if (directoryEnd + 4 > streamLength)
        return RefusePak(path, "directory past the end");

    std::vector<unsigned char> bytes(static_cast<size_t>(count * kEntryBytes));
    uint32_t nameBlockSize = 0;
    if (container.Read(bytes.data(), static_cast<int>(bytes.size())) != static_cast<int>(bytes.size())
        || !ReadLittleEndian32(container, nameBlockSize))
        return RefusePak(path, "short directory");
    if (nameBlockSize == 0 || directoryEnd + 4 + nameBlockSize > streamLength)
        return RefusePak(path, "name block past the end");
    names.resize(nameBlockSize);
    if (container.Read(names.data(), static_cast<int>(nameBlockSize)) != static_cast<int>(nameBlockSize))
        return RefusePak(path, "short name block");
    // The final zero ensures that any offset inside the block starts a terminated string, which
    // lets GetName return a bare pointer.
    if (names.back() != '\0')
        return RefusePak(path, "unterminated name block");

    directory.resize(static_cast<size_t>(count));
    for (size_t i = 0; i < directory.size(); ++i) {
        FileDesc& entry = directory[i];
        unsigned char const* fields = &bytes[i * kEntryBytes];
        entry.nameOffset = DecodeLittleEndian32(fields);
        entry.dataOffset = DecodeLittleEndian32(fields + 4);
        entry.size = DecodeLittleEndian32(fields + 8);
        if (entry.nameOffset >= nameBlockSize)
            return RefusePak(path, "name offset past the name block");
        // The sum is made in 64 bits: offset 0xFFFFFFF0 plus size 0x20 would wrap to 0x10 in 32
        // bits and pass.
        if (static_cast<int64_t>(entry.dataOffset) + entry.size > streamLength)
            return RefusePak(path, "entry past the end");
    }
    return true;
}

FileDesc const* PakMount::FindFile(char const* name) const
{
    if (!name || directory.empty())
        return nullptr;
    size_t low = 0;
    size_t high = directory.size();
    // The search needs the directory sorted by this same comparison. The candidates are low up to
    // but not including high: of five entries it tries index 2, then index 1 if the name sorts
    // earlier.
    while (low < high) {
        size_t const middle = low + (high - low) / 2;
        int const order = AsciiCompareNoCase(name, GetName(directory[middle]));
        if (order == 0)
            return &directory[middle];
        if (order < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return nullptr;
}

std::vector<std::string> PakMount::GetEntryNames() const
{
    std::vector<std::string> entryNames;
    entryNames.reserve(directory.size());
    for (FileDesc const& entry : directory)
        entryNames.emplace_back(GetName(entry));
    return entryNames;
}

File* PakMount::OpenFile(char const* name)
{
    FileDesc const* entry = FindFile(name);
    return entry ? new VirtualFile(this, entry) : nullptr;
}

int PakMount::ReadAt(int64_t offset, void* buffer, int bytes)
{
    // Seek and read share the container's one position, so both must happen under the same lock.
    std::lock_guard<std::mutex> lock(mutex);
    if (offset < 0 || offset > INT_MAX || !container.Seek(static_cast<int>(offset), SeekableStream::FromStart))
        return 0;
    // Entries lie inside the stream, as the directory was checked: a short
    // read is a block that did not decode.
    int const got = container.Read(buffer, bytes);
    if (got < bytes)
        damaged = true;
    return got;
}

void PakMount::ReportUnusable(FileDesc const& entry)
{
    // The first is named; the rest of a damaged archive says nothing new.
    if (!damaged.exchange(true))
        Norv::LogLine("vfs", "\"%s\" in %s does not decode", GetName(entry), path.c_str());
}

// A second call while a worker exists changes nothing. A core count of 0, meaning unknown, still
// starts one.
void PakMount::StartReadAhead()
{
    std::lock_guard<std::mutex> lock(mutex);
    // On a single core the worker would only slow the reader down.
    if (!loaded || readAhead || std::thread::hardware_concurrency() == 1)
        return;
    readAhead = std::make_unique<BlockReadAhead>(path.c_str(), BlocksToReadAhead());
    if (readAhead->IsRunning())
        container.SetReadAhead(readAhead.get());
    else
        readAhead.reset();
}

std::vector<bool> PakMount::BlocksToReadAhead() const
{
    int const blockSize = container.GetBlockSize();
    std::vector<bool> ahead(static_cast<size_t>(container.GetBlockCount()), false);
    for (size_t i = 0; i < directory.size(); ++i) {
        FileDesc const& entry = directory[i];
        // An empty entry has no last byte, and the subtraction below could name the block before
        // it.
        if (entry.size == 0 || (i < onRequest.size() && onRequest[i]))
            continue;
        // Entries lie inside the stream, as the directory was checked.
        size_t const first = entry.dataOffset / blockSize;
        // With 1000-byte blocks, 1500 bytes at offset 2500 end at byte 3999 and mark blocks 2 and
        // 3; without the - 1, block 4 would be marked too.
        size_t const last = (int64_t(entry.dataOffset) + entry.size - 1) / blockSize;
        for (size_t block = first; block <= last; ++block)
            ahead[block] = true;
    }
    return ahead;
}

void PakMount::ReadOnRequest(std::vector<std::string> const& entryNames)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Resizing keeps earlier marks, so repeated calls add up.
    onRequest.resize(directory.size(), false);
    for (std::string const& name : entryNames)
        if (FileDesc const* entry = FindFile(name.c_str()))
            onRequest[static_cast<size_t>(entry - directory.data())] = true;
}

void PakMount::StopReadAhead()
{
    std::lock_guard<std::mutex> lock(mutex);
    // The container must let go of the worker before it is destroyed, or it would keep a dangling
    // pointer.
    container.SetReadAhead(nullptr);
    readAhead.reset();
}

PakReadAhead::PakReadAhead(PakMount* mount)
    : mount(mount)
{
    if (mount)
        mount->StartReadAhead();
}

PakReadAhead::~PakReadAhead()
{
    // The member reference is released only after this body, so the mount is still alive here even
    // if it was unmounted meanwhile.
    if (mount)
        mount->StopReadAhead();
}

} // namespace Norv
