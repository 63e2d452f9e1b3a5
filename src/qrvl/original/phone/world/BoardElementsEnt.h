// The board's printed labels: their texture follows the language setting,
// each reads upright and left to right from wherever the camera looks, and
// their number nodes step through an eight-cell atlas ten times a second.
#pragma once

#include "norv/base/core/NarrowString.h"
#include "qrvl/original/phone/world/CEnt.h"
#include "qrvl/original/phone/world/CEntImpl.h"
#include "qrvl/original/phone/world/LabelFacing.h"

#include <string>
#include <vector>

namespace Norv {
class RegistryKey;
}

class BoardElementsEnt : public CEnt {
public:
    explicit BoardElementsEnt(CEntImpl& model);
    explicit BoardElementsEnt(CEnt const& other);
    // Gives the model its own label and its labels' own turn back.
    ~BoardElementsEnt() override;

    // The label of the language set now, shared by every entity of the
    // model; an unknown language keeps the current one.
    void Localize();
    void Update(float seconds) override;
    void Render() override;

    static void OnLangChange(void* self, Norv::NarrowString const& path, Norv::RegistryKey* key);

    // The other languages' label textures, read only when a player picks
    // that language: a load that reads the board ahead leaves them.
    static std::vector<std::string> LabelFiles();

private:
    enum Label { kFrench, kGerman, kSpanish, kLabels };

    void LoadQuorvelTex();
    void FindLabels();
    GLuint WordsBuffer() const;
    void RegisterClbk();
    void UnregisterClbk();
    void SetLabel(GLuint texture);
    GLuint LanguageLabel(Label label);

    GLuint defaultLabel = 0;
    GLuint labels[kLabels] = {};
    bool labelRead[kLabels] = {};
    // The mesh node of the words, -1 when the model has none.
    int wordsNode = -1;
    LabelFacing facing;
};
