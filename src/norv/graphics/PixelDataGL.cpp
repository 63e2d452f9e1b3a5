// Texture stores: their sizes, padding, upload and freeing.
#include "norv/graphics/PixelDataGL.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "norv/application/AbstractApp.h"
#include "norv/base/core/LogLine.h"
#include "norv/graphics/Batcher.h"
#include "norv/graphics/DrawState.h"
#include "norv/graphics/OpaqueCover.h"
#include "norv/graphics/OpenGL.h"
#include "norv/graphics/OpenGLBatcher.h"
#include "norv/graphics/PixelDataRLE.h"

#ifndef GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG
#define GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG 0x8C00
#define GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG 0x8C01
#define GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG 0x8C02
#define GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG 0x8C03
#endif
#ifndef GL_ETC1_RGB8_OES
#define GL_ETC1_RGB8_OES 0x8D64
#endif

namespace Norv {

// Means "no framebuffer object". Zero cannot serve, because in GL it names the window's own
// framebuffer, which the window's store uses.
unsigned const PixelDataGL::invalid_fbo = ~0u;
// Plain pointers to the stores that can own a texture. CreateWindowStore does not enter its store,
// so Free, CheckIdle and LoadedBytes pass it over.
std::set<PixelDataGL*> PixelDataGL::s_textures;

namespace {

// Before OpenGL reports its limit: no implementation offers larger
// textures, and sizes stay far from integer overflow.
constexpr int kLargestTexture = 1 << 16;

// Uploads so far, each a value the frame fingerprints have not seen.
std::uint64_t s_uploads = 0;

struct GLFormat {
    GLenum internalFormat;
    GLenum format;  // 0 for compressed blocks
    GLenum type;
};

// Maps a store format to the arguments of the upload call. A zero in the middle field makes Reload
// take the compressed path. RGB888 and RGBA8888 data lie in memory with blue first, and a format
// not listed is uploaded as alpha only.
GLFormat GLFormatOf(PixelFormat format)
{
    switch (format) {
    case RGB565: return {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case RGB888: return {GL_RGB, GL_BGR, GL_UNSIGNED_BYTE};
    case RGBA8888:
    // Sized: Mesa's llvmpipe has drawn nothing from an unsized RGBA texture
    // of BGRA data once programs had been rebuilt.
    case RLE565A5: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
    case DXT1: return {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 0, GL_UNSIGNED_BYTE};
    case DXT5: return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, GL_UNSIGNED_BYTE};
    // Stores of these formats are only made where the GL offers them; the
    // image readers decode them in software elsewhere.
    case PVRTC2_RGB: return {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, 0, GL_UNSIGNED_BYTE};
    case PVRTC2_RGBA: return {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 0, GL_UNSIGNED_BYTE};
    case PVRTC4_RGB: return {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, 0, GL_UNSIGNED_BYTE};
    case PVRTC4_RGBA: return {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 0, GL_UNSIGNED_BYTE};
    case ETC1: return {GL_ETC1_RGB8_OES, 0, GL_UNSIGNED_BYTE};
    default: return {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE};
    }
}

// Block size in pixels and bytes of a compressed format; 0 bytes otherwise.
struct BlockLayout {
    int width;
    int height;
    int bytes;
};

// A 64x64 DXT1 texture has 16 x 16 blocks of 8 bytes, 2048 bytes in all. The default answers 0
// bytes, by which callers tell an uncompressed format, and sides of 1.
BlockLayout BlockLayoutOf(PixelFormat format)
{
    switch (format) {
    case DXT1:
    case PVRTC4_RGB:
    case PVRTC4_RGBA:
    case ETC1: return {4, 4, 8};
    case DXT5: return {4, 4, 16};
    case PVRTC2_RGB:
    case PVRTC2_RGBA: return {8, 4, 8};
    default: return {1, 1, 0};
    }
}

// Bytes of one pixel in the padded copy of a memory or RLE source.
int CopyBytesPerPixel(PixelFormat format)
{
    // Run-length rows are decoded to four bytes a pixel before they are copied, so the size in the
    // format table does not apply to them.
    return format == RLE565A5 ? 4 : GetPixelFormatInfo(format).bytesPerPixel;
}

// A side of the texture that holds an image side of `size` pixels: the
// size itself where the GL takes any size (no padded copy is then made and
// the texture takes no more memory than the image), else the next power of
// two. Block-compressed data keeps power-of-two sides: its readers fill
// whole blocks of them.
int TextureDimension(int size, PixelFormat format)
{
    int const limit = g_GL_caps.maxTextureSize > 0 ? std::min(g_GL_caps.maxTextureSize, kLargestTexture)
                                                   : kLargestTexture;
    if (g_GL_caps.npot && BlockLayoutOf(format).bytes == 0)
        return std::clamp(size, 1, limit);
    // A side of 300 gives 512, and 3000 under a limit of 2048 gives 2048, so the image is then
    // cropped. A size of 0 or less gives 1, which keeps the scale factors finite.
    int dimension = 1;
    while (dimension < size && dimension < limit)
        dimension <<= 1;
    return dimension;
}

} // namespace

PixelDataGL::ImageData::~ImageData()
{
    // The pixels may be borrowed: the constructor from a source can point straight at the source's
    // own bytes. They are deleted only when the source does not answer with the same pointer; a
    // padded copy or a zeroed buffer belongs to this record.
    if (data && !(source && source->GetData() == data))
        delete[] data;
}

void PixelDataGL::ImageData::SetFormat(PixelFormat format)
{
    GLFormat const gl = GLFormatOf(format);
    glInternalFormat = gl.internalFormat;
    glFormat = gl.format;
    glType = gl.type;
}

void PixelDataGL::ImageData::SetPtr(unsigned char* bytes, std::size_t byteCount)
{
    // The former pointer is not freed, so the callers here set pixels only on a record that holds
    // none yet. The bytes must come from new[] unless they are the source's own, as the destructor
    // uses delete[].
    data = bytes;
    size = byteCount;
}

PixelDataGL::PixelDataGL(PixelData* source)
{
    width = source->GetWidth();
    height = source->GetHeight();
    pitch = source->GetPitch();
    PixelFormat const sourceFormat = source->GetFormat();
    // Run-length pixels are stored decoded, so from here on the store counts as plain RGBA8888.
    format = sourceFormat == RLE565A5 ? RGBA8888 : sourceFormat;
    keyColor = source->GetKeyColor();
    imageData.reset(new ImageData(source));
    imageData->SetFormat(sourceFormat);
    // Needs format and imageData in place: the format decides whether the sides are rounded up,
    // and the sizes are copied into the record.
    SetTextureSize(width, height);

    int const bytes = CopyBytesPerPixel(sourceFormat);
    // Relies on the order of the PixelFormat values: those from A8 to RLE565A5 are the ones copied
    // here. For the others the store stays without pixels.
    if (sourceFormat > RLE565A5 || sourceFormat < A8) {
        // Block-compressed images are read straight into empty stores.
        Norv::LogLine("PixelDataGL", "cannot make a texture of a format %d image", sourceFormat);
    } else if (sourceFormat != RLE565A5 && width == textureWidth && height == textureHeight &&
               pitch == width * bytes && source->GetData()) {
        // No copy is needed when the image fills the texture and its rows are packed tightly. A
        // 300x200 RGB565 image with a pitch of 600 qualifies where textures may have any size;
        // rounded up to 512x256 it takes the padded copy instead.
        imageData->SetPtr(source->GetData(), static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
    } else {
        CopyPadded(*source);
        // Released only after the copy has read it; the padded copy now holds the pixels.
        source->ReleaseData();
    }
    s_textures.insert(this);
}

// Only the size and format are known yet. The decoder is kept until the first non-const GetData,
// which Reload calls before uploading.
PixelDataGL::PixelDataGL(int w, int h, PixelFormat f, Decoder decode)
    : decodeAtUpload(std::move(decode))
{
    width = w;
    height = h;
    format = f;
    pitch = w * GetPixelFormatInfo(f).bytesPerPixel;
    imageData.reset(new ImageData(nullptr));
    imageData->SetFormat(f);
    SetTextureSize(w, h);
    s_textures.insert(this);
}

PixelDataGL::PixelDataGL(int w, int h, PixelFormat f)
{
    width = w;
    height = h;
    pitch = w;
    // Run-length data cannot be uploaded as it is, so that format and invalid ones become RGB888.
    format = (f == RLE565A5 || !IsPixelFormatValid(f)) ? RGB888 : f;
    imageData.reset(new ImageData(nullptr));
    imageData->SetFormat(format);
    SetTextureSize(w, h);
    BlockLayout const block = BlockLayoutOf(format);
    if (block.bytes) {
        // Sides are rounded up to whole blocks: a 2x2 DXT1 texture still takes one block of 8
        // bytes, and a 64x32 ETC1 texture takes 16 x 8 blocks, 1024 bytes. Uncompressed stores get
        // no buffer, and Reload then passes null to allocate the texture only.
        std::size_t const blocks = static_cast<std::size_t>((textureWidth + block.width - 1) / block.width) *
                                   static_cast<std::size_t>((textureHeight + block.height - 1) / block.height);
        std::size_t const size = blocks * static_cast<std::size_t>(block.bytes);
        unsigned char* bytes = new unsigned char[size];
        std::memset(bytes, 0, size);
        imageData->SetPtr(bytes, size);
    }
    s_textures.insert(this);
}

PixelDataGL::PixelDataGL(WindowTag)
{
    // Framebuffer 0 is the window. The store counts as loaded though it has no texture, and _Free
    // returns early for it, so both values last.
    frameBuffer = 0;
    loaded = true;
}

PixelDataGL* PixelDataGL::CreateWindowStore(int w, int h, PixelFormat f)
{
    PixelDataGL* store = new PixelDataGL(WindowTag());
    store->width = w;
    store->height = h;
    store->pitch = w;
    store->format = f;
    // Comes after the format, which TextureDimension reads.
    store->SetTextureSize(w, h);
    return store;
}

PixelDataGL::~PixelDataGL()
{
    // The batcher must forget this store even when it has no texture: the
    // window's store is a destination too.
    if (g_batcher)
        g_batcher->DeleteNotify(this);
    _Free();
    imageData.reset();
    s_textures.erase(this);
}

void PixelDataGL::SetTextureSize(int w, int h)
{
    textureWidth = TextureDimension(w, format);
    textureHeight = TextureDimension(h, format);
    // Pixel positions become texture coordinates by the padded size: in a texture 512 wide, the
    // right edge of a 300 pixel image lies at 300/512, about 0.586.
    scaleX = 1.0f / static_cast<float>(textureWidth);
    scaleY = 1.0f / static_cast<float>(textureHeight);
    // The window's store has no image record.
    if (imageData) {
        imageData->textureWidth = textureWidth;
        imageData->textureHeight = textureHeight;
    }
}

void PixelDataGL::CopyPadded(PixelData& source)
{
    PixelFormat const sourceFormat = source.GetFormat();
    std::size_t const bytes = static_cast<std::size_t>(CopyBytesPerPixel(sourceFormat));
    std::size_t const rowBytes = static_cast<std::size_t>(textureWidth) * bytes;
    std::size_t const size = rowBytes * static_cast<std::size_t>(textureHeight);
    unsigned char* out = new unsigned char[size];
    // Pixels not written below stay zero, also when the function returns early because the source
    // has nothing usable.
    std::memset(out, 0, size);
    imageData->SetPtr(out, size);

    int const columns = std::clamp(width, 0, textureWidth);
    int const rows = std::clamp(height, 0, textureHeight);
    unsigned char const* data = source.GetData();
    bool const rle = sourceFormat == RLE565A5;
    unsigned char const* cursor = data;
    unsigned char const* const end = rle && data ? data + static_cast<PixelDataRLE&>(source).GetSize() : nullptr;
    // Holds one decoded row of the full image width, even if the texture is narrower, because
    // DecodeRow is asked for width pixels.
    std::unique_ptr<unsigned char[]> decoded(rle ? new unsigned char[static_cast<std::size_t>(std::max(width, 0)) * 4]
                                                 : nullptr);
    // A pitch shorter than the copied part of a row would make the copy run past the row's end.
    // Run-length sources are exempt, since their rows are copied from the decoded buffer.
    bool const pitchFits = source.GetPitch() >= 0 &&
                           static_cast<std::size_t>(source.GetPitch()) >= static_cast<std::size_t>(columns) * bytes;
    if (!data || (!rle && !pitchFits)) {
        Norv::LogLine("PixelDataGL", "source image has no pixels to upload");
        return;
    }
    bool malformed = false;
    for (int y = 0; y < rows; ++y) {
        unsigned char* row = out + static_cast<std::size_t>(y) * rowBytes;
        unsigned char const* sourceRow = data + static_cast<std::size_t>(y) * static_cast<std::size_t>(source.GetPitch());
        if (rle) {
            // Run-length rows have no fixed pitch, so each starts where the last one ended. A null
            // cursor marks a malformed stream; it is remembered so that the log gets one line
            // instead of one for each row.
            cursor = PixelDataRLE::DecodeRow(cursor, end, width, decoded.get());
            malformed = malformed || !cursor;
            sourceRow = decoded.get();
        }
        std::memcpy(row, sourceRow, static_cast<std::size_t>(columns) * bytes);
        // Repeats the last column across the padding, so that linear filtering at the image's edge
        // does not mix in zero pixels. For a 300 pixel row in a 512 texture, columns 300 to 511
        // copy column 299.
        for (int x = columns; x < textureWidth && columns > 0; ++x)
            std::memcpy(row + static_cast<std::size_t>(x) * bytes, row + static_cast<std::size_t>(columns - 1) * bytes,
                        bytes);
    }
    // Copies whole padded rows, so the corner is filled as well; this must follow the loop that
    // pads the columns.
    for (int y = rows; y < textureHeight && rows > 0; ++y)
        std::memcpy(out + static_cast<std::size_t>(y) * rowBytes, out + static_cast<std::size_t>(rows - 1) * rowBytes,
                    rowBytes);
    if (malformed)
        Norv::LogLine("PixelDataGL", "malformed run-length stream; the rest is left transparent");
}

void PixelDataGL::TakeDecodedPixels()
{
    // The decoder is taken out before it runs, so it is used once. A moved-from std::function has
    // an unspecified state, hence the explicit null.
    Decoder const decode = std::move(decodeAtUpload);
    decodeAtUpload = nullptr;
    SmartPtr<PixelDataGL> const decoded = decode();
    // The texture sizes were fixed from the announced size and format, so a picture that differs
    // in any of them cannot take this store's place.
    if (decoded && decoded->width == width && decoded->height == height && decoded->format == format
        && decoded->imageData && decoded->imageData->data) {
        // Swapping hands over the pixels without a copy; the decoded store is left with the empty
        // record.
        imageData.swap(decoded->imageData);
        return;
    }
    Norv::LogLine("PixelDataGL", "a %dx%d picture no longer decodes; it is left transparent", width, height);
    std::size_t const size = static_cast<std::size_t>(textureWidth) * static_cast<std::size_t>(textureHeight)
        * static_cast<std::size_t>(CopyBytesPerPixel(format));
    unsigned char* bytes = new unsigned char[size];
    std::memset(bytes, 0, size);
    imageData->SetPtr(bytes, size);
}

unsigned char* PixelDataGL::GetData()
{
    // Only this overload decodes; the const one below answers null while the decoder is still
    // waiting.
    if (decodeAtUpload)
        TakeDecodedPixels();
    return imageData ? imageData->data : nullptr;
}

unsigned char const* PixelDataGL::GetData() const
{
    return imageData ? imageData->data : nullptr;
}

float PixelDataGL::GetScaleX() const
{
    return scaleX;
}

float PixelDataGL::GetScaleY() const
{
    return scaleY;
}

int PixelDataGL::GetType() const
{
    return TypeGL;
}

std::size_t PixelDataGL::LoadedBytes()
{
    std::size_t bytes = 0;
    // Counts the padded size: an RGBA8888 image of 300x200 in a 512x256 texture adds 524288 bytes.
    for (PixelDataGL const* store : s_textures)
        if (store->loaded)
            bytes += static_cast<std::size_t>(store->textureWidth) * static_cast<std::size_t>(store->textureHeight)
                     * static_cast<std::size_t>(CopyBytesPerPixel(store->format));
    return bytes;
}

void PixelDataGL::ResetIdle()
{
    idleCounter = 0;
}

void PixelDataGL::Reload(int flags)
{
    // A picture known by its header is decoded here, at its first draw.
    GetData();
    // An existing texture name is kept, so a second Reload replaces the contents under the same
    // name.
    if (!texture)
        glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint const filter = (flags & 2) ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // GL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    // Rows of RGB888 and odd-width images are not padded to four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    GLFormat gl = GLFormatOf(format);
    unsigned char const* data = nullptr;
    std::size_t size = 0;
    if (imageData) {
        // The record's own GL format takes precedence, as it describes the bytes about to be
        // uploaded.
        gl = {imageData->glInternalFormat, imageData->glFormat, imageData->glType};
        data = imageData->data;
        size = imageData->size;
    }
    // Compressed uploads need real data and are skipped without it. For the others a null pointer
    // allocates the texture and leaves its contents undefined.
    if (gl.format == 0) {
        if (data)
            glCompressedTexImage2D(GL_TEXTURE_2D, 0, gl.internalFormat, textureWidth, textureHeight, 0,
                                   static_cast<GLsizei>(size), data);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(gl.internalFormat), textureWidth, textureHeight, 0,
                     gl.format, gl.type, data);
    }
    // GL has copied the pixels by now. They are kept only while idle textures may be freed by
    // CheckIdle, so that a later Reload can upload them again.
    if (!IdleTracking())
        imageData.reset();
    loaded = true;
    opaqueKnown = false;
    // New pixels under an old texture name: the next frame is unlike the last.
    if (OpenGLBatcher* batcher = DrawingBatcher()) {
        ++s_uploads;
        batcher->Fold(&s_uploads, sizeof s_uploads);
    }
}

void PixelDataGL::_Free()
{
    // Also keeps the window's store as it is: it has no texture, so its framebuffer and its loaded
    // flag are left alone. The CPU pixels are not touched here in either case.
    if (!texture)
        return;
    if (frameBuffer != invalid_fbo && frameBuffer != 0)
        glDeleteFramebuffersEXT(1, &frameBuffer);
    frameBuffer = invalid_fbo;
    glDeleteTextures(1, &texture);
    texture = 0;
    loaded = false;
    opaqueKnown = false;
}

RectT<int> PixelDataGL::OpaqueTexels()
{
    if (opaqueKnown)
        return opaqueTexels;
    // Set before the early returns, so an empty answer is remembered too. Reload and _Free clear
    // the flag, because the pixels may then change.
    opaqueKnown = true;
    opaqueTexels = RectT<int>();
    // A store with a framebuffer is a drawing target whose contents change without a Reload, so it
    // claims no opaque texels.
    if (!loaded || frameBuffer != invalid_fbo)
        return opaqueTexels;
    if (!PixelFormatHasAlpha(format)) {
        opaqueTexels = RectT<int>(0, 0, textureWidth, textureHeight);
        return opaqueTexels;
    }
    std::vector<std::uint8_t> alpha(std::size_t(textureWidth) * std::size_t(textureHeight));
    glBindTexture(GL_TEXTURE_2D, texture);
    // The buffer holds exactly one byte a texel. With GL's default alignment of 4, rows 301 wide
    // would be written 304 bytes apart and run past its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    // The rectangle is in texels of the padded texture, which is why NoteOpaqueCover passes the
    // texture's size along with it.
    opaqueTexels = LargestOpaqueRect(alpha.data(), textureWidth, textureHeight);
    return opaqueTexels;
}

void PixelDataGL::Free()
{
    // _Free changes neither the set nor the stores' CPU pixels.
    for (PixelDataGL* store : s_textures)
        store->_Free();
}

bool PixelDataGL::IdleTracking()
{
    AbstractApp const* app = AbstractApp::s_application;
    return app && (app->GetFlags() & AbstractApp::CheckTexturesIdle);
}

void PixelDataGL::CheckIdle()
{
    for (PixelDataGL* store : s_textures) {
        // The counter rises at each call and ResetIdle sets it back to 0, so a texture goes at the
        // kIdleFrames-th call in a row without use. With a limit of 3, that is the third call.
        if (++store->idleCounter >= kIdleFrames && store->texture)
            store->_Free();
    }
}

} // namespace Norv
