// The fixed-function wheel: unit 0 lights the normal map by the light
// direction held in the primary colour (DOT3), unit 1 modulates the face.
#include "qrvl/original/phone/world/SpinnerEnt.h"

#include "qrvl/original/phone/world/CSpinnerMotion.h"
#include "qrvl/original/phone/world/CWorld.h"
#include "qrvl/original/phone/world/EntManager.h"
#include "qrvl/original/phone/world/MatrixUtil.h"
#include "qrvl/original/phone/world/MeshDrawing.h"
#include "qrvl/original/phone/world/ScenePass.h"

#include "contrib/pvr/PVRTTextureShared.h"

#include <algorithm>
#include <cmath>

namespace {

// The light's distance in the direction the camera's translation gives.
constexpr float kLightDistance = 100.0f;
// How strongly the face is lit straight on, whatever the camera does.
constexpr float kFillLight = 2.0f;
// Blur levels over which the effects fade in, and where each starts.
constexpr float kFadeLevels = 32.0f;
// Smoke is unseen up to level 10 and full from level 42, where (42 - 10) / 32 reaches 1.
constexpr float kSmokeFrom = 10.0f;
// Rocks are full from level 52.
constexpr float kRocksFrom = 20.0f;

char const kSpinnerVertexShader[] = "Spinner.vsh";
char const kSpinnerFragmentShader[] = "Spinner.fsh";
// Build binds each name to its place in this list, so the order must be that of Attribute:
// inTangent is entry 3, the value of Tangent.
char const* const kSpinnerAttributes[SpinnerEnt::AttributeCount] = {"inVertex", "inNormal", "inTexCoord", "inTangent",
                                                             "inBitangent"};
// ReadUniforms fills the locations in this order and the drawing reads them by Uniform, so both
// lists must change together.
char const* const kSpinnerUniforms[SpinnerEnt::UniformCount] = {"MVPMatrix", "MVPMatrixInv", "LightPosModel", "sWeight",
                                                         "sBaseTex1", "sBaseTex2",    "sNormalMap1",   "sNormalMap2"};

// A texture that cannot be loaded gives 0, so its slot holds no texture and the rest of the wheel
// still loads.
GLuint LoadTexture(Norv::NarrowString const& name)
{
    GLuint texture = 0;
    if (PVRTTextureLoadShared(name.c_str(), &texture) != PVR_SUCCESS)
        return 0;
    return texture;
}

// A straight ramp held between 0 and 1: level 26 with a start of 10 gives 16 / 32 = 0.5.
float Fade(float level, float from)
{
    return std::clamp((level - from) / kFadeLevels, 0.0f, 1.0f);
}

} // namespace

using MeshDrawing::Offset;

SpinnerEntImpl::~SpinnerEntImpl() = default;

SpinnerEnt::SpinnerEnt(SpinnerEntImpl& model) : CEnt(model)
{
    if (Norv::GetGLCaps().glsl
        && shader.Build(kSpinnerVertexShader, kSpinnerFragmentShader, kSpinnerAttributes, AttributeCount)) {
        shader.ReadUniforms(kSpinnerUniforms, UniformCount, uniforms);
        // glUniform1i writes to the program in use, so the samplers must be set before
        // glUseProgram(0). The units follow the texture slots, not the order of Uniform: the sharp
        // normal map is slot 1 and the blurred face slot 2.
        glUniform1i(uniforms[sBaseTex1], 0);
        glUniform1i(uniforms[sNormalMap1], 1);
        glUniform1i(uniforms[sBaseTex2], 2);
        glUniform1i(uniforms[sNormalMap2], 3);
        glUseProgram(0);
    }
    smoke = new Particles("particles/smoke.xml");
    rocks = new Particles("particles/rocks.xml");
    sparks = EntManager::Get().CreateEnt("spinner_sparks.pod", "");
}

// Deleting the program needs the GL context to be current still.
SpinnerEnt::~SpinnerEnt()
{
    shader.Release();
}

// Grows evenly with the blur: half of kBlurredLevel gives 0.5, and levels above it stay at 1.
// Without a motion the wheel counts as sharp.
float SpinnerEnt::BlurWeight() const
{
    // Wholly blurred from the level where the blurred texture shows alone.
    float const blurred = static_cast<float>(CSpinnerMotion::kBlurredLevel);
    return spinnerMotion ? std::min(float(spinnerMotion->GetBlur()) / blurred, 1.0f) : 0.0f;
}

void SpinnerEntImpl::Load(char const* file, char const* folder)
{
    if (!LoadModel((Norv::NarrowString(folder) + file).c_str()) || !LoadVBOs())
        return;
    // Sized before the returns below, so that a model without a usable texture name still passes
    // the slot check in Render, with 0 in its slots.
    textures.assign(kSlots, 0);
    alphaFlags.assign(kSlots, 0);
    if (!model.nNumMaterial) {
        textures[kSharpBase] = LoadTexture("Basetex.pvr");
        textures[kSharpNormals] = LoadTexture("Normalmap.pvr");
        return;
    }
    int const texture = model.pMaterial[0].nIdxTexDiffuse;
    // The negative test comes first because the cast would turn -1 into a huge index. All three
    // tests guard the reads of the name below.
    if (texture < 0 || unsigned(texture) >= model.nNumTexture || !model.pTexture[texture].pszName)
        return;
    // Cuts four characters, a dot and three letters: "wheel.pvr" gives the stem "wheel", and the
    // loads below ask for names such as "wheel_blur.pvr" and "wheelNormal.pvr".
    Norv::NarrowString stem(model.pTexture[texture].pszName);
    // A name too short for an extension is taken whole.
    stem = stem.size() > 4 ? stem.substr(0, stem.size() - 4) : stem;
    textures[kSharpBase] = LoadTexture(stem + ".pvr");
    textures[kBlurredBase] = LoadTexture(stem + "_blur.pvr");
    textures[kSharpNormals] = LoadTexture(stem + "Normal.pvr");
    textures[kBlurredNormals] = LoadTexture(stem + "Normal_blur.pvr");
}

// The base class's Update is not called: the wheel's turn is read from the motion in Render. The
// opacities are worked out afresh from the current blur, so the effects fade out by the same ramp
// as the wheel slows.
void SpinnerEnt::Update(float seconds)
{
    float const blur = spinnerMotion ? float(spinnerMotion->GetBlur()) : 0.0f;
    smoke->Update(seconds);
    smoke->opacity = Fade(blur, kSmokeFrom);
    // While the rocks are off they are not stepped and go on later from where they stopped. Smoke
    // and sparks are stepped even while RenderEffects leaves them out.
    if (spinnerMotion && spinnerMotion->rocksOn) {
        rocks->Update(seconds);
        rocks->opacity = Fade(blur, kRocksFrom);
    }
    sparks->Update(seconds);
    // Sparks begin with the first blur level and are full at 32.
    sparks->alpha = Fade(blur, 0.0f);
}

void SpinnerEnt::Render()
{
    CEntImpl& impl = GetModel();
    // Both ways of drawing index the textures by slot without a check of their own, so a short
    // list has to be turned away here.
    if (!impl.IsLoaded() || !visible || impl.textures.size() < SpinnerEntImpl::kSlots)
        return;
    CPVRTModelPOD& pod = impl.model;
    PVRTMat4 const projectionCamera = CWorld::GetWorld().GetProjectionCamera();
    glDisable(GL_LIGHTING);
    // The turn is multiplied on the right, so it applies first: the wheel spins about its own Y
    // axis and is then placed by its node.
    PVRTMat4 model = pod.GetWorldMatrix(pod.pNode[0]);
    if (spinnerMotion)
        model = model * PVRTMat4::RotationY(spinnerMotion->GetAngleNormalised());
    // The wheel stands still unless it turns; its smoke, rocks and sparks
    // step with the scenery.
    if (ScenePass::Draws(ScenePass::Motion::None)) {
        if (shader.program && Norv::GetGLCaps().glsl)
            RenderShaded(projectionCamera, model);
        else
            RenderDot3(projectionCamera, model);
    }
    if (ScenePass::Draws(ScenePass::Motion::About))
        RenderEffects();
}

// Binds all four textures and leaves the mixing to the program. The fixed-function state is put
// back at the end, because the effects and later models are drawn after it.
void SpinnerEnt::RenderShaded(PVRTMat4 const& projectionCamera, PVRTMat4 const& model)
{
    CEntImpl& impl = GetModel();
    SPODMesh const& mesh = impl.model.pMesh[0];
    glUseProgram(shader.program);
    glBindBuffer(GL_ARRAY_BUFFER, impl.vertexBuffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl.indexBuffers[0]);
    GLenum const units[SpinnerEntImpl::kSlots] = {GL_TEXTURE0, GL_TEXTURE1, GL_TEXTURE2, GL_TEXTURE3};
    for (int slot = 0; slot < SpinnerEntImpl::kSlots; ++slot) {
        // The slot number is also the unit number, which is what the samplers were given in the
        // constructor.
        glActiveTexture(units[slot]);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, impl.textures[size_t(slot)]);
    }
    // Passed in place of the texture coordinates when the mesh has none, so that psUVW[0] is not
    // read.
    CPODData const none {};
    MeshDrawing::AttributeStream(Vertex, mesh.sVertex);
    MeshDrawing::AttributeStream(Normal, mesh.sNormals);
    MeshDrawing::AttributeStream(TexCoord, mesh.nNumUVW > 0 ? mesh.psUVW[0] : none);
    MeshDrawing::AttributeStream(Tangent, mesh.sTangents);
    MeshDrawing::AttributeStream(Bitangent, mesh.sBinormals);

    glUniform1f(uniforms[sWeight], BlurWeight());
    // The inverse is that of projection and camera alone: the wheel's own turn is not part of it.
    glUniformMatrix4fv(uniforms[MVPMatrixInv], 1, GL_FALSE, Util::FullInverse(projectionCamera).f);
    glUniformMatrix4fv(uniforms[MVPMatrix], 1, GL_FALSE, (projectionCamera * model).f);
    CCameraController const* camera = CWorld::GetWorld().cameraController.get();
    // The light sits at the camera's last eye, or at the world's origin while there is none.
    PVRTVec3 const eye = camera && camera->HasLastEye() ? camera->GetLastEye() : PVRTVec3(0.0f, 0.0f, 0.0f);
    // Taken into the wheel's own space, where the normals are, so the light stays put in the world
    // while the wheel turns. The last component of 1 makes the node's translation count.
    PVRTVec4 const light = model.inverse() * PVRTVec4(eye.x, eye.y, eye.z, 1.0f);
    glUniform3f(uniforms[LightPosModel], light.x, light.y, light.z);

    MeshDrawing::DrawFaces(mesh, impl.indexBuffers[0] != 0);

    // Left enabled, these arrays would still be read by later draws that set up only their own.
    for (GLuint attribute = 0; attribute < AttributeCount; ++attribute)
        glDisableVertexAttribArray(attribute);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Goes down from unit 3 to 1 and leaves unit 0 for last, so that unit 0 is the active one
    // afterwards.
    for (int slot = SpinnerEntImpl::kSlots - 1; slot > 0; --slot) {
        glActiveTexture(units[slot]);
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Needs the camera already in the modelview matrix, since the wheel's matrix is multiplied onto
// it. One texture pair is shown whole, as the fixed units here do not blend the two.
void SpinnerEnt::RenderDot3(PVRTMat4 const& projectionCamera, PVRTMat4 const& model)
{
    CEntImpl& impl = GetModel();
    // The matrix is stored by columns, so entries 12 to 14 are its translation.
    float const px = projectionCamera.f[12], py = projectionCamera.f[13], pz = projectionCamera.f[14];
    // The constant under the root keeps the length at 100 or more, so the divisions below hold
    // even for a translation of zero. A translation of (100, 0, 0) gives a length of 141.4 and a
    // light of about (0.33, 0, 0.94) after the fill.
    float const length = std::sqrt(px * px + py * py + pz * pz + kLightDistance * kLightDistance);
    // The light comes from where the camera's transform puts it, lifted
    // towards the face by a fill light so the face never goes dark.
    PVRTVec3 const light =
        (PVRTVec3(px / length, py / length, pz / length) + PVRTVec3(0.0f, 0.0f, kFillLight)).normalized();
    bool const blurred = spinnerMotion && spinnerMotion->IsBlured();

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMultMatrixf(model.f);
    MeshDrawing::CombineUnit(
        GL_TEXTURE0, impl.textures[blurred ? SpinnerEntImpl::kBlurredNormals : SpinnerEntImpl::kSharpNormals],
        GL_DOT3_RGB);
    MeshDrawing::CombineUnit(GL_TEXTURE1,
                             impl.textures[blurred ? SpinnerEntImpl::kBlurredBase : SpinnerEntImpl::kSharpBase],
                             GL_MODULATE);
    // DOT3 reads a colour from 0 to 1 as a direction from -1 to 1, so each part is halved and
    // moved up by 0.5: 0.33 becomes 0.67 and -1 becomes 0.
    glColor4f(0.5f * light.x + 0.5f, 0.5f * light.y + 0.5f, 0.5f * light.z + 0.5f, 1.0f);

    SPODMesh const& mesh = impl.model.pMesh[0];
    glBindBuffer(GL_ARRAY_BUFFER, impl.vertexBuffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl.indexBuffers[0]);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, GLsizei(mesh.sVertex.nStride), Offset(mesh.sVertex));
    bool const textured = mesh.nNumUVW > 0 && mesh.psUVW;
    // Texture coordinate arrays belong to the client unit, so the same coordinates have to be set
    // once for each of the two units.
    for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1}) {
        glClientActiveTexture(unit);
        if (textured) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, GLsizei(mesh.psUVW[0].nStride), Offset(mesh.psUVW[0]));
        }
    }
    // An enabled colour array would replace the glColor4f above, which carries the light.
    glDisableClientState(GL_COLOR_ARRAY);
    MeshDrawing::SetClientArray(GL_NORMAL_ARRAY, mesh.sNormals.n > 0);
    if (mesh.sNormals.n)
        glNormalPointer(GL_FLOAT, GLsizei(mesh.sNormals.nStride), Offset(mesh.sNormals));

    MeshDrawing::DrawFaces(mesh, impl.indexBuffers[0] != 0);

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    MeshDrawing::ResetCombinedUnits();
    glDisableClientState(GL_NORMAL_ARRAY);
    glPopMatrix();
}

// Rocks under the caller's blending; smoke and sparks add light.
void SpinnerEnt::RenderEffects()
{
    glDisable(GL_CULL_FACE);
    // The inverse of the view matrix holds the camera's position and axes in the world.
    PVRTMat4 const cameraToWorld = CWorld::GetWorld().GetCamera().inverse();
    bool const rocksOn = spinnerMotion && spinnerMotion->rocksOn;
    if (rocksOn)
        rocks->Render(cameraToWorld);
    // Has to follow the rocks, which are drawn with the blending found on entry.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (spinnerMotion && spinnerMotion->smokeOn)
        smoke->Render(cameraToWorld);
    if (spinnerMotion && spinnerMotion->sparksOn)
        sparks->Render();
    // Set to fixed values, not to what was found on entry: whatever is drawn next gets culling on
    // and ordinary alpha blending.
    glEnable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
