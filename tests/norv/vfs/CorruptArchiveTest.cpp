// Damaged containers and pak archives: each is refused or read short, never
// read out of bounds.
#include "PakFixtures.h"

#include "norv/base/core/SmartPtr.h"
#include "norv/vfs/CompressedFile.h"
#include "norv/vfs/PakMount.h"
#include "norv/vfs/Vfs.h"

#include <functional>

using namespace Norv;

namespace {

// Small enough that the 150-byte file in the fixture spreads over several blocks.
constexpr uint32_t kBlock = 64;

// The plain pak stream, directory and contents, before it is put in a container.
Bytes GoodStream()
{
    return PakFields::Of({{"a.txt", "alpha"}, {"b.txt", std::string(150, 'b')}}).Serialize();
}

// Damage to the outer container: the function changes the fields before they are serialized, and
// the pak stream inside stays intact.
struct ContainerCase {
    char const* what;
    std::function<void(ContainerFields&)> damage;
};

// Damage to the pak stream itself. It is then wrapped in an intact container, so a refusal comes
// from the checks on the directory.
struct PakCase {
    char const* what;
    std::function<void(PakFields&)> damage;
};

class CorruptArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { Vfs::Initialize(); }
    void TearDown() override { Vfs::Shutdown(); }

    // Writes the archive and tries to mount it. An empty string leaves no file at all, so the
    // mount is then tried on a missing path. An archive that mounts stays mounted after the call.
    bool Mounts(std::string const& contents)
    {
        std::string const path = folder / "case.pak";
        // Without this, a call with empty contents would find the archive of the call before.
        std::remove(path.c_str());
        if (!contents.empty())
            folder.Write("case.pak", contents);
        return MountPak(path, "", 0) != nullptr;
    }

    TempFolder folder;
};

} // namespace

TEST_F(CorruptArchiveTest, TheUndamagedFixturesMount)
{
    ASSERT_TRUE(Mounts(ContainerFields::Raw(GoodStream(), kBlock).Serialize()));
    // Names are found whatever their case. The 150 bytes cannot lie in one 64-byte block, so
    // reading them crosses block borders.
    SmartPtr<File> b(OpenFile("B.TXT"));
    ASSERT_TRUE(b);
    EXPECT_EQ(ReadAll(*b, 7), std::string(150, 'b'));

    // A raw table of 8 bytes is two blocks.
    CompressedFile container;
    // 100 bytes need two blocks of 64, and the table has 4 bytes a block. The minus sign marks the
    // table as raw, hence -8.
    ContainerFields two = ContainerFields::Raw(Bytes(100, 'x'), kBlock);
    ASSERT_EQ(two.tableBytes, -8);
    folder.Write("two", two.Serialize());
    ASSERT_TRUE(container.OpenExisting((folder / "two").c_str()));
    // The length counts whole blocks: 128, not the 100 bytes put in.
    EXPECT_EQ(container.GetLength(), 2 * static_cast<int>(kBlock));
}

TEST_F(CorruptArchiveTest, DamagedContainersAreRefused)
{
    // Each case breaks one rule. A raw table's length must be a multiple of 4, and INT32_MIN has
    // no positive counterpart to negate to. The first LZMA property byte must be below 9 * 5 * 5 =
    // 225. The next four are the dictionary size in little-endian order, so a last byte of 0x40
    // makes 0x40000000, 1 GiB. Block ends must strictly increase and stay within the file.
    ContainerCase const cases[] = {
        {"block size 0", [](ContainerFields& c) { c.blockSize = 0; }},
        {"invalid properties", [](ContainerFields& c) { c.properties[0] = 225; }},
        {"dictionary of 1 GiB", [](ContainerFields& c) { c.properties = {0x5D, 0, 0, 0, 0x40}; }},
        {"table of 3 bytes", [](ContainerFields& c) { c.tableBytes = -3; }},
        {"table of 0 bytes", [](ContainerFields& c) { c.tableBytes = 0; }},
        {"coded table of 3 bytes", [](ContainerFields& c) { c.tableBytes = 3; }},
        {"table of -2^31 bytes", [](ContainerFields& c) { c.tableBytes = INT32_MIN; }},
        {"more blocks than bytes", [](ContainerFields& c) { c.tableBytes = -4 * 1000000; }},
        {"table longer than the file", [](ContainerFields& c) { c.tableBytes -= 4; }},
        {"coded table that does not decode", [](ContainerFields& c) { c.tableBytes = -c.tableBytes; }},
        {"stream length overflows", [](ContainerFields& c) { c.blockSize = 0x7FFFFFFF; }},
        {"block ends go backwards", [](ContainerFields& c) { c.table[1] = c.table[0] - 1; }},
        {"an empty block", [](ContainerFields& c) { c.table[1] = c.table[0]; }},
        {"block past the file", [](ContainerFields& c) { c.table.back() += 1; }},
        {"data start past the file", [](ContainerFields& c) { c.dataStart = 1u << 30; }},
        {"data start at the last byte", [](ContainerFields& c) { c.dataStart += static_cast<uint32_t>(c.data.size()) - 1; }},
        {"truncated data", [](ContainerFields& c) { c.data.resize(c.data.size() / 2); }},
    };
    for (ContainerCase const& c : cases) {
        // Built anew for each case, so that the damages do not add up.
        ContainerFields fields = ContainerFields::Raw(GoodStream(), kBlock);
        c.damage(fields);
        EXPECT_FALSE(Mounts(fields.Serialize())) << c.what;
    }
    // Ten bytes end inside the table length, a 4-byte field at offset 8.
    EXPECT_FALSE(Mounts(ContainerFields::Raw(GoodStream(), kBlock).Serialize().substr(0, 10))) << "short header";
    EXPECT_FALSE(Mounts("")) << "empty file";
    // None of the refused archives may stay behind in the mount list.
    EXPECT_EQ(OpenFile("a.txt"), nullptr);
}

TEST_F(CorruptArchiveTest, DamagedDirectoriesAreRefused)
{
    // The limits are hit closely: the stream has two entries where the count says 3, and a name
    // offset equal to the block size is the first one outside. For the wrapping offset, 0xFFFFFFFF
    // plus the 5 bytes of "alpha" is 4 in 32 bits, which would pass a check made on the sum alone.
    PakCase const cases[] = {
        {"negative count", [](PakFields& p) { p.count = -1; }},
        {"count past the stream", [](PakFields& p) { p.count = 0x10000000; }},
        {"count one too many", [](PakFields& p) { p.count = 3; }},
        {"name block past the stream", [](PakFields& p) { p.nameBlockSize = 0x7FFFFFF0; }},
        {"empty name block", [](PakFields& p) { p.nameBlockSize = 0; }},
        {"name block without its terminator", [](PakFields& p) { p.names.back() = 'x'; }},
        {"name offset past the name block", [](PakFields& p) { p.entries[1].nameOffset = p.nameBlockSize; }},
        {"entry past the stream", [](PakFields& p) { p.entries[1].size = 0xFFFFFFF0; }},
        {"entry offset wraps", [](PakFields& p) { p.entries[0].dataOffset = 0xFFFFFFFF; }},
    };
    for (PakCase const& c : cases) {
        PakFields pak = PakFields::Of({{"a.txt", "alpha"}, {"b.txt", std::string(150, 'b')}});
        c.damage(pak);
        EXPECT_FALSE(Mounts(ContainerFields::Raw(pak.Serialize(), kBlock).Serialize())) << c.what;
    }
    // Cut inside the directory: the stream holds only part of it.
    Bytes cut = GoodStream();
    // The block size is 10 as well, so the stream is one full block and its length is exactly
    // these ten bytes; with blocks of 64 it would be taken as longer.
    cut.resize(10);
    EXPECT_FALSE(Mounts(ContainerFields::Raw(cut, 10).Serialize())) << "short directory";
    EXPECT_TRUE(Mounts(ContainerFields::Raw(PakFields::Of({}).Serialize(), kBlock).Serialize())) << "an empty pak is fine";
}

TEST_F(CorruptArchiveTest, DamagedLzmaBlocksReadShort)
{
    TempFolder source;
    std::string text;
    // Repetitive lines that compress well, so the packer codes the block rather than storing it
    // raw.
    for (int i = 0; text.size() < 20000; ++i)
        text += "entry line " + std::to_string(i) + "\n";
    source.Write("text.txt", text);
    ASSERT_TRUE(Pack(source.path, folder / "packed.pak"));
    std::string packed = folder.Read("packed.pak");

    // One block behind a raw 4-byte table at offset 17: halve the block's end.
    ASSERT_EQ(static_cast<int32_t>(DecodeLittleEndian32(reinterpret_cast<unsigned char const*>(&packed[8]))), -4);
    // A table entry holds the block's end in the low 31 bits; the top bit says that the block is
    // LZMA-coded.
    uint32_t const entry = DecodeLittleEndian32(reinterpret_cast<unsigned char const*>(&packed[17]));
    ASSERT_TRUE(entry & 0x80000000u) << "the block is LZMA-coded";
    Bytes halved;
    // Only the end is halved and the flag is put back: 0x80000400 would become 0x80000200.
    Append32(halved, ((entry & 0x7FFFFFFFu) / 2) | 0x80000000u);
    // Four bytes replace four, so nothing behind the table moves. This changes packed itself,
    // which is why the archive is read from disk again further down.
    std::string cut = packed.replace(17, 4, std::string(halved.begin(), halved.end()));
    // The mount still succeeds; the missing half shows only when the file is read.
    ASSERT_TRUE(Mounts(cut));
    // Read ahead on a worker or not, the damaged block is read as far as it
    // decodes.
    for (bool readingAhead : {false, true}) {
        // Declared before the file, so it is destroyed after it and covers the whole read.
        PakReadAhead ahead(readingAhead ? FindPak(folder / "case.pak") : nullptr);
        SmartPtr<File> file(OpenFile("text.txt"));
        ASSERT_TRUE(file);
        std::string buffer(text.size(), '\0');
        int const got = file->Read(&buffer[0], static_cast<int>(text.size()));
        EXPECT_GT(got, 0);
        EXPECT_LT(got, static_cast<int>(text.size())) << "only the bytes really decoded count";
        // The position moves by the bytes delivered, not by the number asked for.
        EXPECT_EQ(file->Tell(), got);
        EXPECT_EQ(buffer.substr(0, static_cast<size_t>(got)), text.substr(0, static_cast<size_t>(got)));
    }

    // Garbage in the coded bytes decodes to whatever it decodes to, in bounds.
    std::string garbled = folder.Read("packed.pak");
    // Starts behind the header and the table, which ends at offset 21, so only what follows is
    // garbled. XOR with a nonzero value changes every byte it touches.
    for (size_t i = 60; i < garbled.size(); i += 7)
        garbled[i] = static_cast<char>(0xA5 ^ garbled[i]);
    // The directory may be among the garbled bytes, so both a refused and a working mount are
    // right; only the length read has a bound.
    if (Mounts(garbled)) {
        SmartPtr<File> damaged(OpenFile("text.txt"));
        if (damaged) {
            EXPECT_LE(ReadAll(*damaged).size(), text.size());
        }
    }
}

TEST_F(CorruptArchiveTest, AChangedByteInAStoredBlockReadsShortByItsChecksum)
{
    // Bytes no coder shrinks, as pictures and music are: stored raw.
    TempFolder source;
    std::string noise(20000, '\0');
    // A fixed start value gives the same noise on every run.
    uint32_t state = 12345;
    for (char& byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    source.Write("noise.bin", noise);
    // 20000 bytes take five blocks of this size, so the byte changed in the middle has intact
    // blocks before it.
    constexpr unsigned kSmallBlock = 4096;
    ASSERT_TRUE(Pack(source.path, folder / "packed.pak", kSmallBlock));
    std::string const packed = folder.Read("packed.pak");
    size_t const changedAt = noise.size() / 2;
    // Finding 64 bytes of the noise unchanged in the archive shows that they are stored uncoded,
    // and gives the place to damage.
    size_t const storedAt = packed.find(noise.substr(changedAt, 64));
    ASSERT_NE(storedAt, std::string::npos) << "the noise is stored raw";
    std::string changed = packed;
    changed[storedAt] = static_cast<char>(changed[storedAt] ^ 0x01);
    // The checksums follow the last block: a tag and one a block.
    int32_t const tableBytes =
        static_cast<int32_t>(DecodeLittleEndian32(reinterpret_cast<unsigned char const*>(&packed[8])));
    ASSERT_LT(tableBytes, 0) << "a raw table, of one end a block";
    // The raw table and the checksums both take 4 bytes a block, so the trailer is the table's
    // size plus the tag: with five blocks, 4 + 20 = 24 bytes.
    size_t const trailerBytes = 4 + static_cast<size_t>(-tableBytes);
    ASSERT_EQ(packed.substr(packed.size() - trailerBytes, 4), "BCRC");

    struct Case {
        char const* what;
        std::string archive;
        bool whole;
    } const cases[] = {
        {"undamaged", packed, true},
        {"a byte changed", changed, false},
        // Without its trailer an archive reads as it is, unchecked.
        {"a byte changed, no trailer", changed.substr(0, changed.size() - trailerBytes), true},
    };
    for (Case const& c : cases) {
        for (bool readingAhead : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (readingAhead ? ", read ahead" : ""));
            // Starts each pass with an empty mount list, so that neither the archive nor the
            // damage noted in the pass before can answer for this one.
            Vfs::Shutdown();
            Vfs::Initialize();
            ASSERT_TRUE(Mounts(c.archive));
            PakMount* pak = FindPak(folder / "case.pak");
            PakReadAhead ahead(readingAhead ? pak : nullptr);
            SmartPtr<File> file(OpenFile("noise.bin"));
            ASSERT_TRUE(file);
            std::string const got = ReadAll(*file);
            // Asked after the read, since the checksum of a block is compared when the block is
            // read, not at mounting.
            EXPECT_EQ(pak->IsDamaged(), !c.whole);
            if (c.whole) {
                // Only the size is compared: the case without a trailer reads to the end with its
                // changed byte in it.
                EXPECT_EQ(got.size(), noise.size());
                continue;
            }
            // Up to the damaged block, intact.
            EXPECT_LE(got.size(), changedAt);
            EXPECT_EQ(got, noise.substr(0, got.size()));
        }
    }
}
