// Reads PVRTC textures from version 2 PVR files.
#include "norv/graphics/PvrImageLoader.h"

#include "norv/base/core/LogLine.h"
#include "norv/graphics/OpenGL.h"
#include "norv/graphics/PixelDataGL.h"
#include "norv/graphics/PvrHeader.h"
#include "norv/graphics/Surface.h"

#include <algorithm>

namespace Norv {

namespace {

// Turns a PVRTC file into a surface backed by a texture store. Compatible tests the header's pixel
// type, _Initialize settles format, size and data length, and Read copies the blocks into the
// store's CPU buffer. Compatible and _Initialize each consume a header, so the stream must stand
// at the header again between them.
bool IsPvrtcType(std::uint32_t type)
{
    return type == 0x0C || type == 0x0D || type == 0x18 || type == 0x19;
}

// The bit count and the alpha flag alone decide; the pixel type is tested only in Compatible.
PixelFormat FormatOf(PvrHeader const& header)
{
    bool const alpha = (header.flags & PvrHeader::kAlphaFlag) != 0;
    if (header.bitCount == 4)
        return alpha ? PVRTC4_RGBA : PVRTC4_RGB;
    if (header.bitCount == 2)
        return alpha ? PVRTC2_RGBA : PVRTC2_RGB;
    return PixelFormatNone;
}

} // namespace

bool PvrImageLoader::Compatible(SeekableStream* stream)
{
    PvrHeader header;
    return stream && header.Read(*stream) && IsPvrtcType(header.PixelType());
}

bool PvrImageLoader::_Initialize()
{
    PvrHeader header;
    if (!stream || !header.Read(*stream))
        return false;
    format = FormatOf(header);
    if (format == PixelFormatNone) {
        Norv::LogLine("graphics", "PVR file with %u bits per pixel refused", header.bitCount);
        return false;
    }
    width = header.width;
    height = header.height;
    dataSize = header.dataSize;
    if (dataSize > static_cast<unsigned>(stream->GetLength())) {
        Norv::LogLine("graphics", "PVR file claims more data than it holds");
        return false;
    }
    return IsSideAccepted(width, height);
}

Surface* PvrImageLoader::Read()
{
    // The capability is asked first, so without PVRTC support the stream is not touched.
    if (!GetGLCaps().pvrtc || !_Initialize())
        return nullptr;
    SmartPtr<PixelDataGL> store(new PixelDataGL(static_cast<int>(width), static_cast<int>(height), format));
    PixelDataGL::ImageData* image = store->GetImageData();
    // The buffer holds the top level; the levels below it are not read.
    std::size_t const bytes = std::min<std::size_t>(dataSize, image->size);
    // Seeking over the rest leaves the stream at the end of the texture data: with 43000 bytes
    // claimed and a buffer of 32768, it skips 10232.
    if (!ReadExactly(image->data, bytes) ||
        !stream->Seek(static_cast<int>(dataSize - bytes), SeekableStream::FromCurrent))
        return nullptr;
    return new Surface(store.Get());
}

} // namespace Norv
