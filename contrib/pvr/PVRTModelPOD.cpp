// A POD model's life and animation: the cache, frames, local and world
// transforms, bones, cameras and lights.
#include "contrib/pvr/PVRTModelPOD.h"

#include "contrib/pvr/PVRTError.h"
#include "contrib/pvr/PVRTMatrix.h"
#include "contrib/pvr/PVRTQuaternion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// The animation state and the per-node cache of world matrices.
struct SPVRTPODImpl {
    // The exact value last given to SetFrame; GetWorldMatrix compares it with pfCache to see
    // whether a cached matrix still holds.
    float fFrame;
    // Fraction of the way from key nFrame to the key after it.
    float fBlend;
    int nFrame;
    // Frame for which each node's cached world matrix was computed.
    float* pfCache;
    // Entry i holds only for the frame stored in pfCache[i]; GetWorldMatrix refreshes it on
    // demand.
    PVRTMATRIXf* pWmCache;
    // Frame-0 matrices, written by FlushCache alone and served without looking at pfCache.
    PVRTMATRIXf* pWmZeroCache;
    // The scene was adopted from the caller, who keeps owning it.
    bool bFromMemory;
};

namespace {

// Clears the pointer but keeps the stream's type, count and stride, so the mesh layout stays
// readable.
void FreeData(CPODData& data)
{
    free(data.pData);
    data.pData = nullptr;
}

void FreeMesh(SPODMesh& mesh)
{
    FreeData(mesh.sFaces);
    free(mesh.pnStripLength);
    // An interleaved mesh's streams hold offsets into its block.
    if (mesh.pInterleaved || mesh.bGeometryReleased) {
        // Freeing a stream's offset as if it were a pointer would corrupt the heap, so only the
        // block itself goes.
        free(mesh.pInterleaved);
    } else {
        CPODData* const streams[] = {&mesh.sVertex, &mesh.sNormals, &mesh.sTangents, &mesh.sBinormals,
            &mesh.sVtxColours, &mesh.sBoneIdx, &mesh.sBoneWeight};
        for (CPODData* stream : streams)
            FreeData(*stream);
        for (unsigned int i = 0; mesh.psUVW && i < mesh.nNumUVW; ++i)
            FreeData(mesh.psUVW[i]);
    }
    free(mesh.psUVW);
    mesh.sBoneBatches.Release();
}

// Channels a node lacks are null, which free accepts, so none needs a test.
void FreeNode(SPODNode& node)
{
    free(node.pszName);
    free(node.pnAnimPositionIdx);
    free(node.pfAnimPosition);
    free(node.pnAnimRotationIdx);
    free(node.pfAnimRotation);
    free(node.pnAnimScaleIdx);
    free(node.pfAnimScale);
    free(node.pnAnimMatrixIdx);
    free(node.pfAnimMatrix);
}

// Frees every array of the scene; the record itself is left as it is.
void FreeScene(SPODScene& scene)
{
    // Testing the array as well as the count lets a half-filled scene, with counts set but arrays
    // still null, be freed.
    for (unsigned int i = 0; scene.pCamera && i < scene.nNumCamera; ++i)
        free(scene.pCamera[i].pfAnimFOV);
    free(scene.pCamera);
    free(scene.pLight);
    for (unsigned int i = 0; scene.pMaterial && i < scene.nNumMaterial; ++i) {
        free(scene.pMaterial[i].pszName);
        free(scene.pMaterial[i].pszEffectFile);
        free(scene.pMaterial[i].pszEffectName);
    }
    free(scene.pMaterial);
    for (unsigned int i = 0; scene.pMesh && i < scene.nNumMesh; ++i)
        FreeMesh(scene.pMesh[i]);
    free(scene.pMesh);
    for (unsigned int i = 0; scene.pNode && i < scene.nNumNode; ++i)
        FreeNode(scene.pNode[i]);
    free(scene.pNode);
    for (unsigned int i = 0; scene.pTexture && i < scene.nNumTexture; ++i)
        free(scene.pTexture[i].pszName);
    free(scene.pTexture);
}

PVRTQUATERNIONf QuaternionAt(float const* key)
{
    return {key[0], key[1], key[2], key[3]};
}

PVRTVECTOR3f Vector3At(float const* key)
{
    return {key[0], key[1], key[2]};
}

} // namespace

// Value-initialising the base zeroes every pointer and count, so Destroy works on a model that was
// never loaded.
CPVRTModelPOD::CPVRTModelPOD() : SPODScene(), m_pImpl(nullptr)
{
}

CPVRTModelPOD::~CPVRTModelPOD()
{
    Destroy();
}

void CPVRTModelPOD::Destroy()
{
    // The ownership flag lives in m_pImpl, so the scene has to be dealt with before DestroyImpl
    // frees that record.
    if (!(m_pImpl && m_pImpl->bFromMemory))
        FreeScene(*this);
    DestroyImpl();
    // Assigning through the base resets the scene fields only; the model's own assignment is
    // deleted. With all pointers null afterwards, a second Destroy does nothing.
    SPODScene& scene = *this;
    scene = SPODScene();
}

void CPVRTModelPOD::DestroyImpl()
{
    if (!m_pImpl)
        return;
    free(m_pImpl->pfCache);
    free(m_pImpl->pWmCache);
    free(m_pImpl->pWmZeroCache);
    free(m_pImpl);
    m_pImpl = nullptr;
}

int CPVRTModelPOD::InitImpl()
{
    // DestroyImpl frees the record holding this flag, so it is saved here and put back into the
    // new one.
    bool const fromMemory = m_pImpl && m_pImpl->bFromMemory;
    DestroyImpl();
    // Zeroed memory leaves the three array pointers null, so DestroyImpl can clean up after a
    // partial failure below.
    m_pImpl = static_cast<SPVRTPODImpl*>(calloc(1, sizeof(SPVRTPODImpl)));
    if (!m_pImpl)
        return 1;
    m_pImpl->bFromMemory = fromMemory;
    // At least one element, because calloc may return null for a size of zero, which would look
    // like a failed allocation.
    size_t const nodes = std::max(nNumNode, 1u);
    m_pImpl->pfCache = static_cast<float*>(calloc(nodes, sizeof(float)));
    m_pImpl->pWmCache = static_cast<PVRTMATRIXf*>(calloc(nodes, sizeof(PVRTMATRIXf)));
    m_pImpl->pWmZeroCache = static_cast<PVRTMATRIXf*>(calloc(nodes, sizeof(PVRTMATRIXf)));
    if (!m_pImpl->pfCache || !m_pImpl->pWmCache || !m_pImpl->pWmZeroCache) {
        DestroyImpl();
        return 1;
    }
    FlushCache();
    return 0;
}

// Needs the arrays InitImpl allocates for the current nNumNode. The cache does not notice edited
// nodes or keys, so call this after changing them; it leaves the model at frame 0.
void CPVRTModelPOD::FlushCache()
{
    // GetWorldMatrixNoCache reads the current frame, so this must come before the loop.
    SetFrame(0.0f);
    for (unsigned int i = 0; i < nNumNode; ++i) {
        GetWorldMatrixNoCache(m_pImpl->pWmZeroCache[i], pNode[i]);
        m_pImpl->pWmCache[i] = m_pImpl->pWmZeroCache[i];
        m_pImpl->pfCache[i] = 0.0f;
    }
}

// Splits the frame into a key number and a blend: 12.25 gives nFrame 12 and fBlend 0.25. No matrix
// is computed here; cached ones go stale simply because pfCache no longer equals fFrame.
void CPVRTModelPOD::SetFrame(float frame)
{
    if (!m_pImpl)
        return;
    // A scene without frames stays on its first key with no blending, whatever frame is asked for.
    if (nNumFrame) {
        m_pImpl->nFrame = static_cast<int>(frame);
        m_pImpl->fBlend = frame - static_cast<float>(m_pImpl->nFrame);
    } else {
        m_pImpl->nFrame = 0;
        m_pImpl->fBlend = 0.0f;
    }
    m_pImpl->fFrame = frame;
}

float const* CPVRTModelPOD::Key(float const* keys, unsigned int const* indices, unsigned int keySize, bool next) const
{
    // Frames outside the keys hold the nearest key; the interval after the
    // last key holds the last one.
    int const lastFrame = static_cast<int>(std::max(nNumFrame, 1u)) - 1;
    // With 10 frames and nFrame 9, the current key is 9 and the next, 10, is clamped to 9 too, so
    // blending the pair changes nothing.
    int const current = m_pImpl ? m_pImpl->nFrame : 0;
    unsigned int const frame = static_cast<unsigned int>(std::clamp(current + (next ? 1 : 0), 0, lastFrame));
    // Entries of indices are offsets in floats, not key numbers, so they are not multiplied by
    // keySize. Without them, frame 3 of a 7-float key starts at float 21.
    return keys + (indices ? indices[frame] : frame * keySize);
}

void CPVRTModelPOD::GetScalingMatrix(PVRTMATRIXf& out, SPODNode const& node) const
{
    if (!node.pfAnimScale) {
        PVRTMatrixIdentityF(out);
        return;
    }
    // Without the animation flag the first key serves for every frame.
    PVRTVECTOR3f scale = Vector3At(node.pfAnimScale);
    if (node.nAnimFlags & ePODHasScaleAni) {
        // Scale keys are seven floats apart, but only the first three are used.
        PVRTMatrixVec3LerpF(scale, Vector3At(Key(node.pfAnimScale, node.pnAnimScaleIdx, 7, false)),
            Vector3At(Key(node.pfAnimScale, node.pnAnimScaleIdx, 7, true)), m_pImpl ? m_pImpl->fBlend : 0.0f);
    }
    PVRTMatrixScalingF(out, scale.x, scale.y, scale.z);
}

void CPVRTModelPOD::GetRotationMatrix(PVRTMATRIXf& out, SPODNode const& node) const
{
    if (!node.pfAnimRotation) {
        PVRTMatrixIdentityF(out);
        return;
    }
    PVRTQUATERNIONf rotation = QuaternionAt(node.pfAnimRotation);
    if (node.nAnimFlags & ePODHasRotationAni) {
        // Rotations are quaternions of four floats, blended along the arc, where a component-wise
        // blend would not keep unit length.
        PVRTMatrixQuaternionSlerpF(rotation, QuaternionAt(Key(node.pfAnimRotation, node.pnAnimRotationIdx, 4, false)),
            QuaternionAt(Key(node.pfAnimRotation, node.pnAnimRotationIdx, 4, true)), m_pImpl ? m_pImpl->fBlend : 0.0f);
    }
    PVRTMatrixRotationQuaternionF(out, rotation);
}

void CPVRTModelPOD::GetTranslation(PVRTVECTOR3f& out, SPODNode const& node) const
{
    if (!node.pfAnimPosition)
        return;
    if (node.nAnimFlags & ePODHasPositionAni) {
        PVRTMatrixVec3LerpF(out, Vector3At(Key(node.pfAnimPosition, node.pnAnimPositionIdx, 3, false)),
            Vector3At(Key(node.pfAnimPosition, node.pnAnimPositionIdx, 3, true)), m_pImpl ? m_pImpl->fBlend : 0.0f);
    } else {
        out = Vector3At(node.pfAnimPosition);
    }
}

void CPVRTModelPOD::GetTranslationMatrix(PVRTMATRIXf& out, SPODNode const& node) const
{
    // GetTranslation leaves its output alone for a node without position keys, so the zero start
    // makes that case an identity matrix.
    PVRTVECTOR3f position = {0.0f, 0.0f, 0.0f};
    GetTranslation(position, node);
    PVRTMatrixTranslationF(out, position.x, position.y, position.z);
}

// Matrix keys are not blended: the key of nFrame is copied whole and fBlend is ignored, so such
// nodes step from frame to frame.
void CPVRTModelPOD::GetTransformationMatrix(PVRTMATRIXf& out, SPODNode const& node) const
{
    if (!node.pfAnimMatrix) {
        PVRTMatrixIdentityF(out);
        return;
    }
    float const* key = node.pfAnimMatrix;
    if (node.nAnimFlags & ePODHasMatrixAni)
        key = Key(node.pfAnimMatrix, node.pnAnimMatrixIdx, 16, false);
    std::memcpy(out.f, key, sizeof out.f);
}

PVRTMat4 CPVRTModelPOD::GetRotationMatrix(SPODNode const& node) const
{
    PVRTMat4 m;
    GetRotationMatrix(m, node);
    return m;
}

PVRTMat4 CPVRTModelPOD::GetScalingMatrix(SPODNode const& node) const
{
    PVRTMat4 m;
    GetScalingMatrix(m, node);
    return m;
}

PVRTMat4 CPVRTModelPOD::GetTranslationMatrix(SPODNode const& node) const
{
    PVRTMat4 m;
    GetTranslationMatrix(m, node);
    return m;
}

PVRTVec3 CPVRTModelPOD::GetTranslation(SPODNode const& node) const
{
    PVRTVec3 position;
    GetTranslation(position, node);
    return position;
}

void CPVRTModelPOD::GetWorldMatrixNoCache(PVRTMATRIXf& out, SPODNode const& node) const
{
    // Each node's local transform applies before its parent's; the walk up
    // stops after as many steps as there are nodes, so a parent loop in an
    // adopted scene cannot hang it.
    SPODNode const* current = &node;
    PVRTMATRIXf world;
    PVRTMatrixIdentityF(world);
    // Counting from 0 up to and including nNumNode admits one matrix more than there are nodes,
    // enough for a node outside pNode whose parents run through the whole scene.
    for (unsigned int steps = 0; current && steps <= nNumNode; ++steps) {
        PVRTMATRIXf local;
        // A node with matrix keys uses them alone; its scale, rotation and position keys are then
        // ignored.
        if (current->pfAnimMatrix) {
            GetTransformationMatrix(local, *current);
        } else {
            PVRTMATRIXf scaling, rotation, translation;
            GetScalingMatrix(scaling, *current);
            GetRotationMatrix(rotation, *current);
            GetTranslationMatrix(translation, *current);
            // Scale, then rotation, then translation: in any other order the node's position would
            // itself be scaled or turned. The next product has local as both input and output, so
            // PVRTMatrixMultiplyF must go on allowing that.
            PVRTMatrixMultiplyF(local, scaling, rotation);
            PVRTMatrixMultiplyF(local, local, translation);
        }
        PVRTMatrixMultiplyF(world, world, local);
        int const parent = current->nIdxParent;
        // A negative or out-of-range parent index marks a root and ends the walk.
        current = (parent >= 0 && static_cast<unsigned int>(parent) < nNumNode) ? &pNode[parent] : nullptr;
    }
    out = world;
}

PVRTMat4 CPVRTModelPOD::GetWorldMatrixNoCache(SPODNode const& node) const
{
    PVRTMat4 m;
    GetWorldMatrixNoCache(m, node);
    return m;
}

// Meaningful only for an element of pNode; GetWorldMatrix checks the range before it uses the
// result.
unsigned int CPVRTModelPOD::NodeIndex(SPODNode const& node) const
{
    return static_cast<unsigned int>(&node - pNode);
}

// Although const, this writes to the cache behind m_pImpl, so threads sharing a model need their
// own locking.
void CPVRTModelPOD::GetWorldMatrix(PVRTMATRIXf& out, SPODNode const& node) const
{
    unsigned int const index = NodeIndex(node);
    // A node that is not in pNode, such as a caller's copy, has no cache slot and is computed each
    // time.
    if (!m_pImpl || !pNode || &node < pNode || index >= nNumNode) {
        GetWorldMatrixNoCache(out, node);
        return;
    }
    // Frame 0 leaves pWmCache and pfCache alone, so matrices cached for another frame survive the
    // detour through frame 0 in GetBoneWorldMatrix.
    if (m_pImpl->fFrame == 0.0f) {
        out = m_pImpl->pWmZeroCache[index];
        return;
    }
    if (!(m_pImpl->pfCache[index] == m_pImpl->fFrame)) {
        GetWorldMatrixNoCache(m_pImpl->pWmCache[index], node);
        m_pImpl->pfCache[index] = m_pImpl->fFrame;
    }
    out = m_pImpl->pWmCache[index];
}

PVRTMat4 CPVRTModelPOD::GetWorldMatrix(SPODNode const& node) const
{
    PVRTMat4 m;
    GetWorldMatrix(m, node);
    return m;
}

// Multiplies the mesh's rest matrix, the inverse of the bone's rest matrix and the bone's current
// matrix. For unrotated nodes with the mesh at 0 and a bone moving from x = 5 to x = 8, a vertex
// at 6 lies 1 from the bone and ends at 9. Rest means frame 0.
void CPVRTModelPOD::GetBoneWorldMatrix(PVRTMATRIXf& out, SPODNode const& meshNode, SPODNode const& boneNode)
{
    float const frame = m_pImpl ? m_pImpl->fFrame : 0.0f;
    SetFrame(0.0f);
    PVRTMATRIXf meshRest, boneRest;
    GetWorldMatrix(meshRest, meshNode);
    GetWorldMatrix(boneRest, boneNode);
    PVRTMatrixInverseF(boneRest, boneRest);
    PVRTMatrixMultiplyF(out, meshRest, boneRest);

    // Restores the caller's frame, and must come before the query below, which wants the bone's
    // current pose.
    SetFrame(frame);
    PVRTMATRIXf bone;
    GetWorldMatrix(bone, boneNode);
    PVRTMatrixMultiplyF(out, out, bone);
}

PVRTMat4 CPVRTModelPOD::GetBoneWorldMatrix(SPODNode const& meshNode, SPODNode const& boneNode)
{
    PVRTMat4 m;
    GetBoneWorldMatrix(m, meshNode, boneNode);
    return m;
}

// Here c is an index into pCamera, which callers take from the camera node's nIdx. Keys of 0.8 and
// 1.0 with a blend of 0.5 give 0.9.
float CPVRTModelPOD::CameraFov(unsigned int c) const
{
    SPODCamera const& camera = pCamera[c];
    if (!camera.pfAnimFOV)
        return camera.fFOV;
    float const* key = Key(camera.pfAnimFOV, nullptr, 1, false);
    float const* next = Key(camera.pfAnimFOV, nullptr, 1, true);
    return *key + (*next - *key) * (m_pImpl ? m_pImpl->fBlend : 0.0f);
}

float CPVRTModelPOD::GetCamera(PVRTVECTOR3f& eye, PVRTVECTOR3f& target, PVRTVECTOR3f& up, unsigned int c) const
{
    // Nodes are ordered meshes, lights, cameras: with 10 mesh nodes and 2 lights, camera 1 is node
    // 13. The number c is not checked.
    SPODNode const& node = pNode[nNumMeshNode + nNumLight + c];
    PVRTMATRIXf world;
    GetWorldMatrix(world, node);
    // The camera looks down its negative Y axis with its negative Z up.
    eye = {world.f[12], world.f[13], world.f[14]};
    // The target lies one Y axis away from the eye, so a scaled node changes that distance; up is
    // not normalised either.
    target = {eye.x - world.f[4], eye.y - world.f[5], eye.z - world.f[6]};
    up = {-world.f[8], -world.f[9], -world.f[10]};
    return CameraFov(static_cast<unsigned int>(node.nIdx));
}

float CPVRTModelPOD::GetCameraPos(PVRTVECTOR3f& eye, PVRTVECTOR3f& target, unsigned int c) const
{
    SPODNode const& node = pNode[nNumMeshNode + nNumLight + c];
    PVRTMATRIXf world;
    GetWorldMatrix(world, node);
    eye = {world.f[12], world.f[13], world.f[14]};
    SPODCamera const& camera = pCamera[node.nIdx];
    // nIdxTarget indexes pNode directly, without the mesh and light offset. When it is negative,
    // target keeps the caller's value.
    if (camera.nIdxTarget >= 0) {
        PVRTMATRIXf targetWorld;
        GetWorldMatrix(targetWorld, pNode[camera.nIdxTarget]);
        target = {targetWorld.f[12], targetWorld.f[13], targetWorld.f[14]};
    }
    return CameraFov(static_cast<unsigned int>(node.nIdx));
}

void CPVRTModelPOD::GetLight(PVRTVECTOR3f& position, PVRTVECTOR3f& direction, unsigned int l) const
{
    PVRTMATRIXf world;
    GetWorldMatrix(world, pNode[nNumMeshNode + l]);
    position = {world.f[12], world.f[13], world.f[14]};
    // Lights point down their negative Y axis; the length follows the node's scale.
    direction = {-world.f[4], -world.f[5], -world.f[6]};
}

PVRTVec4 CPVRTModelPOD::GetLightPosition(unsigned int l) const
{
    PVRTVECTOR3f position, direction;
    GetLight(position, direction, l);
    // A w of 1 lets a later matrix translate the position; the direction below gets 0 so that it
    // is only turned and scaled.
    return PVRTVec4(position, 1.0f);
}

PVRTVec4 CPVRTModelPOD::GetLightDirection(unsigned int l) const
{
    PVRTVECTOR3f position, direction;
    GetLight(position, direction, l);
    return PVRTVec4(direction, 0.0f);
}

int CPVRTModelPOD::ReadFromMemory(SPODScene const& scene)
{
    // Destroy would otherwise empty the scene before it is copied.
    if (&scene == this)
        return 0; // adopting its own scene changes nothing
    Destroy();
    SPODScene& own = *this;
    // Only the record is copied, so the arrays are shared and must outlive this model's use of
    // them.
    own = scene;
    // After a failure no bFromMemory flag exists to stop Destroy from freeing the arrays, hence
    // the emptied record.
    if (InitImpl() != 0) {
        // The arrays stay the caller's.
        own = SPODScene();
        return 1;
    }
    m_pImpl->bFromMemory = true;
    return 0;
}

// The outputs are written only at the end, so every failure leaves them untouched. A boneCount of
// 0 succeeds and writes zeros.
int CPVRTModelPOD::CreateSkinIdxWeight(
    char* indices, char* weights, int boneCount, int const* boneIndices, float const* boneWeights)
{
    // A vertex packs four bone slots of one byte each.
    constexpr int kSlots = 4;
    constexpr int kFullWeight = 255;
    if (boneCount < 0 || boneCount > kSlots)
        return 1;
    int index[kSlots] = {};
    int weight[kSlots] = {};
    for (int i = 0; i < boneCount; ++i) {
        if (boneIndices[i] > kFullWeight || boneIndices[i] < 0) {
            PVRTErrorOutputDebug("Too many bones (highest index is 255).\n");
            return 1;
        }
        index[i] = boneIndices[i];
        // The cast drops fractions, so weights that add up to 1 can fall short of 255 here.
        weight[i] = static_cast<int>(std::clamp(boneWeights[i] * 255.0f, 0.0f, 255.0f));
    }
    if (boneCount) {
        int sum = weight[0] + weight[1] + weight[2] + weight[3];
        // With no non-zero slot to raise, the loop below would never end.
        if (sum == 0)
            return 1;
        // Hands out the missing units one at a time to slots already in use. Weights 0.5, 0.25 and
        // 0.25 become 127, 63 and 63, summing to 253, and end as 128, 64 and 63.
        for (int slot = 0; sum < kFullWeight; slot = (slot + 1) % kSlots) {
            if (weight[slot]) {
                ++weight[slot];
                ++sum;
            }
        }
    }
    for (int i = 0; i < kSlots; ++i) {
        indices[i] = static_cast<char>(index[i]);
        weights[i] = static_cast<char>(weight[i]);
    }
    return 0;
}
