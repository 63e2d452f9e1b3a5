// The asset dictionary's caching rules, with images and fonts read from
// real files.
#include "tests/support/ImageFixtures.h"

#include "norv/graphics/FontEx.h"
#include "norv/graphics/GraphicsAssets.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace Norv;
using namespace ImageTest;

// Writes one-pixel PNGs whose blue value serves as a version number, then reads that value back
// through the dictionary to learn whether a file was read again or an earlier load was shared. The
// second argument of Get makes the dictionary hold the asset itself; otherwise it lasts as long as
// somebody else holds it. An asset is known by its full name, options after the @ included, and by
// its kind.
Bytes OnePixelPng(unsigned char red, unsigned char green, unsigned char blue)
{
    PngSpec spec;
    spec.rows = {red, green, blue};
    return WritePng(spec);
}

class AssetDictFiles : public MountedAssets {
protected:
    void SetUp() override
    {
        MountedAssets::SetUp();
        // Fonts load their sheets through the global dictionary.
        dict = g_assetDict;
    }
    void TearDown() override
    {
        dict.Release();
        MountedAssets::TearDown();
    }
    void Write(std::string const& name, Bytes const& bytes) { ASSERT_TRUE(WriteFile(folder + name, bytes)); }
    // Blue byte of the only pixel, telling which file version was loaded.
    static int Blue(SmartPtr<Surface> const& surface) { return PixelAt(*surface, 0, 0)[0]; }

    SmartPtr<AssetDict> dict;
};

TEST_F(AssetDictFiles, SharesWhileHeldAndReloadsAfterwards)
{
    Write("a.png", OnePixelPng(0, 0, 10));
    SmartPtr<Surface> first = dict->Get<Surface>("a.png", false);
    ASSERT_TRUE(first);
    EXPECT_EQ(dict->Get<Surface>("a.png", false), first);
    // The last holder lets go, so the dictionary no longer has the surface and the next Get reads
    // the file: 20, not 10.
    first.Release();
    Write("a.png", OnePixelPng(0, 0, 20));
    EXPECT_EQ(Blue(dict->Get<Surface>("a.png", false)), 20);
}

TEST_F(AssetDictFiles, KeepHoldsTheFirstLoad)
{
    Write("k.png", OnePixelPng(0, 0, 10));
    EXPECT_EQ(Blue(dict->Get<Surface>("k.png", true)), 10);
    Write("k.png", OnePixelPng(0, 0, 20));
    // Asked without keep, the name still gives the surface kept by the first Get, whose caller
    // held it only for one line.
    EXPECT_EQ(Blue(dict->Get<Surface>("k.png", false)), 10);
}

TEST_F(AssetDictFiles, AKeptFailureGivesWayToALaterLoad)
{
    EXPECT_FALSE(dict->Get<Surface>("late.png", true));
    Write("late.png", OnePixelPng(0, 0, 10));
    // The kept failure does not stop Get from trying again; the success is kept in turn, so the 20
    // written next is not read.
    EXPECT_EQ(Blue(dict->Get<Surface>("late.png", true)), 10);
    Write("late.png", OnePixelPng(0, 0, 20));
    EXPECT_EQ(Blue(dict->Get<Surface>("late.png", false)), 10);
}

TEST_F(AssetDictFiles, OptionsMakeSeparateEntries)
{
    Write("o.png", OnePixelPng(0, 0, 10));
    SmartPtr<Surface> plain = dict->Get<Surface>("o.png", false);
    SmartPtr<Surface> linear = dict->Get<Surface>("o.png@linear", false);
    ASSERT_TRUE(plain);
    ASSERT_TRUE(linear);
    EXPECT_NE(plain, linear);
    EXPECT_EQ(plain->GetFlags(), 0);
    EXPECT_EQ(linear->GetFlags(), Surface::LinearFiltering);

    // An empty option between commas is passed over, case matters, and rle and unknown leave the
    // flags alone.
    struct Case {
        char const* name;
        int flags;
    } const cases[] = {
        {"o.png@ck,,linear", Surface::ColorKeyed | Surface::LinearFiltering},
        {"o.png@LINEAR", 0},
        {"o.png@", 0},
        {"o.png@rle,unknown", 0},
    };
    for (Case const& c : cases) {
        SmartPtr<Surface> surface = dict->Get<Surface>(c.name, false);
        ASSERT_TRUE(surface) << c.name;
        EXPECT_EQ(surface->GetFlags(), c.flags) << c.name;
    }
    EXPECT_EQ(dict->Get<Surface>("o.png@ck", false)->GetPixelData()->GetKeyColor(), Color(255, 0, 255, 255));
}

TEST_F(AssetDictFiles, SplitsAtTheLastAt)
{
    std::filesystem::create_directories(folder + "set@2x");
    Write("set@2x/o.png", OnePixelPng(0, 0, 10));
    // The last @ leaves set@2x/o.png as the file and linear as the option. In the shorter name
    // below the only @ makes set the file, which does not exist.
    EXPECT_TRUE(dict->Get<Surface>("set@2x/o.png@linear", false));
    // Without options the folder's "@" splits the name.
    EXPECT_FALSE(dict->Get<Surface>("set@2x/o.png", false));
}

TEST_F(AssetDictFiles, KindsAreKeptApart)
{
    char const definition[] = "<?xml version=\"1.0\"?><font><characters>"
                              "<char code=\"65\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></characters></font>";
    Write("f.xml", Bytes(definition, definition + sizeof definition - 1));
    Write("f.png", OnePixelPng(0, 0, 10));
    // The font takes its sheet's name from its own, f.png beside f.xml, and passes 565 on.
    SmartPtr<FontEx> font = dict->Get<FontEx>("f.xml@565", false);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetGlyphCount(), 1u);
    // The sheet is an image asset of its own, with the font's options.
    ASSERT_TRUE(font->bitmap);
    EXPECT_EQ(dict->Get<Surface>("f.png@565", false), font->bitmap);
    EXPECT_EQ(font->bitmap->GetPixelData()->GetFormat(), RGB565);
    // The same name asked as an image is read as an image (a description
    // without frames), never handed the font.
    EXPECT_FALSE(dict->Get<Surface>("f.xml@565", false));
    // The font is still held, and the failed image request under the same name did not displace
    // it.
    EXPECT_EQ(dict->Get<FontEx>("f.xml@565", false), font);
}

TEST_F(AssetDictFiles, ShortFontNames)
{
    // Names too short for an extension, or with nothing before the @, give a font without glyphs
    // or sheet rather than null.
    for (char const* name : {"", "a", "ab", "@x"}) {
        SmartPtr<FontEx> font = dict->Get<FontEx>(name, false);
        ASSERT_TRUE(font) << name;
        EXPECT_EQ(font->GetGlyphCount(), 0u) << name;
        EXPECT_FALSE(font->bitmap) << name;
    }
}

} // namespace
