// A folder mounted as the root of the virtual file system with a few texts
// of the game loaded as the text dictionary; ids without a text stand for
// themselves.
#pragma once

#include "tests/support/TempFolder.h"

#include "norv/base/TextDict.h"
#include "norv/vfs/Vfs.h"
#include "qrvl/original/phone/journal/CJournal.h"
#include "qrvl/original/phone/text/CLocalise.h"

// Writes a small language file into a temporary folder, mounts that folder as the root of the
// virtual file system and loads the file from there into the global text dictionary. The steps
// build on each other: the file must be on disk before it is loaded, and the mount must stand
// before the dictionary can find it. Dictionary and file system are globals shared with the code
// under test, so TearDown takes them down after each test, the dictionary first.
class TextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The doubled backslash puts the two characters \0 into the file; a single one would put a
        // NUL into the literal and end the text early.
        folder.Write("texts/english.xml",
                     "<texts langID='en'>"
                     "<string id='S_CURRENCY'>$\\0</string>"
                     "<string id='S_1000_SEP'>,</string>"
                     "<string id='S_JOURNAL_QUORVEL'>Welcome, %s!</string>"
                     "<string id='S_JNL_DESC_EARNINGS'>%s retired with %s.</string>"
                     "<string id='S_JNL_DESC_CAREER_START'>%s became a %s.</string>"
                     "<string id='S_JNL_DESC_COLLEGE'>%s went to college with %d friends, %s.</string>"
                     "<string id='S_JNL_DOCTOR'>doctor</string>"
                     "<string id='S_YOU_USED'>\\0 made you pay \\1</string>"
                     "<string id='S_RETIRED_AT'>retired to \\0</string>"
                     "<string id='S_YOU_GAVE_GIFT'>You gave \\0.</string>"
                     "<string id='S_HAD2PAY'>You had to pay \\0.</string>"
                     "<string id='S_SUE_DAMAGES'>Damages: \\0.</string>"
                     "<string id='S_LOAN_TAKEN'>Loan: \\0.</string>"
                     "<string id='S_SUE_DAMAGES_LOAN'>Damages: \\0, \\1 of it borrowed.</string>"
                     "<string id='S_MONEY_FROM_BANK'>\\0 gets \\1 from the bank.</string>"
                     "<string id='S_MONEY_TO_BANK'>\\0 pays \\1 to the bank.</string>"
                     "<string id='S_MONEY_PAYS'>\\0 pays \\1 to \\2.</string>"
                     "<string id='S_PL_CARD'>\\0 plays a card (\\1) on you.</string>"
                     "<string id='S_PAY'>pay</string>"
                     "<string id='S_COUNT'>Country Estate</string>"
                     "<string id='S_PLYR_BOB'>Bob</string>"
                     "<string id='S_PLYR_RACHEL'>Rachel</string>"
                     "<string id='S_PLYR_FEMALE03'>Charlotte</string>"
                     "</texts>");
        Norv::Vfs::Initialize();
        // The empty mount point is the root, so the folder's texts/english.xml is found below
        // under that same relative name.
        Norv::MountNative((folder.path + "/").c_str(), "", Norv::VfsMount::FallThrough);
        Norv::g_textDict = new Norv::TextDict;
        // A failed load leaves SetUp here: the test body is then skipped, but TearDown still runs.
        ASSERT_TRUE(Norv::g_textDict->LoadStrings("texts/english.xml"));
        CLocalise::GetLocalise()->SetLanguage(CLocalise::kEnglishUS);
        CJournal::InitJournalData();
    }
    void TearDown() override
    {
        Norv::g_textDict.Release();
        Norv::Vfs::Shutdown();
    }

    TempFolder folder;
};
