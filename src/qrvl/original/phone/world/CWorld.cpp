// Loading in steps, the per-frame update and the drawing order of the
// board scene.
#include "qrvl/original/phone/world/CWorld.h"

#include "qrvl/original/framework/FGApp.h"
#include "qrvl/original/framework/FGResLoader.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/phone/world/CCarMotion.h"
#include "qrvl/original/phone/world/CEngine.h"
#include "qrvl/original/phone/world/CarEnt.h"
#include "qrvl/original/phone/world/EntManager.h"
#include "qrvl/original/phone/world/MatrixUtil.h"
#include "qrvl/original/phone/world/PegEnt.h"
#include "qrvl/original/phone/world/TexAnimEnt.h"
#include "qrvl/original/phone/world/TouchEnt.h"
#include "qrvl/original/phone/world/TouchEntMgr.h"
#include "qrvl/port/WorldTables.h"

#include "norv/application/BenchFrameLimit.h"
#include "norv/application/FrameCost.h"
#include "norv/base/Registry.h"
#include "norv/base/core/LogLine.h"
#include "norv/base/core/ProcessorClock.h"
#include "norv/graphics/OpenGL.h"
#include "norv/vfs/Vfs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The marker's glow runs through a 4 x 4 atlas.
constexpr int kMarkerCells = 4;
// The animated touchable that smokes when touched: the SUV.
constexpr int kSuvRow = 1;
// A ground patch in collision.dat: its centre's x, y and z, then its colour.
constexpr uint32_t kCollisionRecordBytes = 16;
// The water's texture flows one width in five seconds.
constexpr float kWaterFlowPerSecond = 0.2f;
// The motion state starts with the camera's matrix.
constexpr std::ptrdiff_t kCameraMotionFloats = 16;

// SetupMarker fills terrainTemplates in this order, so a position in that list is the position in
// this table.
char const* const kTerrainTemplates[7] = {
    "particles/footprint1.xml", "particles/footprint2.xml", "particles/footprint3.xml", "particles/grassT.xml",
    "particles/waterT.xml",     "particles/sandT.xml",      "particles/snowT.xml"};

// Appends to the entity's tap sounds and clears none. A null or empty entry adds nothing, so table
// rows without a sound can be passed on as they are.
void AddTapSounds(CEnt& entity, char const* entry)
{
    if (!entry || !*entry)
        return;
    // Wrapping the entry makes this compare the text; two plain char pointers would compare
    // addresses.
    if (Norv::NarrowString(entry) != "doorbell") {
        entity.tapSounds.push_back(entry);
        return;
    }
    // The doorbell stands for six bells and a knock.
    for (char const* bell : {"bi_doorbell1", "bi_doorbell2", "bi_doorbell3", "bi_doorbell4", "bi_doorbell5",
                             "bi_doorbell6", "bi_cabin_knock"})
        entity.tapSounds.push_back(bell);
}

// The colour comes from the touch manager's registration. SetupLoader clears that manager before
// any load step runs, so the registrations of an earlier board do not linger.
void Register(CEnt& entity)
{
    entity.SetColor(TouchEntMgr::GetInstance().RegisterEnt(&entity));
}

// The arguments go unused: LoadLocalizedModel reads the language from the registry itself and
// swaps the model in the one shared world.
void OnLanguageChange(void*, Norv::NarrowString const&, Norv::RegistryKey*)
{
    CWorld::GetWorld().LoadLocalizedModel();
}

} // namespace

// The world is built on the first call and then lives until the program exits. A new board
// therefore reuses this object, and Clear has to bring its state back by hand.
CWorld& CWorld::GetWorld()
{
    static CWorld world;
    return world;
}

CWorld::~CWorld() = default;

// Drops what the last board loaded and resets the drawing state. It leaves the loading flag alone:
// SetupLoader raises it after this call and Init lowers it again.
void CWorld::Clear()
{
    for (Norv::SmartPtr<CEnt>& car : cars)
        car = nullptr;
    spinner = nullptr;
    named.clear();
    ambientParticles.clear();
    transientParticles.clear();
    groundPatches.clear();
    land.Clear();
    landSheet.reset();
    spaceQuads.clear();
    board = nullptr;
    clicker = nullptr;
    collision = nullptr;
    // The marker and the ground's particle templates hold textures of this
    // world's window: kept past it, they would name textures of a window
    // that is gone, whose names a new window hands out again.
    marker = nullptr;
    terrainTemplates.clear();
    cameraController.reset();
    // The board's projection goes with it; the next board's load sets its own.
    projection = PVRTMat4::Identity();
    // The clicker's motion was built with a bare pointer to the wheel's motion, so it goes first.
    // The wheel entity, which was handed the same pointer, has already been let go above.
    clickerMotion.reset();
    spinnerMotion.reset();
    pickPending = false;
    haveFootprint = false;
    flightResolution = FlightResolution();
    drawScale = 1.0f;
    drawnReduced = false;
    reducedDrawing.Release();
    stillTiles.Release();
    // The next board's first step starts its own measure of processor time.
    processorAtUpdate = -1.0;
    StillPartChanged();
    // The callback carries this world and would load a currency model into an emptied board. Init
    // registers it again once the next board is loaded.
    if (Norv::g_registry)
        Norv::g_registry->RemoveCallback(FGApp::kLanguageKey, OnLanguageChange, this);
}

// Empties the world and the touch registrations, then queues the load as small steps that come
// back through LoadStep. Nothing is loaded here.
void CWorld::SetupLoader(FGResLoader& loader)
{
    Clear();
    TouchEntMgr::GetInstance().Clear();
    loader.clear();
    // The order follows what the steps need: LoadScene gives the wheel its motion only if
    // SetupMotions has made one, and LoadTextures works on the models that LoadScene creates.
    // These steps have no table row, hence the index -1.
    for (int type : {kLoadCollisionMesh, kSetupMotions, kSetupMarker, kLoadScene, kLoadTextures})
        loader.registerResource("", type, -1);
    SpawnEnts(loader);
    // While this is set, Update only holds the scenery's pacer, so a half-loaded board is not
    // moved.
    loading = true;
    if (auto* engine = static_cast<QuorvelEngine*>(FGEngine::getEngine()))
        engine->setRenderWorld(true);
}

// Queues one step per table row, so that the work of loading the models can be spread over many
// short steps.
void CWorld::SpawnEnts(FGResLoader& loader)
{
    named.clear();
    for (int i = 0; i < WorldTables::kEnvironmentModels; ++i)
        loader.registerResource("", kLoadEnt, i);
    loader.registerResource("", kLoadLocalizedModel, -1);
    for (int i = 0; i < WorldTables::kTouchableModels; ++i)
        loader.registerResource("", kLoadTouchableEnt, i);
    for (int i = 0; i < WorldTables::kAnimatedTouchables; ++i)
        loader.registerResource("", kLoadTouchableEntAnim, i);
    for (int i = 0; i < WorldTables::kPositionedRows; ++i)
        loader.registerResource("", kLoadPositionedEnt, i);
    // Building rows come in pairs, the building and then its child model. Only the even rows are
    // queued; LoadTouchableBuilding reads the row after by itself.
    for (int i = 0; i < WorldTables::kBuildingRows; i += 2)
        loader.registerResource("", kLoadTouchableBuilding, i);
}

// Carries out one queued step. The index is the table row and matters only to the types loaded per
// row; an unknown type does nothing.
void CWorld::LoadStep(int type, int index)
{
    switch (type) {
    case kLoadEnt: LoadEnt(index); break;
    case kLoadTouchableEnt: LoadTouchableEnt(index); break;
    case kLoadTouchableEntAnim: LoadTouchableEntAnim(index); break;
    case kLoadPositionedEnt: LoadPositionedEnt(index); break;
    case kLoadTouchableBuilding: LoadTouchableBuilding(index); break;
    case kLoadLocalizedModel: LoadLocalizedModel(); break;
    case kLoadScene: LoadScene(); break;
    case kLoadTextures: LoadTextures(); break;
    case kSetupMotions: SetupMotions(); break;
    case kLoadCollisionMesh: LoadCollisionMesh(); break;
    case kSetupMarker: SetupMarker(); break;
    default: break;
    }
}

// The file holds a 32-bit count followed by records of 16 bytes. A missing file or one too short
// for the count leaves the ground empty, since the old patches are dropped first.
void CWorld::LoadCollisionMesh()
{
    groundPatches.clear();
    land.Clear();
    Norv::SmartPtr<Norv::File> file(Norv::OpenFile("collision.dat"));
    uint32_t count = 0;
    if (!file || file->Read(&count, 4) != 4)
        return;
    // Read in one go: the archive decodes one long read faster than ten
    // thousand short ones. Only complete records count: a short file keeps
    // those it has.
    std::vector<unsigned char> bytes(static_cast<size_t>(std::max(file->GetLength() - 4, 0)));
    int const read = bytes.empty() ? 0 : file->Read(bytes.data(), static_cast<int>(bytes.size()));
    // The count in the file is only an upper bound. With a count of 3 and 40 bytes read, 40 / 16
    // gives 2 whole records and the last 8 bytes are ignored; a negative read result counts as 0.
    uint32_t const records = std::min<uint32_t>(count, static_cast<uint32_t>(std::max(read, 0)) / kCollisionRecordBytes);
    groundPatches.reserve(records);
    uint32_t leftOut = 0;
    for (uint32_t i = 0; i < records; ++i) {
        unsigned char const* record = bytes.data() + size_t(i) * kCollisionRecordBytes;
        float xyz[3];
        // Copying the bytes avoids reading the byte buffer through a float pointer, which the
        // language does not allow.
        std::memcpy(xyz, record, 12);
        GroundPatch patch;
        patch.position = PVRTVec3(xyz[0], xyz[1], xyz[2]);
        std::memcpy(patch.colour, record + 12, 4);
        // A point that the land turns down is only counted for the log line; its patch still joins
        // groundPatches.
        leftOut += land.Add(xyz[0], xyz[1], xyz[2]) ? 0 : 1;
        groundPatches.push_back(patch);
    }
    if (leftOut)
        Norv::LogLine("world", "collision.dat: %u ground points no board holds left out of the land", leftOut);
}

// The wheel's motion must exist before the clicker's, which takes a pointer to it. It has no
// camera until Init sets one, and until then it counts the camera as arrived.
void CWorld::SetupMotions()
{
    spinnerMotion = std::make_unique<CSpinnerMotion>();
    spinnerMotion->Init();
    clickerMotion = std::make_unique<CClickerMotion>(spinnerMotion.get());
    clickerMotion->Init();
}

void CWorld::SetupMarker()
{
    // The marker is made once and kept if this step runs again, while the particle templates are
    // always rebuilt. It starts hidden.
    if (!marker) {
        TexAnimEnt* glow = static_cast<TexAnimEnt*>(EntManager::Get().CreateTexAnimEnt("glow.pod", ""));
        glow->SetAnim(kMarkerCells, kMarkerCells);
        glow->visible = false;
        marker = glow;
    }
    terrainTemplates.clear();
    for (char const* file : kTerrainTemplates)
        terrainTemplates.push_back(new Particles(file, PVRTVec3(0.0f, 1.0f, 0.0f)));
}

// Creates the board, clicker and collision models and the wheel, then derives the projection from
// the board's own camera. It needs a current OpenGL context, because it asks for the viewport.
void CWorld::LoadScene()
{
    board = new CEntImpl;
    clicker = new CEntImpl;
    collision = new CEntImpl;
    board->LoadModel("board.pod");
    clicker->LoadModel("ratchett.pod");
    collision->LoadModel("collision.pod");
    spinner = EntManager::Get().CreateSpinnerEnt("spinner.pod", "");
    if (spinner && spinnerMotion)
        spinner->SetSpinnerMotion(spinnerMotion.get(), false);
    if (spinner && spinner->GetModel().model.nNumNode) {
        // The camera films the wheel where its model stands.
        CPVRTModelPOD& wheel = spinner->GetModel().model;
        // Elements 12 to 14 of the matrix are its translation, here that of the model's first
        // node.
        PVRTMat4 const at = wheel.GetWorldMatrix(wheel.pNode[0]);
        spinner->SetPosition(PVRTVec3(at.f[12], at.f[13], at.f[14]));
    }
    CPVRTModelPOD const& scene = board->model;
    float fov = 1.0f;
    // A POD scene lists its nodes as meshes, then lights, then cameras. With 40 mesh nodes and 2
    // lights the first camera node is number 42, and its nIdx picks the entry in pCamera. A board
    // without a usable camera keeps the angle of 1 radian.
    if (scene.nNumCamera && scene.nNumNode > scene.nNumMeshNode + scene.nNumLight) {
        int const camera = scene.pNode[scene.nNumMeshNode + scene.nNumLight].nIdx;
        if (camera >= 0 && unsigned(camera) < scene.nNumCamera)
            fov = scene.pCamera[camera].fFOV;
    }
    GLint view[4];
    glGetIntegerv(GL_VIEWPORT, view);
    // A viewport of 1280 by 800 gives 1.6. A height of 0 would divide by zero, so 4:3 stands in
    // for it.
    float const aspect = view[3] > 0 ? float(view[2]) / float(view[3]) : 4.0f / 3.0f;
    projection = PVRTMat4::PerspectiveFov(fov, aspect, 1.0f, 100000.0f, PVRTMat4::OGL, true);
    landSheet = LandSheet::FromModel(board->model);
    boardUnreadable = !board->LoadVBOs();
    clicker->LoadVBOs();
}

void CWorld::LoadTextures()
{
    for (CEntImpl* model : {board.Get(), clicker.Get()})
        if (model)
            model->LoadTextures("");
    // A tile whose texels or colours let anything show through leaves the
    // sky's colour to be seen: the land then paints nothing for certain.
    CPVRTModelPOD const* scene = board ? &board->model : nullptr;
    // The sheet is part of the loop's condition, so the first see-through land tile drops it and
    // ends the search.
    for (unsigned int n = 0; landSheet && scene && n < scene->nNumMeshNode; ++n)
        if (LandSheet::IsLand(scene->pNode[n]) && !board->DrawsSolid(n, scene->pNode[n].nIdxMaterial))
            landSheet.reset();
}

// Runs both as a load step and on a change of language, so it has to replace whichever currency
// model is filed already.
void CWorld::LoadLocalizedModel()
{
    StillPartChanged();
    Norv::NarrowString language;
    if (Norv::g_registry)
        Norv::g_registry->Get(FGApp::kLanguageKey, language);
    // Any other language, and a missing registry, which leaves the string empty, takes the third
    // model.
    char const* chosen = language == "en_am" ? WorldTables::kCurrency[0]
                         : language == "en"  ? WorldTables::kCurrency[1]
                                             : WorldTables::kCurrency[2];
    // All three names are erased, whichever was in use, so that two currencies never stand on the
    // board together.
    for (char const* file : WorldTables::kCurrency)
        named.erase(file);
    File(chosen, EntManager::Get().CreateEnt(chosen, "environment/"));
}

// A row outside the table is ignored, as in the other loaders by row. The row of the board's
// labels needs its own kind of entity; the rest are plain ones.
void CWorld::LoadEnt(int row)
{
    if (row < 0 || row >= WorldTables::kEnvironmentModels)
        return;
    char const* file = WorldTables::kEnvironment[row];
    File(file, row == WorldTables::kBoardLabelsRow ? EntManager::Get().CreateBoardElementsEnt(file, "environment/")
                                                   : EntManager::Get().CreateEnt(file, "environment/"));
}

void CWorld::LoadTouchableEnt(int row)
{
    if (row < 0 || row >= WorldTables::kTouchableModels)
        return;
    WorldTables::TouchableRow const& touchable = WorldTables::kTouchables[row];
    CEnt* entity = EntManager::Get().CreateEnt(touchable.file, "environment/");
    File(touchable.file, entity);
    Register(*entity);
    AddTapSounds(*entity, touchable.sound);
}

// The row's two flags are independent: hasMain places the entity itself, while animationAtMain
// puts its animation at that same spot. With neither set, both stay where their models have them.
void CWorld::LoadTouchableEntAnim(int row)
{
    if (row < 0 || row >= WorldTables::kAnimatedTouchables)
        return;
    WorldTables::AnimatedTouchableRow const& touchable = WorldTables::kAnimated[row];
    TouchEnt* entity = static_cast<TouchEnt*>(
        EntManager::Get().CreateTouchableEnt(touchable.main, "environment/", touchable.animation));
    File(touchable.main, entity);
    if (touchable.hasMain) {
        entity->SetRotation(touchable.mainRotation);
        entity->SetPosition(touchable.mainPosition);
        entity->SetMainPos(touchable.mainPosition);
        entity->SetMainRot(touchable.mainRotation);
    }
    if (touchable.animationAtMain) {
        entity->SetAnimPos(touchable.mainPosition);
        entity->SetAnimRot(touchable.mainRotation);
    }
    Register(*entity);
    AddTapSounds(*entity, touchable.sound);
    if (row == kSuvRow)
        entity->particleTemplate = new Particles("particles/carSmoke.xml", touchable.mainPosition);
}

// The row names a model by its index in kPlaceableModels, so several rows can share one file and
// are then filed under the same name.
void CWorld::LoadPositionedEnt(int row)
{
    if (row < 0 || row >= WorldTables::kPositionedRows)
        return;
    WorldTables::Placement const placement = WorldTables::PositionedRow(row);
    WorldTables::ModelRow const& model = WorldTables::kPlaceableModels[placement.model];
    CEnt* entity = EntManager::Get().CreateEnt(model.file, model.folder);
    entity->SetRotation(placement.rotation);
    entity->SetPosition(placement.position);
    entity->RandomAnim();
    entity->spin = placement.model == WorldTables::kStopSign;
    File(model.file, entity);
}

// Takes an even row and the one after it: row 4 uses rows 4 and 5. An odd row, or one without a
// partner, is ignored.
void CWorld::LoadTouchableBuilding(int row)
{
    if (row < 0 || row + 1 >= WorldTables::kBuildingRows || row % 2)
        return;
    WorldTables::Placement const& placement = WorldTables::kBuildings[row];
    WorldTables::ModelRow const& model = WorldTables::kPlaceableModels[placement.model];
    CEnt* building = EntManager::Get().CreateEnt(model.file, model.folder);
    building->SetRotation(placement.rotation);
    building->SetPosition(placement.position);
    Register(*building);
    File(model.file, building);
    WorldTables::ModelRow const& childModel = WorldTables::kPlaceableModels[WorldTables::kBuildings[row + 1].model];
    // The smart pointer owns the child until a building takes it. The mansion carries money bags
    // instead, so its child is simply released on return.
    Norv::SmartPtr<CEnt> child(EntManager::Get().CreateEnt(childModel.file, childModel.folder));
    // An ordinary building gets its one child at its own origin, hidden to begin with; the
    // mansion's bags show from the start.
    if (placement.model != WorldTables::kMansion) {
        child->SetPosition(PVRTVec3(0.0f, 0.0f, 0.0f));
        building->AddChild(child.Get());
        building->childrenVisible = false;
        if (placement.model == WorldTables::kChurch)
            building->particleTemplate = new Particles("particles/confetti.xml");
        AddTapSounds(*building, WorldTables::kBuildingSounds[placement.model]);
        return;
    }
    AddTapSounds(*building, WorldTables::kBuildingSounds[placement.model]);
    building->touchFlags = 0;
    for (WorldTables::Placement const& bag : WorldTables::kMoneyBags) {
        WorldTables::ModelRow const& bagModel = WorldTables::kPlaceableModels[bag.model];
        CEnt* moneyBag = EntManager::Get().CreateEnt(bagModel.file, bagModel.folder);
        moneyBag->SetRotation(bag.rotation);
        moneyBag->SetPosition(bag.position);
        // A child is drawn and picked in its parent's frame: the bag's
        // place on the board is brought into the mansion's, so that it
        // stands beside the mansion rather than twice moved off the board.
        moneyBag->worldMatrix = building->worldMatrix.inverse() * moneyBag->worldMatrix;
        moneyBag->RandomAnim();
        // A template: each tap throws a fresh burst of coins from it.
        moneyBag->particleTemplate = new Particles("particles/coins.xml", bag.position + PVRTVec3(0.0f, 200.0f, 0.0f));
        // The bags are not registered themselves. They carry the mansion's pick colour, so a tap
        // on a bag counts as a tap on the mansion; Register must have run before this.
        moneyBag->SetColor(building->pickColour);
        building->AddChild(moneyBag);
    }
    building->childrenVisible = true;
}

// Runs after the load steps, because it looks up the wheel and connects it, the land and the
// wheel's motion to a new camera. The ambient particles are appended, so it counts on Clear having
// emptied that list.
void CWorld::Init()
{
    cameraController = std::make_unique<CCameraController>();
    interactions = std::make_unique<BInteractionTouch>();
    cameraController->SetSpinner(GetEntNamed("Spinner"));
    cameraController->SetLand(&land);
    // From here on the wheel's motion waits for this camera: it ignores drags and stops the wheel
    // while the camera is under way.
    if (spinnerMotion)
        spinnerMotion->SetCamera(cameraController.get());
    pickPending = false;
    cameraController->SnapToSpinner();
    textureClock = 0.0f;
    StillPartChanged();
    ambientParticles.push_back(new Particles("particles/snow.xml"));
    ambientParticles.push_back(new Particles("particles/leaf1.xml"));
    for (PVRTVec3 const& at : WorldTables::kChimneySmoke)
        ambientParticles.push_back(new Particles("particles/chimneySmoke.xml", at));
    if (Norv::g_registry) {
        // Removing the callback first keeps a repeated Init from registering it twice.
        Norv::g_registry->RemoveCallback(FGApp::kLanguageKey, OnLanguageChange, this);
        Norv::g_registry->_RegisterCallback(FGApp::kLanguageKey, OnLanguageChange, this, "Init", __FILE__, __LINE__);
    }
    loading = false;
}

PVRTMat4 CWorld::GetCamera() const
{
    return cameraController ? cameraController->GetCamera() : PVRTMat4::Identity();
}

CEnt* CWorld::SpawnCar()
{
    CEnt* car = EntManager::Get().CreateCarEnt("carRed.pod", "gameobjects/");
    car->SetCarMotion(new CCarMotion, false);
    // The first empty slot takes the car, and the world updates and compares only cars that sit in
    // a slot.
    for (Norv::SmartPtr<CEnt>& slot : cars)
        if (!slot) {
            slot = car;
            break;
        }
    return car;
}

// The caller receives only the motion, not the entity. The car is created hidden, so something
// else must show it later.
CarMotion* CWorldHooks::SpawnCar(int colour)
{
    CEnt* car = CWorld::GetWorld().SpawnCar();
    car->visible = false;
    CWorld::SetCarColour(car, colour);
    return car->carMotion;
}

void CWorld::SetCarColour(CEnt* car, int colour)
{
    GetWorld().StillPartChanged();
    // Colours run from 0 to 5 and others are pulled to the nearer end: 9 becomes 5 and -1 becomes
    // 0. The cast relies on the entity being a CarEnt.
    if (car)
        static_cast<CarEnt*>(car)->colourIndex = static_cast<unsigned char>(std::clamp(colour, 0, 5));
}

// Seats run from 0 to 5. Without a car or with another seat no peg is made and the result is null.
CEnt* CWorld::SpawnPeg(CEnt* car, bool pink, int seat, bool backToRest)
{
    if (!car || seat < 0 || seat > 5)
        return nullptr;
    PegEnt* peg = static_cast<PegEnt*>(EntManager::Get().CreatePegEnt(pink, "gameobjects/", seat, PVRTVec3(0, 0, 0)));
    car->AddChild(peg);
    car->MatrixUpdated();
    if (backToRest)
        peg->PlayAnim(PegEnt::kSitDown);
    return peg;
}

// The marker is only hidden, so it need not be loaded again; the bursts are thrown away.
void CWorld::ResetFreeLookModeState()
{
    if (marker)
        marker->visible = false;
    transientParticles.clear();
}

void CWorld::FreeLook(CarMotion* car)
{
    if (!cameraController)
        return;
    // Only the 3D layer's own motions have a body to look at.
    CCarMotion const* motion = dynamic_cast<CCarMotion const*>(car);
    // A null car, a motion of another class and a motion without an entity all end up at the
    // wheel.
    if (motion && motion->GetEntity())
        cameraController->PanToCar(*motion, {}, true);
    else
        cameraController->PanToSpinner(true);
}

void CWorld::MoveFreeLook(float x, float z)
{
    if (cameraController)
        cameraController->MoveXZ(PVRTVec2(x, z));
}

// Only notes the tap. A second tap before the first is dealt with overwrites its place.
// MotionState includes the pending flag, so a tap alone makes the frame count as changed.
void CWorld::Touch(int x, int y)
{
    pickPending = true;
    pickX = float(x);
    pickY = float(y);
}

// The order matters: the wheel's motion asks whether the camera has arrived, so the camera moves
// first. The snapshot in MotionState is taken after all three have moved.
void CWorld::Update()
{
    if (loading) {
        sceneryPacer.Hold();
        return;
    }
    if (cameraController)
        cameraController->Update();
    if (keepFlying)
        FlyOnWhenArrived();
    if (spinnerMotion)
        spinnerMotion->Update();
    if (clickerMotion)
        clickerMotion->Update();
    MotionState(motion);
    // Only the 16 floats of the camera's matrix are compared. An empty last state, as on the first
    // frame, counts as moved.
    bool const viewMoved = lastMotion.size() < std::size_t(kCameraMotionFloats)
        || !std::equal(motion.begin(), motion.begin() + kCameraMotionFloats, lastMotion.begin());
    // A benchmark times the frames of a moving camera apart from the rest.
    if (viewMoved)
        Norv::BenchFrameLimit::NoteViewMoved();
    int const frameMs = CEngine::GetEngine().GetFrameMs();
    // How long the camera stood still is a matter of the wall clock: the
    // game's runs faster while the computers hurry.
    FGEngine const* engine = FGEngine::getEngine();
    float const clockSpeed = engine ? std::max(engine->GetClockSpeed(), 1.0f) : 1.0f;
    // With the game's clock at three times the speed, a frame of 48 ms counts as 16 ms here.
    // Speeds below 1 are read as 1.
    flightResolution.Advance(viewMoved, int(float(frameMs) / clockSpeed), Norv::FrameCost::LastMs());
    drawScale = flightResolution.Scale();
    // CarsSetOff stands first because it takes the cars' notices: behind another condition that is
    // already true it would be skipped, and the notices would linger.
    bool const othersMoved = CarsSetOff() || motion != lastMotion || SomethingActs();
    // A picture drawn at a reduced size is drawn whole once the camera stops.
    bool const sharpen = drawnReduced && drawScale == 1.0f;
    // Swapping keeps both buffers allocated; the old state is overwritten by the next frame's
    // snapshot.
    lastMotion.swap(motion);
    double const processorSeconds = Norv::ProcessorSeconds();
    // This is the processor time from the last update to this one: 12.250 to 12.258 seconds gives
    // 8 ms. The value -1 says there is no earlier mark to measure from.
    double const lastFrameProcessorMs =
        processorAtUpdate < 0.0 ? -1.0 : (processorSeconds - processorAtUpdate) * 1000.0;
    processorAtUpdate = processorSeconds;
    int const ms = sceneryPacer.Advance(frameMs, othersMoved, lastFrameProcessorMs);
    if (othersMoved || sharpen)
        StillPartChanged();
    // A scenery step alone needs a new picture but leaves the still part valid, so it raises only
    // the version.
    if (othersMoved || sharpen || ms > 0)
        ++pictureVersion;
    if (ms > 0)
        StepScenery(float(ms) / 1000.0f);
}

// Forgetting the mark keeps the next Update from charging the skipped time to a single frame.
void CWorld::UpdateSkipped()
{
    processorAtUpdate = -1.0;
    sceneryPacer.Hold();
}

std::optional<int> CWorld::MsUntilSceneryStep() const
{
    std::optional<int> const due = HasScene() ? sceneryPacer.MsUntilDue() : std::nullopt;
    FGEngine const* engine = FGEngine::getEngine();
    float const clockSpeed = engine ? engine->GetClockSpeed() : 1.0f;
    // A stopped clock never brings the next step nearer, and dividing by its speed of 0 must be
    // avoided.
    if (!due || clockSpeed <= 0.0f)
        return std::nullopt;
    // The scenery steps by the game's clock; the loop waits by the wall's.
    return int(std::ceil(float(*due) / clockSpeed));
}

// At the wheel it pans the way FreeLook does, and from any other view it goes back to the wheel,
// so the camera keeps flying between the two.
void CWorld::FlyOnWhenArrived()
{
    if (!cameraController || !cameraController->DestinationReached())
        return;
    bool const atWheel = cameraController->GetState() == CCameraController::kSpinnerView;
    cameraController->PanToSpinner(atWheel);
}

void CWorld::StepScenery(float seconds)
{
    textureClock += seconds * kWaterFlowPerSecond;
    // Only the fraction is kept: 0.9 plus a step of 0.2 becomes 0.1. A whole texture width looks
    // the same as none, so the water does not jump.
    textureClock -= float(int(textureClock));
    if (marker)
        marker->Update(seconds);
    for (Norv::SmartPtr<CEnt> const& car : cars)
        if (car)
            car->Update(seconds);
    for (auto const& entry : named)
        for (Norv::SmartPtr<CEnt> const& entity : entry.second)
            entity->Update(seconds);
    for (Norv::SmartPtr<Particles> const& particles : ambientParticles)
        particles->Update(seconds);
    // A tap's bursts go once spent: while any is left, every frame is drawn.
    StepBursts(transientParticles, seconds);
    if (spinner)
        spinner->Update(seconds);
}

// Flattens what can change the picture into one list, so that Update finds a change with a single
// comparison. The camera's matrix must stay first, as Update compares that part by itself. Scenery
// animation is left out; the pacer decides when that is drawn.
void CWorld::MotionState(std::vector<float>& state) const
{
    state.clear();
    auto const addMatrix = [&state](PVRTMat4 const& matrix) { state.insert(state.end(), matrix.f, matrix.f + 16); };
    addMatrix(GetCamera());
    state.push_back(spinnerMotion ? spinnerMotion->GetAngleNormalised() : 0.0f);
    state.push_back(clickerMotion ? clickerMotion->GetDeflection() : 0.0f);
    state.push_back(pickPending ? 1.0f : 0.0f);
    state.push_back(marker && marker->visible ? 1.0f : 0.0f);
    for (Norv::SmartPtr<CEnt> const& car : cars) {
        if (!car) {
            // An empty slot still leaves a value. A car that appears in it makes the list longer,
            // which also counts as a change.
            state.push_back(-1.0f);
            continue;
        }
        addMatrix(car->worldMatrix);
        // Two flags share one number: 0 for neither, 1 for the car, 2 for its children and 3 for
        // both.
        state.push_back(float(car->visible) + 2.0f * float(car->childrenVisible));
        // A car fading, and a peg that left its seat, change the picture
        // while everything else stands still.
        state.push_back(car->alpha);
        for (Norv::SmartPtr<CEnt> const& peg : car->children) {
            state.push_back(float(peg->visible));
            state.push_back(peg->alpha);
            PVRTVec3 const at = Util::GetPos(peg->worldMatrix);
            state.insert(state.end(), {at.x, at.y, at.z});
        }
    }
    for (auto const& entry : named)
        for (Norv::SmartPtr<CEnt> const& entity : entry.second)
            state.push_back(float(entity->visible) + 2.0f * float(entity->childrenVisible));
}

// One peg with a particle system, on any car, is enough for a no; empty slots do not count.
bool CWorld::StillPartKeepable() const
{
    for (Norv::SmartPtr<CEnt> const& car : cars) {
        if (!car)
            continue;
        for (Norv::SmartPtr<CEnt> const& peg : car->children)
            if (!peg->particleSystems.empty())
                return false;
    }
    return true;
}

bool CWorld::CarsSetOff()
{
    // The rules tick before the world: a car set off in this tick moves from
    // the next, and the main loop must not wait for the scenery's next step
    // before it.
    bool setOff = false;
    // The loop does not stop at the first yes, so that each car's notice is taken in the same
    // frame.
    for (Norv::SmartPtr<CEnt> const& car : cars)
        if (car && car->carMotion && car->carMotion->TakeSetOff())
            setOff = true;
    return setOff;
}

// Changes nothing, so Update may skip it when an earlier condition already holds. It covers
// activity that MotionState's numbers do not show.
bool CWorld::SomethingActs() const
{
    // The particles of an event, and what a tap sets off, answer the player.
    if (!transientParticles.empty())
        return true;
    for (Norv::SmartPtr<CEnt> const& car : cars) {
        if (!car)
            continue;
        for (Norv::SmartPtr<CEnt> const& peg : car->children)
            if (peg->Acting())
                return true;
    }
    for (auto const& entry : named)
        for (Norv::SmartPtr<CEnt> const& entity : entry.second)
            if (entity->Acting() || !entity->particleSystems.empty())
                return true;
    return false;
}
