// One texture for all the holders of the same PVR bytes.
#include "contrib/pvr/PVRTTextureShared.h"

#include "contrib/pvr/PVRTResourceFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct SharedTexture {
    // A file that holds these bytes, read again to tell apart two files of
    // the same digest: the bytes themselves are not kept.
    std::string file;
    size_t size;
    uint64_t digest;
    PVR_Texture_Header header;
    GLuint name;
    unsigned int holds;
};

// Only the thread that owns the GL context loads and releases textures.
// Never destroyed: holders that are themselves static give their textures
// back as the program ends, in no set order.
std::vector<SharedTexture>& HeldTextures()
{
    static auto* held = new std::vector<SharedTexture>;
    return *held;
}

// FNV-1a over the file's bytes.
uint64_t BytesDigest(const unsigned char* bytes, size_t size)
{
    uint64_t digest = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i)
        digest = (digest ^ bytes[i]) * 1099511628211ull;
    return digest;
}

bool FileHolds(std::string const& file, const void* bytes, size_t size)
{
    CPVRTResourceFile other(file.c_str());
    return other.IsOpen() && other.Size() == size && std::memcmp(other.DataPtr(), bytes, size) == 0;
}

} // namespace

EPVRTError PVRTTextureLoadShared(const char* fileName, GLuint* textureName, PVR_Texture_Header* headerOut)
{
    *textureName = 0;
    CPVRTResourceFile file(fileName);
    if (!file.IsOpen())
        return PVR_FAIL;
    const size_t size = file.Size();
    const uint64_t digest = BytesDigest(static_cast<const unsigned char*>(file.DataPtr()), size);
    std::vector<SharedTexture>& held = HeldTextures();
    for (SharedTexture& texture : held) {
        if (texture.size == size && texture.digest == digest && FileHolds(texture.file, file.DataPtr(), size)) {
            ++texture.holds;
            *textureName = texture.name;
            if (headerOut)
                *headerOut = texture.header;
            glBindTexture(GL_TEXTURE_2D, texture.name);
            return PVR_SUCCESS;
        }
    }
    PVR_Texture_Header header;
    if (PVRTTextureLoadFromMemory(file.DataPtr(), size, textureName, &header) != PVR_SUCCESS)
        return PVR_FAIL;
    held.push_back({fileName, size, digest, header, *textureName, 1});
    if (headerOut)
        *headerOut = header;
    return PVR_SUCCESS;
}

void PVRTTextureReleaseShared(GLuint textureName)
{
    if (!textureName)
        return;
    std::vector<SharedTexture>& held = HeldTextures();
    auto const texture = std::find_if(held.begin(), held.end(),
                                      [textureName](SharedTexture const& t) { return t.name == textureName; });
    if (texture != held.end() && --texture->holds > 0)
        return;
    if (texture != held.end())
        held.erase(texture);
    glDeleteTextures(1, &textureName);
}
