// Turning image files into surfaces.
#include "norv/graphics/LoadSurface.h"

#include "norv/graphics/ImageLoader.h"
#include "norv/graphics/Surface.h"
#include "norv/vfs/UnusableFile.h"
#include "norv/vfs/Vfs.h"

namespace Norv {

Surface* LoadSurface(SeekableStream* stream)
{
    if (!stream)
        return nullptr;
    SmartPtr<ImageLoader> reader(ImageLoader::Create(stream));
    Surface* surface = reader ? reader->Read() : nullptr;
    if (!surface)
        ReportUnusableFile(stream);
    return surface;
}

Surface* LoadSurface(NarrowString const& name)
{
    SmartPtr<SeekableStream> file(OpenFile(name.c_str()));
    return LoadSurface(file.Get());
}

} // namespace Norv
