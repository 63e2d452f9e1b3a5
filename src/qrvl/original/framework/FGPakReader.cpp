// The directory of an "FGPAK" archive and the LZMA decoding of its entries.
#include "qrvl/original/framework/FGPakReader.h"

#include "norv/base/core/LogLine.h"
#include "norv/base/core/SmartPtr.h"
#include "norv/vfs/LittleEndian.h"
#include "norv/vfs/Vfs.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"

#include <LzmaDec.h>

#include <cstdlib>
#include <cstring>

namespace {

// Lists an archive's entries at init and decodes an entry only when getFile asks for it. Both init
// overloads end in readDirectory, which publishes the entries once every record has passed its
// checks; archiveName or memory then tells where the bytes are. readPacked fetches an entry's
// stored bytes from there and compares them with the directory, and uncompress checks the decoded
// size, the buffer and the stream. init has to succeed before a name can be found, and it discards
// the previous archive even if it fails.
constexpr char kPakMagic[FGPakReader::kMagicBytes + 1] = "FGPAK";
// A directory record: name length, stored size, size and offset.
constexpr int kMinimumRecordBytes = 16;
// An entry's data starts with the properties byte, the dictionary size and
// the 64-bit decoded size.
constexpr int kEntryHeaderBytes = 1 + 4 + 8;
// The size follows the properties byte and the four bytes of dictionary size: 1 + 4 = 5.
constexpr int kDecodedSizeOffset = 5;
// (pb x 5 + lp) x 9 + lc with pb < 5, lp < 5, lc < 9.
constexpr int kPropertiesLimit = 9 * 5 * 5;
// The framework's data files are small; a decoded size beyond this is a
// damaged or hostile entry, not a file worth the memory.
constexpr int kMaxDecodedBytes = 64 << 20;

void* LzmaAlloc(void*, size_t size)
{
    return std::malloc(size);
}

void LzmaFree(void*, void* address)
{
    std::free(address);
}

// The decoder takes its working memory through this table of C functions; the output buffer comes
// from the caller.
ISzAlloc lzmaAllocator = {LzmaAlloc, LzmaFree};

// The decoded size of an entry's data, or 0 when it cannot be decoded.
int DecodedSize(FGData const& packed)
{
    // The length is tested first, so that the properties byte and the size field are known to
    // exist before they are read.
    if (packed.getLength() < kEntryHeaderBytes || packed.getData()[0] >= kPropertiesLimit)
        return 0;
    // Read as signed, a value with the top bit set turns negative and fails the test below:
    // 0xFFFFFFFF becomes -1.
    auto const size = static_cast<int32_t>(Norv::DecodeLittleEndian32(packed.getData() + kDecodedSizeOffset));
    if (size < 1 || size > kMaxDecodedBytes) {
        Norv::LogLine("FGPakReader", "assertion failed in file system (decoded size %d)", size);
        return 0;
    }
    return size;
}

bool Decode(FGData const& packed, FGData& into, int size)
{
    // Both sizes go in as the room available and come back as the bytes written and consumed.
    SizeT outputBytes = static_cast<SizeT>(size);
    SizeT inputBytes = static_cast<SizeT>(packed.getLength() - kEntryHeaderBytes);
    ELzmaStatus status;
    // The first five bytes serve as the decoder's properties. LZMA_FINISH_ANY lets decoding stop
    // when the output is full, without requiring an end mark.
    SRes const result = LzmaDecode(into.getData(), &outputBytes, packed.getData() + kEntryHeaderBytes, &inputBytes,
                                   packed.getData(), LZMA_PROPS_SIZE, LZMA_FINISH_ANY, &status, &lzmaAllocator);
    // SZ_OK alone is not enough: a stream can reach its end mark before it has produced the
    // promised size.
    if (result != SZ_OK || outputBytes != static_cast<SizeT>(size)) {
        Norv::LogLine("FGPakReader", "a damaged entry (decoder result %d)", static_cast<int>(result));
        return false;
    }
    // The length is set only after a full decode, so a failed one does not announce new contents.
    into.setLength(size);
    return true;
}

} // namespace

void FGPakReader::reset()
{
    entries.clear();
    archiveName.set("");
    memory = nullptr;
}

bool FGPakReader::init(char const* fileName)
{
    reset();
    Norv::SmartPtr<Norv::File> file(Norv::OpenFile(fileName));
    if (!file)
        return false;
    int const archiveLength = file->GetLength();
    FGData fixedPart;
    if (!fixedPart.init(kFixedHeaderBytes) || !fixedPart.readFrom(*file, kFixedHeaderBytes))
        return false;
    // The header size says how much to read; readDirectory checks the rest.
    FGDataReader peek;
    peek.init(&fixedPart);
    peek.setDataPos(kMagicBytes);
    int const headerSize = peek.readInt();
    // Checking the size against the real file keeps a damaged header from causing an allocation
    // larger than the archive.
    if (headerSize < kFixedHeaderBytes || headerSize > archiveLength)
        return false;
    FGData header;
    // The header is read again from the start, fixed part included, so readDirectory sees the same
    // layout as for an archive in memory.
    if (!header.init(headerSize) || !file->Seek(0, Norv::SeekableStream::FromStart) ||
        !header.readFrom(*file, headerSize) || !readDirectory(header, archiveLength))
        return false;
    // The name is stored last; readPacked uses it to reopen the file.
    archiveName.set(fileName);
    return true;
}

bool FGPakReader::init(FGData* archive)
{
    reset();
    if (!archive)
        return false;
    FGData header;
    // readDirectory shortens the object it is given, so it gets a second FGData and the archive
    // keeps its full length for later reads.
    header.contain(archive->getData(), archive->getLength());
    if (!readDirectory(header, archive->getLength()))
        return false;
    memory = archive;
    return true;
}

bool FGPakReader::readDirectory(FGData& header, int archiveLength)
{
    FGDataReader reader;
    reader.init(&header);
    char magic[kMagicBytes];
    if (!reader.readFromData(magic, kMagicBytes) || std::memcmp(magic, kPakMagic, kMagicBytes) != 0)
        return false;
    int const headerSize = reader.readInt();
    if (reader.hasError() || headerSize < kFixedHeaderBytes || headerSize > header.getLength())
        return false;
    header.setLength(headerSize); // the directory ends where entry data may begin
    int const count = reader.readCount(kMinimumRecordBytes);
    // Records gather in a local list, so a fault halfway leaves entries empty rather than partly
    // filled.
    std::vector<Entry> read;
    read.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count && !reader.hasError(); ++i) {
        Entry entry;
        entry.name = reader.readUTF();
        entry.storedSize = reader.readInt();
        entry.size = reader.readInt();
        entry.offset = reader.readInt();
        if (reader.hasError())
            break;
        // Subtracting the stored size avoids adding two large numbers, which could overflow. In an
        // archive of 100 bytes, 40 stored bytes fit at offset 60 but not at 61. The order matters:
        // storedSize is known to be positive before it is subtracted.
        bool const fits = entry.storedSize >= kEntryHeaderBytes && entry.size >= 0 && entry.offset >= 0 &&
                          entry.offset <= archiveLength - entry.storedSize;
        if (!fits) {
            Norv::LogLine("FGPakReader", "entry \"%s\" lies outside the archive", entry.name.getNativeString());
            return false;
        }
        read.push_back(std::move(entry));
    }
    // The loop also ends on a read error, so this tells a short directory from a complete one.
    if (reader.hasError()) {
        Norv::LogLine("FGPakReader", "the directory is cut short");
        return false;
    }
    entries = std::move(read);
    return true;
}

int FGPakReader::getFileIndex(char const* name) const
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name.equals(name))
            return static_cast<int>(i);
    return -1;
}

int FGPakReader::getFileLength(char const* name) const
{
    int const index = getFileIndex(name);
    // The size comes from the directory, so nothing is read or decoded.
    return index < 0 ? -1 : entries[static_cast<size_t>(index)].size;
}

FGString FGPakReader::getFileName(int i) const
{
    return (i >= 0 && i < getNumFiles()) ? entries[static_cast<size_t>(i)].name : FGString();
}

bool FGPakReader::readPacked(char const* name, FGData& packed) const
{
    int const index = getFileIndex(name);
    if (index < 0)
        return false;
    Entry const& entry = entries[static_cast<size_t>(index)];
    if (!packed.init(entry.storedSize))
        return false;
    bool read;
    if (memory) {
        // The range is tested again because the caller holds the archive object and its length may
        // have changed since init.
        read = entry.offset <= memory->getLength() - entry.storedSize;
        if (read)
            std::memcpy(packed.getData(), memory->getData() + entry.offset, static_cast<size_t>(entry.storedSize));
        // init only makes room; the copied bytes count as contents once the length is set.
        packed.setLength(read ? entry.storedSize : 0);
    } else {
        // The archive is reopened for each read, so it is never held open.
        Norv::SmartPtr<Norv::File> file(Norv::OpenFile(archiveName.getNativeString()));
        read = file && file->Seek(entry.offset, Norv::SeekableStream::FromStart) &&
               packed.readFrom(*file, entry.storedSize);
    }
    // The size in the entry's own header must equal the listed one, so a decoded file has the
    // length getFileLength reports. A failed read stops before the header is looked at.
    if (!read || DecodedSize(packed) != entry.size) {
        Norv::LogLine("FGPakReader", "entry \"%s\" of %s cannot be read as listed", name,
                      memory ? "an archive in memory" : archiveName.getNativeString());
        return false;
    }
    return true;
}

std::unique_ptr<FGData> FGPakReader::getFile(char const* name) const
{
    FGData packed;
    return readPacked(name, packed) ? uncompress(packed) : nullptr;
}

FGData* FGPakReader::getFile(char const* name, FGData* into) const
{
    FGData packed;
    return readPacked(name, packed) ? uncompress(packed, into) : nullptr;
}

std::unique_ptr<FGData> FGPakReader::uncompress(FGData const& packed)
{
    int const size = DecodedSize(packed);
    auto decoded = std::make_unique<FGData>();
    // A size of 0 means the header was refused. Each step runs only if the one before it
    // succeeded, and the buffer is released on failure.
    if (!size || !decoded->init(size) || !Decode(packed, *decoded, size))
        return nullptr;
    return decoded;
}

FGData* FGPakReader::uncompress(FGData const& packed, FGData* into)
{
    int const size = DecodedSize(packed);
    if (!size || !into)
        return nullptr;
    // Capacity is compared, not length, since Decode sets the length itself. If decoding fails
    // later, the buffer may already be partly overwritten.
    if (into->getCapacity() < size) {
        Norv::LogLine("FGPakReader", "Buffer too small in uncompress");
        return nullptr;
    }
    return Decode(packed, *into, size) ? into : nullptr;
}
