// The options file: written with its checksum trailer, read back by the next
// start, and the defaults of a first start or a damaged file.
#include "tests/qrvl/support/FrameworkFixtures.h"
#include "tests/qrvl/support/FrameworkTestSupport.h"

#include "norv/base/core/CRC32.h"
#include "qrvl/original/framework/DataFileNames.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/phone/text/CLocalise.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using FrameworkTest::ManualClock;

// Each Start makes a new engine over the same mounted folder, so options.dat carries the settings
// from one start to the next. The language set in CLocalise outlives the engines too, and a test
// that wants to see it restored must change it first.
class OptionsFileTest : public MountedFolderTest {
protected:
    // A new engine as a start of the game makes it.
    std::unique_ptr<QuorvelEngine> Start()
    {
        std::unique_ptr<QuorvelEngine> engine(new QuorvelEngine);
        engine->setCriticals(nullptr, nullptr);
        engine->entEvent(FGEngine::EventStart, 0, 0);
        return engine;
    }

    ManualClock clock;
};

TEST_F(OptionsFileTest, AStartWithoutOptionsIsTheFirstRunWithDefaults)
{
    std::unique_ptr<QuorvelEngine> engine = Start();
    EXPECT_TRUE(engine->isFirstRun());
    EXPECT_EQ(engine->getLanguage(), 0);
    EXPECT_TRUE(engine->getSoundManager().isSoundOn());
    EXPECT_TRUE(engine->getSoundManager().isVibrateOn());
    engine->setVolumeFromOptions();
    EXPECT_FLOAT_EQ(engine->getMusicLevel(), 0.5f);
    EXPECT_FLOAT_EQ(engine->getEffectsLevel(), 0.5f);
}

TEST_F(OptionsFileTest, WrittenOptionsCarryTheirTrailerAndComeBackAtTheNextStart)
{
    {
        // Nothing calls writeOptions in this block. The file is written when the engine goes out
        // of scope, because setSaveOptionsOnExit was switched on.
        std::unique_ptr<QuorvelEngine> engine = Start();
        engine->setLanguage(CLocalise::kFrench);
        engine->getSoundManager().setSoundOn(true);
        engine->getSoundManager().setVibrateOn(false);
        engine->setSaveOptionsOnExit(true);
    }
    // The explicit length of 9 is needed because the zeros inside the literal would otherwise end
    // the string. The first byte is the language, and the version text follows with its closing
    // zero.
    std::string const body = std::string("\x02\x01\0\0\0\0\0\0\0", 9) + "1.0.2.123456" + std::string(1, '\0');
    uint32_t const crc = Norv::CRC32::WholeBlock(reinterpret_cast<unsigned char const*>(body.data()),
                                                 static_cast<unsigned int>(body.size()));
    std::string trailer;
    // Appends the checksum with its lowest byte first: 0x11223344 would be stored as 44 33 22 11.
    // It covers the body only, not itself.
    for (int shift = 0; shift < 32; shift += 8)
        trailer += static_cast<char>(crc >> shift);
    EXPECT_EQ(folder.Read("options.dat"), body + trailer);

    // Moves the shared language away from French, so that finding French again below proves that
    // the second start read it from the file.
    CLocalise::GetLocalise()->SetLanguage(CLocalise::kEnglishUS);
    std::unique_ptr<QuorvelEngine> engine = Start();
    EXPECT_TRUE(engine->getFileSystem().CheckFileIntegrity(DataFileNames::kOptions));
    EXPECT_FALSE(engine->isFirstRun());
    EXPECT_EQ(engine->getLanguage(), CLocalise::kFrench);
    EXPECT_EQ(CLocalise::GetLocalise()->GetLanguage(), CLocalise::kFrench);
    EXPECT_FALSE(engine->getSoundManager().isSoundOn()); // the splash switches it on
    EXPECT_FALSE(engine->getSoundManager().isVibrateOn());
}

TEST_F(OptionsFileTest, DamagedOrShortOptionsGiveTheDefaults)
{
    {
        std::unique_ptr<QuorvelEngine> engine = Start();
        engine->setLanguage(CLocalise::kGerman);
        ASSERT_TRUE(engine->writeOptions());
    }
    std::string damaged = folder.Read("options.dat");
    // The trailer is left as it was, so the checksum no longer matches the body.
    damaged[0] = '\x03';
    folder.Write("options.dat", damaged);
    std::unique_ptr<QuorvelEngine> engine = Start();
    EXPECT_FALSE(engine->getFileSystem().CheckFileIntegrity(DataFileNames::kOptions));
    // The damaged contents are gone by now, which is why the next start counts as a first run
    // again.
    EXPECT_EQ(folder.Read("options.dat"), "");
    engine = Start();
    EXPECT_TRUE(engine->isFirstRun());
    EXPECT_EQ(engine->getLanguage(), 0);

    // Five bytes leave only one for the body once a four-byte trailer is taken off. The leading 4
    // must not be taken as a language.
    folder.Write("options.dat", std::string("\x04\x01\x01\x01\0", 5));
    engine = Start();
    EXPECT_TRUE(engine->isFirstRun());
    EXPECT_EQ(engine->getLanguage(), 0);
    EXPECT_TRUE(engine->getSoundManager().isVibrateOn());
}

TEST_F(OptionsFileTest, OptionsOfAnotherVersionAreReadAndKeptAsideBeforeTheyAreReplaced)
{
    // Notices are the run's: one an earlier test left is not this one's.
    FGFileSystem::TakeNotice(DataFileNames::kOptions);
    std::string const theirs = std::string("\x02\x01\0\0\0\0\0\0\0", 9) + "0.9.1" + std::string(1, '\0');
    // Holds the body without a trailer, since putFile adds the checksum itself. The file is
    // therefore intact and differs only in its version text.
    FGData body;
    body.duplicate(reinterpret_cast<unsigned char const*>(theirs.data()), static_cast<int>(theirs.size()));
    {
        std::unique_ptr<QuorvelEngine> engine = Start();
        ASSERT_TRUE(engine->getFileSystem().putFile(DataFileNames::kOptions, &body));
    }
    // Keeps the exact bytes of the old file, trailer included, to compare with the copy set aside
    // later.
    std::string const stored = folder.Read("options.dat");
    std::unique_ptr<QuorvelEngine> engine = Start();
    EXPECT_EQ(engine->getLanguage(), CLocalise::kFrench);
    // The first write replaces the other version's file and sets it aside. The second finds a file
    // of this version and must not make another copy.
    for (int write = 0; write < 2; ++write)
        ASSERT_TRUE(engine->writeOptions());
    EXPECT_EQ(folder.Read("options.dat.bad"), stored);
    EXPECT_NE(folder.Read("options.dat").find("1.0.2.123456"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "options.dat.bad2")) << "copied once";
    EXPECT_EQ(FGFileSystem::TakeNotice(DataFileNames::kOptions), FGFileSystem::Notice::None)
        << "nothing was lost: no notice";
}

TEST_F(OptionsFileTest, ALanguageTheGameLacksLoadsAndSavesAsTheFirst)
{
    for (int language : {6, 255}) {
        {
            std::unique_ptr<QuorvelEngine> engine = Start();
            engine->setLanguage(CLocalise::kGerman);
            ASSERT_TRUE(engine->writeOptions());
        }
        std::string options = folder.Read("options.dat");
        // Changes only the language byte of an otherwise valid file.
        options[0] = static_cast<char>(language);
        FGData body;
        // Drops the old four-byte trailer. putFile computes a new one, so the file passes its
        // integrity check and the language value is the only thing wrong with it.
        body.duplicate(reinterpret_cast<unsigned char const*>(options.data()), static_cast<int>(options.size()) - 4);
        std::unique_ptr<QuorvelEngine> engine = Start();
        ASSERT_TRUE(engine->getFileSystem().putFile(DataFileNames::kOptions, &body));
        engine = Start();
        EXPECT_EQ(engine->getLanguage(), 0) << language;
        // Now the saving side: the same value is set directly on the engine, and the byte written
        // to the file must be 0.
        engine->setLanguage(language);
        ASSERT_TRUE(engine->writeOptions());
        EXPECT_EQ(folder.Read("options.dat")[0], '\0') << language;
    }
}

} // namespace
