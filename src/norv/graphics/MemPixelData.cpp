// Pixel access and construction of memory pixel stores.
#include "norv/graphics/MemPixelData.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "norv/base/core/DecodeHex.h"
#include "norv/base/core/LogLine.h"

namespace Norv {

namespace {

// Puts the low byte first whatever the machine's byte order, and needs no alignment: bytes 0x34,
// 0x12 give 0x1234.
std::uint16_t ReadPixelWord(unsigned char const* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Channel blend of the source over the destination with the source's alpha.
std::uint8_t Blend(int source, int destination, int alpha)
{
    // The two weights add up to 255, and the next line divides by 255, rounding down, without a
    // division. Source 200 over destination 100 with alpha 128 gives t = 38300 and a result of
    // 150; alpha 255 gives exactly the source, alpha 0 exactly the destination.
    int const t = source * alpha + destination * (255 - alpha);
    return static_cast<std::uint8_t>(((t + 1) + ((t + 1) >> 8)) >> 8);
}

// Red is the top five bits, green the middle six, blue the low five. The freed low bits stay 0, so
// 0xFFFF becomes (248, 252, 248), and packing an expanded colour again gives the same word.
Color Expand565(std::uint16_t word)
{
    return Color(static_cast<std::uint8_t>((word >> 8) & 0xF8), static_cast<std::uint8_t>((word >> 3) & 0xFC),
                 static_cast<std::uint8_t>((word << 3) & 0xF8), 255);
}

// The length a caller's row must have for an XPM pixel or colour key.
bool HasLength(char const* text, std::size_t length)
{
    return text && std::strlen(text) >= length;
}

} // namespace

// Rows follow each other without padding. The pitch must be set before Allocate, which takes the
// buffer's size from it.
MemPixelData::MemPixelData(int w, int h, PixelFormat f)
{
    width = w;
    height = h;
    format = f;
    pitch = w * GetPixelFormatInfo(f).bytesPerPixel;
    Allocate();
}

// The base copy brings the pitch that ByteSize needs, so the other store's data must hold pitch
// times height bytes. If it has no data, the new buffer is still made but its contents stay
// undefined.
MemPixelData::MemPixelData(PixelData const& other) : PixelData(other)
{
    Allocate();
    unsigned char const* source = other.GetData();
    if (source && buffer)
        std::memcpy(buffer.get(), source, ByteSize());
}

MemPixelData::MemPixelData(char const* const* lines)
{
    format = RGB888;
    int colours = 0;
    int charsPerPixel = 0;
    if (!lines || !lines[0] || std::sscanf(lines[0], "%i %i %i %i", &width, &height, &colours, &charsPerPixel) != 4 ||
        width < 0 || height < 0 || colours < 0 || charsPerPixel < 1) {
        Norv::LogLine("MemPixelData", "malformed image header");
        // With no size, neither the palette loop nor the pixel loop runs, so no further string is
        // touched and the result is an empty image.
        width = height = 0;
    }
    pitch = width * 3;
    Allocate();

    std::size_t const keyLength = static_cast<std::size_t>(charsPerPixel);
    std::map<std::string, Color> palette;
    for (int i = 1; i <= colours && width > 0; ++i) {
        char const* line = lines[i];
        char type = 0;
        char word[8] = {};
        // The key may itself contain spaces, so it is cut off by length and only the rest is
        // scanned. For "a c #FF8000" with one character per pixel the scan starts at "c", and word
        // becomes "#FF8000". A line that does not fit is skipped, and its pixels come out black.
        if (!HasLength(line, keyLength + 1) || std::sscanf(line + keyLength + 1, "%c %7s", &type, word) != 2 ||
            std::strlen(word) != 7)
            continue;
        palette[std::string(line, keyLength)] = Color(DecodeHex(word + 1), DecodeHex(word + 3), DecodeHex(word + 5));
    }

    for (int y = 0; y < height; ++y) {
        char const* row = lines[colours + 1 + y];
        for (int x = 0; x < width; ++x) {
            // Opaque black stands in for an unknown key, a missing row or a row that ends too
            // early.
            Color colour(0, 0, 0, 255);
            std::size_t const at = static_cast<std::size_t>(x) * keyLength;
            if (HasLength(row, at + keyLength)) {
                auto found = palette.find(std::string(row + at, keyLength));
                if (found != palette.end())
                    colour = found->second;
            }
            // Stored as blue, green, red, the order GetPixel and PutPixel use for RGB888.
            unsigned char* p = buffer.get() + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * 3;
            p[0] = colour.blue;
            p[1] = colour.green;
            p[2] = colour.red;
        }
    }
}

// Widening before the multiplication keeps a large image from overflowing int. An empty or
// negative size counts as 0 bytes.
std::size_t MemPixelData::ByteSize() const
{
    if (pitch <= 0 || height <= 0)
        return 0;
    return static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height);
}

// Even 0 bytes give a non-null buffer, so the null checks in GetPixel and PutPixel are for a store
// whose data was released.
void MemPixelData::Allocate()
{
    buffer.reset(new unsigned char[ByteSize()]);
}

// A point outside, or a store without data, reads as transparent black, while a format not handled
// here reads as opaque black.
Color MemPixelData::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height || !buffer)
        return Color(0, 0, 0, 0);
    unsigned char const* p = buffer.get() + static_cast<std::size_t>(y) * pitch +
                             static_cast<std::size_t>(x) * GetPixelFormatInfo(format).bytesPerPixel;
    switch (format) {
    case RGBA8888:
        return Color(p[2], p[1], p[0], p[3]);
    case RGB888:
        return Color(p[2], p[1], p[0], 255);
    case RGB565:
        return Expand565(ReadPixelWord(p));
    default:
        return Color(0, 0, 0, 255);
    }
}

// Points outside are ignored, so callers need not clip. Only RGBA8888 takes the colour as it is,
// alpha included; the formats without alpha blend it over the pixel already there.
void MemPixelData::PutPixel(int x, int y, Color const& c)
{
    if (x < 0 || y < 0 || x >= width || y >= height || !buffer)
        return;
    unsigned char* p = buffer.get() + static_cast<std::size_t>(y) * pitch +
                       static_cast<std::size_t>(x) * GetPixelFormatInfo(format).bytesPerPixel;
    switch (format) {
    case RGBA8888:
        p[0] = c.blue;
        p[1] = c.green;
        p[2] = c.red;
        p[3] = c.alpha;
        break;
    case RGB888:
        p[0] = Blend(c.blue, p[0], c.alpha);
        p[1] = Blend(c.green, p[1], c.alpha);
        p[2] = Blend(c.red, p[2], c.alpha);
        break;
    case RGB565: {
        Color const d = Expand565(ReadPixelWord(p));
        int const r = Blend(c.red, d.red, c.alpha);
        int const g = Blend(c.green, d.green, c.alpha);
        int const b = Blend(c.blue, d.blue, c.alpha);
        // Keeps the top 5, 6 and 5 bits of the blended channels; opaque white gives 0xFFFF.
        std::uint16_t const word = static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        p[0] = static_cast<unsigned char>(word & 0xFF);
        p[1] = static_cast<unsigned char>(word >> 8);
        break;
    }
    default:
        break;
    }
}

unsigned char* MemPixelData::GetData()
{
    return buffer.get();
}

unsigned char const* MemPixelData::GetData() const
{
    return buffer.get();
}

// The size, pitch and format stay as they were; GetData then returns null, and reads and writes of
// pixels fall to their null checks.
void MemPixelData::ReleaseData()
{
    buffer.reset();
}

int MemPixelData::GetType() const
{
    return TypeMemory;
}

} // namespace Norv
