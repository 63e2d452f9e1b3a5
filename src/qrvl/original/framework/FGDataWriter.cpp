// Big-endian writes into a growing buffer or a fixed borrowed one.
#include "qrvl/original/framework/FGDataWriter.h"

#include "norv/base/core/LogLine.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGString.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

FGDataWriter::~FGDataWriter()
{
    freeBuffer();
}

void FGDataWriter::freeBuffer()
{
    delete[] buffer;
    buffer = nullptr;
    capacity = 0;
    position = 0;
}

void FGDataWriter::init()
{
    init(nullptr);
}

void FGDataWriter::init(FGData* newTarget)
{
    // freeBuffer also puts the position back to 0, which is what makes writing into a new target
    // start at its beginning.
    freeBuffer();
    target = newTarget;
}

bool FGDataWriter::writeBoolean(bool value)
{
    return writeByte(value ? 1 : 0);
}

bool FGDataWriter::writeByte(unsigned char value)
{
    return writeToData(&value, 1);
}

bool FGDataWriter::writeShort(short value)
{
    // Shifting the unsigned form gives the same bytes for negative values: -2 goes out as FF FE.
    auto const bits = static_cast<uint16_t>(value);
    unsigned char const bytes[] = {static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits)};
    return writeToData(bytes, sizeof bytes);
}

bool FGDataWriter::writeInt(int value)
{
    auto const bits = static_cast<uint32_t>(value);
    unsigned char const bytes[] = {static_cast<unsigned char>(bits >> 24), static_cast<unsigned char>(bits >> 16),
                                   static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits)};
    return writeToData(bytes, sizeof bytes);
}

bool FGDataWriter::writeDouble(double value)
{
    return writeToData(&value, sizeof value);
}

bool FGDataWriter::writeUTF(FGString const& text)
{
    // An empty text still takes four bytes, the zero length that readUTF expects.
    return writeInt(text.getLength()) && writeToData(text.getNativeString(), text.getLength());
}

bool FGDataWriter::writeRaw(FGData const& from, int n)
{
    // The test is against the valid length, not the capacity, so bytes never filled in are not
    // written out.
    if (n < 0 || from.getLength() < n) {
        Norv::LogLine("FGDataWriter",
                      "attempt to write more data than we have to read from in "
                      "FGDataWriter::writeRaw");
        return false;
    }
    return writeToData(from.getData(), n);
}

// All the other writes end here. It checks the range, finds room in the target or the own buffer,
// copies, and only then moves the position.
bool FGDataWriter::writeToData(void const* bytes, int n)
{
    // The negative position is ruled out before the subtraction, so neither that nor position + n
    // below can overflow.
    if (n < 0 || position < 0 || n > INT_MAX - position) {
        Norv::LogLine("FGDataWriter", "refused a write of %d bytes at position %d", n, position);
        return false;
    }
    unsigned char* into;
    if (target) {
        // The capacity is the limit here; the target's length is not updated until getData.
        if (target->getCapacity() < position + n) {
            Norv::LogLine("FGDataWriter", "buffer overrun in FGDataWriter");
            return false;
        }
        into = target->getData();
    } else {
        if (!ensureRoom(position + n))
            return false;
        // The buffer is fetched after ensureRoom, which may have replaced it with a larger one.
        into = buffer;
    }
    if (n > 0)
        std::memcpy(into + position, bytes, static_cast<size_t>(n));
    position += n;
    return true;
}

bool FGDataWriter::ensureRoom(int need)
{
    if (need <= capacity)
        return true;
    // The result is a multiple of 1024 strictly above the need: 1000 gives 1024, and 1024 gives
    // 2048. The 64-bit sum lets a need close to INT_MAX be recognised as too large below.
    int64_t const grown = (static_cast<int64_t>(need) + kGrowthStep) / kGrowthStep * kGrowthStep;
    unsigned char* bigger = grown <= INT_MAX ? new (std::nothrow) unsigned char[static_cast<size_t>(grown)] : nullptr;
    if (!bigger) {
        Norv::LogLine("FGDataWriter", "Out of Memory.");
        freeBuffer();
        return false;
    }
    // Bytes between the old end and a position moved beyond it read as zeros.
    std::memset(bigger, 0, static_cast<size_t>(grown));
    // The whole old capacity is copied, not just the bytes up to the position, because setDataPos
    // may have moved the position back before bytes already written.
    if (buffer)
        std::memcpy(bigger, buffer, static_cast<size_t>(capacity));
    delete[] buffer;
    buffer = bigger;
    capacity = static_cast<int>(grown);
    return true;
}

// The answer is never null: with nothing written, or when the copy fails, it is an empty buffer.
// In fixed mode the writer stays attached with its position unchanged, and the view is good only
// as long as the target's bytes are.
std::unique_ptr<FGData> FGDataWriter::getData()
{
    auto result = std::make_unique<FGData>();
    if (target) {
        target->setLength(position);
        result->contain(target->getData(), target->getLength(), target->getCapacity());
        return result;
    }
    // ensureRoom also covers a position moved beyond the bytes written.
    if (buffer && position > 0 && ensureRoom(position) && !result->duplicate(buffer, position))
        Norv::LogLine("FGDataWriter", "Out of Memory.");
    // The result holds its own copy by now, so the buffer can go and the writer starts again from
    // position 0.
    freeBuffer();
    return result;
}
