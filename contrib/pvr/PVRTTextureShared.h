// Textures of PVR files held by several owners at once: the board's models
// name many pictures more than once, under the same name or another, and
// each texture held twice costs its whole mip chain again in the driver.
#pragma once

#include "contrib/pvr/PVRTError.h"
#include "contrib/pvr/PVRTTexture.h"

// Loads the file as PVRTTextureLoadFromPVR does (every level, PVRTC decoded
// where the GL lacks it), unless a texture made from the very same bytes is
// held already: then hands back that one, bound. Each success is one hold,
// given back with PVRTTextureReleaseShared.
EPVRTError PVRTTextureLoadShared(const char* fileName, GLuint* textureName, PVR_Texture_Header* headerOut = nullptr);

// Gives back one hold; the last one deletes the texture. A texture that
// was not handed out shared (0 aside) is deleted at once.
void PVRTTextureReleaseShared(GLuint textureName);
