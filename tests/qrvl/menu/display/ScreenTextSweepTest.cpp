// The screens a family meets first, in every language at a normal and a large
// window: each title, figure and message is laid out by the built fonts in
// its real description, and the glyphs it draws must lie inside the art that
// frames it (a ribbon, a player's card, the popup's panel, the window). The
// drawings stay in the build's test output for a look.
#include "tests/support/DrawnScreen.h"

#include "guif/ColorText.h"
#include "guif/Control.h"
#include "guif/TextBox.h"
#include "guif/TextLine.h"
#include "norv/base/Lua.h"
#include "norv/base/TextDict.h"
#include "norv/vfs/NativeMount.h"
#include "norv/vfs/Vfs.h"
#include "qrvl/menu/screens/CGuifPageChooseCard.h"
#include "qrvl/original/framework/FGString.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/frontend/LabelledText.h"
#include "qrvl/original/frontend/ModeChooseCareer.h"
#include "qrvl/original/frontend/ModeEndgame.h"
#include "qrvl/original/frontend/NameEntry.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/game/OrderOfPlayText.h"
#include "qrvl/original/phone/text/CLocalise.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/Event.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/framework/RuleText.h"
#include "tests/harness/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

using Box = Norv::RectT<int>;

struct Language {
    char const* file;
    CLocalise::eLanguageIDs id;
};
Language const kLanguages[] = {
    {"texts/englishUK.xml", CLocalise::kEnglishUK}, {"texts/english.xml", CLocalise::kEnglishUS},
    {"texts/french.xml", CLocalise::kFrench},       {"texts/italian.xml", CLocalise::kItalian},
    {"texts/german.xml", CLocalise::kGerman},       {"texts/spanish.xml", CLocalise::kSpanish},
};

struct Window {
    int width, height;
    bool large; // the large art, as the game picks it for this window
};

void PrintTo(Window const& window, std::ostream* out)
{
    *out << window.width << "x" << window.height;
}

bool Inside(Box const& inner, Box const& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
        && inner.y + inner.height <= outer.y + outer.height;
}

bool Overlap(Box const& a, Box const& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Str(Box const& box)
{
    return "(" + std::to_string(box.x) + "," + std::to_string(box.y) + " " + std::to_string(box.width) + "x"
        + std::to_string(box.height) + ")";
}

// The cells of the glyphs a typeset text draws, with its top-left at (x, y).
Box GlyphCells(Norv::Text::DrawBit const* bits, int x, int y)
{
    if (!bits || !bits->surface)
        return Box(x, y, 0, 0);
    int left = bits->x, top = bits->y, right = left, bottom = top;
    for (Norv::Text::DrawBit const* bit = bits; bit->surface; ++bit) {
        left = std::min(left, bit->x);
        top = std::min(top, bit->y);
        right = std::max(right, bit->x + bit->rect.width);
        bottom = std::max(bottom, bit->y + bit->rect.height);
    }
    return Box(x + left, y + top, right - left, bottom - top);
}

// A part of a picture drawn at the art's normal size, in the units of the
// picture's drawing (menu/gfx/*.svg): where its frame's inside lies.
struct ArtInside {
    int x, y, width, height, drawingWidth;
    // Where the inside lies on the screen, of a picture drawn at its
    // control's place: every pixel the inside touches, since the large
    // art's edges fall between pixels.
    Box Of(Guif::Control& picture) const
    {
        double const scale = double(picture.GetBoundingBoxAbsolute().width) / drawingWidth;
        double const left = picture.CalculateX() + x * scale, top = picture.CalculateY() + y * scale;
        int const outLeft = int(std::floor(left)), outTop = int(std::floor(top));
        return Box(outLeft, outTop, int(std::ceil(left + width * scale)) - outLeft,
                   int(std::ceil(top + height * scale)) - outTop);
    }
};
// The title ribbon's blue or green band inside its white edge (460 wide).
constexpr ArtInside kRibbonBand{32, 6, 396, 56, 460};
// A player's card inside its border (200 wide), and the coloured card of
// the portrait on it with its white edge (112 wide).
constexpr ArtInside kPlayerCardInside{6, 6, 188, 130, 200};
constexpr ArtInside kPortraitCard{1, 1, 110, 134, 112};
// A choice card inside its border (300 wide).
constexpr ArtInside kChoiceCardInside{9, 7, 282, 376, 300};
// The panel's face inside its border (640 wide), and the popup's shorter one.
constexpr ArtInside kPanelFace{12, 10, 616, 472, 640};
constexpr ArtInside kPopupPanelFace{12, 10, 616, 272, 640};

class PageSweep : public GuifTest::DrawnScreen, public testing::WithParamInterface<Window> {
protected:
    PageSweep()
        : DrawnScreen(GetParam().width, GetParam().height)
    {
    }

    void SetUp() override
    {
        DrawnScreen::SetUp();
        std::string const assets = std::string(ASSETS_DIR) + (GetParam().large ? "large/" : "normal/");
        ASSERT_TRUE(Norv::MountNative(MENU_DATA_DIR, "", Norv::VfsMount::FallThrough));
        ASSERT_TRUE(Norv::MountNative(assets, "", Norv::VfsMount::FallThrough));
        ASSERT_TRUE(Norv::MountNative(QUORVEL_RESOURCES_DIR "/", "", Norv::VfsMount::FallThrough));
    }

    void TearDown() override
    {
        CLocalise::GetLocalise()->SetLanguage(CLocalise::kEnglishUS);
        DrawnScreen::TearDown();
    }

    // A page of the game made by its own script, with the globals the game
    // gives every screen script at this window's size and the page's own
    // (Lua assignments).
    Norv::SmartPtr<Guif::Screen> Page(char const* script, std::string const& pageGlobals = "")
    {
        Norv::SmartPtr<Guif::Screen> page = new Guif::Screen(0, nullptr);
        Window const& window = GetParam();
        std::string const globals = "screenWidth, screenHeight = " + std::to_string(window.width) + ", "
            + std::to_string(window.height) + "; arialLargeBL, arialSmallBL = " + (window.large ? "34, 22" : "21, 15")
            + "; windowLeft, windowTop, windowWidth, windowHeight = 0, 0, screenWidth, screenHeight; " + pageGlobals;
        lua_State* L = page->GetLua()->GetState();
        page->GetLua()->RegisterLibrary(Norv::Lua::LibMath);
        EXPECT_EQ(luaL_dostring(L, globals.c_str()), 0);
        page->GetLua()->Load(script);
        return page;
    }

    Guif::Control* Find(Guif::Screen& page, char const* name)
    {
        Guif::Control* control = page.FindControl(name);
        EXPECT_TRUE(control) << name;
        return control;
    }

    // Where a text line's glyphs fall once it shows the text.
    Box Line(Guif::Screen& page, char const* name, std::string const& text)
    {
        auto* line = dynamic_cast<Guif::TextLine*>(Find(page, name));
        if (!line || !line->GetColorText())
            return Box();
        line->SetText(text, true);
        Guif::ColorText* drawn = line->GetColorText();
        // A representation's items are drawn from the control's position.
        return GlyphCells(drawn->GetScreenText()->GetBits(), int(line->CalculateX() + drawn->CalculateX()),
                          int(line->CalculateY() + drawn->CalculateY()));
    }

    // Where a text box's glyphs fall once it shows the text: its box, or
    // more where the text is taller than the box and would be clipped.
    Box Block(Guif::Screen& page, char const* name, std::string const& id)
    {
        auto* box = dynamic_cast<Guif::TextBox*>(Find(page, name));
        if (!box)
            return Box();
        box->SetText(1, id);
        return Box(int(box->CalculateX()), int(box->CalculateY()), box->GetBoxWidth(),
                   std::max(box->GetBoxHeight(), box->GetTextHeight()));
    }

    // The inside of a control's picture.
    Box Frame(Guif::Screen& page, char const* name, ArtInside const& inside)
    {
        Guif::Control* control = Find(page, name);
        return control ? inside.Of(*control) : Box();
    }

    Box Drawn(Guif::Screen& page, char const* name)
    {
        Guif::Control* control = Find(page, name);
        return control ? control->GetBoundingBoxAbsolute() : Box();
    }

    Box WindowBox() const { return Box(0, 0, GetParam().width, GetParam().height); }

    // Keeps a drawing of the page for a look.
    void Keep(Guif::Screen& page, std::string const& what)
    {
        Draw([&](Norv::Surface* target) { page.Render(target, 0, 0); });
        ImageTest::PngSpec drawing;
        drawing.width = kWidth;
        drawing.height = kHeight;
        drawing.rows = shot;
        ImageTest::WriteFile(NorvTest::OutputPath("sweep-" + std::to_string(kWidth) + "-" + what + ".png"),
                             ImageTest::WritePng(drawing));
    }

    std::string Say(char const* id) { return Norv::NarrowString(Norv::g_textDict->GetText(id)); }

    void Use(Language const& language)
    {
        ASSERT_TRUE(Norv::g_textDict->LoadStrings(language.file)) << language.file;
        CLocalise::GetLocalise()->SetLanguage(language.id);
    }
};

class ScreenTextSweep : public PageSweep { };
class TooSmallWindow : public PageSweep { };

// The set-up's pages name the player in turn: "Player Two: Enter your name".
std::vector<std::string> SetUpTitles(std::function<std::string(char const*)> const& say)
{
    std::vector<std::string> titles;
    for (char const* number : {"S_ONE", "S_TWO", "S_THREE", "S_FOUR"})
        for (char const* page : {"S_CHS_COLOR", "S_CHS_CHARACTER", "S_ENTER_NAME"})
            titles.push_back(say("S_PLAYER") + " " + say(number) + ": " + say(page));
    return titles;
}

TEST_P(ScreenTextSweep, TitlesStayOnTheirRibbons)
{
    struct Ribbon {
        char const* script;
        char const* title;
        char const* ribbon;
        bool setUpTitles;
        std::vector<char const*> ids;
    };
    std::vector<Ribbon> const ribbons = {
        {"menu/chooseSTW.lua",
         "FrameHeader",
         "TitleBoard",
         false,
         {"S_CHOOSE_SHARE_THE_WEALTH", "S_CHOOSE_ONE_CAREER", "S_CHOOSE_TWO_CAREERS"}},
        {"menu/chooseNumPlayers.lua", "TitleTextLine", "BoardImage", false, {"S_NUM_PLY"}},
        {"menu/chooseColour.lua", "TitleTextLine", "BoardImage", true, {}},
        {"menu/enterName.lua", "TitleTextLine", "BoardImage", true, {}},
        {"menu/choosePlayer.lua", "TitleTextLine", "BoardImage", true, {}},
        {"menu/buyHouse.lua", "BuyHouseHeader", "TitleBoard", false, {"S_BUY_STRTR", "S_BTRHM", "S_NO_HOUSE_LEFT"}},
    };
    for (Language const& language : kLanguages) {
        ASSERT_NO_FATAL_FAILURE(Use(language));
        for (Ribbon const& ribbon : ribbons) {
            Norv::SmartPtr<Guif::Screen> page = Page(ribbon.script);
            Box const band = Frame(*page, ribbon.ribbon, kRibbonBand);
            std::vector<std::string> titles =
                ribbon.setUpTitles ? SetUpTitles([&](char const* id) { return Say(id); }) : std::vector<std::string>{};
            for (char const* id : ribbon.ids)
                titles.push_back(Say(id));
            std::string longest;
            for (std::string const& title : titles) {
                Box const glyphs = Line(*page, ribbon.title, title);
                EXPECT_TRUE(Inside(glyphs, band))
                    << language.file << " " << ribbon.script << ": \"" << title << "\" draws at " << Str(glyphs)
                    << ", its ribbon's band is " << Str(band);
                longest = title.size() > longest.size() ? title : longest;
            }
            if (language.id == CLocalise::kGerman) {
                Line(*page, ribbon.title, longest);
                std::string name = ribbon.script;
                name = name.substr(name.find('/') + 1, name.find('.') - name.find('/') - 1);
                Keep(*page, "german-" + name);
            }
        }
    }
}

// Every ribbon of every page holds its title's box inside its band, whatever
// the title: the box a title is centred in is the band itself.
TEST_P(ScreenTextSweep, EveryTitleBoxLiesOnItsRibbonsBand)
{
    std::regex const ribbon(R"(<item name='(\w+)'[^\n]*<representation file='menu/(titleBoard|screenTitle)\.xml')");
    std::regex const title(
        R"(<item name='(\w+)' type='TextLine'>[^\n]*\n?[^\n]*<representation file='menu/titleLabel\.xml')");
    int checked = 0;
    for (auto const& entry : std::filesystem::directory_iterator(MENU_DATA_DIR "menu")) {
        if (entry.path().extension() != ".xml")
            continue;
        std::ifstream file(entry.path());
        std::string const description((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<std::string> ribbons, titles;
        for (std::sregex_iterator it(description.begin(), description.end(), ribbon), end; it != end; ++it)
            ribbons.push_back((*it)[1]);
        for (std::sregex_iterator it(description.begin(), description.end(), title), end; it != end; ++it)
            titles.push_back((*it)[1]);
        // A page without a ribbon shows its title line on the backdrop.
        if (ribbons.empty())
            continue;
        ASSERT_EQ(ribbons.size(), titles.size()) << entry.path();
        std::string const script = "menu/" + entry.path().stem().string() + ".lua";
        Norv::SmartPtr<Guif::Screen> page = Page(script.c_str());
        for (std::size_t i = 0; i < ribbons.size(); ++i) {
            Box const band = Frame(*page, ribbons[i].c_str(), kRibbonBand);
            auto* line = dynamic_cast<Guif::TextLine*>(Find(*page, titles[i].c_str()));
            ASSERT_TRUE(line && line->GetColorText()) << script << " " << titles[i];
            Guif::ColorText* text = line->GetColorText();
            Box const box(int(line->CalculateX() + text->CalculateX()), int(line->CalculateY() + text->CalculateY()),
                          text->GetWidth(), text->GetScreenText()->GetHeight());
            EXPECT_TRUE(Inside(box, band))
                << script << " " << titles[i] << " at " << Str(box) << ", " << ribbons[i] << "'s band at " << Str(band);
            ++checked;
        }
    }
    EXPECT_GT(checked, 20) << "the pages' ribbons were not found";
}

// The widest name a player can give: as many of the widest letter the name
// page types as a name holds, measured in the font of the text that shows it.
std::string WidestName(Guif::ColorText& text)
{
    std::vector<wchar_t> letters;
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter)
        letters.insert(letters.end(), {letter, wchar_t(letter - L'A' + L'a')});
    for (unsigned code = 0xC0; code <= 0x17F; ++code) {
        for (bool upper : {false, true}) {
            int const typed = qrvl::NameCharacterForTyped(code, upper);
            if (typed > 0)
                letters.push_back(wchar_t(typed));
        }
    }
    std::wstring widest;
    int widestWidth = -1;
    for (wchar_t const letter : letters) {
        std::wstring const name(PlayerEnums::kNameCharacters, letter);
        text.SetText(Norv::NarrowString(name), true);
        if (text.GetMeasuredWidth() > widestWidth) {
            widestWidth = text.GetMeasuredWidth();
            widest = name;
        }
    }
    return Norv::NarrowString(widest).c_str();
}

// Face-down cards picked from the fan slide away from the other row: the
// title ribbon above them and the line below, naming whose cards they are,
// stay in sight however many cards lie there.
TEST_P(ScreenTextSweep, PickedCardsLeaveTheTitleAndTheOwnersLineInSight)
{
    for (Language const& language : kLanguages) {
        ASSERT_NO_FATAL_FAILURE(Use(language));
        std::string const sayOwner = Say("S_STW_CARDS_FOR");
        char const* const owner[] = {"WWWWWWW"};
        std::string const ownersLine = CLocalise::Fill(sayOwner.c_str(), owner, 1);
        for (int cards : {6, 5, 3}) {
            SCOPED_TRACE(std::string(language.file) + ", " + std::to_string(cards) + " cards");
            Norv::SmartPtr<Guif::Screen> page = Page("menu/chooseSTW.lua", "cardsDisplayed = " + std::to_string(cards));
            qrvl::CGuifPageChooseCard choice(page);
            choice.Setup(cards, cards);
            for (int card = 0; card < cards; ++card)
                choice.HandleButtonSelected(card);
            choice.Update(qrvl::CGuifPageChooseCard::kFullLift);
            Box const ribbon = Drawn(*page, "TitleBoard");
            Box const line = Line(*page, "OwnerLine", ownersLine);
            EXPECT_TRUE(Inside(ribbon, WindowBox()) && Inside(line, WindowBox()))
                << "the ribbon at " << Str(ribbon) << ", the line at " << Str(line);
            for (int card = 1; card <= cards; ++card) {
                Box const drawn = Drawn(*page, ("Card" + std::to_string(card) + "Bkg").c_str());
                EXPECT_TRUE(Inside(drawn, WindowBox()) && !Overlap(drawn, ribbon) && !Overlap(drawn, line))
                    << "card " << card << " at " << Str(drawn) << ", the ribbon at " << Str(ribbon) << ", the line at "
                    << Str(line);
            }
            if (language.id == CLocalise::kItalian && cards == 6)
                Keep(*page, "italian-picked-cards");
        }
    }
}

// The widest sum a player's card shows: a rich player holds over a million.
constexpr int kWidestSum = 9999999;
// The widest sum a space moves: six figures, since the board's largest
// amount is 200,000 and a salary with every raise stays well under a million.
constexpr int kWidestSpaceSum = 999999;
// The widest sum one player pays another, and the largest loan it needs:
// six figures, a lawsuit's damages of 100,000 being the most.
constexpr int kWidestPaymentSum = 999999;

TEST_P(ScreenTextSweep, APlayersCardHoldsTheirNameAndMoney)
{
    for (Language const& language : kLanguages) {
        ASSERT_NO_FATAL_FAILURE(Use(language));
        Norv::SmartPtr<Guif::Screen> page = Page("menu/chooseCharacterInPlay.lua");
        Box const card = Frame(*page, "Player1Frame", kPlayerCardInside);
        for (int sum : {1335000, kWidestSum}) {
            std::string const money = GameUtil::getMoneyString(sum);
            Box const glyphs = Line(*page, "Player1Money", money);
            EXPECT_TRUE(Inside(glyphs, card)) << language.file << ": \"" << money << "\" draws at " << Str(glyphs)
                                              << ", the card's inside is " << Str(card);
        }
        Box const tiles = Line(*page, "Player1Quorvel", "x 88");
        EXPECT_TRUE(Inside(tiles, card)) << language.file << ": the tiles draw at " << Str(tiles);
        // The widest name a player can type stays whole on one line, between
        // the portrait and the card's edge.
        auto* nameLine = dynamic_cast<Guif::TextLine*>(Find(*page, "Player1Name"));
        ASSERT_TRUE(nameLine && nameLine->GetColorText());
        Guif::ColorText& nameText = *nameLine->GetColorText();
        for (std::string const& name : {WidestName(nameText), std::string("WMWMWMW")}) {
            Box const glyphs = Line(*page, "Player1Name", name);
            Box const portrait = Frame(*page, "Player1ImageBkg", kPortraitCard);
            EXPECT_LE(nameText.GetMeasuredWidth(), nameText.GetWidth()) << name << " wraps";
            EXPECT_TRUE(Inside(glyphs, card) && glyphs.x >= portrait.x + portrait.width)
                << language.file << ": \"" << name << "\" draws at " << Str(glyphs) << ", the card's inside is "
                << Str(card) << ", the portrait ends at " << portrait.x + portrait.width;
        }
        if (language.id == CLocalise::kFrench) {
            Line(*page, "Player1Name", "Léo");
            Keep(*page, "french-player-cards");
        }
    }
}

// Every house and career card with its own name and figures, as the
// carousels fill them.
TEST_P(ScreenTextSweep, CardNamesAndFiguresStayOnTheirCards)
{
    for (Language const& language : kLanguages) {
        ASSERT_NO_FATAL_FAILURE(Use(language));
        Norv::SmartPtr<Guif::Screen> houses = Page("menu/buyHouse.lua");
        Box const houseCard = Frame(*houses, "House1", kChoiceCardInside);
        Norv::SmartPtr<Guif::Screen> careers = Page("menu/chooseCareerCards.lua");
        Box const careerCard = Frame(*careers, "LeftCard", kChoiceCardInside);
        auto const expectOn = [&](Guif::Screen& page, Box const& card, char const* line, std::string const& text) {
            Box const glyphs = Line(page, line, text);
            EXPECT_TRUE(Inside(glyphs, card)) << language.file << " " << line << ": \"" << text << "\" draws at "
                                              << Str(glyphs) << ", the card's inside is " << Str(card);
        };
        for (int id = 0; id < HouseCard::kCount; ++id) {
            std::unique_ptr<HouseCard> const house(HouseCard::create(id));
            expectOn(*houses, houseCard, "House1FrameHeader", Say(house->textId));
            expectOn(*houses, houseCard, "House1Price", Hud::moneyText(house->price));
            if (house->saleValue != -1)
                expectOn(*houses, houseCard, "House1SellPrice",
                         qrvl::LabelledText("S_SL4", Hud::moneyText(house->saleValue)));
        }
        expectOn(*houses, houseCard, "House1LoanNeeded", Say("S_LOAN_NEEDED"));
        for (int id = 0; id < CareerCard::kCount; ++id) {
            std::unique_ptr<CareerCard> const career(CareerCard::create(id));
            expectOn(*careers, careerCard, "LeftCareerName", Say(career->textId));
            expectOn(*careers, careerCard, "LeftCareerSalary", Hud::moneyText(career->salary));
            expectOn(*careers, careerCard, "LeftCareerMaxSalary", ModeChooseCareer::MaxSalaryText(*career));
            expectOn(*careers, careerCard, "LeftCareerTaxes", qrvl::LabelledText("S_TAX", Hud::moneyText(career->tax)));
        }
        expectOn(*careers, careerCard, "LeftSalaryLabel", Say("S_CARD_SALARY"));
        if (language.id == CLocalise::kSpanish)
            Keep(*houses, "spanish-houses");
    }
}

// What the final ranking's line under a total shows at its widest: a
// statement of the widest sum, every tile of the game, and a change since
// retiring of six figures (a lawsuit is 100,000).
constexpr int kEveryTile = 650000;
constexpr int kWidestSince = -999999;

// Under every row of the final ranking, the widest line telling what the
// total holds beyond the retirement statement stays on the panel's face,
// clear of the trophy, of its row's name, tiles and total and of the next
// row's.
TEST_P(ScreenTextSweep, TheRankingsLinesUnderTheTotalsStayOnThePanelClearOfTheRows)
{
    for (Language const& language : kLanguages) {
        ASSERT_NO_FATAL_FAILURE(Use(language));
        Norv::SmartPtr<Guif::Screen> page = Page("menu/endGame.lua", "numPlayers = 6");
        Box const face = Frame(*page, "panel", kPanelFace);
        Box const trophy = Drawn(*page, "Trophy");
        std::string longest;
        for (std::string const& added : {ModeEndgame::addedText(kEveryTile, kWidestSum, kWidestSince),
                                         ModeEndgame::addedText(kEveryTile, kWidestSum, 0),
                                         ModeEndgame::addedText(kEveryTile, std::nullopt, std::nullopt)})
            longest = added.size() > longest.size() ? added : longest;
        auto rowTexts = [&](int rank) {
            std::string const row = "Player" + std::to_string(rank);
            return std::vector<Box>{Line(*page, (row + "Name").c_str(), "Müller"), Drawn(*page, (row + "Tile").c_str()),
                                    Line(*page, (row + "Tiles").c_str(), "x 25"),
                                    Line(*page, (row + "Cash").c_str(), GameUtil::getMoneyString(kWidestSum))};
        };
        for (int rank = 1; rank <= 6; ++rank) {
            Box const added = Line(*page, ("Player" + std::to_string(rank) + "Added").c_str(), longest);
            EXPECT_TRUE(Inside(added, face) && !Overlap(added, trophy))
                << language.file << " row " << rank << ": \"" << longest << "\" draws at " << Str(added)
                << ", the panel's face is " << Str(face) << ", the trophy " << Str(trophy);
            std::vector<Box> near = rowTexts(rank);
            if (rank < 6) {
                std::vector<Box> const next = rowTexts(rank + 1);
                near.insert(near.end(), next.begin(), next.end());
            }
            for (Box const& other : near)
                EXPECT_FALSE(Overlap(added, other))
                    << language.file << " row " << rank << ": the line at " << Str(added) << " meets " << Str(other);
        }
        if (language.id == CLocalise::kGerman)
            Keep(*page, "german-ranking");
    }
}

// Between a ranked player's tile count and total, more than a space of the
// total's font: "x 7 2.475.000" must not read as one number.
constexpr int kCountToTotalGap = 12;

// The widest name a player can type stays on one line in every row of the
// final ranking, clear of the tile and the count beside it, and the count
// clear of the widest total.
TEST_P(ScreenTextSweep, TheRankingsWidestNameStaysClearOfItsTile)
{
    ASSERT_NO_FATAL_FAILURE(Use(kLanguages[0]));
    Norv::SmartPtr<Guif::Screen> page = Page("menu/endGame.lua", "numPlayers = 6");
    auto* firstName = dynamic_cast<Guif::TextLine*>(Find(*page, "Player1Name"));
    ASSERT_TRUE(firstName && firstName->GetColorText());
    std::string const widest = WidestName(*firstName->GetColorText());
    for (int rank = 1; rank <= 6; ++rank) {
        std::string const row = "Player" + std::to_string(rank);
        Box const name = Line(*page, (row + "Name").c_str(), widest);
        auto* nameLine = dynamic_cast<Guif::TextLine*>(Find(*page, (row + "Name").c_str()));
        ASSERT_TRUE(nameLine && nameLine->GetColorText());
        EXPECT_LE(nameLine->GetColorText()->GetMeasuredWidth(), nameLine->GetColorText()->GetWidth())
            << widest << " wraps in row " << rank;
        Box const tiles = Line(*page, (row + "Tiles").c_str(), "x 25");
        for (Box const& other : {Drawn(*page, (row + "Tile").c_str()), tiles})
            EXPECT_FALSE(Overlap(name, other)) << "row " << rank << ": \"" << widest << "\" draws at " << Str(name)
                                               << " and meets " << Str(other);
    }
    Keep(*page, "widest-name-ranking");
    // The count and the widest total beside it read apart in every
    // language's money, the euro's the widest.
    for (Language const& language : kLanguages) {
        ASSERT_NO_FATAL_FAILURE(Use(language));
        for (int rank = 1; rank <= 6; ++rank) {
            std::string const row = "Player" + std::to_string(rank);
            Box const tiles = Line(*page, (row + "Tiles").c_str(), "x 25");
            Box const total = Line(*page, (row + "Cash").c_str(), GameUtil::getMoneyString(kWidestSum));
            EXPECT_GE(total.x - (tiles.x + tiles.width), kCountToTotalGap)
                << language.file << " row " << rank << ": the count at " << Str(tiles) << ", the total at "
                << Str(total);
        }
        if (language.id == CLocalise::kGerman)
            Keep(*page, "german-ranking-totals");
    }
}

// The HUD bar's figures stay left of its message box.
TEST_P(ScreenTextSweep, TheHudBarsFiguresStayLeftOfItsMessageBox)
{
    for (Language const& language : kLanguages) {
        ASSERT_NO_FATAL_FAILURE(Use(language));
        Norv::SmartPtr<Guif::Screen> hud = Page("menu/hud.lua");
        Box const message = Drawn(*hud, "NotificationLeftBkg");
        struct Figure {
            char const* line;
            std::string text;
        };
        Figure const figures[] = {
            {"NameLabel", "Müller Ñoñó"}, {"MoneyLabel", GameUtil::getMoneyString(kWidestSum)}, {"QuorvelLabel", "88"}};
        for (Figure const& figure : figures) {
            Box const glyphs = Line(*hud, figure.line, figure.text);
            EXPECT_LE(glyphs.x + glyphs.width, message.x)
                << language.file << " " << figure.line << ": \"" << figure.text << "\" draws at " << Str(glyphs);
            EXPECT_TRUE(Inside(glyphs, WindowBox())) << language.file << " " << figure.line;
        }
    }
}

// Every message the rules and the game put on the HUD bar, as they compose
// it: `name` and `other` stand for players' names, `money` for a sum.
std::vector<RuleMessage> BarMessages(std::string const& name, std::string const& other, std::string const& money)
{
    std::string const tiles = "88", investment = "10";
    std::string const payment = GameUtil::getMoneyString(kWidestPaymentSum);
    std::vector<RuleMessage> messages = {
        // The turns' announcements, the wheel and the first turn.
        {{"S_AI_FIRST", {name}}},
        {{"S_PLYR_FIRST", {}}},
        {{"S_TURN_2_SPIN", {name}}},
        {{"S_PLY_TRN", {}}},
        {{"S_AICOLLEGE_F", {name}}},
        {{"S_AICOLLEGE_M", {name}}},
        {{"S_AICAREER", {name}}},
        {{"S_AI_RET_SPN", {name}}},
        {{"S_AI_LOSETURN", {name}}},
        {{"S_SPINWED", {name}}},
        {{"S_SPIN_PENSION", {name}}},
        {{"S_SPINSAGAIN", {name}}},
        {{"S_PLY_RET_SPN", {}}},
        {{"S_PLY_LOSETURN", {}}},
        {{"S_PLY_WED", {}}},
        {{"S_PLY_PENSION", {}}},
        {{"S_PLY_AGAIN", {}}},
        {{"S_OK_SPIN2WIN", {}}},
        {{"S_PLY_HARDER", {}}},
        {{"S_CANNOT_SAVE", {}}},
        {{"S_CANNOT_SAVE_DISK_FULL", {}}},
        {{"S_CANNOT_SAVE_NOT_A_FILE", {}}},
        // Weddings, pensions and investments.
        {{"S_AI_WED_NO_GIFT", {name}}},
        {{"S_HUM_WED_NO_GIFT", {}}},
        {{"S_AI_WED_GIFT", {name, money}}},
        {{"S_HUM_WED_GIFT", {money}}},
        {{"S_AI_PENSION", {name, money}}},
        {{"S_HUM_PENSION", {money}}},
        {{"S_AI_INVEST_BUYS", {name, investment, money}}},
        {{"S_AI_WON_INVEST", {name, money}}},
        {{"S_PLYR_WON_INVEST", {money}}},
        // The computers' choices and retirement.
        {{"", {name}}, {"S_20K", {}}},
        {{"", {name}}, {"S_AI_NOSELL", {}}},
        {{"S_AI_RETIRE_MILL", {name, "S_COUNT", money, tiles}}},
        {{"S_AI_RETIRE_MILL", {name, "S_MILLION", money, tiles}}},
        // Share the Wealth cards, lawsuits and exemptions.
        {{"S_USE_EXMPT_CRD", {name}}},
        {{"S_PL_CARD", {name, "S_CLCT"}}, {"S_YOU_PAY_SUM", {money}}},
        {{"S_PL_CARD", {name, "S_PAY"}}, {"S_YOU_PAY_SUM", {money}}},
        {{"S_USE_CARD", {name, "S_CLCT", other}}, {"S_SUM_PAID", {money}}},
        {{"S_USE_CARD", {name, "S_PAY", other}}, {"S_SUM_PAID", {money}}},
        {{"S_USE_CARD", {name, "S_CLCT", other}}, {"S_BUT_USE_EXMPT", {}}},
        {{"S_USE_CARD", {name, "S_PAY", other}}, {"S_BUT_USE_EXMPT", {}}},
        {{"S_AI_SUE", {name, other}}, {"S_SUE_DAMAGES", {money}}},
        {{"S_PLYR_SUE", {other}}, {"S_SUE_DAMAGES", {money}}},
        // Damages paid with a loan, the loan told with them.
        {{"S_AI_SUE", {name, other}}, {"S_SUE_DAMAGES_LOAN", {payment, payment}}},
        {{"S_PLYR_SUE", {other}}, {"S_SUE_DAMAGES_LOAN", {payment, payment}}},
        {{"S_AI_SUE", {name, other}}, {"S_BUT_USE_EXMPT", {}}},
        {{"S_PLYR_SUE", {other}}, {"S_BUT_USE_EXMPT", {}}},
        // Tiles, babies, day care and Spin to Win.
        {{"S_NO_QUORVELTILES_LEFT", {}}},
        {{"S_HUM_STOLE", {other}}},
        {{"S_AI_STOLE_YOU", {name}}},
        {{"S_AI_STOLE_AI", {name, other}}},
        {{"S_AI_BABY_GIFT", {name, money}}},
        {{"S_HUM_BABY_GIFT", {money}}},
        {{"S_NO_KIDS", {}}},
        {{"S_AI_OPPC", {name}}},
        {{"S_HUM_OPPC", {}}},
        {{"S_AI_NOSPIN", {name}}},
        {{"S_AI_WONSPIN", {name, money}}},
        {{"S_AI_LOSTSPIN", {name, money}}},
        {{"S_PLYR_WON_S2W", {money}}},
        {{"S_PLYR_LOSE_S2W", {money}}},
        {{"S_NO_SHARE_THE_WEALTH", {}}},
        {{"S_AI_STW", {name}}},
        // Night school, and a payment's words with its loan.
        {{"S_PLY_NIGHT_FEE", {money}}},
        {{"S_AI_NIGHT_FEE", {name, money}}},
        {{"S_MONEY_TO_BANK", {name, money}}, {"S_LOAN_TAKEN", {money}}},
        // A payment its message names, paid on a loan: the loan joins it
        // alone; one payment is six figures at most.
        {{"S_AI_NIGHT_FEE", {name, payment}}, {"S_LOAN_TAKEN", {payment}}},
        {{"S_PLY_NIGHT_FEE", {payment}}, {"S_LOAN_TAKEN", {payment}}},
        {{"S_AI_BABY_GIFT", {name, payment}}, {"S_LOAN_TAKEN", {payment}}},
        {{"S_HUM_BABY_GIFT", {payment}}, {"S_LOAN_TAKEN", {payment}}},
        {{"S_AI_WED_GIFT", {name, payment}}, {"S_LOAN_TAKEN", {payment}}},
        {{"S_HUM_WED_GIFT", {payment}}, {"S_LOAN_TAKEN", {payment}}},
        {{"S_PL_CARD", {name, "S_PAY"}}, {"S_YOU_PAY_SUM", {payment}}, {"S_LOAN_TAKEN", {payment}}},
        {{"S_USE_CARD", {name, "S_PAY", other}}, {"S_SUM_PAID", {payment}}, {"S_LOAN_TAKEN", {payment}}},
        {{"S_AI_LOSTSPIN", {name, payment}}, {"S_LOAN_TAKEN", {payment}}},
        {{"S_PLYR_LOSE_S2W", {payment}}, {"S_LOAN_TAKEN", {payment}}},
        {{"S_AI_INVEST_BUYS", {name, investment, payment}}, {"S_LOAN_TAKEN", {payment}}},
        // What a space says at the most money, and a pay rise's salary there.
        {{"S_NOTHING_TO_COLLECT", {}}},
        {{"S_NOTHING_TO_COLLECT", {}}, {"S_NEW_SALARY", {money}}},
        // A payday before any career.
        {{"S_NO_SALARY", {}}},
        // A pay rise at the career's top salary, the salary after a career's
        // raises, and what a space says where it moves nothing.
        {{"S_RAISE_COLLECT", {money}}, {"S_SALARY_AT_TOP", {}}},
        {{"S_NOTHING_TO_COLLECT", {}}, {"S_SALARY_AT_TOP", {}}},
        {{"S_RAISES_KEPT", {money}}},
        {{"S_NEW_SALARY", {money}}},
        {{"", {name}}, {"S_KEEPS_JOB_AT_TOP", {}}},
        {{"S_NO_TAXES", {}}},
        {{"S_NO_FAMILY_TO_PAY", {}}},
        // Each amount the rules move, which the bar says where its message
        // does not, with a loan the payment took.
        {{"S_MONEY_FROM_BANK", {name, money}}},
        {{"S_MONEY_TO_BANK", {name, money}}, {"S_LOAN_TAKEN", {money}}},
        {{"S_MONEY_PAYS", {name, payment, other}}, {"S_LOAN_TAKEN", {payment}}},
    };
    // Pass and play names the player in turn before the turn's text.
    for (char const* id : {"S_PLYR_FIRST", "S_IT_IS_NOW", "S_PLY_AGAIN", "S_PLY_LOSETURN", "S_PLY_TRN"})
        messages.push_back({{"", {name + ":"}}, {id, {}}});
    return messages;
}

// What pass and play tells a player of the others' turns since their own.
std::vector<Event> PassAndPlayNotices()
{
    std::vector<Event> notices;
    for (int blocked : {0, 1}) {
        notices.emplace_back(Event::kSued, 0, kWidestSum, blocked);
        notices.emplace_back(Event::kCardPlayedAgainst, 0, kWidestSum, blocked);
        notices.emplace_back(Event::kCardAnswered, 0, kWidestSum, blocked);
    }
    // Damages paid with a loan.
    notices.emplace_back(Event::kSued, 0, kWidestPaymentSum, 0, kWidestPaymentSum);
    for (int child = 0; child < 3; ++child)
        notices.emplace_back(Event::kChild, 0, kWidestSum, 0, child);
    for (int home = 0; home < 2; ++home)
        notices.emplace_back(Event::kRetired, 0, 0, 0, home);
    notices.emplace_back(Event::kTileStolen);
    notices.emplace_back(Event::kMarried, 0, kWidestSum);
    notices.emplace_back(Event::kDayCare, 0, kWidestSum);
    return notices;
}

// Every message the bar shows fits its box, filled with the widest names and
// sums: the rules' and the game's messages, the order of play of six,
// pass and play's notices and every space's text.
TEST_P(ScreenTextSweep, EveryMessageFitsTheHudBarsBox)
{
    for (Language const& language : kLanguages) {
        ASSERT_NO_FATAL_FAILURE(Use(language));
        Norv::SmartPtr<Guif::Screen> hud = Page("menu/hud.lua");
        auto* line = dynamic_cast<Guif::TextLine*>(Find(*hud, "NotificationMessage"));
        ASSERT_TRUE(line && line->GetColorText());
        Guif::ColorText& text = *line->GetColorText();
        Box const left = Drawn(*hud, "NotificationLeftBkg"), right = Drawn(*hud, "NotificationRightBkg");
        Box const art(left.x, left.y, right.x + right.width - left.x, left.height);

        std::string const name = WidestName(text);
        std::vector<std::string> shown;
        for (RuleMessage const& message : BarMessages(name, name, GameUtil::getMoneyString(kWidestSum)))
            shown.push_back(LocaliseRuleMessage(message));
        Player player;
        FGString playerName(name.c_str());
        player.setNameAndSex(playerName, 0);
        Player* const players[] = {&player};
        for (Event const& notice : PassAndPlayNotices())
            shown.push_back(LocaliseRuleMessage(notice.toMessage(players, 1)));
        // The order of play after the spin for first, six players spinning
        // the widest number.
        std::vector<OrderOfPlayText::Spin> const spins(Board::kMaxPlayers, OrderOfPlayText::Spin{name, 10});
        std::vector<std::string> order;
        for (RuleMessage const& message : OrderOfPlayText::messages(spins, name))
            order.push_back(LocaliseRuleMessage(message));
        shown.insert(shown.end(), order.begin(), order.end());
        // Every space's text with the widest sum a space moves; the board
        // names two spaces by what they do, losing the job and grandchildren.
        std::regex const spaceText(R"(S\d+|SLJ|SGP)");
        std::string const sum = GameUtil::getMoneyString(kWidestSpaceSum);
        for (auto const& [id, words] : Norv::g_textDict->GetTexts())
            if (std::regex_match(id.c_str(), spaceText))
                shown.push_back(LocaliseRuleMessage({{id.c_str(), {sum, sum}}}));
        ASSERT_GT(shown.size(), 150u) << "the spaces' texts were not found";

        std::string longest;
        for (std::string const& message : shown) {
            Box const glyphs = Line(*hud, "NotificationMessage", message);
            Norv::Extent const needs = text.GetNeededSize();
            EXPECT_TRUE(text.Fits() && Inside(glyphs, art))
                << language.file << ": \"" << message << "\" needs " << needs.width << " x " << needs.height
                << " and draws at " << Str(glyphs) << ", its box is " << text.GetWidth() << " wide in the art at "
                << Str(art);
            longest = message.size() > longest.size() ? message : longest;
        }
        if (language.id == CLocalise::kGerman) {
            Line(*hud, "NotificationMessage", order.back());
            Keep(*hud, "german-order-of-play");
        }
        if (language.id == CLocalise::kFrench) {
            Line(*hud, "NotificationMessage", longest);
            Keep(*hud, "french-hud-message");
        }
        // A payment between players that took a loan, in words of the money's door.
        if (language.id == CLocalise::kSpanish || language.id == CLocalise::kEnglishUK) {
            std::string const payment = GameUtil::getMoneyString(kWidestPaymentSum);
            Line(*hud, "NotificationMessage",
                 LocaliseRuleMessage({{"S_MONEY_PAYS", {name, payment, name}}, {"S_LOAN_TAKEN", {payment}}}));
            Keep(*hud, language.id == CLocalise::kSpanish ? "spanish-money-words" : "british-money-words");
        }
    }
}

TEST_P(ScreenTextSweep, TutorialPopupsStayOnTheirPanelInsideTheWindow)
{
    for (Language const& language : kLanguages) {
        ASSERT_NO_FATAL_FAILURE(Use(language));
        Norv::SmartPtr<Guif::Screen> page = Page("menu/popup.lua");
        Box panel = Frame(*page, "panel", kPopupPanelFace);
        // The whole panel, border and all, hangs inside the window, its
        // foot above the window's middle where the camera shows the car.
        Box const drawn = Drawn(*page, "panel");
        EXPECT_TRUE(Inside(drawn, WindowBox())) << language.file << ": the panel is at " << Str(drawn);
        EXPECT_LT(drawn.y + drawn.height, GetParam().height / 2) << language.file;
        for (char const* id : {"S_GAME_START_I3D", "S_SHARE_THE_WEALTH_I3D", "S_1st_SPIN_I3D", "S_1ST_ACTION_I3D"}) {
            Box const text = Block(*page, "PopupTextBox", id);
            EXPECT_TRUE(Inside(text, panel) && Inside(text, WindowBox()))
                << language.file << " " << id << " needs " << Str(text) << ", the panel's face is " << Str(panel);
        }
        Box const hint = Line(*page, "PopupHint", Say("S_POPUP_TAP_ON"));
        EXPECT_TRUE(Inside(hint, panel)) << language.file << ": the hint draws at " << Str(hint);
        if (language.id == CLocalise::kGerman) {
            Block(*page, "PopupTextBox", "S_GAME_START_I3D");
            Keep(*page, "german-tutorial");
        }
    }
}

// The pause menu's question when leaving keeps nothing, the longest the
// game asks, stays on its panel above its keys in every language.
TEST_P(ScreenTextSweep, TheLongestQuitQuestionStaysOnItsPanel)
{
    for (Language const& language : kLanguages) {
        ASSERT_NO_FATAL_FAILURE(Use(language));
        Norv::SmartPtr<Guif::Screen> page = Page("menu/yesNo.lua");
        Box const text = Block(*page, "Subtext", "S_CONFIRM_QUIT_SET_UP_LOST");
        Box const panel = Drawn(*page, "panel");
        Box const yes = Drawn(*page, "YesKey");
        EXPECT_TRUE(Inside(text, panel)) << language.file << " needs " << Str(text);
        EXPECT_LE(text.y + text.height, yes.y) << language.file << " reaches the keys";
        if (language.id == CLocalise::kFrench)
            Keep(*page, "french-quit-question");
    }
}

// The Pause key's sign says on one line how its hold ends, in a game (into
// the pause menu) and outside one.
TEST_P(ScreenTextSweep, ThePausedSignsHintsStayOnTheirBand)
{
    for (Language const& language : kLanguages) {
        ASSERT_NO_FATAL_FAILURE(Use(language));
        Norv::SmartPtr<Guif::Screen> sign = Page("menu/pausedSign.lua");
        auto* line = dynamic_cast<Guif::TextLine*>(Find(*sign, "ResumeTextLine"));
        ASSERT_TRUE(line && line->GetColorText());
        Box const band = Drawn(*sign, "ResumeBand");
        for (char const* id : {"S_GAME_PAUSED_RESUME", "S_GAME_PAUSED_TO_MENU"}) {
            Box const glyphs = Line(*sign, "ResumeTextLine", FGStringManager::getString(id));
            EXPECT_TRUE(line->GetColorText()->Fits() && Inside(glyphs, band))
                << language.file << " " << id << " draws at " << Str(glyphs) << ", its band is at " << Str(band);
        }
    }
}

// The message for a window too small for the game is shown on the smallest
// window the game opens, and on a wide one that is too short, before it
// closes.
constexpr int kMessageMargin = 60;
TEST_P(TooSmallWindow, TheMessageStaysInsideTheWindow)
{
    for (Language const& language : kLanguages) {
        ASSERT_NO_FATAL_FAILURE(Use(language));
        Norv::SmartPtr<Guif::Screen> page = Page("menu/yesNo.lua");
        Box const text = Block(*page, "Subtext", "S_RESOLUTION_TOO_LOW");
        EXPECT_TRUE(Inside(text, WindowBox())) << language.file << " needs " << Str(text);
        for (char const* control : {"panel", "OKKey"}) {
            Box const drawn = Drawn(*page, control);
            EXPECT_TRUE(Inside(drawn, WindowBox())) << language.file << " " << control << " at " << Str(drawn);
        }
        // A panel short of the whole window (the compact page's) stands in
        // its middle, clear of the window's bottom edge.
        Box const panel = Drawn(*page, "panel");
        if (panel.height < GetParam().height) {
            EXPECT_GE(GetParam().height - (panel.y + panel.height), kMessageMargin) << language.file;
        }
        if (language.id == CLocalise::kItalian)
            Keep(*page, "italian-too-small-" + std::to_string(GetParam().height));
    }
}

std::string NameOf(testing::TestParamInfo<Window> const& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(NormalAndLarge, ScreenTextSweep,
                         testing::Values(Window{1024, 768, false}, Window{1920, 1080, true}), NameOf);
// Smaller than every supported size, so the game lays it out with the normal art.
INSTANTIATE_TEST_SUITE_P(Smallest, TooSmallWindow, testing::Values(Window{800, 600, false}, Window{1280, 720, false}),
                         NameOf);

} // namespace
