// Turning image files into surfaces.
#include "norv/graphics/LoadSurface.h"

#include "norv/graphics/ImageLoader.h"
#include "norv/graphics/PixelDataGL.h"
#include "norv/graphics/Surface.h"
#include "norv/vfs/UnusableFile.h"
#include "norv/vfs/Vfs.h"

namespace Norv {

namespace {

// The most bytes of pixels a picture decoded at its first draw may have:
// on a loaded machine the software renderer's frame waits a few
// milliseconds for one this size, where a larger picture (a screen-wide
// panel, about 1 MiB) would hold up that frame visibly.
constexpr std::size_t kLargestPictureDecodedWhenDrawn = 256 * 1024;

Surface* ReadOrReport(SeekableStream* stream, ImageLoader* reader)
{
    Surface* surface = reader ? reader->Read() : nullptr;
    if (!surface)
        ReportUnusableFile(stream);
    return surface;
}

// The texture store of the named picture, decoded now; null when it does
// not decode.
SmartPtr<PixelDataGL> DecodeStore(NarrowString const& name)
{
    SmartPtr<Surface> const surface(LoadSurface(name));
    PixelData* pixels = surface ? surface->GetPixelData() : nullptr;
    if (!pixels || pixels->GetType() != PixelData::TypeGL)
        return SmartPtr<PixelDataGL>();
    return SmartPtr<PixelDataGL>(static_cast<PixelDataGL*>(pixels));
}

} // namespace

Surface* LoadSurface(SeekableStream* stream)
{
    if (!stream)
        return nullptr;
    SmartPtr<ImageLoader> const reader(ImageLoader::Create(stream));
    return ReadOrReport(stream, reader.Get());
}

Surface* LoadSurface(NarrowString const& name)
{
    SmartPtr<SeekableStream> file(OpenFile(name.c_str()));
    return LoadSurface(file.Get());
}

Surface* LoadSurfaceDecodedWhenDrawn(NarrowString const& name)
{
    SmartPtr<SeekableStream> const file(OpenFile(name.c_str()));
    if (!file)
        return nullptr;
    SmartPtr<ImageLoader> reader(ImageLoader::Create(file.Get()));
    if (!reader || !reader->ReadsRows())
        return ReadOrReport(file.Get(), reader.Get());
    if (!reader->Initialize()) {
        ReportUnusableFile(file.Get());
        return nullptr;
    }
    int const width = reader->GetWidth();
    int const height = reader->GetHeight();
    PixelFormat const format = reader->GetPixelFormat();
    std::size_t const bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height)
        * static_cast<std::size_t>(GetPixelFormatInfo(format).bytesPerPixel);
    if (bytes > kLargestPictureDecodedWhenDrawn) {
        // The header is read: a new reader decodes the file from its start.
        reader = nullptr;
        return LoadSurface(file.Get());
    }
    return new Surface(new PixelDataGL(width, height, format, [name] { return DecodeStore(name); }));
}

} // namespace Norv
