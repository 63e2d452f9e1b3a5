// Choosing the board labels' texture by language, and their number clock.
#include "qrvl/original/phone/world/BoardElementsEnt.h"

#include "contrib/pvr/PVRTTexture.h"
#include "norv/base/Registry.h"
#include "norv/graphics/OpenGL.h"
#include "qrvl/original/framework/FGApp.h"
#include "qrvl/original/phone/world/ScenePass.h"
#include "qrvl/original/phone/world/ViewCulling.h"

#include <cstring>
#include <iterator>

namespace {

// The mesh node that carries the words; the model's other nodes are arrows
// that must keep pointing the way the road runs.
char const kWordsNode[] = "labels";
char const* const kLabelFiles[] = {"environment/quorvelFr.pvr", "environment/quorvelDe.pvr",
                                   "environment/quorvelSp.pvr"};
// The number nodes' atlas holds this many cells, shown this many a second.
constexpr float kNumberCells = 8.0f;
constexpr float kNumberCellsPerSecond = 10.0f;

} // namespace

BoardElementsEnt::BoardElementsEnt(CEntImpl& model) : CEnt(model)
{
    LoadQuorvelTex();
    FindLabels();
    RegisterClbk();
    Localize();
}

BoardElementsEnt::BoardElementsEnt(CEnt const& other) : CEnt(other)
{
    LoadQuorvelTex();
    FindLabels();
    RegisterClbk();
    Localize();
}

BoardElementsEnt::~BoardElementsEnt()
{
    SetLabel(defaultLabel);
    if (wordsNode >= 0)
        facing.Restore(WordsBuffer());
    for (GLuint& label : labels)
        if (label)
            glDeleteTextures(1, &label);
    UnregisterClbk();
}

std::vector<std::string> BoardElementsEnt::LabelFiles()
{
    return {std::begin(kLabelFiles), std::end(kLabelFiles)};
}

void BoardElementsEnt::LoadQuorvelTex()
{
    std::vector<GLuint> const& textures = GetModel().textures;
    defaultLabel = textures.empty() ? 0 : textures[0];
}

// A language's label is read the first time that language is chosen: each
// is as large as the board's largest texture, and a player keeps one language.
GLuint BoardElementsEnt::LanguageLabel(Label label)
{
    if (!labelRead[label]) {
        labelRead[label] = true;
        if (PVRTTextureLoadFromPVR(kLabelFiles[label], &labels[label], nullptr, true, 0) != PVR_SUCCESS)
            labels[label] = 0;
    }
    return labels[label];
}

void BoardElementsEnt::FindLabels()
{
    CEntImpl const& model = GetModel();
    CPVRTModelPOD const& pod = model.model;
    for (unsigned int n = 0; n < pod.nNumMeshNode && model.IsLoaded(); ++n) {
        SPODNode const& node = pod.pNode[n];
        if (node.pszName && !std::strcmp(node.pszName, kWordsNode) && node.nIdx >= 0
            && unsigned(node.nIdx) < pod.nNumMesh) {
            wordsNode = int(n);
            std::size_t const mesh = std::size_t(node.nIdx);
            facing = LabelFacing(pod.pMesh[mesh], model.vertexBuffers[mesh], model.indexBuffers[mesh]);
            return;
        }
    }
}

GLuint BoardElementsEnt::WordsBuffer() const
{
    return GetModel().vertexBuffers[std::size_t(GetModel().model.pNode[wordsNode].nIdx)];
}

void BoardElementsEnt::RegisterClbk()
{
    if (Norv::g_registry)
        Norv::g_registry->_RegisterCallback(FGApp::kLanguageKey, OnLangChange, this, "RegisterClbk", __FILE__,
                                            __LINE__);
}

void BoardElementsEnt::UnregisterClbk()
{
    if (Norv::g_registry)
        Norv::g_registry->RemoveCallback(FGApp::kLanguageKey, OnLangChange, this);
}

void BoardElementsEnt::OnLangChange(void* self, Norv::NarrowString const&, Norv::RegistryKey*)
{
    static_cast<BoardElementsEnt*>(self)->Localize();
}

void BoardElementsEnt::SetLabel(GLuint texture)
{
    CEntImpl& model = GetModel();
    if (!model.textures.empty())
        model.textures[0] = texture;
    // Words on a see-through ground.
    if (!model.solidTextures.empty())
        model.solidTextures[0] = 0;
}

void BoardElementsEnt::Localize()
{
    Norv::NarrowString language;
    if (Norv::g_registry)
        Norv::g_registry->Get(FGApp::kLanguageKey, language);
    if (language == "en_am" || language == "en" || language == "it")
        SetLabel(defaultLabel);
    else if (language == "fr")
        SetLabel(LanguageLabel(kFrench));
    else if (language == "de")
        SetLabel(LanguageLabel(kGerman));
    else if (language == "es")
        SetLabel(LanguageLabel(kSpanish));
}

void BoardElementsEnt::Update(float seconds)
{
    frame += kNumberCellsPerSecond * seconds;
    while (frame >= kNumberCells)
        frame -= kNumberCells;
    CEnt::Update(seconds);
}

void BoardElementsEnt::Render()
{
    // The words face the camera, which stands still with them.
    if (wordsNode >= 0 && visible && ScenePass::Draws(ScenePass::Motion::None))
        facing.Face(ViewCulling::CurrentClipFromModel() * NodeMatrix(unsigned(wordsNode)), WordsBuffer());
    CEnt::Render();
}
