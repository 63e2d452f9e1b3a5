// The 3D board scene: the board, the wheel and its clicker, up to six
// cars with their pegs, the scenery, the marker of a picked space and the
// particles. It loads in small steps queued in the engine's resource
// loader, so that the loading screen keeps moving, and is updated and
// drawn once per frame by the 3D layer's driver.
#pragma once

#include "contrib/pvr/PVRTMat4.h"
#include "contrib/pvr/PVRTVec3.h"
#include "contrib/pvr/PVRTVec4.h"
#include "norv/base/core/NarrowString.h"
#include "norv/base/core/SmartPtr.h"
#include "norv/graphics/OpaqueCover.h"
#include "qrvl/original/phone/world/BInteraction.h"
#include "qrvl/original/phone/world/CCameraController.h"
#include "qrvl/original/phone/world/CClickerMotion.h"
#include "qrvl/original/phone/world/CEnt.h"
#include "qrvl/original/phone/world/CSpinnerMotion.h"
#include "qrvl/original/phone/world/FlightResolution.h"
#include "qrvl/original/phone/world/LandHeights.h"
#include "qrvl/original/phone/world/LandSheet.h"
#include "qrvl/original/phone/world/ReducedDrawing.h"
#include "qrvl/original/phone/world/RepaintTiles.h"
#include "qrvl/original/phone/world/ScenePass.h"
#include "qrvl/original/phone/world/SceneryPacer.h"
#include "qrvl/original/phone/world/StillTiles.h"
#include "qrvl/original/phone/world/WorldHooks.h"
#include "qrvl/original/rules/Board.h"

#include <array>
#include <cstdint>
#include <optional>
#include <map>
#include <memory>
#include <vector>

class Board;
class FGResLoader;

class CWorld {
public:
    // The loader's step types.
    enum Step {
        kLoadEnt = 4, kLoadTouchableEnt, kLoadTouchableEntAnim, kLoadPositionedEnt, kLoadTouchableBuilding,
        kLoadLocalizedModel, kLoadScene, kLoadTextures, kSetupMotions, kLoadCollisionMesh, kSetupMarker
    };

    // A ground patch of the collision grid, its centre and the colour that
    // names it in a pick pass; a pick pass draws it as a square round its
    // centre, each corner in the same form.
    struct GroundPatch {
        PVRTVec3 position;
        unsigned char colour[4];
    };
    // Half a ground patch's side: each fills its step of the grid.
    static constexpr float kGroundPatchHalfSide = LandHeights::kGridStep / 2.0f;
    struct SpaceQuadVertex {
        PVRTVec3 position;
        PVRTVec4 colour;
    };

    static CWorld& GetWorld();

    virtual void Clear();
    virtual ~CWorld();
    virtual void Init();
    virtual void SetupLoader(FGResLoader& loader);
    virtual void SetupMotions();
    virtual void LoadCollisionMesh();
    virtual void SetupMarker();
    virtual void Update();
    // A frame paused: the next update measures the processor time of its own
    // frame, not that of the pause.
    void UpdateSkipped();
    // While the scene is shown and all in it but the scenery stood still at
    // the last update: the wall-clock milliseconds until the scenery's next
    // step is due (0: the next frame). Empty while anything else moves.
    std::optional<int> MsUntilSceneryStep() const;
    // Leaves unshaded the window rectangles `covered`, which the 2D over
    // the scene paints opaquely. With `backBufferHeld`, the window's buffers
    // hold the last drawing as it was presented: a step of the scenery over
    // the same still part repaints only where what moves was and is, and
    // any other drawing leaves the covered rectangles as they are.
    virtual void Render(Norv::CoverRects const& covered, bool backBufferHeld);
    virtual void Touch(int x, int y);

    void LoadStep(int type, int index);
    void SpawnEnts(FGResLoader& loader);
    void LoadScene();
    void LoadTextures();
    void LoadLocalizedModel();
    void LoadEnt(int row);
    void LoadTouchableEnt(int row);
    void LoadTouchableEntAnim(int row);
    void LoadPositionedEnt(int row);
    void LoadTouchableBuilding(int row);

    // A new car in the first empty slot; with all six taken it is returned
    // without being kept.
    CEnt* SpawnCar();
    static void SetCarColour(CEnt* car, int colour);
    CEnt* SpawnPeg(CEnt* car, bool pink, int seat, bool backToRest);
    void ResetFreeLookModeState();
    // Free look over a car's body, or over the wheel when it has none.
    void FreeLook(CarMotion* car);
    void MoveFreeLook(float x, float z);
    // For a benchmark only: from now on the camera keeps flying, from the
    // wheel to free look over it and back, each flight starting as soon as
    // the last one arrived.
    void KeepFlying() { keepFlying = true; }

    // The last load of the scene could not read the board's model.
    bool IsBoardUnreadable() const { return boardUnreadable; }
    // The scene is drawn once it is loaded and has its camera.
    bool HasScene() const { return board && board->IsLoaded() && cameraController; }
    // Kept with the world's interface; nothing asks for the projection.
    PVRTMat4 const& GetProjection() const { return projection; }
    PVRTMat4 GetCamera() const;
    PVRTMat4 GetProjectionCamera() const { return projection * GetCamera(); }
    std::map<Norv::NarrowString, std::vector<Norv::SmartPtr<CEnt>>> const& GetNamedEnts() const { return named; }
    std::vector<GroundPatch> const& GetGroundPatches() const { return groundPatches; }
    // Changes whenever the next drawing could look different from the last:
    // equal values, equal pictures at the same window size.
    std::uint64_t GetPictureVersion() const { return pictureVersion; }
    // Whether the last drawing repainted only where what moves with the
    // scenery was and is, over the drawing before it.
    bool RepaintedSceneryOnly() const { return sceneryOnly; }
    // Whether that repaint drew the still part again only where it was not
    // kept, and copied it back elsewhere.
    bool RepaintedFromKeptStillPart() const { return sceneryOnly && fromKeptStillPart; }
    // Whether the last drawing was made whole but for the rectangles the
    // 2D covers, left as the window shows them and at the nearest depth.
    bool KeptCover() const { return coverKept; }
    // After such a repaint or drawing, rectangles of window pixels that hold
    // every pixel it left farther than the nearest depth: the 2D drawn over
    // it through the depth passes nowhere else.
    Norv::CoverRects const& OpenToThe2D() const { return openTo2D; }
    // Whether the last drawing showed the still part as the one before did:
    // kept in the back buffer, it lets the next step of the scenery repaint
    // only where what moves was and is.
    bool StillPartShownAgain() const { return atRest; }
    // Whether the last drawing was made smaller and scaled up.
    bool DrewSmaller() const { return drawnReduced; }

    // The wheel, whatever the name asked for.
    CEnt* GetEntNamed(char const*) const { return spinner.Get(); }

    std::unique_ptr<CCameraController> cameraController;
    std::unique_ptr<CSpinnerMotion> spinnerMotion;
    std::unique_ptr<CClickerMotion> clickerMotion;
    Norv::SmartPtr<CEnt> spinner;
    Norv::SmartPtr<CEnt> marker;
    std::array<Norv::SmartPtr<CEnt>, Board::kMaxPlayers> cars;

private:
    CWorld() = default;

    void RenderModel(CEntImpl& model, PVRTMat4 const& matrix);
    // The scene in its drawing order, the part `part` of it; marking into
    // `marked` where what it draws can (ScenePass).
    void DrawScene(ScenePass::Part part, RepaintTiles* marked = nullptr);
    // The whole scene: the still part, then what moves over it.
    void DrawWhole();
    // A step of the scenery over the still part on screen: the marked
    // tiles drawn again, from the still part kept for them where it can.
    void RepaintScenery(RepaintTiles const& repaint);
    // Only the marked tiles open to the drawing, the whole scene drawn
    // into a few boxes round them: where the still part cannot be kept.
    void DrawIntoBoxes(RepaintTiles const& tiles);
    // The state every drawing of the scene starts from: depth, culling and
    // alpha tests, the projection and the camera.
    void SetSceneState();
    // The projection every drawing of the scene uses, for the viewport.
    PVRTMat4 SceneProjection() const;
    // The sky's colour put down round the 2D's cover but where the land
    // paints for certain; the depth is left as it is.
    void ClearSkyOutside(Norv::CoverRects const& covered);
    // Marks the tiles a moving part of the scene touches (`part` names
    // which), as OpenGL's feedback of its drawing gives them; false when
    // they overflowed the feedback and all were marked.
    bool MarkMoving(ScenePass::Part part, RepaintTiles& tiles);
    // Leaves only `rects` of the viewport open to the drawing that follows:
    // cleared to the sky at the farthest depth, and every other pixel at
    // the nearest depth, which no drawing with depth testing passes.
    void OpenOnly(std::vector<Norv::RectT<int>> const& rects);
    // Opens `rects` as OpenOnly does, or closes them: the nearest depth,
    // the colour kept.
    void FillRects(std::vector<Norv::RectT<int>> const& rects, bool open);
    // Nothing that stands still between the scenery's steps carries live
    // particles of its own (a peg's burst), which the scenery's repaint
    // would leave frozen.
    bool StillPartKeepable() const;
    // What stands still may look different from now on.
    void StillPartChanged() { ++stillVersion; }
    void ColorRender();
    void BuildSpaceQuads(Board& rules);
    // What the pick pass's pixel names: an entity, a space or the ground.
    void PickAt(int x, int y, unsigned char const* pixel);
    void PickGround(int x, int y, unsigned char const* pixel);
    void File(char const* name, CEnt* entity) { named[name].push_back(entity); }
    // What moves besides the scenery: the camera, the wheel and its clicker,
    // the cars with their pegs, what is shown or hidden, a pending pick.
    // Written into `state`, whose storage is kept from frame to frame, to
    // be compared with the last frame's.
    void MotionState(std::vector<float>& state) const;
    // Something plays by itself that is more than scenery: the scene then
    // steps with every frame.
    bool SomethingActs() const;
    // Whether the rules set a car off since the last update, taking the
    // notice from each.
    bool CarsSetOff();
    void FlyOnWhenArrived();
    void StepScenery(float seconds);

    bool loading = false;
    bool boardUnreadable = false;
    bool pickPending = false;
    bool keepFlying = false;
    float pickX = 0.0f;
    float pickY = 0.0f;
    int viewport[4] = {0, 0, 0, 0};
    float textureClock = 0.0f;
    SceneryPacer sceneryPacer;
    // The process's processor time at the last update, negative before the
    // first and after a paused frame: the time between two updates is a
    // frame's cost.
    double processorAtUpdate = -1.0;
    FlightResolution flightResolution;
    // The share of the viewport's width and height the coming drawing is
    // made at, taken by it: a drawing without an update first (paused) is
    // made whole.
    float drawScale = 1.0f;
    ReducedDrawing reducedDrawing;
    bool drawnReduced = false;
    std::vector<float> lastMotion;
    std::vector<float> motion;
    std::uint64_t pictureVersion = 0;
    // Changes whenever what stands still between the scenery's steps may
    // look different: all but the scenery moved, or was shown, hidden or
    // changed.
    std::uint64_t stillVersion = 0;
    // What a drawing of the still part shows: the viewport it fills, the
    // window rectangles the 2D covers (left unshaded), and the version of
    // what stands still.
    struct StillKey {
        int viewport[4] = {0, 0, 0, 0};
        Norv::CoverRects covered;
        std::uint64_t stillVersion = 0;
        bool operator==(StillKey const& other) const;
    };
    StillKey lastDrawn;
    bool sceneryOnly = false;
    bool coverKept = false;
    bool atRest = false;
    // The tiles the moving part touched in the last drawing, known only
    // when it may be repainted in part next.
    RepaintTiles footprint;
    bool haveFootprint = false;
    // The tiles of what moves in place, fed back with the still part: the
    // same while it stands.
    RepaintTiles inPlaceFootprint;
    // The still part of the view, kept for the scenery's steps.
    StillTiles stillTiles;
    bool fromKeptStillPart = false;
    // The tiles the last step from the kept still part left open, every other pixel
    // of the window at the nearest depth, while openedByKeptStep holds.
    RepaintTiles opened;
    bool openedByKeptStep = false;
    Norv::CoverRects openTo2D;
    std::vector<float> feedback;
    std::vector<int> corners;
    PVRTMat4 projection = PVRTMat4::Identity();
    Norv::SmartPtr<CEntImpl> board;
    Norv::SmartPtr<CEntImpl> clicker;
    Norv::SmartPtr<CEntImpl> collision;
    // One a patch: its square's corners are made only for a pick pass.
    std::vector<GroundPatch> groundPatches;
    LandHeights land;
    // The land as one sheet, while every tile of it draws opaque.
    std::optional<LandSheet> landSheet;
    std::vector<SpaceQuadVertex> spaceQuads;
    std::map<Norv::NarrowString, std::vector<Norv::SmartPtr<CEnt>>> named;
    std::vector<Norv::SmartPtr<Particles>> ambientParticles;
    std::vector<Norv::SmartPtr<Particles>> transientParticles;
    std::vector<Norv::SmartPtr<Particles>> terrainTemplates;
    std::unique_ptr<BInteractionTouch> interactions;
};

// The driver's hooks over the world.
class CWorldHooks : public WorldHooks {
public:
    void SetupLoader(FGResLoader& loader) override { CWorld::GetWorld().SetupLoader(loader); }
    void LoadStep(int type, int index) override { CWorld::GetWorld().LoadStep(type, index); }
    bool IsBoardUnreadable() override { return CWorld::GetWorld().IsBoardUnreadable(); }
    void Init() override { CWorld::GetWorld().Init(); }
    void Update() override { CWorld::GetWorld().Update(); }
    void UpdateSkipped() override { CWorld::GetWorld().UpdateSkipped(); }
    std::optional<int> MsUntilSceneryStep() override { return CWorld::GetWorld().MsUntilSceneryStep(); }
    bool CanRender() override { return CWorld::GetWorld().HasScene(); }
    void Render(Norv::CoverRects const& covered, bool backBufferHeld) override
    {
        CWorld::GetWorld().Render(covered, backBufferHeld);
    }
    std::uint64_t PictureVersion() override { return CWorld::GetWorld().GetPictureVersion(); }
    bool RepaintedSceneryOnly() override { return CWorld::GetWorld().RepaintedSceneryOnly(); }
    bool KeptCover() override { return CWorld::GetWorld().KeptCover(); }
    Norv::CoverRects OpenToThe2D() override { return CWorld::GetWorld().OpenToThe2D(); }
    bool StillPartShownAgain() override { return CWorld::GetWorld().StillPartShownAgain(); }
    bool RepaintedFromKeptStillPart() override { return CWorld::GetWorld().RepaintedFromKeptStillPart(); }
    bool DrewSmaller() override { return CWorld::GetWorld().DrewSmaller(); }
    void Touch(int x, int y) override { CWorld::GetWorld().Touch(x, y); }
    void FreeLook(CarMotion* car) override { CWorld::GetWorld().FreeLook(car); }
    void MoveFreeLook(float x, float z) override { CWorld::GetWorld().MoveFreeLook(x, z); }
    void ResetFreeLookModeState() override { CWorld::GetWorld().ResetFreeLookModeState(); }
    void Clear() override { CWorld::GetWorld().Clear(); }
    CarMotion* SpawnCar(int colour) override;
};
