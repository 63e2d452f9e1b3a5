// The journal's page turn drawn into a real window whose still frames are
// only compared: the page turned away is the page that was shown.
#include "tests/qrvl/support/ScriptedModesTest.h"
#include "tests/support/GLWindow.h"

#include "norv/graphics/Display.h"
#include "norv/graphics/OpenGL.h"
#include "norv/graphics/sdl/SdlDisplay.h"
#include "qrvl/original/framework/GameFlowHooks.h"
#include "qrvl/original/frontend/ModeJournal.h"
#include "qrvl/original/game/InGameFlow.h"
#include "qrvl/original/phone/journal/CJournal.h"
#include "qrvl/original/rules/PlayerJournal.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The book's picture, one colour; the window shows a corner of the book.
constexpr Norv::Color kBookColour(40, 160, 90);
constexpr int kBookSide = 256;
// A point of the window on the book, under the page as it starts to turn
// (its row counted from the window's bottom, as GL reads the window).
constexpr int kOnTheBookX = 100;
constexpr int kOnTheBookY = 45;
// Frames enough for the window to stand still and be only compared.
constexpr int kStillFrames = 5;

class JournalTurnDrawing : public ScriptedModesTest {
protected:
    static void SetUpTestSuite() { GLTest::GLWindow::SetUpTestSuite(); }
    static void TearDownTestSuite() { GLTest::GLWindow::TearDownTestSuite(); }

    void SetUp() override
    {
        ScriptedModesTest::SetUp();
        Norv::InitializeOpenGL();
        display = Norv::SdlDisplay::Open();
        ASSERT_TRUE(display);
        display->SkipUnchangedFrames();
        std::filesystem::create_directories(folder + "menu/gfx");
        ImageTest::PngSpec book;
        book.width = kBookSide;
        book.height = kBookSide;
        for (int i = 0; i < kBookSide * kBookSide; ++i)
            book.rows.insert(book.rows.end(), {kBookColour.red, kBookColour.green, kBookColour.blue});
        ASSERT_TRUE(ImageTest::WriteFile(folder + "menu/gfx/JNL_Book.png", ImageTest::WritePng(book)));
        journal = std::make_unique<CJournal>("Zoe", 5, 2);
        for (char const* event : {"je_introduction", "je_college", "je_the_end"})
            journal->addEntry(PlayerJournal::hashName(event), 0, 0, 0);
    }
    void TearDown() override
    {
        display.Release();
        Norv::ShutdownOpenGL();
        ScriptedModesTest::TearDown();
    }
    void InstallHooks() override
    {
        GameFlowHooks::Install(new InGameFlow);
        GameFlowHooks::Get().InitJournalData();
    }
    void UninstallHooks() override { GameFlowHooks::Install(nullptr); }

    // One frame as the program's loop draws it: a frame only compared that
    // finds a change is drawn again at once.
    void Frame(FGMode& mode)
    {
        for (bool again = true; again;) {
            ASSERT_TRUE(display->LockFrame());
            mode.drawSelf(display->GetScreen());
            display->UnlockFrame();
            again = display->ChangeLeftUndrawn();
        }
    }

    Norv::SmartPtr<Norv::SdlDisplay> display;
    std::unique_ptr<CJournal> journal;
};

TEST_F(JournalTurnDrawing, ThePageTurnedAfterAStillWhileShowsTheOldPage)
{
    auto* viewer = new ModeJournal;
    viewer->init(journal.get());
    Push(viewer);
    for (int i = 0; i < kStillFrames; ++i)
        ASSERT_NO_FATAL_FAILURE(Frame(*viewer));
    ASSERT_GT(display->StillFrames(), 0) << "the still page was drawn each frame";
    EXPECT_TRUE(GLTest::Near(GLTest::ReadPixel(*display->GetScreen(), kOnTheBookX, kOnTheBookY), kBookColour));

    Run(ModeJournal::kAutoTurnMs);
    ASSERT_TRUE(viewer->IsTurning());
    ASSERT_NO_FATAL_FAILURE(Frame(*viewer));
    EXPECT_TRUE(GLTest::Near(GLTest::ReadPixel(*display->GetScreen(), kOnTheBookX, kOnTheBookY), kBookColour))
        << "the turning page is not the page shown before";
}

} // namespace
