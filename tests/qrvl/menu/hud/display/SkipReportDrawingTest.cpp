// The report of skipped turns on its real page in a window: the skip
// manager hands it its lines, one to every other line of the box, and the
// page shows them on its panel with the OK key; a report longer than the
// box goes on pages, each shown by the OK key, in every language.
#include "tests/harness/TestWindow.h"
#include "tests/support/DrawnScreen.h"
#include "tests/support/ImageFixtures.h"

#include "guif/TextBox.h"
#include "norv/base/KeyCode.h"
#include "norv/base/TextDict.h"
#include "qrvl/menu/hud/CGuifPageSkipReport.h"
#include "qrvl/menu/screens/ResManager.h"
#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/framework/RuleText.h"
#include "qrvl/original/phone/text/CLocalise.h"
#include "qrvl/original/phone/world/CSkipManager.h"

#include "norv/vfs/Vfs.h"
#include "norv/vfs/VfsMount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SkipReportDrawing : public GuifTest::DrawnScreen {
protected:
    SkipReportDrawing()
        : DrawnScreen(kLayoutWidth, kLayoutHeight)
    {
    }

    void SetUp() override
    {
        DrawnScreen::SetUp();
        ASSERT_TRUE(Norv::MountNative(HUD_DATA_DIR, "", Norv::VfsMount::FallThrough));
        ASSERT_TRUE(Norv::MountNative(HUD_ASSETS_DIR, "", Norv::VfsMount::FallThrough));
        qrvl::g_resManager = new qrvl::ResManager;
        qrvl::g_resManager->Init(kLayoutWidth, kLayoutHeight);
        page = new qrvl::CGuifPageSkipReport;
        SkipReportHooks::Install(page);
        CSkipManager::GetSkipManager().Clear();
    }
    void TearDown() override
    {
        CSkipManager::GetSkipManager().Clear();
        SkipReportHooks::Install(nullptr);
        qrvl::g_resManager.Release();
        DrawnScreen::TearDown();
    }

    qrvl::CGuifPageSkipReport* page = nullptr;
};

TEST_F(SkipReportDrawing, ThreeLinesFillEveryOtherLineOfTheBoxOnThePanel)
{
    CSkipManager& skip = CSkipManager::GetSkipManager();
    skip.SetSkipping(true);
    for (char const* line : {"Ann got married.", "Bert had a baby girl.", "Cleo retired."})
        skip.AddToReport(line);
    skip.SetSkipping(false);
    ASSERT_TRUE(skip.HasSkipToProcess());
    skip.StartSkipReport();

    Guif::TextBox* box = page->GetTextBox();
    ASSERT_NE(box, nullptr);
    std::vector<Guif::TextBox::TextBlock> const& blocks = box->GetBlocks();
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(blocks[0].text, "Ann got married.");
    EXPECT_EQ(blocks[1].text, " ");
    EXPECT_EQ(blocks[2].text, "Bert had a baby girl.");
    EXPECT_EQ(blocks[3].text, " ");
    EXPECT_EQ(blocks[4].text, "Cleo retired.");

    Draw([&](Norv::Surface* surface) { skip.drawSelf(surface); });
    SaveShot();
    // The cream panel at its left, the ink of the lines across its middle,
    // and the OK key's orange below them, on the panel still.
    EXPECT_TRUE(Near(212, 420, {0xff, 0xfa, 0xf0}, 8));
    EXPECT_TRUE(Near(212, 700, {0xff, 0xfa, 0xf0}, 8));
    int ink = 0;
    for (int y = 294; y < 614; ++y)
        for (int x = 232; x < 792; ++x)
            ink += NorvTest::SameColour(At(x, y), {0xff, 0xfa, 0xf0}, 40) ? 0 : 1;
    EXPECT_GT(ink, 500);
    EXPECT_TRUE(Near(512 - 140, 154 + 475 + 26, {0xff, 0xb5, 0x2e}, 40));
}

TEST_F(SkipReportDrawing, ASkipWithoutLinesShowsNothing)
{
    CSkipManager& skip = CSkipManager::GetSkipManager();
    skip.SetSkipping(true);
    skip.SetSkipping(false);
    EXPECT_FALSE(skip.HasSkipToProcess());
    skip.StartSkipReport();
    // Not even built: the report's panel is held only once a report shows.
    EXPECT_EQ(page->GetTextBox(), nullptr);
}

// A window the game lays out with its normal or its large art.
struct ReportWindow {
    int width, height;
    bool large;
};

void PrintTo(ReportWindow const& window, std::ostream* out)
{
    *out << window.width << "x" << window.height;
}

struct ReportLanguage {
    char const* file;
    CLocalise::eLanguageIDs id;
};
ReportLanguage const kReportLanguages[] = {
    {"texts/englishUK.xml", CLocalise::kEnglishUK}, {"texts/english.xml", CLocalise::kEnglishUS},
    {"texts/french.xml", CLocalise::kFrench},       {"texts/italian.xml", CLocalise::kItalian},
    {"texts/german.xml", CLocalise::kGerman},       {"texts/spanish.xml", CLocalise::kSpanish},
};

// A name as long as a name may be, of the widest letter.
constexpr char const* kWidestReportName = "WWWWWWW";
// A sum wider than any the rules move.
constexpr int kWidestReportSum = 9999999;

// What five computers' skipped turns may tell, twice over: the rules' own
// lines and the words of each amount moved, with the loans they took.
std::vector<Norv::NarrowString> LongReport()
{
    std::string const name = kWidestReportName;
    std::string const money = GameUtil::getMoneyString(kWidestReportSum);
    std::vector<RuleMessage> const told = {
        {{"S_AI_PAYDAY", {name, money}}},
        {{"S_MONEY_FROM_BANK", {name, money}}},
        {{"S_AI_SUE", {name, name}}, {"S_SUE_DAMAGES", {money}}},
        {{"S_MONEY_PAYS", {name, money, name}}, {"S_LOAN_TAKEN", {money}}},
        {{"S_USE_CARD", {name, "S_PAY", name}}, {"S_SUM_PAID", {money}}},
        {{"S_MONEY_TO_BANK", {name, money}}, {"S_LOAN_TAKEN", {money}}},
        {{"S_AI_RETIRE_MILL", {name, "S_COUNT", money, "88"}}},
        {{"S_AI_BABY_GIFT", {name, money}}},
        {{"S_AI_WED_GIFT", {name, money}}},
        {{"", {name}}, {"S_GTMRRY_M", {}}},
        {{"S_AI_LOST_JOB", {name}}},
    };
    std::vector<Norv::NarrowString> lines;
    for (int round = 0; round < 2; ++round)
        for (RuleMessage const& message : told)
            lines.push_back(LocaliseRuleMessage(message));
    return lines;
}

class SkipReportPages : public GuifTest::DrawnScreen, public testing::WithParamInterface<ReportWindow> {
protected:
    SkipReportPages()
        : DrawnScreen(GetParam().width, GetParam().height)
    {
    }

    void SetUp() override
    {
        DrawnScreen::SetUp();
        ASSERT_TRUE(Norv::MountNative(HUD_DATA_DIR, "", Norv::VfsMount::FallThrough));
        ASSERT_TRUE(Norv::MountNative(GetParam().large ? HUD_LARGE_ASSETS_DIR : HUD_ASSETS_DIR, "",
                                      Norv::VfsMount::FallThrough));
        ASSERT_TRUE(Norv::MountNative(HUD_DATA_DIR "../../texts/", "texts/", Norv::VfsMount::FallThrough));
        qrvl::g_resManager = new qrvl::ResManager;
        qrvl::g_resManager->Init(GetParam().width, GetParam().height);
        Norv::g_textDict = new Norv::TextDict;
        page = new qrvl::CGuifPageSkipReport;
        SkipReportHooks::Install(page);
        CSkipManager::GetSkipManager().Clear();
    }
    void TearDown() override
    {
        CSkipManager::GetSkipManager().Clear();
        SkipReportHooks::Install(nullptr);
        Norv::g_textDict.Release();
        CLocalise::GetLocalise()->SetLanguage(CLocalise::kEnglishUS);
        qrvl::g_resManager.Release();
        DrawnScreen::TearDown();
    }

    // Keeps the drawing for a look.
    void Keep(std::string const& what) const
    {
        ImageTest::PngSpec drawing;
        drawing.width = kWidth;
        drawing.height = kHeight;
        drawing.rows = shot;
        ImageTest::WriteFile(NorvTest::OutputPath("skip-report-" + std::to_string(kWidth) + "-" + what + ".png"),
                             ImageTest::WritePng(drawing));
    }

    qrvl::CGuifPageSkipReport* page = nullptr;
};

TEST_P(SkipReportPages, ALongReportShowsEveryLineOnPagesThatFitItsBox)
{
    CSkipManager& skip = CSkipManager::GetSkipManager();
    for (ReportLanguage const& language : kReportLanguages) {
        SCOPED_TRACE(language.file);
        ASSERT_TRUE(Norv::g_textDict->LoadStrings(language.file));
        CLocalise::GetLocalise()->SetLanguage(language.id);
        std::vector<Norv::NarrowString> const lines = LongReport();
        skip.SetSkipping(true);
        for (Norv::NarrowString const& line : lines)
            skip.AddToReport(line.c_str());
        skip.SetSkipping(false);
        skip.StartSkipReport();
        Guif::TextBox* box = page->GetTextBox();
        ASSERT_NE(box, nullptr);
        ASSERT_GT(page->GetPageCount(), 1);

        // The space bar, Return and Escape each show the next page: every
        // line once, in order, within the box; the last page's stays with
        // the game.
        Norv::KeyCode const nextPage[] = {Norv::KEY_SPACE, Norv::KEY_SELECT, Norv::KEY_ESCAPE};
        std::vector<Norv::NarrowString> shown;
        for (int at = 0; at < page->GetPageCount(); ++at) {
            ASSERT_EQ(page->GetPage(), at);
            EXPECT_LE(box->GetTextHeight(), box->GetBoxHeight()) << "page " << at + 1;
            std::vector<Guif::TextBox::TextBlock> const& blocks = box->GetBlocks();
            for (size_t i = 0; i < blocks.size(); i += 2) {
                shown.push_back(blocks[i].text);
                ASSERT_TRUE(blocks[i].screenText);
                EXPECT_LE(blocks[i].screenText->GetWidth(), box->GetBoxWidth()) << blocks[i].text;
            }
            if (at == 0 && (language.id == CLocalise::kEnglishUK || language.id == CLocalise::kGerman)) {
                Draw([&](Norv::Surface* surface) { skip.drawSelf(surface); });
                Keep(language.id == CLocalise::kGerman ? "german" : "british");
            }
            page->keyPressed(nextPage[at % 3]);
        }
        EXPECT_EQ(shown, lines);
        EXPECT_EQ(page->GetPage(), page->GetPageCount() - 1);
        skip.SkipProcessed();
    }
}

INSTANTIATE_TEST_SUITE_P(NormalAndLarge, SkipReportPages,
                         testing::Values(ReportWindow{1024, 768, false}, ReportWindow{1920, 1080, true}),
                         [](testing::TestParamInfo<ReportWindow> const& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
