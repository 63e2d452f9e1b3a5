// Reads the engine's "PVR+" pairs of colour and opacity images.
#include "norv/graphics/PvrPlusImageLoader.h"

#include "norv/base/core/LogLine.h"
#include "norv/graphics/OpenGL.h"
#include "norv/graphics/PixelDataComposite.h"
#include "norv/graphics/PixelDataGL.h"
#include "norv/graphics/PngImageLoader.h"
#include "norv/graphics/PvrImageLoader.h"
#include "norv/graphics/Surface.h"
#include "norv/vfs/LittleEndian.h"

namespace Norv {

namespace {

// Bits of the flags byte.
constexpr unsigned char kColourIsPvr = 1;
// The two bits combine: 0 stands for two PNG images, 3 for two PVR images, and 2 for a PNG colour
// image followed by a PVR opacity image.
constexpr unsigned char kAlphaIsPvr = 2;

bool IsSameSize(PixelData const& a, PixelData const& b)
{
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

} // namespace

bool PvrPlusImageLoader::Compatible(SeekableStream* stream)
{
    unsigned char flags = 0;
    if (!StartsWith(stream, "PVR+", 4) || stream->Read(&flags, 1) != 1)
        return false;
    // Without the PVRTC capability a pair is accepted when both parts are PNG; a single PVR part
    // is enough to refuse it here, before Read starts on the images.
    return flags == 0 || GetGLCaps().pvrtc;
}

bool PvrPlusImageLoader::_Initialize()
{
    unsigned char header[5];
    if (!ReadExactly(header, sizeof header))
        return false;
    // Byte 4 follows the four tag characters and is the same byte Compatible tests; the tag itself
    // is not checked again.
    colourIsPvr = (header[4] & kColourIsPvr) != 0;
    alphaIsPvr = (header[4] & kAlphaIsPvr) != 0;
    return true;
}

SmartPtr<PixelDataGL> PvrPlusImageLoader::ReadPart(bool isPvr, SmartPtr<ImageLoader>& reader)
{
    // The previous reader goes first: a PNG reader reads its file to the end
    // chunk as it goes, which puts the stream at the next image.
    reader.Release();
    if (isPvr)
        reader = new PvrImageLoader();
    else
        reader = new PngImageLoader();
    reader->SetStream(stream.Get());
    SmartPtr<Surface> part(reader->Read());
    if (!part || part->GetPixelData()->GetType() != PixelData::TypeGL)
        return nullptr;
    // The cast relies on the type test above. The returned pointer is made before part goes out of
    // scope, so it has its own hold on the store when the Surface is let go.
    return SmartPtr<PixelDataGL>(static_cast<PixelDataGL*>(part->GetPixelData()));
}

bool PvrPlusImageLoader::RewriteAlphaForFixedFunction(PixelDataGL& alpha, bool isPvr)
{
    PixelDataGL::ImageData* image = alpha.GetImageData();
    if (!image || !image->data)
        return false;
    if (!isPvr) {
        // Opacity 1 - red in the upper half of the red channel.
        if (alpha.GetFormat() != RGB888)
            return false;
        // Byte 2 of a pixel is its red. Halving it and setting the top bit maps 0..255 onto
        // 128..255: 0 becomes 0x80, 0x40 becomes 0xA0 and 0xFF stays 0xFF.
        for (std::size_t i = 0; i + 3 <= image->size; i += 3)
            image->data[i + 2] = static_cast<unsigned char>((image->data[i + 2] >> 1) | 0x80);
        return true;
    }
    if (alpha.GetFormat() != PVRTC4_RGB && alpha.GetFormat() != PVRTC4_RGBA)
        return false;
    for (std::size_t i = 0; i + 8 <= image->size; i += 8) {
        std::uint32_t const word = DecodeLittleEndian32(image->data + i + 4);
        // The same mapping for two 5-bit reds at once, at bits 10-14 of either 16-bit half. The
        // shift halves them, the first mask drops bits that crossed a field border, the second
        // keeps the other fields, and the last constant sets the top red bits. A red of 0 becomes
        // 16, and 16 becomes 24.
        std::uint32_t const rewritten = ((word >> 1) & 0x3C003C00u) | (word & 0x83FF83FFu) | 0x40004000u;
        for (int b = 0; b < 4; ++b)
            image->data[i + 4 + b] = static_cast<unsigned char>(rewritten >> (8 * b));
    }
    return true;
}

Surface* PvrPlusImageLoader::Read()
{
    if (!_Initialize())
        return nullptr;
    SmartPtr<ImageLoader> reader;
    SmartPtr<PixelDataGL> colour = ReadPart(colourIsPvr, reader);
    if (!colour)
        return nullptr;
    SmartPtr<PixelDataGL> alpha = ReadPart(alphaIsPvr, reader);
    if (!alpha || !IsSameSize(*colour, *alpha)) {
        Norv::LogLine("graphics", "PVR+ file without a matching opacity image");
        return nullptr;
    }
    if (!GetGLCaps().glsl && !RewriteAlphaForFixedFunction(*alpha, alphaIsPvr)) {
        Norv::LogLine("graphics", "PVR+ opacity image of an unsupported format");
        return nullptr;
    }
    return new Surface(new PixelDataComposite(colour.Get(), alpha.Get()));
}

} // namespace Norv
