// The source tree's texts loaded as the game's text dictionary.
#include "tests/qrvl/support/SourceTexts.h"

#include "norv/base/TextDict.h"
#include "norv/vfs/Vfs.h"

#include <string>

namespace QuorvelTest {

// Mounts the source texts under texts/ once, then lets Use replace the global dictionary and the
// language together. Destruction releases the dictionary and sets US English, whatever language
// was set before.
SourceTexts::SourceTexts(char const* file, CLocalise::eLanguageIDs language)
{
    Norv::MountNative(Norv::PosixPath(QUORVEL_SOURCE_TEXTS), "texts/", Norv::VfsMount::FallThrough);
    Use(file, language);
}

SourceTexts::~SourceTexts()
{
    Norv::g_textDict.Release();
    CLocalise::GetLocalise()->SetLanguage(CLocalise::kEnglishUS);
}

bool SourceTexts::Use(char const* file, CLocalise::eLanguageIDs language)
{
    Norv::g_textDict = new Norv::TextDict;
    loaded = Norv::g_textDict->LoadStrings((std::string("texts/") + file).c_str());
    // The language changes even when the load fails, so callers need to check the result.
    CLocalise::GetLocalise()->SetLanguage(language);
    return loaded;
}

} // namespace QuorvelTest
