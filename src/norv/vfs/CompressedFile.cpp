/*
 * Turns a container of separately coded blocks into one stream that can be read from any position.
 * Opening checks the header and the block table strictly, and the later arithmetic on offsets
 * relies on those checks. Read splits a request at block borders, and ReadInBlock takes each piece
 * from the read-ahead, from a direct decode or from the kept bytes of the current block. The host
 * file position, the decoder and the raw byte count all belong to the block last started, so
 * whatever moves them must also reset currentBlock.
 */
#include "norv/vfs/CompressedFile.h"

#include "norv/base/core/CRC32.h"
#include "norv/base/core/LogLine.h"
#include "norv/vfs/BlockReadAhead.h"
#include "norv/vfs/LittleEndian.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Norv {

namespace {

// Header: data start, block size, table bytes, then the LZMA properties.
constexpr int kHeaderSize = 12 + LzmaDecoder::kPropertiesSize;
// Bit 31 of a table entry marks an LZMA-coded block; the rest is its end.
constexpr uint32_t kCompressedBit = 0x80000000u;
constexpr uint32_t kEndMask = 0x7FFFFFFFu;

bool RefuseCompressed(char const* why)
{
    Norv::LogLine("vfs", "damaged container: %s", why);
    return false;
}

} // namespace

CompressedFile::~CompressedFile()
{
    Close();
}

bool CompressedFile::OpenExisting(char const* path)
{
    if (!ResourceFile::OpenExisting(path))
        return false;
    // The base class is asked by name because GetLength here reports the decoded stream, whose
    // length is not known yet.
    int const fileSize = PosixFile::GetLength();
    int64_t tableBytes = 0;
    if (!ReadHeader(fileSize, tableBytes) || !ReadTable(tableBytes, fileSize)) {
        Close();
        return false;
    }
    // Each block counts as full, the last one too; ReadTable made sure that the product fits an
    // int.
    length = static_cast<int>(table.size()) * blockSize;
    ReadChecksums(fileSize);
    return true;
}

bool CompressedFile::ReadHeader(int fileSize, int64_t& tableBytes)
{
    unsigned char header[kHeaderSize];
    if (fileSize < kHeaderSize || PosixFile::Read(header, kHeaderSize) != kHeaderSize)
        return RefuseCompressed("short header");
    dataStart = DecodeLittleEndian32(header);
    uint32_t const size = DecodeLittleEndian32(header + 4);
    // The sign is kept because it tells how the table is stored.
    tableBytes = static_cast<int32_t>(DecodeLittleEndian32(header + 8));
    // Read divides by the block size, so 0 is refused here.
    if (size == 0 || size > INT_MAX)
        return RefuseCompressed("bad block size");
    blockSize = static_cast<int>(size);
    if (dataStart > static_cast<uint32_t>(fileSize))
        return RefuseCompressed("data start past the end");

    if (!decoder.Allocate(header + 12))
        return RefuseCompressed("bad LZMA properties");
    return true;
}

bool CompressedFile::ReadTable(int64_t tableBytes, int fileSize)
{
    // A negative size means a table stored as it is, a positive one an LZMA-coded table of that
    // decoded size: -12 and 12 both give 3 blocks. In 64 bits even the lowest 32-bit value can be
    // negated.
    int64_t const count = (tableBytes < 0 ? -tableBytes : tableBytes) / 4;
    if (count < 1)
        return RefuseCompressed("no blocks");
    // Every block stores at least one byte, so the file bounds the count.
    if (count > fileSize || count > INT_MAX / 4)
        return RefuseCompressed("more blocks than the file holds");
    // The product is formed in 64 bits, and passing this test lets stream positions and the length
    // be ints.
    if (count * blockSize > INT_MAX)
        return RefuseCompressed("stream too long");

    int const tableSize = static_cast<int>(count * 4);
    std::vector<unsigned char> bytes(static_cast<size_t>(tableSize));
    if (tableBytes < 0) {
        if (PosixFile::Read(bytes.data(), tableSize) != tableSize)
            return RefuseCompressed("short block table");
    } else {
        decoder.Restart(this, fileSize - kHeaderSize);
        if (decoder.Decode(bytes.data(), tableSize) != tableSize)
            return RefuseCompressed("block table does not decode");
    }

    table.resize(static_cast<size_t>(count));
    uint32_t previousEnd = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        table[i] = DecodeLittleEndian32(&bytes[i * 4]);
        uint32_t const end = table[i] & kEndMask;
        // Ends must rise strictly, which gives each block at least one stored byte and keeps end -
        // start in StartBlock from wrapping. Ends of 100 and 250 make the second block 150 bytes
        // long.
        if (end <= previousEnd)
            return RefuseCompressed("block ends go backwards");
        previousEnd = end;
    }
    // ReadHeader refused a data start past the end of the file, so this subtraction cannot wrap.
    if (previousEnd > static_cast<uint32_t>(fileSize) - dataStart)
        return RefuseCompressed("blocks past the end of the file");
    return true;
}

void CompressedFile::ReadChecksums(int fileSize)
{
    // The table was checked: the blocks end inside the file.
    int64_t const blocksEnd = int64_t(dataStart) + (table.back() & kEndMask);
    int64_t const trailerBytes = kChecksumTagBytes + 4 * int64_t(table.size());
    // The trailer is recognised by its exact size, 16 bytes for 3 blocks, before its tag is read.
    // A mismatch is no error: checksums stays empty and the blocks are read unchecked.
    if (fileSize - blocksEnd != trailerBytes || !PosixFile::Seek(static_cast<int>(blocksEnd), FromStart))
        return;
    std::vector<unsigned char> bytes(static_cast<size_t>(trailerBytes));
    if (PosixFile::Read(bytes.data(), static_cast<int>(trailerBytes)) != static_cast<int>(trailerBytes)
        || std::memcmp(bytes.data(), kChecksumTag, kChecksumTagBytes) != 0)
        return;
    checksums.resize(table.size());
    for (size_t i = 0; i < checksums.size(); ++i)
        checksums[i] = DecodeLittleEndian32(&bytes[kChecksumTagBytes + 4 * i]);
}

bool CompressedFile::BlockIsIntact(int block, unsigned char const* bytes) const
{
    if (checksums.empty())
        return true;
    // The checksum covers a full decoded block, so callers come here only once blockSize bytes are
    // present.
    if (CRC32::WholeBlock(bytes, static_cast<unsigned int>(blockSize)) == checksums[static_cast<size_t>(block)])
        return true;
    Norv::LogLine("vfs", "block %d of a container does not match its checksum", block);
    return false;
}

bool CompressedFile::Close()
{
    decoder.Free();
    table.clear();
    checksums.clear();
    // The kept block goes with the container it came from.
    std::vector<unsigned char>().swap(blockBytes);
    blockFill = 0;
    length = 0;
    // No block has this number, so the next read has to start its block anew.
    currentBlock = -1;
    return true;
}

bool CompressedFile::Seek(int offset, SeekMode mode)
{
    int64_t target;
    if (!SeekTarget(offset, mode, position, length, target))
        return true;
    // The end itself is allowed, and Read returns 0 there: in a stream of 1000 bytes a seek to
    // 1500 lands on 1000.
    position = static_cast<int>(std::clamp<int64_t>(target, 0, length));
    return true;
}

int CompressedFile::Read(void* buffer, int bytes)
{
    if (bytes <= 0 || position < 0 || position >= length)
        return 0;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    int remaining = std::min(bytes, length - position);
    int total = 0;
    while (remaining > 0) {
        // With blocks of 100 bytes, reading 80 from position 250 takes 50 from block 2 and then 30
        // from block 3.
        int const block = position / blockSize;
        int const offset = position % blockSize;
        int const chunk = std::min(blockSize - offset, remaining);
        int const got = ReadInBlock(block, offset, out, chunk);
        if (got < 0)
            break;
        total += got;
        position += got;
        out += got;
        remaining -= got;
        // The intact bytes before the damage are already counted, so the caller gets them as a
        // short read.
        if (got < chunk) {
            Norv::LogLine("vfs", "block %d of a container is damaged", block);
            break;
        }
    }
    return total;
}

int CompressedFile::ReadInBlock(int block, int offset, unsigned char* out, int chunk)
{
    if (block != currentBlock) {
        // DecodedBlock may call ReadBlock on this very object and so drop the kept block. When it
        // returns null, the block is decoded again below, to deliver what can still be had before
        // the break.
        if (unsigned char const* decoded = readAhead ? readAhead->DecodedBlock(block, *this) : nullptr) {
            std::memcpy(out, decoded + offset, static_cast<size_t>(chunk));
            return chunk;
        }
        // Straight into the caller's buffer, saving a copy: a read that
        // wants all of a block does not come back to it.
        if (chunk == blockSize)
            return ReadBlock(block, out);
        if (!StartBlock(block))
            return -1;
    }
    // Decoding runs forward from the start of the block, so the bytes before offset are produced
    // and kept as well; a later seek back finds them here.
    FillBlock(offset + chunk);
    // If the block broke off after 70 bytes, a request for 40 at offset 50 gets 20, and one at
    // offset 80 gets 0.
    int const got = std::clamp(blockFill - offset, 0, chunk);
    std::memcpy(out, blockBytes.data() + offset, static_cast<size_t>(got));
    return got;
}

int CompressedFile::ReadBlock(int block, unsigned char* out)
{
    if (block < 0 || block >= GetBlockCount() || !StartBlock(block))
        return -1;
    int const got = Produce(out, blockSize);
    // The kept bytes were not filled: nothing of this block is kept.
    currentBlock = -1;
    // The bytes are already in the caller's buffer, but a count of 0 tells it to use none of them.
    if (got == blockSize && !BlockIsIntact(block, out))
        return 0;
    return got;
}

bool CompressedFile::StartBlock(int block)
{
    uint32_t const start = block == 0 ? 0 : table[static_cast<size_t>(block) - 1] & kEndMask;
    uint32_t const end = table[static_cast<size_t>(block)] & kEndMask;
    // Cleared before the seek, so that after a failure no block passes for the current one.
    currentBlock = -1;
    // Both ends were checked against the file size, which is an int.
    if (!PosixFile::Seek(static_cast<int>(dataStart + start), FromStart))
        return false;
    blockFill = 0;
    blockEnded = false;
    blockCompressed = (table[static_cast<size_t>(block)] & kCompressedBit) != 0;
    rawLeft = end - start;
    // Each block is an LZMA stream of its own, so decoding can begin here without the blocks
    // before it.
    if (blockCompressed)
        decoder.Restart(this, rawLeft);
    currentBlock = block;
    return true;
}

void CompressedFile::FillBlock(int offset)
{
    if (blockEnded || blockFill >= offset)
        return;
    blockBytes.resize(static_cast<size_t>(blockSize));
    // A checked block is delivered only once all of it matches.
    if (!checksums.empty())
        offset = blockSize;
    // Only the missing part is produced, continuing where the last call stopped: with 30 bytes
    // kept and 100 needed, 70 more are decoded.
    int const wanted = offset - blockFill;
    int const got = Produce(blockBytes.data() + blockFill, wanted);
    blockFill += got;
    blockEnded = got < wanted;
    // On a mismatch nothing is kept, and blockEnded stops later reads of this block from decoding
    // it again while it is current.
    if (blockFill == blockSize && !BlockIsIntact(currentBlock, blockBytes.data())) {
        blockFill = 0;
        blockEnded = true;
    }
}

int CompressedFile::Produce(unsigned char* out, int wanted)
{
    if (blockCompressed)
        return decoder.Decode(out, wanted);
    // A raw block is its stored bytes as they are.
    int const got = std::max(PosixFile::Read(out, static_cast<int>(std::min<int64_t>(wanted, rawLeft))), 0);
    // Once this reaches 0 the read above asks for no more bytes, so a raw block cannot run on into
    // the next one.
    rawLeft -= got;
    return got;
}

} // namespace Norv
