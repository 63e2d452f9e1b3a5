// Updating, drawing and touching an entity of the 3D board.
#include "qrvl/original/phone/world/CEnt.h"

#include "norv/graphics/OpenGL.h"
#include "qrvl/original/phone/world/CCarMotion.h"
#include "qrvl/original/phone/world/CClickerMotion.h"
#include "qrvl/original/phone/world/CSpinnerMotion.h"
#include "qrvl/original/phone/world/CWorld.h"
#include "qrvl/original/phone/world/EntManager.h"
#include "qrvl/original/phone/world/MatrixUtil.h"
#include "qrvl/original/phone/world/MeshDrawing.h"
#include "qrvl/original/phone/world/MovingTiles.h"
#include "qrvl/original/phone/world/ScenePass.h"
#include "qrvl/original/phone/world/SkinningShader.h"
#include "qrvl/port/SoundManager.h"

#include "contrib/pvr/PVRTMat3.h"
#include "norv/base/core/Pi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Minus pi / 180: SetRotation's 90 degrees become about -1.5708 radians, turning against the
// matrix's own sense.
constexpr float kNegatedDegreesToRadians = -0.017453292f;

// Texture-matrix effects chosen by a node's name.
enum class TextureEffect { None, Scroll, NumberCell, Butterfly };

// The scrolling nodes must match by their whole name, the others by a part of it. A node without a
// name gets no effect.
TextureEffect EffectOf(char const* name)
{
    if (!name)
        return TextureEffect::None;
    if (!std::strcmp(name, "rubberring-submesh1") || !std::strcmp(name, "spin_particles_sparks"))
        return TextureEffect::Scroll;
    if (std::strstr(name, "negVal") || std::strstr(name, "posVal"))
        return TextureEffect::NumberCell;
    if (std::strstr(name, "butterfly"))
        return TextureEffect::Butterfly;
    return TextureEffect::None;
}

// A node's effect, its model's nodes read once at the first asking: every
// drawing pass asks it of every node, and their names compare slowly.
TextureEffect NodeEffect(CEntImpl& impl, unsigned int node)
{
    // The list is kept with the model, so entities sharing the model share it. It is refilled when
    // its size differs from the mesh node count, and the node passed in must be below that count.
    CPVRTModelPOD const& pod = impl.model;
    if (impl.nodeEffects.size() != pod.nNumMeshNode) {
        impl.nodeEffects.resize(pod.nNumMeshNode);
        for (unsigned int n = 0; n < pod.nNumMeshNode; ++n)
            impl.nodeEffects[n] = static_cast<unsigned char>(EffectOf(pod.pNode[n].pszName));
    }
    return static_cast<TextureEffect>(impl.nodeEffects[node]);
}

// The texture matrix stays changed until ResetTextureMatrix, so a caller must pair the two. Both
// leave the modelview matrix selected, which the drawing code relies on.
void ApplyTextureEffect(TextureEffect effect, float frame, float speed)
{
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    switch (effect) {
    // Twenty frames scroll one whole texture height at speed 1: frame 10 gives -0.5.
    case TextureEffect::Scroll: glTranslatef(0.0f, frame / -20.0f * speed, 0.0f); break;
    case TextureEffect::NumberCell: {
        // Cell n of a 2 x 4 atlas.
        int const n = int(frame);
        // The scale comes first, so the translation counts in cells. The frame itself is the cell
        // number, and even numbers lie in the right column: 0 is column 1, row 0, and 3 is column
        // 0, row 1.
        glScalef(0.5f, 0.25f, 1.0f);
        glTranslatef(float((1 - n) & 1), float(n >> 1), 0.0f);
        break;
    }
    case TextureEffect::Butterfly: {
        // Each step lasts two frames and moves a quarter of the width, while the row changes every
        // second step. Frame 6 gives step 3: 0.77 across and 0.5 down.
        int const k = int(frame * 0.5f);
        glTranslatef(0.02f + 0.25f * float(k), 0.5f * float((k >> 1) & 1), 0.0f);
        break;
    }
    case TextureEffect::None: break;
    }
    glMatrixMode(GL_MODELVIEW);
}

void ResetTextureMatrix()
{
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

float const kWhiteRgb[3] = {1.0f, 1.0f, 1.0f};


} // namespace

using MeshDrawing::Offset;
using MeshDrawing::SetClientArray;
using MeshDrawing::SetMaterialColours;
using MeshDrawing::SolidDrawing;

CEnt::CEnt(CEntImpl& impl) : model(&impl)
{
    CPVRTModelPOD const& pod = model->model;
    // The mesh count is tested first, since a model without meshes has no first one to read. Only
    // the first mesh's bone weights decide whether the whole entity is skinned.
    if (pod.nNumMesh && pod.pMesh[0].sBoneWeight.n && Norv::GetGLCaps().glsl)
        skinning = EntManager::Get().GetSkinningShader();
}

// A copy shares the model and shader and takes the spin and touch flags. Its reference counts
// start afresh, and its matrix, children, motions and animation state begin at their defaults.
CEnt::CEnt(CEnt const& other)
    : Norv::RefCounter(), Norv::WeakRefCounter(), skinning(other.skinning), spin(other.spin),
      touchFlags(other.touchFlags), model(other.model)
{
}

bool CEnt::LoadShaders()
{
    skinning = EntManager::Get().GetSkinningShader();
    return true;
}

// A shader object whose program is 0 does not count, so Render then draws such a model node by
// node.
bool CEnt::DrawsSkinned() const
{
    return skinning && skinning->program;
}

CEnt::~CEnt()
{
    // The entity owns the motion given to SetCarMotion. Deleting null does nothing.
    delete carMotion;
}

void CEnt::SetPosition(PVRTVec3 const& position)
{
    // The move is added to the matrix already there, so a second call does not replace the first.
    // Once placed is set, NodeMatrix uses this matrix alone and no longer the node's own
    // transform.
    worldMatrix.preTranslate(position.x, position.y, position.z);
    placed = true;
}

void CEnt::SetRotation(PVRTVec3 const& degrees)
{
    // The turns are multiplied onto the present matrix, so calls add up. With the column vectors
    // of this layout the z turn acts on a vertex first, then y, then x.
    worldMatrix = worldMatrix * PVRTMat4::RotationX(degrees.x * kNegatedDegreesToRadians)
        * PVRTMat4::RotationY(degrees.y * kNegatedDegreesToRadians)
        * PVRTMat4::RotationZ(degrees.z * kNegatedDegreesToRadians);
    placed = true;
}

void CEnt::SetCarMotion(CCarMotion* motion, bool)
{
    carMotion = motion;
    // The back link lets the motion write this entity's world matrix.
    if (motion)
        motion->SetEntity(this);
}

void CEnt::Init()
{
    if (spinnerMotion)
        spinnerMotion->Init();
    if (clickerMotion)
        clickerMotion->Init();
    if (modelLocaliser)
        modelLocaliser->Init();
}

void CEnt::RandomAnim()
{
    // The test also keeps the remainder from dividing by zero.
    if (model->model.nNumFrame)
        frame = float(std::rand() % int(model->model.nNumFrame));
}

void CEnt::UpdateParticles(float seconds)
{
    StepBursts(particleSystems, seconds);
}

void CEnt::AddBurst(PVRTVec3 const& at)
{
    // At the limit a further touch throws no burst until the list has shrunk; running bursts are
    // not cut short for it.
    if (!particleTemplate || particleSystems.size() >= kMaxTouchBursts)
        return;
    Norv::SmartPtr<Particles> burst(new Particles(*particleTemplate, at));
    burst->Restart();
    particleSystems.push_back(burst);
}

void CEnt::Update(float seconds)
{
    UpdateParticles(seconds);
    float const frames = float(model->model.nNumFrame);
    if (frames >= 2.0f) {
        // The speed can be negative after a touch, so the frame is wrapped at both ends. The loops
        // also take steps longer than the animation: with 30 frames at 30 per second, 0.1 s from
        // frame 28 gives 31, which becomes 1.
        frame += float(model->model.nFPS) * seconds * animationSpeed;
        while (frame >= frames)
            frame -= frames;
        while (frame < 0.0f)
            frame += frames;
    }
    // A spinning entity uses the frame as its angle in radians: pi a second, one turn in two
    // seconds. The matrix is rebuilt from the angle each time, so only the position is carried
    // over and other rotation or scale is lost.
    if (spin) {
        frame += seconds * Norv::kPiF;
        PVRTVec3 const position(worldMatrix.f[12], worldMatrix.f[13], worldMatrix.f[14]);
        worldMatrix = PVRTMat4::RotationY(frame);
        worldMatrix.f[12] = position.x;
        worldMatrix.f[13] = position.y;
        worldMatrix.f[14] = position.z;
    }
    // Children that are not shown stand still in time too and go on from there when shown again.
    if (childrenVisible)
        for (Norv::SmartPtr<CEnt> const& child : children)
            child->Update(seconds);
}

void CEnt::SetPodFrame()
{
    // The model, shared between entities, holds a single current frame. Each drawing therefore
    // sets it anew before reading node or bone matrices, or it would take another entity's pose.
    // The fraction is cut off, so poses are not blended.
    if (model->model.nNumFrame)
        model->model.SetFrame(float(int(frame)));
}

// For an unplaced entity the result depends on the model's current frame, so SetPodFrame must have
// run before.
PVRTMat4 CEnt::NodeMatrix(unsigned int node) const
{
    return placed ? worldMatrix : worldMatrix * model->model.GetWorldMatrix(model->model.pNode[node]);
}

// The pointers are offsets into the bound buffer, hence the bind before glVertexPointer. An index
// buffer of 0 makes the faces draw without indices. The caller enables the arrays and unbinds the
// buffers afterwards.
void CEnt::DrawMesh(unsigned int meshIndex) const
{
    SPODMesh const& mesh = model->model.pMesh[meshIndex];
    GLuint const indices = model->indexBuffers[meshIndex];
    glBindBuffer(GL_ARRAY_BUFFER, model->vertexBuffers[meshIndex]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glVertexPointer(3, GL_FLOAT, GLsizei(mesh.sVertex.nStride), Offset(mesh.sVertex));
    MeshDrawing::DrawFaces(mesh, indices != 0);
}

void CEnt::Render()
{
    // An invisible entity hides its children and its bursts as well.
    if (!model->IsLoaded() || !visible)
        return;
    using Motion = ScenePass::Motion;
    Motion const animation = AnimatesWithScenery() ? Motion::About : Motion::None;
    // A pass that draws none of the model's nodes (most props, in the
    // moving part's passes of every step at rest) sets nothing up for them.
    if (DrawsSkinned()) {
        // A skinned model draws all its nodes in one pass, once.
        if (ScenePass::Draws(animation)) {
            SetPodFrame();
            glMatrixMode(GL_MODELVIEW);
            RenderSkinned();
        }
    } else {
        unsigned int const nodes = model->model.nNumMeshNode;
        auto const drawn = [&](unsigned int n) {
            // A texture effect moves over a shape that stands still.
            bool const inPlace = animation == Motion::None && NodeEffect(*model, n) != TextureEffect::None;
            return ScenePass::Draws(inPlace ? Motion::InPlace : animation);
        };
        unsigned int first = 0;
        // Looks for the first node this pass draws, so that the frame and matrices are set up only
        // when there is one.
        while (first < nodes && !drawn(first))
            ++first;
        if (first < nodes) {
            SetPodFrame();
            glMatrixMode(GL_MODELVIEW);
            // Taken once, before any node's matrix is multiplied in. RenderNode restores the
            // modelview matrix, so the value holds for the whole loop.
            PVRTMat4 const clipFromModel = ViewCulling::CurrentClipFromModel();
            for (unsigned int n = first; n < nodes; ++n)
                if (drawn(n))
                    RenderNode(n, clipFromModel);
        }
    }
    // Children are placed relative to this entity, whose matrix is multiplied in around them. They
    // are called in every pass, since each decides for itself whether the pass draws it.
    if (childrenVisible && !children.empty()) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glMultMatrixf(worldMatrix.f);
        RenderChildren();
        glPopMatrix();
    }
    // The bursts a touch throws live in the world's space.
    if (!particleSystems.empty() && ScenePass::Draws(Motion::About))
        RenderParticles(Util::FullInverse(CWorld::GetWorld().GetCamera()));
}

bool CEnt::AnimatesWithScenery() const
{
    // An animation moves the nodes of a model drawn where its nodes stand,
    // or the bones of a skinned one; a spinning sign turns as a whole.
    bool const animated = model->model.nNumFrame >= 2 && (!placed || DrawsSkinned());
    return spin || animated;
}

void CEnt::RenderNode(unsigned int n, PVRTMat4 const& clipFromModel)
{
    CPVRTModelPOD const& pod = model->model;
    SPODNode const& node = pod.pNode[n];
    // Such a node has no mesh to draw.
    if (node.nIdx < 0 || unsigned(node.nIdx) >= pod.nNumMesh)
        return;
    SPODMesh const& mesh = pod.pMesh[node.nIdx];
    PVRTMat4 const placement = NodeMatrix(n);
    std::size_t const meshIndex = std::size_t(node.nIdx);
    // Tested before any GL state is touched. A mesh without a stored sphere is never culled.
    if (meshIndex < model->spheres.size() &&
        ViewCulling::OutsideView(clipFromModel * placement, model->spheres[meshIndex]))
        return;
    // A pass marking the moving part's tiles takes the mesh's box for it.
    RepaintTiles* const marked = ScenePass::MarkedTiles();
    // Marking needs no drawing, so the node ends here. A mesh whose box is not known goes on to
    // the drawing below.
    if (marked && meshIndex < model->boxes.size() && model->boxes[meshIndex].known) {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        MarkBoxTiles(model->boxes[meshIndex], clipFromModel * placement, viewport, *marked);
        return;
    }
    glPushMatrix();
    glMultMatrixf(placement.f);

    TextureEffect const effect = NodeEffect(*model, n);
    if (effect != TextureEffect::None)
        ApplyTextureEffect(effect, frame, animationSpeed);

    int const material = node.nIdxMaterial;
    // Both lists are checked, since the material number indexes the model's materials and its
    // textures. A node failing this is drawn white and untextured.
    bool const hasMaterial = pod.nNumMaterial && material >= 0 && unsigned(material) < pod.nNumMaterial
        && unsigned(material) < model->textures.size();
    // Every fragment opaque, blending would give the same pixels at the
    // cost of reading the ones beneath.
    bool const solid = alpha >= 1.0f && model->DrawsSolid(unsigned(node.nIdx), hasMaterial ? material : -1);
    if (hasMaterial) {
        glBindTexture(GL_TEXTURE_2D, model->textures[material]);
        // Blending needs the texture's alpha flag and a mesh that is not wholly opaque. An entity
        // faded below 1 is never solid.
        if (model->alphaFlags[material] && !solid)
            glEnable(GL_BLEND);
        SetMaterialColours(pod.pMaterial[material].pfMatAmbient, pod.pMaterial[material].pfMatDiffuse);
    } else {
        glBindTexture(GL_TEXTURE_2D, 0);
        SetMaterialColours(kWhiteRgb, kWhiteRgb);
    }

    // The buffer must be bound before the pointer calls below, which take their offsets from the
    // buffer bound at that time.
    glBindBuffer(GL_ARRAY_BUFFER, model->vertexBuffers[node.nIdx]);
    glEnableClientState(GL_VERTEX_ARRAY);
    bool const textured = mesh.nNumUVW > 0 && mesh.psUVW;
    glClientActiveTexture(GL_TEXTURE0);
    // Switched on or off explicitly for every mesh, so an array left over from another drawing is
    // not read with this mesh's vertices.
    SetClientArray(GL_TEXTURE_COORD_ARRAY, textured);
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        glTexCoordPointer(2, GL_FLOAT, GLsizei(mesh.psUVW[0].nStride), Offset(mesh.psUVW[0]));
    }
    bool const normals = mesh.sNormals.n > 0;
    SetClientArray(GL_NORMAL_ARRAY, normals);
    if (normals)
        glNormalPointer(GL_FLOAT, GLsizei(mesh.sNormals.nStride), Offset(mesh.sNormals));
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    bool const colours = mesh.sVtxColours.n > 0;
    SetClientArray(GL_COLOR_ARRAY, colours);
    if (colours) {
        // One stored element may pack several components, so the size is components per element
        // times elements: a packed four-byte colour with n of 1 gives 4.
        glColorPointer(GLint(PVRTModelPODDataTypeComponentCount(mesh.sVtxColours.eType) * mesh.sVtxColours.n),
                       GL_UNSIGNED_BYTE, GLsizei(mesh.sVtxColours.nStride), Offset(mesh.sVtxColours));
    }

    {
        // The guard lives only in this block, around the one draw call.
        SolidDrawing const solidDrawing(solid);
        DrawMesh(unsigned(node.nIdx));
    }

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (textured)
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (normals)
        glDisableClientState(GL_NORMAL_ARRAY);
    if (colours)
        glDisableClientState(GL_COLOR_ARRAY);
    // The texture matrix would otherwise shift the textures of the nodes drawn next.
    if (effect != TextureEffect::None)
        ResetTextureMatrix();
    // Done whether or not blending was switched on, so each node starts with it off.
    glDisable(GL_BLEND);
    glPopMatrix();
}

void CEnt::RenderSkinned()
{
    CPVRTModelPOD& pod = model->model;
    SkinningShader const& shader = *skinning;
    GLint const* uniform = shader.uniforms;
    // The camera is the modelview matrix the caller set.
    PVRTMat4 projection, camera;
    glGetFloatv(GL_PROJECTION_MATRIX, projection.f);
    glGetFloatv(GL_MODELVIEW_MATRIX, camera.f);
    // Read back from GL, so the caller must have left only the camera on the modelview stack. The
    // entity's matrix enters here instead of through glMultMatrixf.
    PVRTMat4 const viewProjection = projection * camera * worldMatrix;
    glDisable(GL_CULL_FACE);
    glUseProgram(shader.program);
    glUniformMatrix4fv(uniform[SkinningShader::ViewProjMatrix], 1, GL_FALSE, viewProjection.f);
    for (unsigned int n = 0; n < pod.nNumMeshNode; ++n) {
        SPODNode const& node = pod.pNode[n];
        if (node.nIdx < 0 || unsigned(node.nIdx) >= pod.nNumMesh)
            continue;
        SPODMesh const& mesh = pod.pMesh[node.nIdx];
        // Holds the node's own transform besides the entity's, whereas the matrix sent once above
        // the loop stops at the entity.
        PVRTMat4 const nodeProjection = viewProjection * pod.GetWorldMatrix(node);
        glUniformMatrix4fv(uniform[SkinningShader::MVPMatrix], 1, GL_FALSE, nodeProjection.f);
        int const material = node.nIdxMaterial;
        // A material number out of range binds texture 0 instead of reading past the list.
        glBindTexture(GL_TEXTURE_2D,
                      material >= 0 && unsigned(material) < model->textures.size() ? model->textures[material] : 0);
        glBindBuffer(GL_ARRAY_BUFFER, model->vertexBuffers[node.nIdx]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, model->indexBuffers[node.nIdx]);
        // A stream the mesh lacks reads as zeros.
        auto stream = [](GLuint attribute, CPODData const& data, GLenum type, GLboolean normalise) {
            // With the array off, the shader reads the constant set here. Without it the attribute
            // would keep whatever value was set last.
            if (!data.n) {
                glDisableVertexAttribArray(attribute);
                glVertexAttrib4f(attribute, 0.0f, 0.0f, 0.0f, 0.0f);
                return;
            }
            glEnableVertexAttribArray(attribute);
            glVertexAttribPointer(attribute, GLint(data.n), type, normalise, GLsizei(data.nStride), Offset(data));
        };
        auto typeOf = [](CPODData const& data) {
            return data.eType == EPODDataFloat ? GLenum(GL_FLOAT) : GLenum(GL_UNSIGNED_BYTE);
        };
        stream(SkinningShader::Vertex, mesh.sVertex, GL_FLOAT, GL_FALSE);
        stream(SkinningShader::Normal, mesh.sNormals, GL_FLOAT, GL_FALSE);
        stream(SkinningShader::TexCoord, mesh.nNumUVW ? mesh.psUVW[0] : CPODData {}, GL_FLOAT, GL_FALSE);
        // Indices are not normalised, so byte 5 arrives as 5.0. Weights are, so byte 255 arrives
        // as 1.0; for float weights the flag has no effect.
        stream(SkinningShader::BoneIndex, mesh.sBoneIdx, GL_UNSIGNED_BYTE, GL_FALSE);
        stream(SkinningShader::BoneWeight, mesh.sBoneWeight, typeOf(mesh.sBoneWeight), GL_TRUE);

        CPVRTBoneBatches const& batches = mesh.sBoneBatches;
        bool const skinned = mesh.sBoneIdx.n && mesh.sBoneWeight.n;
        // A mesh without batches still takes one round, which draws all its faces with a bone
        // count of 0.
        for (int b = 0; b < std::max(batches.nBatchCnt, 1); ++b) {
            if (skinned && b < batches.nBatchCnt) {
                glUniform1i(uniform[SkinningShader::BoneCount], GLint(mesh.sBoneIdx.n));
                // Caps the count at the size of the two arrays below, which is also the most that
                // is sent to the shader.
                int const bones = std::min(batches.pnBatchBoneCnt[b], SkinningShader::kMaxBatchBones);
                PVRTMat4 matrices[SkinningShader::kMaxBatchBones];
                PVRTMat3 normals[SkinningShader::kMaxBatchBones];
                for (int i = 0; i < bones; ++i) {
                    // The batches lie in one flat table with nBatchBoneMax places each: with 9
                    // places, bone 3 of batch 2 is entry 21.
                    int const bone = batches.pnBatches[b * batches.nBatchBoneMax + i];
                    if (bone < 0 || unsigned(bone) >= pod.nNumNode)
                        continue;
                    matrices[i] = pod.GetBoneWorldMatrix(node, pod.pNode[bone]);
                    // Normals need the inverse transpose to stay at right angles to the surface
                    // when a bone scales unevenly.
                    normals[i] = PVRTMat3(matrices[i].inverse().transpose());
                }
                glUniformMatrix4fv(uniform[SkinningShader::BoneMatrixArray], bones, GL_FALSE, matrices[0].f);
                glUniformMatrix3fv(uniform[SkinningShader::BoneMatrixArrayIT], bones, GL_FALSE, normals[0].f);
            } else {
                glUniform1i(uniform[SkinningShader::BoneCount], 0);
            }
            // Offsets count faces, and the last batch runs to the mesh's end. With offsets 0 and
            // 100 and 250 faces, batch 0 draws faces 0 to 99 and batch 1 faces 100 to 249.
            int const first = skinned && b < batches.nBatchCnt ? batches.pnBatchOffset[b] : 0;
            int const end = skinned && b + 1 < batches.nBatchCnt ? batches.pnBatchOffset[b + 1] : int(mesh.nNumFaces);
            if (end <= first)
                continue;
            // The index offset is in bytes: face 100 starts at 100 * 3 * 2 = 600. Without an index
            // buffer the same range is counted in vertices.
            if (model->indexBuffers[node.nIdx])
                glDrawElements(GL_TRIANGLES, GLsizei((end - first) * 3), GL_UNSIGNED_SHORT,
                               reinterpret_cast<GLvoid const*>(size_t(first) * 3 * sizeof(GLushort)));
            else
                glDrawArrays(GL_TRIANGLES, first * 3, (end - first) * 3);
        }
        // Attribute arrays left on would still be read by later drawings, with pointers meant for
        // this mesh.
        for (GLuint attribute = 0; attribute < SkinningShader::AttributeCount; ++attribute)
            glDisableVertexAttribArray(attribute);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

void CEnt::RenderChildren()
{
    if (childrenVisible)
        for (Norv::SmartPtr<CEnt> const& child : children)
            child->Render();
}

// Culling is off so that particles show from either side. It is switched on afterwards, whatever
// it was before the call.
void CEnt::RenderParticles(PVRTMat4 const& inverseView)
{
    glDisable(GL_CULL_FACE);
    Particles::RenderAll(particleSystems, inverseView);
    glEnable(GL_CULL_FACE);
}

// Draws the shapes in one flat colour that tells the entity apart. A pick colour with w of 0 takes
// the entity and its children out of the picking.
void CEnt::ColorRender()
{
    if (!model->IsLoaded() || !visible || pickColour.w == 0.0f)
        return;
    // The same whole frame as in Render, so the picked shape matches the one on screen.
    SetPodFrame();
    CPVRTModelPOD const& pod = model->model;
    glMatrixMode(GL_MODELVIEW);
    for (unsigned int n = 0; n < pod.nNumMeshNode; ++n) {
        SPODNode const& node = pod.pNode[n];
        if (node.nIdx < 0 || unsigned(node.nIdx) >= pod.nNumMesh)
            continue;
        glPushMatrix();
        glMultMatrixf(NodeMatrix(n).f);
        glBindTexture(GL_TEXTURE_2D, 0);
        SetMaterialColours(kWhiteRgb, kWhiteRgb);
        glColor4f(pickColour.x, pickColour.y, pickColour.z, pickColour.w);
        glEnableClientState(GL_VERTEX_ARRAY);
        glClientActiveTexture(GL_TEXTURE0);
        // Texture coordinates, normals and vertex colours stay off, since a vertex colour would
        // replace the pick colour.
        SetClientArray(GL_TEXTURE_COORD_ARRAY, false);
        SetClientArray(GL_NORMAL_ARRAY, false);
        SetClientArray(GL_COLOR_ARRAY, false);
        DrawMesh(unsigned(node.nIdx));
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        // Children are drawn inside the node's matrix, so they follow its placement, and anew for
        // each node that has a mesh.
        if (childrenVisible)
            for (Norv::SmartPtr<CEnt> const& child : children)
                child->ColorRender();
        glPopMatrix();
    }
}

void CEnt::OnTouch()
{
    // Toggled before the touch is passed on, so children that this touch reveals receive it and
    // those it hides do not.
    if (touchFlags & kTouchTogglesChildren)
        childrenVisible = !childrenVisible;
    // The animation runs back from its present frame; Update wraps it below 0.
    if (touchFlags & kTouchReversesAnimation)
        animationSpeed = -animationSpeed;
    if (particleTemplate)
        AddBurst(particleTemplate->GetPosition());
    // The touch goes down the whole visible tree, so each child may toggle, burst and sound on its
    // own.
    if (childrenVisible)
        for (Norv::SmartPtr<CEnt> const& child : children)
            child->OnTouch();
    // The test for an empty list also keeps the remainder from dividing by zero.
    if (!tapSounds.empty())
        SoundManager::GetInstance().PlaySound(tapSounds[size_t(std::rand()) % tapSounds.size()]);
}
