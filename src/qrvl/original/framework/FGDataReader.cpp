// Big-endian reads with a sticky error, checked against the bytes present.
#include "qrvl/original/framework/FGDataReader.h"

#include "norv/base/core/LogLine.h"
#include "qrvl/original/framework/FGData.h"

#include <cstdint>
#include <cstring>

void FGDataReader::init(FGData* data)
{
    // Only the pointer is kept, so the data must outlive the reader or be detached with
    // releaseData.
    source = data;
    position = 0;
    error = false;
}

void FGDataReader::releaseData()
{
    init(nullptr);
}

int FGDataReader::getRemaining() const
{
    int const length = source ? source->getLength() : 0;
    return (position >= 0 && position <= length) ? length - position : 0;
}

bool FGDataReader::take(int n, unsigned char const*& bytes)
{
    // The sum is made in 64 bits so that a large n cannot overflow it. At position 10 of 12 bytes,
    // a read of 4 is refused and the position stays at 10; a read of 0 bytes at the very end
    // succeeds.
    if (n < 0 || !source || position < 0 || static_cast<int64_t>(position) + n > source->getLength()) {
        error = true;
        return false;
    }
    bytes = source->getData() + position;
    position += n;
    return true;
}

bool FGDataReader::takeTyped(int n, unsigned char const*& bytes)
{
    return !error && take(n, bytes);
}

bool FGDataReader::readBoolean()
{
    // Only the lowest bit counts: 3 is true, 2 is false.
    return (readByte() & 1) != 0;
}

unsigned char FGDataReader::readByte()
{
    unsigned char const* bytes;
    return takeTyped(1, bytes) ? bytes[0] : 0;
}

short FGDataReader::readShort()
{
    unsigned char const* bytes;
    // The bytes are joined unsigned and then reinterpreted, so FF FE gives -2.
    return takeTyped(2, bytes) ? static_cast<short>(static_cast<uint16_t>(bytes[0] << 8 | bytes[1])) : 0;
}

int FGDataReader::readInt()
{
    unsigned char const* bytes;
    if (!takeTyped(4, bytes))
        return 0;
    // Each byte is widened before the shift, as a first byte of 0x80 or more would not fit a
    // signed int. 00 00 01 02 gives 258.
    uint32_t const value = uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
    return static_cast<int32_t>(value);
}

double FGDataReader::readDouble()
{
    double value = 0.0;
    unsigned char const* bytes;
    // The bytes are copied as they lie, in host order, unlike the big-endian ints. A failed read
    // leaves 0.0.
    if (takeTyped(sizeof value, bytes))
        std::memcpy(&value, bytes, sizeof value);
    return value;
}

FGString FGDataReader::readUTF()
{
    int const n = readInt();
    FGString text;
    unsigned char const* bytes;
    // If the length itself could not be read, the error is already set and takeTyped refuses, so
    // the text stays empty.
    if (takeTyped(n, bytes))
        text.addBrewString(reinterpret_cast<char const*>(bytes), n);
    return text;
}

bool FGDataReader::readFromData(void* bytes, int n)
{
    unsigned char const* from;
    if (!take(n, from))
        return false;
    if (n > 0)
        std::memcpy(bytes, from, static_cast<size_t>(n));
    return true;
}

bool FGDataReader::readRaw(FGData& into, int n)
{
    // This refusal touches neither the reader's error and position nor the length of `into`.
    if (n < 0 || into.getCapacity() < n) {
        Norv::LogLine("FGDataReader", "Reading past end of buffer in FGDataReader::ReadRaw");
        return false;
    }
    bool const copied = readFromData(into.getData(), n);
    into.setLength(copied ? n : 0);
    return copied;
}

int FGDataReader::readCount(int minimumRecordBytes)
{
    int const count = readInt();
    if (error)
        return 0;
    // What remains is measured after the count itself: 3 records of at least 28 bytes need 84
    // more. The product is 64-bit, so a huge count cannot wrap round to a small number and pass.
    if (count < 0 || static_cast<int64_t>(count) * minimumRecordBytes > getRemaining()) {
        error = true;
        return 0;
    }
    return count;
}
