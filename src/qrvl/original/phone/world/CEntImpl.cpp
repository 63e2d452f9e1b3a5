// Loading a shared model: POD scene, buffers and textures.
#include "qrvl/original/phone/world/CEntImpl.h"

#include "contrib/pvr/PVRTModelPODTools.h"
#include "contrib/pvr/PVRTTextureShared.h"
#include "norv/base/core/LogLine.h"
#include "norv/base/core/NarrowString.h"

#include <algorithm>

namespace {

// The texture's extension as the exporter stored it, replaced by ".pvr".
constexpr size_t kExtensionLength = 4;
// Pixel types of a PVR file that carry alpha: RGBA 4444, 5551 and 8888,
// luminance-alpha 88, BGRA 8888 and 8-bit alpha.
bool PixelTypeHasAlpha(unsigned int type)
{
    switch (type) {
    case OGL_RGBA_4444: case OGL_RGBA_5551: case OGL_RGBA_8888: case OGL_AI_88: case OGL_BGRA_8888: case OGL_A_8:
        return true;
    default: return false;
    }
}

// Whether every texel of every level the texture has is fully opaque, as
// OpenGL holds it, whatever its file's header said.
bool TextureIsSolid(GLuint texture)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint alphaBits = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
    bool solid = true;
    if (alphaBits > 0) {
        GLint packAlignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        std::vector<unsigned char> alpha;
        for (GLint level = 0; solid; ++level) {
            GLint width = 0;
            GLint height = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
            if (width <= 0 || height <= 0)
                break;
            alpha.resize(std::size_t(width) * std::size_t(height));
            glGetTexImage(GL_TEXTURE_2D, level, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
            solid = std::all_of(alpha.begin(), alpha.end(), [](unsigned char a) { return a == 255; });
        }
        glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return solid;
}

// Whether the mesh's vertex colours, if it has any, are all fully opaque:
// the fourth byte of each, its alpha as OpenGL reads four bytes a colour.
bool ColoursSolid(SPODMesh const& mesh)
{
    CPODData const& colours = mesh.sVtxColours;
    if (colours.n == 0)
        return true;
    if (!mesh.pInterleaved || colours.Offset() + 4 > colours.nStride)
        return false;
    unsigned char const* colour = mesh.pInterleaved + colours.Offset();
    for (unsigned int v = 0; v < mesh.nNumVertex; ++v, colour += colours.nStride)
        if (colour[3] != 255)
            return false;
    return true;
}

Norv::NarrowString TexturePath(char const* folder, char const* storedName)
{
    Norv::NarrowString name(storedName ? storedName : "");
    name = name.substr(0, name.size() > kExtensionLength ? name.size() - kExtensionLength : 0);
    return Norv::NarrowString(folder) + name + ".pvr";
}

void ReleaseTextures(std::vector<GLuint> const& textures)
{
    for (GLuint texture : textures)
        PVRTTextureReleaseShared(texture);
}

} // namespace

CEntImpl::~CEntImpl()
{
    if (!vertexBuffers.empty())
        glDeleteBuffers(GLsizei(vertexBuffers.size()), vertexBuffers.data());
    for (GLuint buffer : indexBuffers)
        if (buffer)
            glDeleteBuffers(1, &buffer);
    if (!textureOwner)
        ReleaseTextures(textures);
}

void CEntImpl::ShareTextures(CEntImpl& owner)
{
    if (!textureOwner)
        ReleaseTextures(textures);
    textures = owner.textures;
    alphaFlags = owner.alphaFlags;
    solidTextures = owner.solidTextures;
    textureOwner = &owner;
}

void CEntImpl::Load(char const* file, char const* folder)
{
    if (!LoadModel((Norv::NarrowString(folder) + file).c_str()))
        return;
    if (!LoadVBOs())
        return;
    LoadTextures(folder);
}

void CEntImpl::LoadTextures(char const* folder)
{
    textures.assign(model.nNumMaterial, 0);
    alphaFlags.assign(model.nNumMaterial, 0);
    // Drawn untextured, a material without a texture is as solid as its
    // colours.
    solidTextures.assign(model.nNumMaterial, 1);
    for (unsigned int i = 0; i < model.nNumMaterial; ++i) {
        int const texture = model.pMaterial[i].nIdxTexDiffuse;
        if (texture < 0 || unsigned(texture) >= model.nNumTexture)
            continue;
        Norv::NarrowString const path = TexturePath(folder, model.pTexture[texture].pszName);
        // The loader hands back the header it read: the file is read once.
        PVR_Texture_Header header;
        if (PVRTTextureLoadShared(path.c_str(), &textures[i], &header) != PVR_SUCCESS) {
            textures[i] = 0;
            continue;
        }
        alphaFlags[i] = PixelTypeHasAlpha(header.pixelFormatFlags & PVRTEX_PIXELTYPE) ? 1 : 0;
        solidTextures[i] = TextureIsSolid(textures[i]) ? 1 : 0;
    }
}

bool CEntImpl::DrawsSolid(unsigned int mesh, int material) const
{
    bool const colours = mesh < solidColours.size() && solidColours[mesh];
    if (material < 0)
        return colours;
    return colours && unsigned(material) < solidTextures.size() && solidTextures[std::size_t(material)];
}

bool CEntImpl::LoadVBOs()
{
    if (model.nNumMesh == 0 || !model.pMesh[0].pInterleaved)
        return false;
    vertexBuffers.assign(model.nNumMesh, 0);
    indexBuffers.assign(model.nNumMesh, 0);
    spheres.clear();
    boxes.clear();
    solidColours.clear();
    for (unsigned int i = 0; i < model.nNumMesh; ++i) {
        spheres.push_back(ViewCulling::Around(model.pMesh[i]));
        boxes.push_back(ViewCulling::BoxAround(model.pMesh[i]));
        solidColours.push_back(ColoursSolid(model.pMesh[i]) ? 1 : 0);
    }
    glGenBuffers(GLsizei(model.nNumMesh), vertexBuffers.data());
    for (unsigned int i = 0; i < model.nNumMesh; ++i) {
        SPODMesh& mesh = model.pMesh[i];
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers[i]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.sVertex.nStride) * mesh.nNumVertex, mesh.pInterleaved,
                     GL_STATIC_DRAW);
        if (mesh.sFaces.pData) {
            glGenBuffers(1, &indexBuffers[i]);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffers[i]);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(PVRTModelPODCountIndices(mesh)) * sizeof(GLushort),
                         mesh.sFaces.pData, GL_STATIC_DRAW);
        }
        // Everything draws from the buffers from now on.
        PVRTModelPODReleaseGeometry(mesh);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return true;
}

bool CEntImpl::LoadModel(char const* path)
{
    if (model.ReadFromFile(path) == 0)
        return true;
    // The model then draws nothing; the game goes on without it.
    Norv::LogLine("world", "Model cannot be read: %s", path);
    return false;
}
