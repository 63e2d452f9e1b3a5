// The board scene's drawing, back to front in the order the frame needs:
// the sky's clear colour, then what stands still while only the scenery
// steps (the board, the wheel and its clicker, the cars, the props), then
// what moves with the scenery over it (the flowing water, the wheel's
// glow, animated props, the particles and the marker).
#include "qrvl/original/phone/world/CWorld.h"

#include "qrvl/original/phone/world/CEngine.h"
#include "qrvl/original/phone/world/MatrixUtil.h"
#include "qrvl/original/phone/world/MeshDrawing.h"
#include "qrvl/original/phone/world/MovingTiles.h"
#include "qrvl/original/phone/world/RepaintTiles.h"
#include "qrvl/original/phone/world/ViewCulling.h"
#include "qrvl/original/rules/Board.h"

#include "norv/application/BenchFrameLimit.h"
#include "norv/graphics/Display.h"
#include "norv/graphics/OpenGL.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kSky[4] = {0.6f, 0.8f, 1.0f, 1.0f};
constexpr float kFieldOfView = 0.5235988f;
constexpr float kNear = 100.0f;
constexpr float kFar = 5000.0f;
constexpr float kClickerLift = 20.0f;
constexpr float kAlphaReference = 0.2f;
// Room for the scenery's drawings in feedback at first: its leaves, sparks
// and water as a few thousand triangles.
constexpr std::size_t kLeastFeedback = 1 << 16;
constexpr int kScrollingNodes[2] = {48, 60};
// The scene is drawn into each box of a repaint again: more boxes fit the
// scattered scenery more closely, but each costs the scene's vertices.
constexpr int kMostRepaintBoxes = 6;
// The 2D over a step is a few hundred vertices, cheap to draw again into
// each box: more boxes spare the shading of more pixels it cannot reach,
// which the software renderer shades before the depth refuses them.
constexpr int kMostBoxesFor2D = 32;
float const kWhiteRgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};

bool Scrolls(unsigned int node)
{
    return node == unsigned(kScrollingNodes[0]) || node == unsigned(kScrollingNodes[1]);
}

// The ground patches' squares, four corners each, for one pick pass: made
// when the player taps rather than held the whole game.
std::vector<CWorld::GroundPatch> GroundSquares(std::vector<CWorld::GroundPatch> const& patches)
{
    float const half = CWorld::kGroundPatchHalfSide;
    std::vector<CWorld::GroundPatch> squares;
    squares.reserve(patches.size() * 4);
    for (CWorld::GroundPatch corner : patches) {
        PVRTVec3 const centre = corner.position;
        for (PVRTVec3 const& at : {PVRTVec3(-half, 0.0f, -half), PVRTVec3(-half, 0.0f, half),
                                   PVRTVec3(half, 0.0f, half), PVRTVec3(half, 0.0f, -half)}) {
            corner.position = centre + at;
            squares.push_back(corner);
        }
    }
    return squares;
}

} // namespace

using MeshDrawing::Offset;
using MeshDrawing::SetClientArray;
using MeshDrawing::SetMaterialColours;
using MeshDrawing::SolidDrawing;

void CWorld::RenderModel(CEntImpl& model, PVRTMat4 const& matrix)
{
    if (!board || !board->IsLoaded() || !model.IsLoaded())
        return;
    CPVRTModelPOD& pod = model.model;
    glMatrixMode(GL_MODELVIEW);
    PVRTMat4 const clipFromWorld = ViewCulling::CurrentClipFromModel();
    for (unsigned int n = 0; n < pod.nNumMeshNode; ++n) {
        SPODNode const& node = pod.pNode[n];
        // The world models pair node i with mesh i; a node naming another
        // mesh, or none, is skipped.
        if (node.nIdx != int(n) || n >= pod.nNumMesh || n >= model.vertexBuffers.size())
            continue;
        SPODMesh const& mesh = pod.pMesh[n];
        bool const scrolls = &model == board.Get() && Scrolls(n);
        if (!ScenePass::Draws(scrolls ? ScenePass::Motion::InPlace : ScenePass::Motion::None))
            continue;
        PVRTMat4 const placement = pod.GetWorldMatrix(node) * matrix;
        if (n < model.spheres.size() && ViewCulling::OutsideView(clipFromWorld * placement, model.spheres[n]))
            continue;
        glPushMatrix();
        glMultMatrixf(placement.f);
        if (scrolls) {
            glMatrixMode(GL_TEXTURE);
            glLoadIdentity();
            glTranslatef(textureClock, 0.0f, 0.0f);
            glMatrixMode(GL_MODELVIEW);
        }
        int const material = node.nIdxMaterial;
        if (material >= 0 && unsigned(material) < pod.nNumMaterial && unsigned(material) < model.textures.size()) {
            glBindTexture(GL_TEXTURE_2D, model.textures[std::size_t(material)]);
            SetMaterialColours(pod.pMaterial[material].pfMatAmbient, pod.pMaterial[material].pfMatDiffuse);
            float const* colour = pod.pMaterial[material].pfMatDiffuse;
            glColor4f(colour[0], colour[1], colour[2], 1.0f);
        } else {
            glBindTexture(GL_TEXTURE_2D, 0);
            SetMaterialColours(kWhiteRgba, kWhiteRgba);
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        }
        SolidDrawing const solid(model.DrawsSolid(n, material));
        glBindBuffer(GL_ARRAY_BUFFER, model.vertexBuffers[n]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, model.indexBuffers[n]);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, GLsizei(mesh.sVertex.nStride), Offset(mesh.sVertex));
        bool const textured = mesh.nNumUVW > 0 && mesh.psUVW;
        glClientActiveTexture(GL_TEXTURE0);
        SetClientArray(GL_TEXTURE_COORD_ARRAY, textured);
        if (textured)
            glTexCoordPointer(2, GL_FLOAT, GLsizei(mesh.psUVW[0].nStride), Offset(mesh.psUVW[0]));
        SetClientArray(GL_NORMAL_ARRAY, mesh.sNormals.n > 0);
        if (mesh.sNormals.n > 0)
            glNormalPointer(GL_FLOAT, GLsizei(mesh.sNormals.nStride), Offset(mesh.sNormals));
        bool const colours = mesh.sVtxColours.n > 0;
        SetClientArray(GL_COLOR_ARRAY, colours);
        if (colours)
            glColorPointer(4, GL_UNSIGNED_BYTE, GLsizei(mesh.sVtxColours.nStride), Offset(mesh.sVtxColours));
        GLsizei const count = GLsizei(mesh.nNumFaces * 3);
        if (model.indexBuffers[n])
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, nullptr);
        else
            glDrawArrays(GL_TRIANGLES, 0, count);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glPopMatrix();
        if (scrolls) {
            glMatrixMode(GL_TEXTURE);
            glLoadIdentity();
            glMatrixMode(GL_MODELVIEW);
        }
    }
}

bool CWorld::StillKey::operator==(StillKey const& other) const
{
    return std::equal(viewport, viewport + 4, other.viewport) && covered == other.covered
        && stillVersion == other.stillVersion;
}

void CWorld::Render(Norv::CoverRects const& covered, bool backBufferHeld)
{
    if (!board || !board->IsLoaded())
        return;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
    StillKey key;
    std::copy(viewport, viewport + 4, key.viewport);
    key.covered = covered;
    key.stillVersion = stillVersion;
    // The still part drawn as the drawing before drew it, and that drawing
    // still on screen and in the back buffer: only where the scenery moved
    // and moves now is drawn again. A pick pass draws its colours first.
    bool const stillAgain = !pickPending && key == lastDrawn && StillPartKeepable();
    sceneryOnly = stillAgain && backBufferHeld && haveFootprint;
    coverKept = false;
    float const scale = std::exchange(drawScale, 1.0f);
    drawnReduced = false;
    if (sceneryOnly) {
        SetSceneState();
        RepaintTiles now;
        MarkMoving(ScenePass::MovingAbout, now);
        now.Add(inPlaceFootprint);
        // What moves under the 2D's opaque cover is hidden: its pixels keep
        // the cover, and the tiles stay closed to the 2D drawn over them.
        now.UnmarkWithin(covered);
        RepaintTiles repaint = now;
        repaint.Add(footprint);
        footprint = now;
        RepaintScenery(repaint);
    } else {
        // A flight too slow at the window's size is drawn smaller and scaled
        // up; a pick pass reads the window's own pixel.
        drawnReduced = scale < 1.0f && !pickPending && reducedDrawing.Begin(viewport, scale);
        if (drawnReduced)
            Norv::BenchFrameLimit::NoteDrawnSmaller();
        Norv::RectT<int> const whole =
            drawnReduced ? reducedDrawing.Area() : Norv::RectT<int>(viewport[0], viewport[1], viewport[2], viewport[3]);
        // The 2D's opaque cover shown again over the drawing the window
        // keeps: its pixels stay as they are, and neither this drawing nor
        // the 2D (drawn then only where the depth is not the nearest) need
        // touch them. A pick pass leaves its colour at its pixel. A moving
        // picture is presented so only where that is as even as a swap.
        coverKept =
            backBufferHeld && !covered.empty() && !pickPending && (stillAgain || Norv::Display::CopiesMovingFrames());
        openTo2D.assign(1, Norv::RectT<int>(viewport[0], viewport[1], viewport[2], viewport[3]));
        glClearColor(kSky[0], kSky[1], kSky[2], kSky[3]);
        // The 2D layer may leave depth writes off, which would keep the
        // clear from reaching the depth buffer.
        glDepthMask(GL_TRUE);
        // A smaller picture keeps the cover as it is scaled up.
        if (coverKept && !drawnReduced) {
            glClear(GL_DEPTH_BUFFER_BIT);
            ClearSkyOutside(covered);
        } else {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        SetSceneState();
        if (pickPending)
            ColorRender();
        if (!covered.empty()) {
            if (drawnReduced)
                Norv::LeaveUnshaded(reducedDrawing.Scaled(covered));
            else
                Norv::LeaveUnshaded(covered);
            glScissor(whole.x, whole.y, whole.width, whole.height);
        }
        DrawWhole();
        if (drawnReduced)
            reducedDrawing.End(coverKept ? covered : Norv::CoverRects{});
        // The next step of the scenery may repaint only what moves: where
        // it is drawn now is where it must be taken away from.
        haveFootprint = stillAgain;
        openedByKeptStep = false;
        if (!stillAgain)
            stillTiles.Forget();
        if (haveFootprint) {
            SetSceneState();
            // Fed back until the feedback holds it all: the steps to come
            // go by it.
            while (!MarkMoving(ScenePass::MovingInPlace, inPlaceFootprint)) { }
            MarkMoving(ScenePass::MovingAbout, footprint);
            footprint.Add(inPlaceFootprint);
            footprint.UnmarkWithin(covered);
        }
    }
    // The smaller picture outlasts a moment's stop of the camera, for the
    // next flight, and goes once the camera has stood still for long, the
    // scenery's steps at rest included.
    if (!drawnReduced && !flightResolution.KeepsSmallerPicture())
        reducedDrawing.Release();
    atRest = stillAgain;
    lastDrawn = key;
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_SCISSOR_TEST);
}

void CWorld::RepaintScenery(RepaintTiles const& repaint)
{
    fromKeptStillPart = false;
    // After a step from the kept still part, only the tiles it opened are
    // not at the nearest depth.
    bool const openedOnly = openedByKeptStep && opened.SameGrid(repaint);
    openedByKeptStep = false;
    if (!stillTiles.Ready(viewport)) {
        DrawIntoBoxes(repaint);
        return;
    }
    if (!stillTiles.Kept()) {
        // The still part drawn over the whole view once and kept: the 2D is
        // drawn again over all of it, and the next step closes all of it.
        glDepthMask(GL_TRUE);
        glClearColor(kSky[0], kSky[1], kSky[2], kSky[3]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SetSceneState();
        DrawScene(ScenePass::Still);
        stillTiles.Keep();
        opened = repaint;
        opened.MarkAll();
        openTo2D.assign(1, Norv::RectT<int>(viewport[0], viewport[1], viewport[2], viewport[3]));
    } else {
        // Nothing passes the depth test but in the tiles copied back: the
        // tiles the last step opened are closed again, cheaper than the
        // whole window's depth cleared. Those copied back now take the
        // kept depth whatever they hold, so only the others are closed.
        if (openedOnly) {
            opened.Remove(repaint);
            FillRects(opened.Rects(), false);
        } else {
            OpenOnly({});
        }
        stillTiles.Restore(repaint);
        opened = repaint;
        openTo2D = repaint.Boxes(kMostBoxesFor2D);
    }
    SetSceneState();
    DrawScene(ScenePass::Moving);
    fromKeptStillPart = true;
    openedByKeptStep = true;
}

void CWorld::DrawIntoBoxes(RepaintTiles const& tiles)
{
    OpenOnly(tiles.Rects());
    // Scissored to a few boxes round the tiles, the renderer sets up and
    // shades nothing elsewhere; what reaches no tile of a box is not drawn
    // into it at all.
    openTo2D = tiles.Boxes(kMostRepaintBoxes);
    for (Norv::RectT<int> const& box : openTo2D) {
        SetSceneState();
        glScissor(box.x, box.y, box.width, box.height);
        ViewCulling::RepaintRegion const region(tiles, viewport, box);
        DrawWhole();
    }
    glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void CWorld::DrawWhole()
{
    DrawScene(ScenePass::Still);
    DrawScene(ScenePass::Moving);
}

PVRTMat4 CWorld::SceneProjection() const
{
    float const aspect = viewport[3] > 0 ? float(viewport[2]) / float(viewport[3]) : 4.0f / 3.0f;
    return PVRTMat4::PerspectiveFov(kFieldOfView, aspect, kNear, kFar, PVRTMat4::OGL, true);
}

void CWorld::ClearSkyOutside(Norv::CoverRects const& covered)
{
    Norv::CoverRects kept = covered;
    if (landSheet) {
        PVRTMat4 const camera = GetCamera();
        PVRTMat4 const eye = Util::FullInverse(camera);
        Norv::CoverRects const land =
            landSheet->PaintedRects(SceneProjection() * camera, PVRTVec3(eye.f[12], eye.f[13], eye.f[14]), viewport);
        kept.insert(kept.end(), land.begin(), land.end());
    }
    // A scissored clear costs the renderer a pass over its pixels as a
    // drawn quad does: the sky's quads go down in one draw, at the farthest
    // depth the whole view was just cleared to.
    FillRects(Norv::OutsideCover(Norv::RectT<int>(viewport[0], viewport[1], viewport[2], viewport[3]), kept), true);
}

void CWorld::SetSceneState()
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, kAlphaReference);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    Norv::UseFixedFunctionDrawing();

    projection = SceneProjection();
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection.f);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(GetCamera().f);
}

bool CWorld::MarkMoving(ScenePass::Part part, RepaintTiles& tiles)
{
    tiles.Reset(viewport[0], viewport[1], viewport[2], viewport[3]);
    feedback.resize(std::max(feedback.size(), kLeastFeedback));
    glFeedbackBuffer(GLsizei(feedback.size()), GL_2D, feedback.data());
    glRenderMode(GL_FEEDBACK);
    // The world's particles and the props' nodes mark their tiles from
    // their corners: their drawing fed back costs the renderer far more.
    DrawScene(part, &tiles);
    GLint const used = glRenderMode(GL_RENDER);
    tiles.MarkFeedback(feedback.data(), used);
    // Overflowed: the whole view is repainted this time, and the next
    // count has room.
    if (used < 0)
        feedback.resize(feedback.size() * 2);
    return used >= 0;
}

void CWorld::OpenOnly(std::vector<Norv::RectT<int>> const& rects)
{
    // Nothing passes the depth test where the depth is nearest...
    glDepthMask(GL_TRUE);
    glClearDepth(0.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    // ...but in the rectangles.
    FillRects(rects, true);
}

void CWorld::FillRects(std::vector<Norv::RectT<int>> const& rects, bool open)
{
    if (rects.empty())
        return;
    corners.clear();
    for (Norv::RectT<int> const& rect : rects)
        corners.insert(corners.end(), {rect.x, rect.y, rect.x + rect.width, rect.y, rect.x + rect.width,
                                       rect.y + rect.height, rect.x, rect.y + rect.height});
    Norv::UseFixedFunctionDrawing();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    // Opened as a whole frame is cleared: the sky, at the farthest depth;
    // closed at the nearest, the colour kept.
    float const depth = open ? 1.0f : 0.0f;
    glDepthRange(depth, depth);
    if (open)
        glColor4fv(kSky);
    else
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glClientActiveTexture(GL_TEXTURE0);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_INT, 0, corners.data());
    glDrawArrays(GL_QUADS, 0, GLsizei(corners.size() / 2));
    glDisableClientState(GL_VERTEX_ARRAY);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthRange(0.0, 1.0);
}

void CWorld::DrawScene(ScenePass::Part part, RepaintTiles* marked)
{
    ScenePass::Scope const pass(part, marked);
    RenderModel(*board, PVRTMat4::Identity());
    if (spinner)
        spinner->Render();
    if (clicker) {
        float const angle = clickerMotion ? clickerMotion->GetDeflection() : 0.0f;
        RenderModel(*clicker, PVRTMat4::RotationY(angle) * PVRTMat4::Translation(0.0f, kClickerLift, 0.0f));
    }
    for (Norv::SmartPtr<CEnt> const& car : cars)
        if (car)
            car->Render();
    for (auto const& entry : named) {
        bool const boat = entry.first == "boat_anim.pod";
        if (boat)
            glDisable(GL_CULL_FACE);
        for (Norv::SmartPtr<CEnt> const& entity : entry.second)
            entity->Render();
        if (boat)
            glEnable(GL_CULL_FACE);
    }
    if (!ScenePass::Draws(ScenePass::Motion::About))
        return;
    glDisable(GL_CULL_FACE);
    PVRTMat4 const cameraToWorld = GetCamera().inverse();
    for (auto const* systems : {&transientParticles, &ambientParticles}) {
        if (!marked)
            Particles::RenderAll(*systems, cameraToWorld);
        else
            for (Norv::SmartPtr<Particles> const& particles : *systems)
                MarkParticleTiles(*particles, cameraToWorld, GetProjectionCamera(), viewport, *marked);
    }
    glEnable(GL_CULL_FACE);
    if (marker) {
        glDisable(GL_ALPHA_TEST);
        glDepthMask(GL_FALSE);
        // The marker's glow steps with the scenery, whatever its model.
        ScenePass::Scope const whole(ScenePass::Whole);
        marker->Render();
        glEnable(GL_ALPHA_TEST);
        glDepthMask(GL_TRUE);
    }
}

void CWorld::ColorRender()
{
    int const x = int(pickX);
    int const y = int(pickY);
    glScissor(x, y, 1, 1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_DEPTH_TEST);
    SetMaterialColours(kWhiteRgba, kWhiteRgba);
    glClientActiveTexture(GL_TEXTURE0);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    // Ground patches, then the spaces over them, then the touchables.
    if (!groundPatches.empty()) {
        std::vector<GroundPatch> const squares = GroundSquares(groundPatches);
        glVertexPointer(3, GL_FLOAT, sizeof(GroundPatch), &squares[0].position);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(GroundPatch), squares[0].colour);
        glDrawArrays(GL_QUADS, 0, GLsizei(squares.size()));
    }
    glDisableClientState(GL_COLOR_ARRAY);
    if (Board* rules = Board::GetBoard()) {
        if (spaceQuads.empty())
            BuildSpaceQuads(*rules);
        glDisable(GL_CULL_FACE);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, sizeof(SpaceQuadVertex), &spaceQuads[0].position);
        glColorPointer(4, GL_FLOAT, sizeof(SpaceQuadVertex), &spaceQuads[0].colour);
        glDrawArrays(GL_QUADS, 0, GLsizei(spaceQuads.size()));
        glDisableClientState(GL_COLOR_ARRAY);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_CULL_FACE);
    }
    for (auto const& entry : named)
        for (Norv::SmartPtr<CEnt> const& entity : entry.second)
            entity->ColorRender();

    unsigned char pixel[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
    PickAt(x, y, pixel);

    pickPending = false;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, kAlphaReference);
    glEnable(GL_TEXTURE_2D);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void CWorld::BuildSpaceQuads(Board& rules)
{
    for (int i = 0; i < Board::kNumSpaces; ++i) {
        float const* at = rules.getSpace(i)->position;
        PVRTVec4 const colour(1.0f, 1.0f, float(i) / 255.0f, 1.0f);
        for (PVRTVec3 const& corner :
             {PVRTVec3(at[0] - 100, at[1], at[2] + 100), PVRTVec3(at[0] - 100, at[1], at[2] - 100),
              PVRTVec3(at[0] + 100, at[1], at[2] - 100), PVRTVec3(at[0] + 100, at[1], at[2] + 100)})
            spaceQuads.push_back({corner, colour});
    }
}
