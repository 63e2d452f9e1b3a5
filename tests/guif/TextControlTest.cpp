// Text items and text controls built from descriptions with a font made by
// the real font tool: texts, ids, language changes, measuring, scrolling
// and text blocks.
#include "tests/support/GuifFixture.h"

#include "guif/ColorText.h"
#include "guif/ScrollableTextLine.h"
#include "guif/TextBox.h"
#include "guif/TextLine.h"
#include "norv/base/Registry.h"
#include "norv/base/TextDict.h"
#include "norv/graphics/text/Typesetter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace GuifTest;

// Tests text lines, scrolling lines and text boxes with a font built for the run, so that widths
// and heights come from real typesetting. The set-up writes the font, the dictionary, the
// descriptions and the version; Build then inserts the controls, and Find fetches one by name and
// class. Since glyph sizes depend on the font, the tests mostly compare measured values with each
// other or with the box and seldom with fixed numbers.
class TextControls : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // An assertion, because without the font no text here could be measured.
        ASSERT_TRUE(ImageTest::MakeFont(kSans, 16, folder + "sans.xml"));
        std::filesystem::create_directories(folder + "texts");
        // S_MISSING is left out on purpose of no entry here, so looking it up gives the id itself.
        Write("texts/english.xml", "<texts langID='en'><string id='S_HI'>Hello</string>"
                                   "<string id='S_LONG'>A text far wider than its little box</string></texts>");
        Write("texts/french.xml", "<texts langID='fr'><string id='S_HI'>Bonjour</string></texts>");
        ASSERT_TRUE(Norv::g_textDict->LoadStrings("texts/english.xml"));
        // The width is the script variable box, which must hold a number before the description is
        // built. The override name on the colour lets a representation replace that value.
        Write("line.xml", "<g><item type='ColorText' name='label'><width>box</width><height>20</height><font>sans.xml</font>"
                          "<align>center</align><color override='c'><r>255</r></color></item></g>");
        // The blue representation uses the same file as the default one and differs only in the
        // overridden colour. The text box has an empty block and a version marker among its three.
        Write("controls.xml",
              "<s><item name='line' type='TextLine'><text>S_HI</text><representation file='line.xml'/>"
              "  <representation type='blue' file='line.xml'><override name='c'><b>255</b></override>"
              "  </representation></item>"
              "<item name='scroll' type='ScrollableTextLine'><text>S_LONG</text>"
              "  <representation file='line.xml'/></item>"
              "<item name='fits' type='ScrollableTextLine'><text>S_HI</text><representation file='line.xml'/></item>"
              "<item name='box' type='TextBox'><touchable>true</touchable><width>box * 2</width><height>40</height><font>sans.xml</font>"
              "  <text-blocks><text>S_HI</text><text></text><text>@@MAGIC_VERSION@@</text></text-blocks></item>"
              "</s>");
        // The version must be in the registry before Build, as the marker in the text box is
        // replaced by it.
        Norv::g_registry->Set("/application/version", "1.2.3");
    }

    // Sets box first, in the same chunk, because the descriptions use it for their widths: 100 for
    // the lines and 200 for the text box.
    void Build() { ASSERT_EQ(Run("box = 100; screen:GetControl('root'):InsertFromXml('controls.xml')"), ""); }

    // Gives null both for an unknown name and for a control of another class, so one assertion
    // covers both.
    template <class T>
    T* Find(char const* name)
    {
        return dynamic_cast<T*>(screen->FindControl(name));
    }

    // A fixed system path; the tests need this font installed there.
    static constexpr char const* kSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
};

TEST_F(TextControls, TextLineTexts)
{
    Build();
    auto* line = Find<Guif::TextLine>("line");
    ASSERT_TRUE(line && line->GetColorText());
    EXPECT_EQ(line->GetColorText()->GetText(), Norv::WideString(L"Hello"));
    EXPECT_EQ(line->GetColorText()->GetWidth(), 100);
    // The description's "center" is stored as 2.
    EXPECT_EQ(line->GetColorText()->GetAlign(), 2);
    EXPECT_GT(line->GetTextWidth(), 20);
    EXPECT_GT(line->GetTextHeight(), 0);
    EXPECT_TRUE(Truth("getmetatable(screen:GetControl('line')) == TextLine"));
    EXPECT_EQ(Number("screen:GetControl('line'):GetTextWidth()"), line->GetTextWidth());
    // A coloured text is not handed to scripts.
    EXPECT_TRUE(Truth("screen:GetControl('line'):GetControl('label') == nil"));

    // SetText reaches every representation; SetColor only the current one.
    ASSERT_EQ(Run("local l = screen:GetControl('line'); l:SetText('S_MISSING'); l:SetColor(256 + 7, -1, 300)"), "");
    auto* blue = dynamic_cast<Guif::ColorText*>(line->GetRepresentation("blue")->GetItem());
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->GetText(), Norv::WideString(L"S_MISSING"));
    EXPECT_EQ(line->GetColorText()->GetColor(), Norv::Color(7, 255, 44, 255));
    // The override replaces the colour as a whole: the red 255 of the description is gone, not
    // mixed with the blue.
    EXPECT_EQ(blue->GetColor(), Norv::Color(0, 0, 255, 255));
    // The description's text id comes back with UpdateTexts.
    screen->UpdateTexts();
    EXPECT_EQ(blue->GetText(), Norv::WideString(L"Hello"));
    // The raw form skips the dictionary, so the id itself is shown although it has an entry.
    ASSERT_EQ(Run("screen:GetControl('line'):SetTextRaw('S_HI')"), "");
    EXPECT_EQ(line->GetColorText()->GetText(), Norv::WideString(L"S_HI"));
}

TEST_F(TextControls, ScrollingLine)
{
    Build();
    auto* fits = Find<Guif::ScrollableTextLine>("fits");
    ASSERT_TRUE(fits);
    EXPECT_FALSE(fits->IsScrolling());
    auto* scroll = Find<Guif::ScrollableTextLine>("scroll");
    ASSERT_TRUE(scroll);
    ASSERT_TRUE(scroll->IsScrolling());
    // The part of the text that sticks out of the 100 wide box. It must be more than 60 so that
    // the steps below are not cut short.
    int const overhang = scroll->GetTextWidth() - 100;
    ASSERT_GT(overhang, 60);
    // A round is two seconds of rest, the scroll at 50 pixels a second and two seconds of rest at
    // the end. An overhang of 150 would take 4 + 3 = 7 seconds.
    EXPECT_FLOAT_EQ(scroll->GetPeriod(), 4.0f + static_cast<float>(overhang) / 50.0f);
    // While it scrolls, the line is aligned left whatever its description says.
    EXPECT_EQ(scroll->GetColorText()->GetAlign(), 0);
    struct Step {
        float seconds;
        int offset;
    };
    // The times add up: at 2 s the scroll is about to start, at 3 s it has moved 50 and at 3.2 s
    // 60. The last step runs past the period, and the round begins again at zero.
    Step const steps[] = {{2.0f, 0}, {1.0f, 50}, {0.2f, 60}, {100.0f, 0}};
    for (Step const& step : steps) {
        screen->Update(step.seconds);
        EXPECT_EQ(scroll->ScrollOffset(), step.offset) << step.seconds;
    }
    // Far into the scroll the offset stops at the overhang.
    screen->Update(scroll->GetPeriod() - 0.01f);
    EXPECT_EQ(scroll->ScrollOffset(), overhang);

    // A text that fits stops the scroll and gets its own alignment back;
    // one exactly as wide as the box does not scroll.
    ASSERT_EQ(Run("screen:GetControl('scroll'):SetText('S_HI')"), "");
    EXPECT_FALSE(scroll->IsScrolling());
    EXPECT_EQ(scroll->GetColorText()->GetAlign(), 2);
    EXPECT_EQ(scroll->GetColorText()->GetWidth(), 100);
}

TEST_F(TextControls, ScrollingLineOfExactWidthStaysPut)
{
    Build();
    auto* fits = Find<Guif::ScrollableTextLine>("fits");
    // The width is measured on a line with the same text and font, so the new box matches it
    // whatever the font gives.
    int const exact = fits->GetTextWidth();
    Write("exact.xml", "<g><item type='ColorText'><width>" + std::to_string(exact) +
                           "</width><height>20</height><font>sans.xml</font></item></g>");
    Write("exact-controls.xml", "<s><item name='exact' type='ScrollableTextLine'><text>S_HI</text>"
                                "<representation file='exact.xml'/></item></s>");
    ASSERT_EQ(Run("screen:GetControl('root'):InsertFromXml('exact-controls.xml')"), "");
    // The overhang is 0 here, and only a text wider than its box scrolls.
    EXPECT_FALSE(Find<Guif::ScrollableTextLine>("exact")->IsScrolling());
}

// A text too wide for one line of its box is set in the small font, which
// fits two lines in a box that holds two of the main font's at most; a text
// that fits keeps the main font.
TEST_F(TextControls, ATextTooWideForItsBoxTakesTheSmallFont)
{
    ASSERT_TRUE(ImageTest::MakeFont(kSans, 10, folder + "small.xml"));
    // Two descriptions alike but for the small font, so a difference in the results can come from
    // nothing else.
    for (char const* font : {"main", "shrinking"}) {
        std::string const small = std::string(font) == "main" ? "" : "<smallfont>small.xml</smallfont>";
        Write(std::string(font) + ".xml",
              "<g><item type='ColorText'><width>120</width><height>30</height>"
              "<font>sans.xml</font>"
                  + small + "</item></g>");
        Write(std::string(font) + "-controls.xml",
              "<s><item name='" + std::string(font)
                  + "' type='TextLine'>"
                    "<text>S_LONG</text><representation file='"
                  + font + ".xml'/></item></s>");
        ASSERT_EQ(Run(std::string("screen:GetControl('root'):InsertFromXml('") + font + "-controls.xml')"), "");
    }
    auto* main = Find<Guif::TextLine>("main");
    auto* shrinking = Find<Guif::TextLine>("shrinking");
    ASSERT_TRUE(main && shrinking);
    // Measures the height of the typeset lines themselves, which can be more than the height of
    // the box.
    auto const needs = [](Guif::TextLine* line) {
        return Norv::Text::Typesetter::CalcHeightReal(line->GetColorText()->GetScreenText()->GetBits());
    };
    EXPECT_GT(needs(main), 30) << "the main font's lines overflow the box";
    EXPECT_LE(needs(shrinking), 30);
    EXPECT_LT(shrinking->GetTextWidth(), main->GetTextWidth());
    // A short text now goes into both lines. Equal widths show that the small font was chosen for
    // the long text alone and is not kept afterwards.
    for (Guif::TextLine* line : {main, shrinking})
        line->SetText("S_HI", false);
    EXPECT_EQ(shrinking->GetTextWidth(), main->GetTextWidth());
}

TEST_F(TextControls, TextBoxBlocks)
{
    Build();
    auto* box = Find<Guif::TextBox>("box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetBoxWidth(), 200);
    ASSERT_EQ(box->GetBlocks().size(), 3u);
    // An empty text still takes a line; the marker shows the version.
    EXPECT_EQ(box->GetBlocks()[1].text, " ");
    ASSERT_TRUE(box->GetBlocks()[1].screenText);
    int const line = box->GetBlocks()[0].screenText->GetHeight();
    EXPECT_GT(line, 0);
    EXPECT_EQ(box->GetBlocks()[1].screenText->GetHeight(), line);
    EXPECT_EQ(box->GetBlocks()[2].text, "1.2.3");
    // Three blocks of one line each, the empty one included.
    EXPECT_EQ(box->GetTextHeight(), 3 * line);

    EXPECT_TRUE(Truth("getmetatable(screen:GetControl('box')) == TextBox"));
    // This is the height of the box as described, which does not depend on the text in it.
    EXPECT_EQ(Number("screen:GetControl('box'):GetHeight()"), 40);
    // Picked, the same box is a plain control: another script object with
    // the control's methods only.
    EXPECT_TRUE(Truth("getmetatable(screen:GetTouchableControl(0, 0)) == Control"));
    EXPECT_TRUE(Truth("screen:GetTouchableControl(0, 0) ~= screen:GetControl('box')"));
    // The plain class measures the representation, and a text box has none, so the same method
    // name gives 0 here and 40 above.
    EXPECT_EQ(Number("screen:GetTouchableControl(0, 0):GetHeight()"), 0);
    EXPECT_TRUE(Truth("screen:GetTouchableControl(0, 0).GetTextHeight == nil"));

    // SetText keeps the text height of the last full typesetting.
    ASSERT_EQ(Run("local b = screen:GetControl('box'); b:SetText(1, 'S_LONG'); b:SetText(0, 'x');"
                  "b:SetText(4, 'x'); b:SetText(-1, 'x'); b:SetPosition(7.9)"),
              "");
    EXPECT_EQ(box->GetTextHeight(), 3 * line);
    EXPECT_EQ(Number("screen:GetControl('box'):GetTextPosition()"), 7);
    // A narrower box wraps the long text; the total follows.
    ASSERT_EQ(Run("screen:GetControl('box'):SetSize(60, 30)"), "");
    // At 60 wide the long text in block 1 breaks into several lines, so the total is more than
    // three.
    EXPECT_GT(box->GetTextHeight(), 3 * line);
    EXPECT_EQ(Number("screen:GetControl('box'):GetTextHeight()"), box->GetTextHeight());
    // In C++ the refusal can be seen in the result, where the script call above stayed silent.
    EXPECT_FALSE(box->SetText(4, "S_HI"));
    // Growing to five blocks makes 4 and 5 valid. Block 4 has had no text yet, so it has nothing
    // typeset.
    box->SetTextLines(5);
    EXPECT_TRUE(box->SetText(5, "S_HI"));
    EXPECT_EQ(box->GetBlocks()[3].screenText, nullptr);
}

TEST_F(TextControls, ItemsWithoutFontOrTextDoNoHarm)
{
    Write("bare.xml", "<g><item type='ColorText'><text>S_HI</text></item></g>");
    Write("bare-controls.xml", "<s><item name='bare' type='TextLine'><representation file='bare.xml'/></item>"
                               "<item name='barebox' type='TextBox'><text-blocks><text>S_HI</text></text-blocks>"
                               "</item></s>");
    // The objects made directly by the script have no representation or blocks, so their setters
    // find nothing to change and must still return normally.
    ASSERT_EQ(Run("screen:GetControl('root'):InsertFromXml('bare-controls.xml');"
                  "w = screen:GetControl('bare'):GetTextWidth(); TextLine():SetText('S_HI');"
                  "TextBox():SetText(1, 'x'); ScrollableTextLine():SetTextRaw('y')"),
              "");
    EXPECT_EQ(Number("w"), 0);
    // A block without a font cannot be typeset and adds nothing to the height.
    EXPECT_EQ(Find<Guif::TextBox>("barebox")->GetTextHeight(), 0);
}

} // namespace
