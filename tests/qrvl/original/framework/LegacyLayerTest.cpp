// What remains of the framework's own 2D layer and the phone editions'
// device queries: font metrics and word wrap, colour replacement and the
// silent-profile request.
#include "tests/qrvl/support/FrameworkFixtures.h"

#include "qrvl/original/framework/FGEngine.h"
#include "qrvl/original/framework/FGFont.h"
#include "qrvl/original/framework/kept/FGForm.h"
#include "qrvl/original/framework/kept/FGPaletteChanger.h"
#include "qrvl/original/framework/kept/MannerMode.h"

#include <gtest/gtest.h>

namespace {

// Every glyph 10 pixels wide, 2 pixels apart; lines 12 high, 3 apart.
FGFont MonospacedFont()
{
    FGFont font;
    // Covers the printable ASCII characters, 32 to 126. The loop gives 'q' a width too, so its
    // zero has to be set afterwards.
    for (int c = 32; c < 127; ++c)
        font.setGlyphWidth(static_cast<unsigned char>(c), 10);
    font.setGlyphWidth('q', 0);
    font.setMetrics(12, 2, 3);
    return font;
}

TEST(FontTest, LengthsCountSpacingBetweenGlyphsButNotLeadingBlanks)
{
    FGFont const font = MonospacedFont();
    // Two glyphs and the one gap between them: 10 + 2 + 10 = 22. No gap is added after the last
    // glyph.
    EXPECT_EQ(font.getDisplayLength("ab"), 22);
    EXPECT_EQ(font.getDisplayLength("  \tab"), 22);
    EXPECT_EQ(font.getDisplayLength(""), 0);
    // The range runs from index 2 up to but not including 4, so only "cd" is measured.
    EXPECT_EQ(font.getDisplayLength("abcdef", 2, 4), 22);
    EXPECT_EQ(font.getIdxForChar('q'), 'Q'); // no glyph of its own
    EXPECT_EQ(font.getIdxForChar('a'), 'a');
}

TEST(FontTest, WrapsAfterTheLastBlankThatFitsAndAtLineBreaks)
{
    FGFont const font = MonospacedFont();
    // Four glyphs take 46 pixels, five 58.
    struct Case {
        char const* text;
        int width;
        int lines;
        int widest;
    };
    // At 50 pixels "abc def" breaks at its blank and the widest line is "abc", 3 * 10 + 2 * 2 =
    // 34. At 100 it stays whole and the inner blank counts like a glyph: 7 * 10 + 6 * 2 = 82. A
    // word without blanks is cut where the width ends, and "\r\n" makes one break, not two.
    Case const cases[] = {
        {"abc def", 50, 2, 34},
        {"abc def", 100, 1, 82},
        {"ab\ncd", 100, 2, 22},
        {"ab\r\ncd", 100, 2, 22},
        {"abcdefgh", 46, 2, 46},
        {"", 50, 0, 0},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(font.getDisplayLines(c.text, c.width), c.lines) << c.text;
        EXPECT_EQ(font.getDisplayLength(c.text, c.width), c.widest) << c.text;
    }
    // Index 3 is the blank itself: "abc " takes 46 pixels and fits, while the next glyph would
    // make 58.
    EXPECT_EQ(font.getLastFittingChar("abc def", 0, 50), 3);
    EXPECT_EQ(font.getDisplayHeight("abc def", 50), 12 + 3 + 12);
    // Without lines there is neither a line height nor a gap to add.
    EXPECT_EQ(font.getDisplayHeight("", 50), 0);
}

using FormTest = MountedFolderTest;

TEST_F(FormTest, ReadsItsTextAndPagesThroughWholeScreens)
{
    FGEngine engine;
    FGFont font = MonospacedFont();
    folder.Write("story.txt", "aaaa bbbb\r\ncccc dddd eeee");
    FGForm form;
    // Each line takes 12 + 3 = 15 pixels, so a height of 45 holds exactly three.
    form.setPosition(0, 0, 100, 45);
    ASSERT_TRUE(form.init(&font, nullptr, nullptr, "story.txt", "Title", FGForm::kNoBackground));
    // The file's "\r\n" arrives as a single "\n".
    EXPECT_STREQ(form.getText().getNativeString(), "aaaa bbbb\ncccc dddd eeee");
    EXPECT_EQ(form.getDisplayAreaWidth(), 96);
    // Two words never fit a line of 96 pixels: five lines, three shown.
    EXPECT_EQ(form.getVisibleLines(), 3);
    EXPECT_EQ(form.getScrollableLines(), 2);
    EXPECT_EQ(form.getDisplayableTextHeight(), 45);
    EXPECT_FALSE(form.canScrollUp());
    form.pageDown();
    // A full page would move three lines, but scrolling stops at 5 - 3 = 2 so that the last screen
    // stays full.
    EXPECT_EQ(form.getScroll(), 2);
    EXPECT_FALSE(form.canScrollDown());
    form.pageUp();
    EXPECT_EQ(form.getScroll(), 0);

    EXPECT_FALSE(form.init(&font, nullptr, nullptr, "missing.txt", "Title", 0));
    // A failed init also drops the text loaded before.
    EXPECT_EQ(form.getScrollableLines(), 0);
}

TEST(PaletteChangerTest, TheFirstMatchingReplacementWins)
{
    FGPaletteChanger changer;
    changer.addReplacement({{1, 2, 3}, {9, 9, 9}});
    changer.addReplacement({{1, 2, 3}, {7, 7, 7}});
    unsigned char pixels[] = {0, 1, 2, 3, 4, 5, 6};
    // The argument is a byte offset, not a pixel number. The leading 0 puts the first triplet at 1
    // and the second at 4, which matches no replacement and keeps its values.
    changer.adjustTriplet(pixels, 1);
    changer.adjustTriplet(pixels, 4);
    unsigned char const expected[] = {0, 9, 9, 9, 4, 5, 6};
    EXPECT_TRUE(std::equal(pixels, pixels + 7, expected));
}

TEST(MannerModeTest, TheDesktopAnswersAtOnceAndAllowsEverything)
{
    std::unique_ptr<MannerMode> holder;
    // The return value is false for creation, cancelling and unknown events alike, so the effect
    // shows only in the holder: filled here, untouched by event 9 and emptied by EventCancel.
    EXPECT_FALSE(MannerMode::HandleEvent(holder, nullptr, MannerMode::EventCreate));
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->IsSoundAllowed());
    EXPECT_TRUE(holder->IsVibrationAllowed());
    EXPECT_EQ(holder->GetRequestState(), MannerMode::RequestDone);
    EXPECT_TRUE(holder->Initialize(nullptr));
    EXPECT_FALSE(MannerMode::HandleEvent(holder, nullptr, 9));
    EXPECT_FALSE(MannerMode::HandleEvent(holder, nullptr, MannerMode::EventCancel));
    EXPECT_FALSE(holder);
    EXPECT_FALSE(MannerMode::HandleEvent(holder, nullptr, 9));
}

} // namespace
