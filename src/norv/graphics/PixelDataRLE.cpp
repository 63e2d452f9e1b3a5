// The run-length encoder and decoder of RLE565A5 streams.
#include "norv/graphics/PixelDataRLE.h"

#include "norv/base/core/LogLine.h"

#include <cstring>

namespace Norv {

namespace {

// Counts and row lengths are 16-bit fields of the stream.
constexpr std::size_t kMaxField = 0xFFFF;
// Alpha bytes 248 to 255 shift down to 31 and decode as 255; those of 0 to 7 shift down to 0, and
// their colour is lost.
constexpr int kOpaqueAlpha5 = 31;

// Low byte first: 300 goes out as 44, 1. Bits above the sixteenth are dropped without notice, so
// Compress checks the sizes before it keeps a row.
void PutWord(std::vector<unsigned char>& out, std::size_t value)
{
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

int RunWord(unsigned char const* p)
{
    return p[0] | (p[1] << 8);
}

// Copies the top bits into the empty low ones, so that full stays full: 31 gives 248 | 7 = 255,
// where a plain shift would stop at 248.
std::uint8_t Expand5(int v)
{
    return static_cast<std::uint8_t>((v << 3) | (v >> 2));
}

std::uint8_t Expand6(int v)
{
    return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

void Write565(unsigned char* out, int colour, std::uint8_t alpha)
{
    out[0] = Expand5(colour & 0x1F);
    out[1] = Expand6((colour >> 5) & 0x3F);
    out[2] = Expand5((colour >> 11) & 0x1F);
    out[3] = alpha;
}

// Builds the runs of one row, one pixel at a time.
class RowEncoder {
public:
    explicit RowEncoder(std::vector<unsigned char>& row) : out(row) {}

    // Takes a pixel with blue in the lowest byte and alpha in the highest, cuts it to 5-bit alpha
    // and 565 colour, then picks the run. Pure red, 255 in bits 16 to 23, becomes 0xF800. Pixels
    // are compared after the cut, so those that differ only in dropped bits still repeat.
    void Add(std::uint32_t pixel)
    {
        int const alpha5 = static_cast<int>(pixel >> 27);
        int const colour =
            static_cast<int>(((pixel >> 3) & 0x1F) | ((pixel >> 5) & 0x7E0) | ((pixel >> 8) & 0xF800));
        if (alpha5 == 0) {
            if (kind != PixelDataRLE::RunTransparent) {
                Flush();
                kind = PixelDataRLE::RunTransparent;
            }
            // One placeholder byte per pixel lets Flush count the run from the size of pending;
            // these bytes never reach the row.
            pending.push_back(0);
        } else if (alpha5 == kOpaqueAlpha5) {
            unsigned char const entry[] = {static_cast<unsigned char>(colour & 0xFF),
                                           static_cast<unsigned char>(colour >> 8)};
            AddColoured(entry, 2, PixelDataRLE::RunOpaqueLiteral, PixelDataRLE::RunOpaqueRepeat);
        } else {
            unsigned char const entry[] = {static_cast<unsigned char>(alpha5), static_cast<unsigned char>(colour & 0xFF),
                                           static_cast<unsigned char>(colour >> 8)};
            AddColoured(entry, 3, PixelDataRLE::RunTranslucentLiteral, PixelDataRLE::RunTranslucentRepeat);
        }
    }

    // Writes the pending run and leaves none open. Add writes a run only when the next one starts,
    // so the caller must flush after a row's last pixel or lose the final run.
    void Flush()
    {
        if (kind < 0)
            return;
        std::size_t const size = EntrySize(kind);
        out.push_back(static_cast<unsigned char>(kind));
        PutWord(out, pending.size() / size);
        if (kind == PixelDataRLE::RunOpaqueLiteral || kind == PixelDataRLE::RunTranslucentLiteral)
            out.insert(out.end(), pending.begin(), pending.end());
        else if (kind != PixelDataRLE::RunTransparent)
            out.insert(out.end(), pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(size));
        pending.clear();
        kind = -1;
    }

private:
    static std::size_t EntrySize(int runKind)
    {
        switch (runKind) {
        case PixelDataRLE::RunTranslucentLiteral:
        case PixelDataRLE::RunTranslucentRepeat:
            return 3;
        case PixelDataRLE::RunOpaqueLiteral:
        case PixelDataRLE::RunOpaqueRepeat:
            return 2;
        default:
            return 1;
        }
    }

    // A literal run turns into a repeat when a pixel equals the one before
    // it, and back again when it differs.
    void AddColoured(unsigned char const* entry, std::size_t size, int literal, int repeat)
    {
        if (kind != literal && kind != repeat) {
            Flush();
            // A single pixel starts as a repeat, which takes the same bytes as a literal of one;
            // the next pixel settles the kind.
            kind = repeat;
        } else if (!pending.empty()) {
            bool const equal = std::memcmp(&pending[pending.size() - size], entry, size) == 0;
            int const wanted = equal ? repeat : literal;
            if (kind != wanted) {
                // With one entry pending the run just changes kind; with more it is written, and
                // this pixel opens the next. A A B B gives a repeat of two A and a repeat of two
                // B, while A B B gives a literal A B and a repeat of one B.
                if (pending.size() > size)
                    Flush();
                kind = wanted;
            }
        }
        pending.insert(pending.end(), entry, entry + size);
    }

    std::vector<unsigned char>& out;
    std::vector<unsigned char> pending;
    int kind = -1;  // no run yet
};

} // namespace

PixelDataRLE::PixelDataRLE(PixelData const& source)
{
    Compress(source);
}

// The stream is taken as it is; DecodeRow checks each row when it reads it. Null data or a size
// below 1 leaves the stream empty.
PixelDataRLE::PixelDataRLE(int w, int h, int size, unsigned char const* data)
{
    width = w;
    height = h;
    format = RLE565A5;
    if (data && size > 0)
        stream.assign(data, data + size);
}

int PixelDataRLE::Compress(PixelData const& source)
{
    width = source.GetWidth();
    height = source.GetHeight();
    format = RLE565A5;
    stream.clear();
    unsigned char const* pixels = source.GetData();
    if (source.GetFormat() != RGBA8888 || !pixels || height < 1 || width < 0) {
        Norv::LogLine("PixelDataRLE", "only RGBA8888 images of at least one row can be encoded");
        return 0;
    }
    std::vector<unsigned char> row;
    for (int y = 0; y < height; ++y) {
        row.clear();
        // A fresh encoder per row keeps runs from crossing rows, so a row decodes without the one
        // before it.
        RowEncoder encoder(row);
        unsigned char const* p = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x, p += 4)
            encoder.Add(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
        encoder.Flush();
        // The width needs its own test: 70000 transparent pixels make a run of only three bytes,
        // yet their count would wrap to 4464.
        if (row.size() > kMaxField || static_cast<std::size_t>(width) > kMaxField) {
            Norv::LogLine("PixelDataRLE", "a row of %d pixels does not fit the stream's 16-bit fields", width);
            stream.clear();
            return 0;
        }
        stream.push_back(kRowMarker);
        PutWord(stream, row.size());
        stream.insert(stream.end(), row.begin(), row.end());
    }
    return static_cast<int>(stream.size());
}

unsigned char const* PixelDataRLE::DecodeRow(unsigned char const* cursor, unsigned char const* end, int width,
                                             unsigned char* out)
{
    // Cleared before the checks, so a row refused at its header comes out transparent, and
    // transparent runs need only move x on.
    std::memset(out, 0, static_cast<std::size_t>(width) * 4);
    if (!cursor || end - cursor < kRowHeaderSize || cursor[0] != kRowMarker)
        return nullptr;
    int const length = RunWord(cursor + 1);
    cursor += kRowHeaderSize;
    if (end - cursor < length)
        return nullptr;
    unsigned char const* const rowEnd = cursor + length;
    int x = 0;
    while (cursor < rowEnd) {
        if (rowEnd - cursor < kRunHeaderSize)
            return nullptr;
        int const kind = cursor[0];
        int const count = RunWord(cursor + 1);
        cursor += kRunHeaderSize;
        // Tested before the run writes a pixel, which keeps the writes within width pixels of out.
        if (count > width - x)
            return nullptr;
        std::ptrdiff_t payload = 0;
        switch (kind) {
        case RunTransparent: break;
        case RunTranslucentLiteral: payload = 3 * count; break;
        case RunOpaqueLiteral: payload = 2 * count; break;
        case RunTranslucentRepeat: payload = 3; break;
        case RunOpaqueRepeat: payload = 2; break;
        default: return nullptr;
        }
        if (rowEnd - cursor < payload)
            return nullptr;
        for (int i = 0; i < count; ++i, ++x) {
            unsigned char* pixel = out + static_cast<std::size_t>(x) * 4;
            switch (kind) {
            case RunTranslucentLiteral: Write565(pixel, RunWord(cursor + 3 * i + 1), Expand5(cursor[3 * i] & 0x1F)); break;
            case RunOpaqueLiteral: Write565(pixel, RunWord(cursor + 2 * i), 255); break;
            case RunTranslucentRepeat: Write565(pixel, RunWord(cursor + 1), Expand5(cursor[0] & 0x1F)); break;
            case RunOpaqueRepeat: Write565(pixel, RunWord(cursor), 255); break;
            default: break;
            }
        }
        cursor += payload;
    }
    return rowEnd;
}

unsigned char* PixelDataRLE::GetData()
{
    return stream.empty() ? nullptr : stream.data();
}

unsigned char const* PixelDataRLE::GetData() const
{
    return stream.empty() ? nullptr : stream.data();
}

void PixelDataRLE::ReleaseData()
{
    // Assigning a new vector gives the memory back, which clear would not; pointers from GetData
    // are void afterwards.
    stream = std::vector<unsigned char>();
}

int PixelDataRLE::GetType() const
{
    return TypeRLE;
}

} // namespace Norv
