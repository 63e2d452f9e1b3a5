// Dates in each language's own form, read from the game's own texts.
#include "qrvl/original/framework/FGDateText.h"
#include "qrvl/original/phone/text/CLocalise.h"

#include "norv/base/TextDict.h"
#include "norv/vfs/Vfs.h"

#include <gtest/gtest.h>

namespace {

// Runs on the game's real text files, so a changed month name there fails here. File system,
// dictionary and language are shared by the whole process, hence the clean-up after each test.
class DateTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file system has to exist before a folder is mounted, and the mount before
        // LoadStrings opens a file.
        Norv::Vfs::Initialize();
        Norv::MountNative(Norv::PosixPath(NORV_TEST_SOURCE_DIR "/../../../../data/"), "", 0);
        Norv::g_textDict = new Norv::TextDict;
    }
    void TearDown() override
    {
        // Puts the language back, or later tests in the same process would run in Spanish, the
        // last one set.
        CLocalise::GetLocalise()->SetLanguage(CLocalise::kEnglishUS);
        Norv::g_textDict.Release();
        Norv::Vfs::Shutdown();
    }
};

} // namespace

TEST_F(DateTextTest, EachLanguageWritesTheDayMonthAndYearInItsOwnOrderAndWords)
{
    struct Case {
        char const* file;
        short language;
        bool longMonth;
        char const* date;
    } const cases[] = {
        {"texts/english.xml", CLocalise::kEnglishUS, true, "December 17, 2026"},
        {"texts/english.xml", CLocalise::kEnglishUS, false, "Dec 17, 2026"},
        {"texts/englishUK.xml", CLocalise::kEnglishUK, true, "17 December 2026"},
        {"texts/french.xml", CLocalise::kFrench, false, "17 d\xC3\xA9" "c. 2026"},
        {"texts/german.xml", CLocalise::kGerman, true, "17. Dezember 2026"},
        {"texts/german.xml", CLocalise::kGerman, false, "17. Dez. 2026"},
        {"texts/italian.xml", CLocalise::kItalian, true, "17 dicembre 2026"},
        {"texts/spanish.xml", CLocalise::kSpanish, true, "17 de diciembre de 2026"},
        {"texts/spanish.xml", CLocalise::kSpanish, false, "17 dic 2026"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.file);
        // Text file and language are switched together, since the case names both.
        ASSERT_TRUE(Norv::g_textDict->LoadStrings(c.file));
        CLocalise::GetLocalise()->SetLanguage(c.language);
        // The month counts from 0, so 11 is December; day and year are plain numbers.
        EXPECT_EQ(FGDateText::format(17, 11, 2026, c.longMonth), c.date);
    }
}
