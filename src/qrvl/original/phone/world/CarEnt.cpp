// Drawing a car: its own program when shaders are available, else the
// normal map lit by DOT3 on unit 0 and the body modulated on unit 1.
#include "qrvl/original/phone/world/CarEnt.h"

#include "qrvl/original/phone/world/CWorld.h"
#include "qrvl/original/phone/world/MatrixUtil.h"
#include "qrvl/original/phone/world/MeshDrawing.h"
#include "qrvl/original/phone/world/PegEnt.h"
#include "qrvl/original/phone/world/ScenePass.h"

#include "contrib/pvr/PVRTTextureShared.h"
#include "norv/graphics/OpenGL.h"

#include <algorithm>

namespace {

// Loads a car model shared by its car entities and draws one entity from it along one of two
// paths. Both paths take the same frame, the model's first mesh and buffers, and a body texture
// picked by colour. Render computes the frame once, lets the chosen path draw and put back the GL
// state it changed, then draws the pegs. The pegs get that same frame through MatrixUpdated, so
// they follow the car's body and not just its world matrix.
char const* const kBodyTextures[CarEntImpl::kTextures] = {
    "carRedHole.pvr", "carOrangeHole.pvr", "carBlueHole.pvr", "carGreenHole.pvr",
    "carYellowHole.pvr", "carPurpleHole.pvr", "carnormal.pvr"};
char const kCarVertexShader[] = "car.vsh";
char const kCarFragmentShader[] = "car.fsh";
// The body's coordinates (set 0) and the normal map's (set 1) each reach the
// program under a name of their own.
char const* const kCarAttributes[CarEntImpl::AttributeCount] = {"inVertex",    "inNormal",  "inTexCoord0",
                                                             "inTexCoord1", "inTangent", "inBitangent"};
// The order must follow the Uniform enum, since its values index the locations read from these
// names.
char const* const kCarUniforms[CarEntImpl::UniformCount] = {"MVPMatrix", "MVPMatrixInv", "LightPosModel",
                                                         "sAlpha",    "sBaseTex",     "sNormalMap"};
// The light stands this far above the camera's eye.
constexpr float kLightAboveEye = 300.0f;

} // namespace

using MeshDrawing::Offset;

CarEntImpl::~CarEntImpl()
{
    shader.Release();
}

void CarEntImpl::Load(char const* file, char const* folder)
{
    // A failed first load leaves the texture list empty, which Render's size test also turns away.
    if (!LoadModel((Norv::NarrowString(folder) + file).c_str()) || !LoadVBOs())
        return;
    // All seven slots exist before any file is read, so a texture that fails keeps its place as 0
    // and the normal map stays at index 6.
    textures.assign(kTextures, 0);
    alphaFlags.assign(kTextures, 0);
    for (int i = 0; i < kTextures; ++i) {
        Norv::NarrowString const path = Norv::NarrowString(folder) + kBodyTextures[i];
        if (PVRTTextureLoadShared(path.c_str(), &textures[size_t(i)]) != PVR_SUCCESS)
            textures[size_t(i)] = 0;
    }
    if (!Norv::GetGLCaps().glsl || !shader.Build(kCarVertexShader, kCarFragmentShader, kCarAttributes, AttributeCount))
        return;
    shader.ReadUniforms(kCarUniforms, UniformCount, uniforms);
    // glUniform1i writes to the program in use, so this must come before glUseProgram(0). A
    // program keeps its sampler units, so RenderShaded need not set them again.
    glUniform1i(uniforms[sBaseTex], 0);
    glUniform1i(uniforms[sNormalMap], 1);
    glUseProgram(0);
}

void CarEnt::Update(float seconds)
{
    for (Norv::SmartPtr<CEnt> const& child : children)
        child->Update(seconds);
}

// The first node's own transform applies before the world matrix; a model without nodes uses the
// world matrix alone.
PVRTMat4 CarEnt::CarFrame() const
{
    CPVRTModelPOD& pod = car->model;
    return pod.nNumNode ? worldMatrix * pod.GetWorldMatrix(pod.pNode[0]) : worldMatrix;
}

void CarEnt::MatrixUpdated()
{
    PVRTMat4 const frame = CarFrame();
    // The unchecked cast requires every child of a car to be a PegEnt.
    for (Norv::SmartPtr<CEnt> const& child : children)
        static_cast<PegEnt&>(*child).UpdateCarMatrix(frame);
}

void CarEnt::Render()
{
    // A car and its pegs stand still while only the scenery steps.
    if (!car->IsLoaded() || !visible || alpha == 0.0f || car->textures.size() < size_t(CarEntImpl::kTextures)
        || !ScenePass::Draws(ScenePass::Motion::None))
        return;
    // With lighting on, GL would compute the primary colour itself and the light direction
    // RenderDot3 passes in glColor4f would be lost.
    glDisable(GL_LIGHTING);
    PVRTMat4 const frame = CarFrame();
    if (car->shader.program && Norv::GetGLCaps().glsl)
        RenderShaded(frame);
    else
        RenderDot3(frame);
    // Reached only when the car itself is drawn, so a hidden or fully transparent car hides its
    // pegs too.
    RenderChildren();
}

void CarEnt::RenderShaded(PVRTMat4 const& frame)
{
    CWorld const& world = CWorld::GetWorld();
    SPODMesh const& mesh = car->model.pMesh[0];
    GLint const* uniform = car->uniforms;
    glUseProgram(car->shader.program);
    glBindBuffer(GL_ARRAY_BUFFER, car->vertexBuffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, car->indexBuffers[0]);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    // The clamp keeps a colour index out of the normal map's slot: 9 becomes 5, the last body.
    glBindTexture(GL_TEXTURE_2D, car->textures[std::min<size_t>(colourIndex, CarEntImpl::kBodies - 1)]);
    glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, car->textures[CarEntImpl::kNormalMap]);

    // Stands in for a missing coordinate set, so psUVW is not read past its count.
    CPODData const none {};
    MeshDrawing::AttributeStream(CarEntImpl::Vertex, mesh.sVertex);
    MeshDrawing::AttributeStream(CarEntImpl::Normal, mesh.sNormals);
    MeshDrawing::AttributeStream(CarEntImpl::TexCoord0, mesh.nNumUVW > 0 ? mesh.psUVW[0] : none);
    MeshDrawing::AttributeStream(CarEntImpl::TexCoord1, mesh.nNumUVW > 1 ? mesh.psUVW[1] : none);
    MeshDrawing::AttributeStream(CarEntImpl::Tangent, mesh.sTangents);
    MeshDrawing::AttributeStream(CarEntImpl::Bitangent, mesh.sBinormals);

    glUniform1f(uniform[CarEntImpl::sAlpha], std::min(alpha, 1.0f));
    // Alpha 0 was turned away in Render, so blending covers values such as 0.5, while 1 and above
    // draw opaque.
    bool const blended = alpha < 1.0f;
    if (blended)
        glEnable(GL_BLEND);
    PVRTMat4 const projectionCamera = world.GetProjectionCamera();
    // Inverted without the car's frame, unlike the matrix uploaded next, so the two undo each
    // other only when the frame is the identity.
    glUniformMatrix4fv(uniform[CarEntImpl::MVPMatrixInv], 1, GL_FALSE, Util::FullInverse(projectionCamera).f);
    glUniformMatrix4fv(uniform[CarEntImpl::MVPMatrix], 1, GL_FALSE, (projectionCamera * frame).f);
    CCameraController const* camera = world.cameraController.get();
    // Without a known eye the light stands above the world's origin, at (0, 300, 0).
    PVRTVec3 const eye = camera && camera->HasLastEye() ? camera->GetLastEye() : PVRTVec3(0.0f, 0.0f, 0.0f);
    // Brings the light into the car's own space, where the vertices and normals are; w = 1 lets
    // the translation count. With an unrotated car at x = 50 and the eye at (10, 20, 0), the light
    // (10, 320, 0) becomes (-40, 320, 0).
    PVRTVec4 const light = frame.inverse() * PVRTVec4(eye.x, eye.y + kLightAboveEye, eye.z, 1.0f);
    glUniform3f(uniform[CarEntImpl::LightPosModel], light.x, light.y, light.z);

    MeshDrawing::DrawFaces(mesh, car->indexBuffers[0] != 0);

    for (GLuint attribute = 0; attribute < CarEntImpl::AttributeCount; ++attribute)
        glDisableVertexAttribArray(attribute);
    // With a buffer still bound, later draws that pass plain memory pointers would have them read
    // as offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (blended)
        glDisable(GL_BLEND);
    // Unit 1 is still active here, so it is cleared first; unit 0 follows and stays active for the
    // next draw.
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void CarEnt::RenderDot3(PVRTMat4 const& frame)
{
    CWorld const& world = CWorld::GetWorld();
    CCameraController const* camera = world.cameraController.get();
    PVRTMat4 const placed = world.GetCamera() * worldMatrix;
    PVRTVec3 const lookOffset = camera ? camera->GetCurrentLookOffset() : PVRTVec3(0.0f, 0.0f, 0.0f);
    PVRTVec3 light = PVRTVec3(placed.f[12], placed.f[13], placed.f[14]) - lookOffset;
    // A zero vector cannot be normalised and stays zero. Otherwise the components lie in -1 to 1,
    // which keeps the colour below between 0.2 * -1 + 0.8 = 0.6 and 0.2 * 1 + 0.8 = 1.
    if (light.lenSqr() > 0.0f)
        light.normalize();
    SPODMesh const& mesh = car->model.pMesh[0];

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Multiplies onto the current modelview matrix, which must therefore already hold the camera.
    glMultMatrixf(frame.f);
    MeshDrawing::CombineUnit(GL_TEXTURE0, car->textures[CarEntImpl::kNormalMap], GL_DOT3_RGB);
    MeshDrawing::CombineUnit(GL_TEXTURE1, car->textures[std::min<size_t>(colourIndex, CarEntImpl::kBodies - 1)],
                             GL_MODULATE);
    // The light direction travels in the primary colour, its height in the
    // third channel.
    glColor4f(0.2f * light.x + 0.8f, 0.2f * light.z + 0.8f, 0.2f * light.y + 0.8f, 1.0f);

    // Must be bound before the pointer calls, which record the current array buffer and take
    // offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, car->vertexBuffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, car->indexBuffers[0]);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, GLsizei(mesh.sVertex.nStride), Offset(mesh.sVertex));
    // A colour array would override the single glColor4f value that carries the light.
    glDisableClientState(GL_COLOR_ARRAY);
    bool const textured = mesh.nNumUVW > 0 && mesh.psUVW;
    if (textured) {
        // The normal map is laid out by the second coordinate set.
        CPODData const& normalSet = mesh.nNumUVW > 1 ? mesh.psUVW[1] : mesh.psUVW[0];
        // glTexCoordPointer follows the client unit, which glActiveTexture does not change. With a
        // single coordinate set both units read set 0.
        glClientActiveTexture(GL_TEXTURE0);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, GLsizei(normalSet.nStride), Offset(normalSet));
        glClientActiveTexture(GL_TEXTURE1);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, GLsizei(mesh.psUVW[0].nStride), Offset(mesh.psUVW[0]));
    }
    MeshDrawing::SetClientArray(GL_NORMAL_ARRAY, mesh.sNormals.n > 0);
    if (mesh.sNormals.n)
        glNormalPointer(GL_FLOAT, GLsizei(mesh.sNormals.nStride), Offset(mesh.sNormals));

    MeshDrawing::DrawFaces(mesh, car->indexBuffers[0] != 0);

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    MeshDrawing::ResetCombinedUnits();
    glDisableClientState(GL_NORMAL_ARRAY);
    glPopMatrix();
}
