// A peg's animations, its burst and its drawing with the car's opacity.
#include "qrvl/original/phone/world/PegEnt.h"

#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/phone/world/CWorld.h"
#include "qrvl/original/phone/world/EntManager.h"
#include "qrvl/original/phone/world/MatrixUtil.h"
#include "qrvl/original/phone/world/MeshDrawing.h"

#include "norv/graphics/OpenGL.h"

#include <algorithm>

namespace {

char const kFolder[] = "gameobjects/";
// Indexed by the animation kind itself, so kJump and kSecondJump must stay 0 and 1.
char const* const kJumpFiles[2] = {"pinkpegJump.pod", "pinkpegJumpB.pod"};
// Where a sitting-down peg's burst starts in the car: beside its seat, the
// seats two by two from the front.
constexpr float kBurstSide = 15.0f;
constexpr float kBurstFront = -37.0f;
constexpr float kBurstRowStep = -22.0f;

float LastFrame(CEntImpl const& model)
{
    // The count becomes signed before the subtraction: 30 frames give 29, and a model with none
    // gives -1, raised to 0.
    return float(std::max(int(model.model.nNumFrame) - 1, 0));
}

} // namespace

using MeshDrawing::Offset;

PegEnt::PegEnt(CEntImpl& model, PVRTVec3 const& at, bool isPink, int seatIndex)
    : CEnt(model), pink(isPink), seat(seatIndex), offset(at), restModel(&model)
{
    // A new peg stands in the final pose of its rest model until an animation is played.
    frame = LastFrame(model);
}

void PegEnt::UpdateCarMatrix(PVRTMat4 const& car)
{
    worldMatrix = car;
    MatrixUpdated();
}

void PegEnt::MatrixUpdated()
{
    // Multiplied in place, so this must run once for each fresh matrix; a second run would shift
    // the peg by its offset again. On the right, the offset is measured along the car's own axes.
    worldMatrix = worldMatrix * PVRTMat4::Translation(offset.x, offset.y, offset.z);
}

void PegEnt::PlayAnim(int kind)
{
    // Once a jump model is held it serves both jump kinds, and LoadAnims is not entered again.
    if (!jumpModel)
        LoadAnims(kind);
    animationFinished = false;
    frame = 0.0f;
    if ((kind == kJump || kind == kSecondJump) && jumpModel) {
        SetModel(*jumpModel);
        TestReport::Write("peg jump %d", kind);
    } else if (kind == kSitDown) {
        SetModel(*restModel);
    }
}

bool PegEnt::AnimFinished() const
{
    // The flag alone: a jump of one frame, or one whose file failed to load,
    // ends on frame 0 and must still be seen to end.
    return animationFinished;
}

void PegEnt::LoadAnims(int kind)
{
    // Any kind but the two jumps goes on to the burst below, which needs the world matrix already
    // up to date.
    if (kind == kJump || kind == kSecondJump) {
        jumpModel = EntManager::Get().GetModel(kJumpFiles[kind], kFolder);
        // The jump shows this peg's colour set.
        jumpModel->ShareTextures(*restModel);
        return;
    }
    particleTemplate = new Particles(pink ? "particles/pegPinkParticles.xml" : "particles/pegBlueParticles.xml",
                                     PVRTVec3(1.0f, 1.0f, 1.0f));
    CPVRTModelPOD& rest = restModel->model;
    PVRTMat4 node = PVRTMat4::Identity();
    if (rest.nNumNode) {
        // GetWorldMatrix answers for the pod's current frame, so the resting frame is set first.
        // Render sets the frame anew before it draws.
        rest.SetFrame(LastFrame(*restModel));
        node = rest.GetWorldMatrix(rest.pNode[0]);
    }
    // Even seats take the positive side, odd ones the negative. Seat 5 is in row 5 / 2 = 2: x =
    // -15, z = -37 - 22 * 2 = -81.
    PVRTMat4 const seatOffset = PVRTMat4::Translation(seat % 2 ? -kBurstSide : kBurstSide, 0.0f,
                                                      kBurstFront + kBurstRowStep * float(seat / 2));
    AddBurst(Util::GetPos(worldMatrix * seatOffset * node));
}

void PegEnt::Update(float seconds)
{
    // Ahead of the early return, so that a burst goes on moving after the animation has ended.
    UpdateParticles(seconds);
    if (animationFinished)
        return;
    CPVRTModelPOD const& pod = GetModel().model;
    // At 30 frames a second and a speed of 1, a step of 0.1 seconds advances 3 frames.
    frame += float(pod.nFPS) * seconds * animationSpeed;
    // Passing either end finishes the animation on the last frame: of 40 frames, 39.5 still plays
    // and 40.2 becomes 39.
    if (frame >= float(pod.nNumFrame) || frame < 0.0f) {
        animationFinished = true;
        frame = LastFrame(GetModel());
        if (jumpModel && &GetModel() == jumpModel.Get())
            TestReport::Write("peg landed");
    }
}

void PegEnt::Render()
{
    CEntImpl& impl = GetModel();
    if (!impl.IsLoaded())
        return;
    // Must come before GetWorldMatrix, which reads the node's placement at the pod's current
    // frame.
    SetPodFrame();
    CPVRTModelPOD& pod = impl.model;
    SPODMesh const& mesh = pod.pMesh[0];
    PVRTMat4 const matrix = pod.nNumNode ? worldMatrix * pod.GetWorldMatrix(pod.pNode[0]) : worldMatrix;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Multiplied onto what the caller left in the modelview matrix, which must already hold the
    // view.
    glMultMatrixf(matrix.f);
    bool const blended = alpha != 1.0f;
    if (blended)
        glEnable(GL_BLEND);
    // Fragment alpha = the peg's opacity x the texture's alpha.
    float const constant[4] = {0.0f, 0.0f, 0.0f, alpha};
    glActiveTexture(GL_TEXTURE0);
    // Only the constant's alpha is used, as the colour combiner below takes the vertex colour and
    // the texture. An opacity of 0.5 over a texel alpha of 0.8 gives 0.4.
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constant);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, impl.textures.empty() ? 0 : impl.textures[0]);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_CONSTANT);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    // The pointers set below are offsets into this buffer, so it has to be bound before them.
    glBindBuffer(GL_ARRAY_BUFFER, impl.vertexBuffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl.indexBuffers[0]);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, GLsizei(mesh.sVertex.nStride), Offset(mesh.sVertex));
    bool const textured = mesh.nNumUVW > 0 && mesh.psUVW;
    if (textured) {
        // Both units read the mesh's first coordinate set; both arrays are switched off again
        // after drawing.
        for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1}) {
            glClientActiveTexture(unit);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, GLsizei(mesh.psUVW[0].nStride), Offset(mesh.psUVW[0]));
        }
        glClientActiveTexture(GL_TEXTURE0);
    }
    MeshDrawing::SetClientArray(GL_NORMAL_ARRAY, mesh.sNormals.n > 0);
    if (mesh.sNormals.n)
        glNormalPointer(GL_FLOAT, GLsizei(mesh.sNormals.nStride), Offset(mesh.sNormals));
    bool const colours = mesh.sVtxColours.n > 0;
    MeshDrawing::SetClientArray(GL_COLOR_ARRAY, colours);
    // A packed colour type counts four components in one element, plain bytes one in each of four;
    // the product is 4 either way.
    if (colours)
        glColorPointer(GLint(PVRTModelPODDataTypeComponentCount(mesh.sVtxColours.eType) * mesh.sVtxColours.n),
                       GL_UNSIGNED_BYTE, GLsizei(mesh.sVtxColours.nStride), Offset(mesh.sVtxColours));

    MeshDrawing::DrawFaces(mesh, impl.indexBuffers[0] != 0);

    // Left bound, these would make later client pointers be taken as buffer offsets.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (textured) {
        glClientActiveTexture(GL_TEXTURE1);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glClientActiveTexture(GL_TEXTURE0);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (blended)
        glDisable(GL_BLEND);
    glPopMatrix();

    // The particles are placed in the world, so they are drawn after the peg's matrix is popped.
    // Their light is added to the picture, and the inverted camera turns their quads towards the
    // viewer.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    RenderParticles(Util::FullInverse(CWorld::GetWorld().GetCamera()));
    // Back to ordinary blending, which a half-transparent peg relies on: it enables blending above
    // without choosing a function.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
