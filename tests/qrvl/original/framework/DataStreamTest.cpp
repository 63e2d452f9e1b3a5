// The big-endian data streams: exact bytes, round trips, the sticky read
// error and the writer's growable and fixed modes.
#include "DataBytes.h"

#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// Runs the calls on a fresh growable writer and returns what it hands over. The data object is a
// temporary that lives until Bytes has copied it.
std::string Written(std::function<void(FGDataWriter&)> const& write)
{
    FGDataWriter writer;
    write(writer);
    return Bytes(*writer.getData());
}

// A reader over its own copy of `bytes`.
class ReaderOver {
public:
    // Copies the bytes first, so the string passed in may be a temporary. The copy takes the
    // string's size and so keeps zero bytes.
    explicit ReaderOver(std::string const& bytes)
    {
        data.duplicate(reinterpret_cast<unsigned char const*>(bytes.data()), static_cast<int>(bytes.size()));
        reader.init(&data);
    }
    // Lets a test write reader->readInt() as if it held the reader itself.
    FGDataReader* operator->() { return &reader; }

private:
    // The reader is given the address of this member, so the two have to stay together for as long
    // as the reader is used.
    FGData data;
    FGDataReader reader;
};

} // namespace

TEST(DataStreamTest, EachTypeIsWrittenAsItsBytes)
{
    // Doubles are the exception to the big-endian order: they are written as they lie in memory,
    // so the expected bytes are taken from this variable.
    double const one = 1.0;
    struct Case {
        char const* what;
        std::function<void(FGDataWriter&)> write;
        // Texts with zero bytes are built with an explicit size, since a string made from a bare
        // literal ends at the first zero. A written string is a four-byte length and its bytes;
        // the length counts bytes, so h and a two-byte letter give 3.
        std::string bytes;
    } const cases[] = {
        {"int 1", [](FGDataWriter& w) { w.writeInt(1); }, std::string("\0\0\0\1", 4)},
        {"int -2", [](FGDataWriter& w) { w.writeInt(-2); }, "\xFF\xFF\xFF\xFE"},
        {"long", [](FGDataWriter& w) { w.writeLong(0x01020304); }, "\x01\x02\x03\x04"},
        {"short -2", [](FGDataWriter& w) { w.writeShort(-2); }, "\xFF\xFE"},
        {"true", [](FGDataWriter& w) { w.writeBoolean(true); }, "\x01"},
        {"false", [](FGDataWriter& w) { w.writeBoolean(false); }, std::string(1, '\0')},
        {"byte", [](FGDataWriter& w) { w.writeByte(0xAB); }, "\xAB"},
        {"double in host order", [](FGDataWriter& w) { w.writeDouble(1.0); },
         std::string(reinterpret_cast<char const*>(&one), sizeof one)},
        {"empty string", [](FGDataWriter& w) { w.writeUTF(FGString()); }, std::string(4, '\0')},
        {"UTF-8 string", [](FGDataWriter& w) { w.writeUTF(FGString("h\xC3\xA9")); },
         std::string("\0\0\0\3h\xC3\xA9", 7)},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Written(c.write), c.bytes) << c.what;
    // The program's processor is little-endian: 1.0 is 00 .. F0 3F.
    EXPECT_EQ(Written([](FGDataWriter& w) { w.writeDouble(1.0); }), std::string("\0\0\0\0\0\0\xF0\x3F", 8));
}

TEST(DataStreamTest, EveryTypeReadsBackInOrder)
{
    std::string const longText(3000, 'x'); // beyond any small scratch buffer
    FGData raw;
    // Four bytes without the literal's closing zero.
    raw.duplicate(reinterpret_cast<unsigned char const*>("RAW!"), 4);
    FGDataWriter writer;
    // The stream holds bare values without type marks, so the reads below have to repeat exactly
    // this order.
    writer.writeBoolean(true);
    writer.writeByte(200);
    writer.writeShort(-12345);
    writer.writeInt(INT_MIN);
    writer.writeLong(123456789);
    writer.writeDouble(-2.5e-300);
    writer.writeUTF(FGString(longText.c_str()));
    writer.writeUTF(FGString("caf\xC3\xA9"));
    // Raw bytes go out without a length; the reader has to know the 4 by itself.
    writer.writeRaw(raw, 4);
    // Kept in a variable because the reader works on it until the end of the test.
    std::unique_ptr<FGData> data = writer.getData();

    FGDataReader reader;
    reader.init(data.get());
    EXPECT_TRUE(reader.readBoolean());
    EXPECT_EQ(reader.readByte(), 200);
    EXPECT_EQ(reader.readShort(), -12345);
    EXPECT_EQ(reader.readInt(), INT_MIN);
    EXPECT_EQ(reader.readLong(), 123456789);
    EXPECT_EQ(reader.readDouble(), -2.5e-300);
    EXPECT_STREQ(reader.readUTF().getNativeString(), longText.c_str());
    EXPECT_STREQ(reader.readUTF().getNativeString(), "caf\xC3\xA9");
    FGData back;
    // Reserves the room first, because readRaw doesn't enlarge its target.
    back.init(4);
    EXPECT_TRUE(reader.readRaw(back, 4));
    EXPECT_EQ(Bytes(back), "RAW!");
    EXPECT_FALSE(reader.hasError());
    // Together with the clear error flag this shows that each read took just as many bytes as its
    // write produced.
    EXPECT_EQ(reader.getDataPos(), data->getLength());
    EXPECT_EQ(reader.getRemaining(), 0);
}

TEST(DataStreamTest, BooleansTakeBitZeroOfTheByte)
{
    // In binary the first two end in 11 and 10, so 3 is true and 2 is false although it isn't
    // zero.
    ReaderOver reader(std::string("\x03\x02\x00\xFF", 4));
    EXPECT_TRUE(reader->readBoolean());
    EXPECT_FALSE(reader->readBoolean());
    EXPECT_FALSE(reader->readBoolean());
    EXPECT_TRUE(reader->readBoolean());
}

TEST(DataStreamTest, AReadPastTheEndSetsAStickyError)
{
    // One byte short of an int.
    ReaderOver reader(std::string("\x01\x02\x03", 3));
    EXPECT_EQ(reader->readInt(), 0);
    EXPECT_TRUE(reader->hasError());
    EXPECT_EQ(reader->getDataPos(), 0); // a failed typed read does not move
    EXPECT_EQ(reader->readByte(), 0);   // although one byte would fit
    EXPECT_EQ(reader->readShort(), 0);
    // After the error each typed read answers with its zero value and stays where it is. A caller
    // can therefore read a whole record and ask hasError once at the end, but must not use the
    // values before that.
    EXPECT_EQ(reader->readDouble(), 0.0);
    EXPECT_FALSE(reader->readBoolean());
    EXPECT_STREQ(reader->readUTF().getNativeString(), "");
    EXPECT_EQ(reader->getDataPos(), 0);
}

TEST(DataStreamTest, MalformedStringsAndCountsFailCleanly)
{
    struct Case {
        char const* what;
        // The literals are split before "abc" because a hex escape takes in all hex digits that
        // follow it, and a, b and c are such digits.
        std::string bytes;
    } const cases[] = {
        {"negative length", std::string("\xFF\xFF\xFF\xFF" "abc", 7)},
        {"length beyond the end", std::string("\0\0\0\x09" "abc", 7)},
        {"largest length", std::string("\x7F\xFF\xFF\xFF" "abc", 7)},
        {"smallest length", std::string("\x80\0\0\0" "abc", 7)},
        {"length cut short", std::string("\0\0", 2)},
        {"nothing at all", std::string()},
    };
    for (Case const& c : cases) {
        ReaderOver reader(c.bytes);
        // The length is checked against the three bytes that remain before it is used, so 9 and
        // the largest int fail just like a negative one.
        EXPECT_STREQ(reader->readUTF().getNativeString(), "") << c.what;
        EXPECT_TRUE(reader->hasError()) << c.what;
    }
    // The same bytes read as a count of one-byte records: 9 records can't lie in the 3 bytes that
    // are left.
    for (Case const& c : cases) {
        // A new reader each time, since the error of the last one would stick.
        ReaderOver reader(c.bytes);
        EXPECT_EQ(reader->readCount(1), 0) << c.what;
        EXPECT_TRUE(reader->hasError()) << c.what;
    }
    ReaderOver fits(std::string("\0\0\0\x02" "abcdefgh", 12));
    EXPECT_EQ(fits->readCount(4), 2); // 8 bytes remain for two records of 4
    // Three records of 4 need 12 bytes and 8 remain. Such a count comes back as 0, so a caller
    // that reserves memory by it reserves nothing.
    ReaderOver lies(std::string("\0\0\0\x03" "abcdefgh", 12));
    EXPECT_EQ(lies->readCount(4), 0);
}

TEST(DataStreamTest, PositionsOutsideTheDataReadNothing)
{
    // Four bytes of data have the valid positions 0 to 4. The extreme values are there because
    // adding a size to them, or subtracting them, could overflow.
    for (int position : {-1, -4, INT_MIN, 5, 9, INT_MAX}) {
        ReaderOver reader("abcd");
        // Setting the position reports nothing; the fault shows at the next read.
        reader->setDataPos(position);
        // Never negative, though at position 9 the plain difference would be -5.
        EXPECT_EQ(reader->getRemaining(), 0) << position;
        EXPECT_EQ(reader->readByte(), 0) << position;
        EXPECT_TRUE(reader->hasError()) << position;
        char byte = 'z';
        // A failed copy leaves the caller's buffer as it was, which the 'z' shows.
        EXPECT_FALSE(reader->readFromData(&byte, 1)) << position;
        EXPECT_EQ(byte, 'z');
    }
    ReaderOver reader("abcd");
    // The end itself is a valid position, only with nothing behind it.
    reader->setDataPos(4);
    EXPECT_EQ(reader->readInt(), 0); // at the very end: nothing left
    EXPECT_TRUE(reader->hasError());
}

TEST(DataStreamTest, RawReadsCheckTheTargetAndTheSource)
{
    ReaderOver reader("abcdef");
    FGData small;
    small.init(2);
    // The target's room is checked first. This failure is the caller's and not the stream's, so
    // neither the error flag nor the position changes.
    EXPECT_FALSE(reader->readRaw(small, 3)); // the target cannot hold it
    EXPECT_FALSE(reader->hasError());
    EXPECT_EQ(reader->getDataPos(), 0);

    FGData target;
    target.init(10);
    EXPECT_TRUE(reader->readRaw(target, 4));
    EXPECT_EQ(Bytes(target), "abcd");
    EXPECT_FALSE(reader->readRaw(target, 3)); // only two bytes remain
    // The target had room for 3 bytes; the stream did not have them. The length goes to 0, so the
    // "abcd" of the previous read can't be taken for the new data.
    EXPECT_EQ(target.getLength(), 0);
    EXPECT_TRUE(reader->hasError());

    // The raw copy does not look at the error flag first.
    char two[2];
    // The position is still 4, as the failed read did not move it, so the last two bytes can be
    // fetched in spite of the error.
    EXPECT_TRUE(reader->readFromData(two, 2));
    EXPECT_EQ(std::string(two, 2), "ef");
}

TEST(DataStreamTest, TheGrowableWriterHandsOverExactlyWhatWasWritten)
{
    FGDataWriter writer;
    // The value wraps at 256, so the last byte written is 1499 - 5 * 256 = 219.
    for (int i = 0; i < 1500; ++i)
        writer.writeByte(static_cast<unsigned char>(i));
    EXPECT_EQ(writer.getDataPos(), 1500);
    std::unique_ptr<FGData> data = writer.getData();
    ASSERT_EQ(data->getLength(), 1500);
    // The block handed over has no spare room left from growing.
    EXPECT_EQ(data->getCapacity(), 1500);
    EXPECT_TRUE(data->isOwned());
    EXPECT_EQ(data->getData()[1499], static_cast<unsigned char>(1499));
    EXPECT_EQ(writer.getDataPos(), 0); // left empty
    // A second call gives an empty object, not a null pointer.
    EXPECT_EQ(writer.getData()->getLength(), 0);

    FGDataWriter fresh;
    std::unique_ptr<FGData> empty = fresh.getData();
    EXPECT_EQ(empty->getLength(), 0);
    // Without any write there is no buffer at all, so the length has to be looked at before the
    // bytes are touched.
    EXPECT_EQ(empty->getData(), nullptr);
}

TEST(DataStreamTest, TheWriterCanGoBackAndOverwrite)
{
    FGDataWriter writer;
    writer.writeInt(0);
    writer.writeInt(7);
    // A field can be written as a placeholder and filled in later. Overwriting it leaves the
    // position at 4, so the end, 8, is remembered and restored before the data is taken.
    int const end = writer.getDataPos();
    writer.setDataPos(0);
    writer.writeInt(1);
    writer.setDataPos(end);
    EXPECT_EQ(Bytes(*writer.getData()), std::string("\0\0\0\1\0\0\0\7", 8));

    // A position moved past the bytes written leaves zeros in the gap.
    writer.writeByte('a');
    // The writer starts again at 0 after handing over its data. One byte at 0, zeros from 1 to
    // 2999 and one byte at 3000 make 3001.
    writer.setDataPos(3000);
    writer.writeByte('b');
    std::string const gapped = Bytes(*writer.getData());
    ASSERT_EQ(gapped.size(), 3001u);
    EXPECT_EQ(gapped[0], 'a');
    EXPECT_EQ(gapped.substr(1, 2999), std::string(2999, '\0'));
    EXPECT_EQ(gapped[3000], 'b');

    writer.setDataPos(-1);
    // A bad position is refused by the write and not by setDataPos.
    EXPECT_FALSE(writer.writeInt(5));
    // Four more bytes would pass INT_MAX; the sum must be refused and not wrap to a negative size.
    writer.setDataPos(INT_MAX - 1);
    EXPECT_FALSE(writer.writeInt(5));
}

TEST(DataStreamTest, TheFixedWriterNeverOverrunsItsTarget)
{
    FGData target;
    target.init(6);
    FGDataWriter writer;
    // From here the writer fills the target's six bytes and can't grow.
    writer.init(&target);
    // Big-endian, so the bytes are the letters A, B, C, D in this order.
    EXPECT_TRUE(writer.writeInt(0x41424344));
    EXPECT_FALSE(writer.writeInt(1)); // 8 bytes do not fit in 6
    EXPECT_EQ(writer.getDataPos(), 4);
    // Works after the refused int because that wrote nothing and, unlike a reader's error, a
    // failed write doesn't block later ones: 4 + 2 fills the target exactly.
    EXPECT_TRUE(writer.writeShort(0x4546));
    // In fixed mode the result only points at the target's bytes, so it must not be used after the
    // target is gone.
    std::unique_ptr<FGData> view = writer.getData();
    EXPECT_EQ(target.getLength(), 6);
    EXPECT_EQ(Bytes(target), "ABCDEF");
    EXPECT_EQ(view->getData(), target.getData());
    EXPECT_FALSE(view->isOwned());
    view.reset(); // the view never frees the target's bytes
    EXPECT_EQ(Bytes(target), "ABCDEF");
}

TEST(DataStreamTest, RawWritesNeedTheBytesTheyCopy)
{
    FGData from;
    from.duplicate(reinterpret_cast<unsigned char const*>("abc"), 3);
    FGDataWriter writer;
    // The source holds 3 bytes. A request for more, or for a negative number, writes nothing at
    // all, not even the part that exists.
    EXPECT_FALSE(writer.writeRaw(from, 4));
    EXPECT_FALSE(writer.writeRaw(from, -1));
    EXPECT_EQ(writer.getDataPos(), 0);
    EXPECT_TRUE(writer.writeRaw(from, 2));
    EXPECT_EQ(Bytes(*writer.getData()), "ab");
}

TEST(DataStreamTest, BuffersOwnOrBorrowTheirBytes)
{
    unsigned char borrowed[4] = {'w', 'x', 'y', 'z'};
    FGData data;
    // Borrowed bytes with a length of 2 and a capacity of 4; the array has to outlive this use.
    data.contain(borrowed, 2, 4);
    EXPECT_FALSE(data.isOwned());
    EXPECT_EQ(Bytes(data), "wx");
    // Source and target are the same object, so the copy has to be made before the old bytes are
    // let go.
    data.duplicate(&data); // a copy of its own bytes, now owned
    EXPECT_TRUE(data.isOwned());
    EXPECT_EQ(Bytes(data), "wx");
    EXPECT_NE(data.getData(), borrowed);

    unsigned char* heap = new unsigned char[3]{'a', 'b', 'c'};
    // From here the object owns the array and would free it, so it has to come from new[].
    data.adopt(heap, 3);
    EXPECT_EQ(Bytes(data), "abc");
    // Gives the array up without freeing it. It has to come before the delete[], or the array
    // would be freed twice.
    data.release(); // the bytes are someone else's again
    EXPECT_EQ(data.getData(), nullptr);
    delete[] heap;

    // Reserves 8 bytes but holds none yet; the length is set separately and may be anything from 0
    // to the capacity.
    EXPECT_TRUE(data.init(8));
    EXPECT_EQ(data.getLength(), 0);
    EXPECT_FALSE(data.setLength(9));
    EXPECT_FALSE(data.setLength(-1));
    EXPECT_TRUE(data.setLength(8));
    data.contain(borrowed, 9, 4); // a length beyond the capacity is cut back
    EXPECT_EQ(data.getLength(), 4);
}
