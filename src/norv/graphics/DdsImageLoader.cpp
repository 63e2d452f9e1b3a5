// Reads the top image of DDS files holding DXT1 or DXT5 blocks.
#include "norv/graphics/DdsImageLoader.h"

#include "norv/base/core/LogLine.h"
#include "norv/graphics/DxtBlock.h"
#include "norv/graphics/MemPixelData.h"
#include "norv/graphics/OpenGL.h"
#include "norv/graphics/PixelDataGL.h"
#include "norv/graphics/Surface.h"
#include "norv/vfs/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace Norv {

namespace {

// The magic and the standard header; the extended header follows for "DX10".
constexpr std::size_t kHeaderBytes = 128;
// The DX10 extension sits between the standard header and the first block, so it has to be read
// before any picture data.
constexpr std::size_t kExtensionBytes = 20;

bool IsFourCC(unsigned char const* field, char const* code)
{
    // A FourCC fills its four bytes with no terminator, hence a comparison by length rather than
    // as a string.
    return std::memcmp(field, code, 4) == 0;
}

// DXGI format numbers of the BC1 and BC3 variants.
PixelFormat FormatOfDxgi(std::uint32_t dxgi)
{
    // The three numbers of a group are typeless, linear and sRGB; sRGB files are thus handled
    // exactly like linear ones.
    if (dxgi >= 70 && dxgi <= 72)
        return DXT1;
    if (dxgi >= 76 && dxgi <= 78)
        return DXT5;
    return PixelFormatNone;
}

} // namespace

bool DdsImageLoader::Compatible(SeekableStream* stream)
{
    return StartsWith(stream, "DDS ", 4);
}

int DdsImageLoader::BlockBytes() const
{
    return format == DXT1 ? kDxt1BlockBytes : kDxt5BlockBytes;
}

bool DdsImageLoader::_Initialize()
{
    unsigned char header[kHeaderBytes];
    if (!ReadExactly(header, sizeof header))
        return false;
    // Offsets count from the magic, and height is stored ahead of width.
    height = DecodeLittleEndian32(header + 12);
    width = DecodeLittleEndian32(header + 16);
    unsigned char const* fourCC = header + 84;
    if (IsFourCC(fourCC, "DXT1")) {
        format = DXT1;
    } else if (IsFourCC(fourCC, "DXT5")) {
        format = DXT5;
    } else if (IsFourCC(fourCC, "DX10")) {
        unsigned char extension[kExtensionBytes];
        if (!ReadExactly(extension, sizeof extension))
            return false;
        format = FormatOfDxgi(DecodeLittleEndian32(extension));
    }
    // The member starts as PixelFormatNone, so a FourCC matched by no branch above, such as DXT3,
    // ends up here just like an unknown DXGI number.
    if (format == PixelFormatNone) {
        Norv::LogLine("graphics", "DDS file of an unsupported format");
        return false;
    }
    if (!IsSideAccepted(width, height))
        return false;
    // Size of the top image alone, e.g. 64x32 in DXT1: 16 * 8 blocks of 8 bytes = 1024. Smaller
    // mip levels behind it stay unread.
    dataSize = static_cast<std::size_t>(width / 4) * (height / 4) * static_cast<std::size_t>(BlockBytes());
    return true;
}

Surface* DdsImageLoader::Read()
{
    if (!_Initialize())
        return nullptr;
    // Either path reads on from the stream position _Initialize left, which is the first block.
    return GetGLCaps().dxtc ? ReadCompressed() : Decode();
}

Surface* DdsImageLoader::ReadCompressed()
{
    SmartPtr<PixelDataGL> store(new PixelDataGL(static_cast<int>(width), static_cast<int>(height), format));
    unsigned char* texture = store->GetData();
    std::size_t const rowBytes = static_cast<std::size_t>(width / 4) * static_cast<std::size_t>(BlockBytes());
    // For example a DXT5 image 48 wide in a texture 64 wide: rows of 12 * 16 = 192 bytes are
    // placed 256 bytes apart. Reading the file in one piece would shift every row after the first.
    std::size_t const textureRowBytes =
        static_cast<std::size_t>((store->GetTextureWidth() + 3) / 4) * static_cast<std::size_t>(BlockBytes());
    // Block rows are as far apart as the power-of-two texture is wide.
    for (unsigned row = 0; row < height / 4; ++row) {
        if (!ReadExactly(texture + row * textureRowBytes, rowBytes))
            return nullptr;
    }
    return new Surface(store.Get());
}

Surface* DdsImageLoader::Decode()
{
    std::vector<unsigned char> blocks(dataSize);
    if (!ReadExactly(blocks.data(), dataSize))
        return nullptr;
    // DXT1 fits RGB565 without loss of the decoder's result, but that format has no alpha: the
    // fourth colour of a three-colour block becomes plain black here.
    std::unique_ptr<MemPixelData> store(
        new MemPixelData(static_cast<int>(width), static_cast<int>(height), format == DXT1 ? RGB565 : RGBA8888));
    int const pixelBytes = format == DXT1 ? 2 : 4;
    unsigned char const* block = blocks.data();
    for (unsigned blockY = 0; blockY < height / 4; ++blockY) {
        // Blocks are packed in the file without row padding, so one pointer runs on across the
        // rows.
        for (unsigned blockX = 0; blockX < width / 4; ++blockX, block += BlockBytes()) {
            std::uint32_t words[16];
            if (format == DXT1) {
                std::uint16_t colours[16];
                DecodeDxt1Block(block, colours);
                // Widened to 32 bits so that the packing loop below serves both formats.
                std::copy(colours, colours + 16, words);
            } else {
                DecodeDxt5Block(block, words);
            }
            // Little-endian words are the store's bytes.
            unsigned char pixels[16 * 4];
            // A DXT1 word 0xF800 becomes the bytes 00 F8. With two bytes per pixel only the first
            // 32 of the 64 are filled, still without gaps.
            for (int i = 0; i < 16; ++i) {
                for (int b = 0; b < pixelBytes; ++b)
                    pixels[i * pixelBytes + b] = static_cast<unsigned char>(words[i] >> (8 * b));
            }
            PutBlock(*store, blockX, blockY, pixels, pixelBytes);
        }
    }
    return new Surface(store.release());
}

} // namespace Norv
