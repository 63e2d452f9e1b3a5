// Test-only writers of image files in every format the readers take.
#include "tests/support/ImageFixtures.h"

#include "norv/base/AssetDict.h"
#include "norv/graphics/MemPixelData.h"
#include "norv/graphics/PixelDataGL.h"
#include "norv/graphics/PixelDataRLE.h"
#include "norv/vfs/CachedFile.h"
#include "norv/vfs/LittleEndian.h"
#include "norv/vfs/Vfs.h"

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace ImageTest {

using namespace Norv;

namespace {

void AppendPng(png_structp png, png_bytep data, png_size_t length)
{
    // libpng hands the file over in pieces; the pointer given to png_set_write_fn leads back to
    // the vector they are appended to.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// There is nothing to flush in memory, but a null callback would make libpng fall back on its own,
// which takes the output pointer for a FILE.
void FlushNothing(png_structp) {}

void AppendMagic(Bytes& out, char const* magic)
{
    // Takes exactly four characters and no terminator, so the magic must have at least four.
    out.insert(out.end(), magic, magic + 4);
}

} // namespace

Bytes WritePng(PngSpec const& spec)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so a spec it refuses gives an empty result.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return Bytes();
    }
    png_set_write_fn(png, &out, &AppendPng, &FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width), static_cast<png_uint_32>(spec.height), spec.bitDepth,
                 spec.colourType, spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!spec.palette.empty())
        png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
    if (!spec.paletteAlpha.empty())
        png_set_tRNS(png, info, spec.paletteAlpha.data(), static_cast<int>(spec.paletteAlpha.size()), nullptr);
    // A grey image's transparency is one sample value, not a table with an entry for each palette
    // colour, so it goes in through the last argument.
    if (spec.greyKey) {
        png_color_16 key{};
        key.gray = static_cast<png_uint_16>(spec.greyKeyValue);
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    // The row length comes from the data, which also suits depths below eight bits: 18 bytes over
    // 3 rows make 6 a row. The height must not be zero and the rows must all be equally long.
    std::size_t const rowBytes = spec.rows.size() / static_cast<std::size_t>(spec.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < spec.height; ++y)
        rows.push_back(const_cast<png_bytep>(spec.rows.data() + static_cast<std::size_t>(y) * rowBytes));
    // Takes the whole image at once, so libpng makes the interlacing passes itself and the rows
    // are given the same way with or without them.
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes WriteJpeg(int width, int height, int components, Bytes const& pixels)
{
    jpeg_compress_struct compress{};
    jpeg_error_mgr errors{};
    // The standard handler ends the process on an error, so unlike WritePng this does not return
    // empty for input the library refuses.
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The library allocates the buffer and may replace it as it grows; pointer and size are final
    // only after jpeg_finish_compress.
    jpeg_mem_dest(&compress, &buffer, &size);
    compress.image_width = static_cast<JDIMENSION>(width);
    compress.image_height = static_cast<JDIMENSION>(height);
    compress.input_components = components;
    // Must be set before jpeg_set_defaults, which chooses the file's colour space from it.
    compress.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&compress);
    // Even at the top quality JPEG is lossy, so decoded pixels need a tolerance when compared.
    jpeg_set_quality(&compress, 100, TRUE);
    // Set after the defaults, which switch the JFIF header off for CMYK.
    compress.write_JFIF_header = TRUE;
    jpeg_start_compress(&compress, TRUE);
    std::size_t const rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(components);
    while (compress.next_scanline < compress.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + compress.next_scanline * rowBytes);
        jpeg_write_scanlines(&compress, &row, 1);
    }
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);
    // The bytes are copied out before the library's malloc buffer is freed.
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// Twelve bytes of header, then the pixels as given. Their number is not compared with the width
// and height, so a test can also make a file whose data does not match its header.
Bytes Write565(std::uint32_t width, std::uint32_t height, Bytes const& pixels)
{
    Bytes out;
    AppendMagic(out, "C565");
    AppendLittleEndian32(out, width);
    AppendLittleEndian32(out, height);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// Kept apart from WriteRle so that a test can write any header, with a size of its choice, and put
// its own data behind it.
Bytes WriteCrleHeader(std::uint32_t width, std::uint32_t height, std::uint32_t size)
{
    Bytes out;
    AppendMagic(out, "CRLE");
    AppendLittleEndian32(out, width);
    AppendLittleEndian32(out, height);
    AppendLittleEndian32(out, size);
    return out;
}

Bytes WriteRle(int width, int height, Bytes const& bgra)
{
    MemPixelData source(width, height, RGBA8888);
    // Copies all the bytes given, so there must be no more than width * height * 4 of them, in
    // rows without gaps.
    std::memcpy(source.GetData(), bgra.data(), bgra.size());
    // The engine's own encoder makes the runs, so a file read back tests reader and encoder
    // together.
    PixelDataRLE runs(source);
    Bytes out = WriteCrleHeader(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                                static_cast<std::uint32_t>(runs.GetSize()));
    out.insert(out.end(), runs.GetData(), runs.GetData() + runs.GetSize());
    return out;
}

Bytes WriteDds(std::uint32_t width, std::uint32_t height, char const* fourCC, Bytes const& data, int dxgi)
{
    // Four bytes of magic and 124 of header; the fields not filled in below stay zero.
    Bytes out(128, 0);
    std::memcpy(out.data(), "DDS ", 4);
    out[4] = 124;  // the size of the standard header
    // Height at 12 and width at 16, low byte first: a width of 300, 0x12C, is stored as 2C 01 00
    // 00.
    for (int b = 0; b < 4; ++b) {
        out[static_cast<std::size_t>(12 + b)] = static_cast<unsigned char>(height >> (8 * b));
        out[static_cast<std::size_t>(16 + b)] = static_cast<unsigned char>(width >> (8 * b));
    }
    std::memcpy(out.data() + 84, fourCC, 4);
    // A negative value means no extension. Otherwise 4 bytes of format and 16 zeros follow the
    // header, and the data starts at 148 instead of 128.
    if (dxgi >= 0) {
        AppendLittleEndian32(out, static_cast<std::uint32_t>(dxgi));
        out.resize(out.size() + 16, 0);
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes WritePvr(std::uint32_t width, std::uint32_t height, std::uint32_t flags, std::uint32_t dataSize,
               std::uint32_t bitCount, Bytes const& data)
{
    Bytes out;
    // The header's own length: thirteen fields of four bytes, counting the four masks and the
    // magic. Height comes before width here, unlike in the C565 and CRLE headers.
    AppendLittleEndian32(out, 52);
    AppendLittleEndian32(out, height);
    AppendLittleEndian32(out, width);
    AppendLittleEndian32(out, 0);
    AppendLittleEndian32(out, flags);
    AppendLittleEndian32(out, dataSize);
    AppendLittleEndian32(out, bitCount);
    for (int mask = 0; mask < 4; ++mask)
        AppendLittleEndian32(out, 0);
    AppendMagic(out, "PVR!");
    AppendLittleEndian32(out, 1);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes Concat(std::vector<Bytes> const& parts)
{
    Bytes out;
    for (Bytes const& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

SmartPtr<SeekableStream> StreamOf(Bytes const& bytes)
{
    return SmartPtr<SeekableStream>(new CachedFile(bytes.data(), static_cast<unsigned>(bytes.size()), true));
}

Bytes PixelAt(Surface& surface, int x, int y)
{
    // The cast is unchecked, so the surface must hold its pixels in a PixelDataGL.
    auto* store = static_cast<PixelDataGL*>(surface.GetPixelData());
    std::size_t const bytes = static_cast<std::size_t>(GetPixelFormatInfo(store->GetFormat()).bytesPerPixel);
    // Rows are as long as the texture, which can be wider than the image. With a texture 128 wide
    // and 4 bytes a pixel, (5, 2) is at (2 * 128 + 5) * 4 = 1044.
    unsigned char const* pixel = store->GetData()
        + (static_cast<std::size_t>(y) * static_cast<std::size_t>(store->GetTextureWidth())
           + static_cast<std::size_t>(x))
            * bytes;
    return Bytes(pixel, pixel + bytes);
}

bool WriteFile(std::string const& path, Bytes const& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened shows here too, as the write on a failed stream does nothing
    // and leaves it failed.
    return static_cast<bool>(out);
}

bool MakeFont(std::string const& trueType, int pixels, std::string const& definition)
{
    std::string const command = std::string(MKFONT_PATH) + " " + trueType + " " + std::to_string(pixels) + " " + definition;
    // Zero means the tool ran and reported success; a tool that cannot be started also gives
    // false.
    return std::system(command.c_str()) == 0;
}

void MountedAssets::SetUp()
{
    Vfs::Initialize();
    // The folder's name already ends in a slash, and the empty mount point makes it the root.
    MountNative(folder.c_str(), "", 0);
    g_assetDict = new AssetDict();
}

void MountedAssets::TearDown()
{
    // The dictionary is released while the file system still stands, the reverse of SetUp.
    g_assetDict.Release();
    Vfs::Shutdown();
}

} // namespace ImageTest
