// Loaded images drawn in a real window: a PNG, a JPEG, a DXT1 DDS uploaded
// compressed, an animation's second frame and text from a glyph sheet made
// by mkfont. The screenshot is written beside the test's build files.
#include "tests/support/ImageFixtures.h"

#include "norv/application/sdl/GLDriverPin.h"

#include "norv/graphics/AnimatedSurface.h"
#include "norv/graphics/FontEx.h"
#include "norv/graphics/GraphicsAssets.h"
#include "norv/graphics/LoadSurface.h"
#include "norv/graphics/OpenGL.h"
#include "norv/graphics/OpenGLBatcher.h"
#include "norv/graphics/PixelDataGL.h"
#include "norv/graphics/sdl/SdlDisplay.h"
#include "norv/graphics/sdl/SdlSurface.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using namespace Norv;
using namespace ImageTest;

// Four tiles stand in a row at x = 8, 120, 232 and 344, a tile and a 16-pixel gap apart. The last
// ends at 440, inside the window, and the text goes below them at y = 140.
constexpr int kWidth = 480;
constexpr int kHeight = 200;
// Must stay a multiple of 4, because the DXT1 image is built from whole 4x4 blocks.
constexpr int kTile = 96;

// A disc of warm colours on transparency.
Bytes DiscPng()
{
    PngSpec spec;
    spec.width = spec.height = kTile;
    spec.colourType = PNG_COLOR_TYPE_RGBA;
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            double const distance = std::hypot(x - kTile / 2.0, y - kTile / 2.0);
            // The radius is 46, two pixels short of the tile's edge, so the corners are fully
            // transparent.
            bool const inside = distance < kTile / 2.0 - 2;
            // Green grows with the row, which makes a flipped or shifted picture show: the middle
            // row, 48, has 60 + 48 = 108, the value the tests look for. Transparent pixels carry
            // the same colours and differ only in alpha.
            spec.rows.insert(spec.rows.end(), {240, static_cast<unsigned char>(60 + y), 40,
                                               static_cast<unsigned char>(inside ? 255 : 0)});
        }
    }
    return WritePng(spec);
}

// Green on the left half, blue on the right.
Bytes HalvesJpeg()
{
    Bytes pixels;
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            if (x < kTile / 2)
                pixels.insert(pixels.end(), {30, 190, 70});
            else
                pixels.insert(pixels.end(), {40, 80, 220});
        }
    }
    return WriteJpeg(kTile, kTile, 3, pixels);
}

// A checkerboard of yellow and purple DXT1 blocks.
Bytes CheckerDds()
{
    Bytes blocks;
    for (int by = 0; by < kTile / 4; ++by) {
        for (int bx = 0; bx < kTile / 4; ++bx) {
            // Each square of the board is 4 blocks, or 16 pixels, wide. Pixel 8 lies in block 2
            // and is yellow; pixel 24 lies in block 6 and is purple.
            bool const yellow = ((bx / 4) + (by / 4)) % 2 == 0;
            // Both are RGB565. 0xFFE0 has full red and green; 0x801F has red 16 of 31 and full
            // blue, which expands to about 132, 0, 255.
            unsigned const colour = yellow ? 0xFFE0 : 0x801F;
            // A block is two little-endian colours and then sixteen 2-bit indices. Indices of zero
            // give every pixel the first colour, so the second is never seen.
            blocks.insert(blocks.end(), {static_cast<unsigned char>(colour & 0xFF), static_cast<unsigned char>(colour >> 8),
                                         0, 0, 0, 0, 0, 0});
        }
    }
    return WriteDds(kTile, kTile, "DXT1", blocks);
}

Bytes SolidPng(int side, unsigned char r, unsigned char g, unsigned char b)
{
    PngSpec spec;
    spec.width = spec.height = side;
    for (int i = 0; i < side * side; ++i)
        spec.rows.insert(spec.rows.end(), {r, g, b});
    return WritePng(spec);
}

// The disc's file cut short inside its pixels: its header still reads.
Bytes CutDiscPng()
{
    Bytes bytes = DiscPng();
    // The header stands at the front of the file and survives; what is lost is the end of the
    // compressed pixels.
    bytes.resize(bytes.size() / 2);
    return bytes;
}

Bytes Text(char const* text)
{
    return Bytes(text, text + std::strlen(text));
}

// Gives each test its own window, GL context and folder of freshly written assets. A failed
// assertion in SetUp skips the test's body, but TearDown still runs.
class ImageScene : public MountedAssets {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // SDL reads the GL attributes when it creates the window, so this has to come before
        // SDL_SetVideoMode.
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        ASSERT_NE(SDL_SetVideoMode(kWidth, kHeight, 32, SDL_OPENGL), nullptr) << SDL_GetError();
        PinGLDrivers();
        SDL_WM_SetCaption("Quorvel image test", nullptr);
        // Needs the current GL context that SDL_SetVideoMode has just made.
        ASSERT_TRUE(InitializeOpenGL());
        display = SdlDisplay::Open();
        ASSERT_TRUE(display);

        // The base class must run before the first file is written, since the paths below are
        // built on its folder.
        MountedAssets::SetUp();
        ASSERT_TRUE(WriteFile(folder + "disc.png", DiscPng()));
        ASSERT_TRUE(WriteFile(folder + "halves.jpg", HalvesJpeg()));
        ASSERT_TRUE(WriteFile(folder + "checker.dds", CheckerDds()));
        ASSERT_TRUE(WriteFile(folder + "small.png", SolidPng(40, 255, 255, 255)));
        ASSERT_TRUE(WriteFile(folder + "large.png", SolidPng(kTile, 230, 40, 140)));
        ASSERT_TRUE(WriteFile(folder + "cut.png", CutDiscPng()));
        // Over 256 KiB of pixels: too large to wait for its first draw.
        ASSERT_TRUE(WriteFile(folder + "panel.png", SolidPng(320, 60, 200, 90)));
        // The small image is 40 pixels wide, so an offset of 28 centres it in a 96-pixel tile. The
        // large one fills the tile and has no offset, which lets a single pixel near the corner
        // tell the frames apart.
        ASSERT_TRUE(WriteFile(folder + "pulse.xml",
                              Text("<?xml version=\"1.0\"?><animation loop=\"true\">"
                                   "<frame image=\"small.png\" time=\"100\" x=\"28\" y=\"28\"/>"
                                   "<frame image=\"large.png\" time=\"100\"/></animation>")));
        ASSERT_TRUE(MakeFont("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 32, folder + "sans32.xml"));
    }

    // Undoes SetUp in reverse: the assets and the display go while OpenGL is still up, and SDL
    // goes last.
    void TearDown() override
    {
        MountedAssets::TearDown();
        display.Release();
        ShutdownOpenGL();
        SDL_Quit();
    }

    SmartPtr<SdlDisplay> display;
};

// The back buffer, top row first.
PngSpec ReadScreen()
{
    // Draws may still be waiting in the batcher, and they must reach the buffer before it is read.
    g_batcher->Commit();
    // Framebuffer 0 is the window itself, so the read does not come from an offscreen target left
    // bound.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    // Rows are then packed without padding, as the row arithmetic below assumes for any window
    // width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    Bytes bottomUp(static_cast<std::size_t>(kWidth * kHeight * 3));
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    PngSpec shot;
    shot.width = kWidth;
    shot.height = kHeight;
    std::size_t const row = static_cast<std::size_t>(kWidth) * 3;
    // OpenGL returns the bottom row first, so the rows are copied from last to first: y = 199
    // becomes the top row of the shot.
    for (int y = kHeight - 1; y >= 0; --y)
        shot.rows.insert(shot.rows.end(), bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
                         bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)));
    return shot;
}

// The coordinates count from the top left and must lie inside the window; nothing is clamped.
// Pixel (56, 56) starts at byte (56 * 480 + 56) * 3 = 80808.
Bytes ScreenPixel(PngSpec const& shot, int x, int y)
{
    auto const at = shot.rows.begin() + (static_cast<std::ptrdiff_t>(y) * kWidth + x) * 3;
    return Bytes(at, at + 3);
}

::testing::AssertionResult Near(Bytes const& actual, Bytes const& expected, int tolerance)
{
    for (std::size_t i = 0; i < 3; ++i) {
        // The bytes are promoted to int before the subtraction, so a negative difference is
        // handled. A difference equal to the tolerance still passes.
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure() << "got " << int(actual[0]) << "," << int(actual[1]) << ","
                                                 << int(actual[2]) << " expected " << int(expected[0]) << ","
                                                 << int(expected[1]) << "," << int(expected[2]);
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ImageScene, ShowsEveryKindOfLoadedImage)
{
    SmartPtr<Surface> disc = g_assetDict->Get<Surface>("disc.png", false);
    SmartPtr<Surface> halves = g_assetDict->Get<Surface>("halves.jpg", false);
    SmartPtr<Surface> checker = g_assetDict->Get<Surface>("checker.dds", false);
    SmartPtr<Surface> pulse = g_assetDict->Get<Surface>("pulse.xml", false);
    SmartPtr<FontEx> font = g_assetDict->Get<FontEx>("sans32.xml", false);
    ASSERT_TRUE(disc && halves && checker && pulse && font && font->bitmap);
    // Mesa has S3TC: the blocks go to the GL as they are.
    EXPECT_EQ(checker->GetPixelData()->GetFormat(), DXT1);
    // Each frame lasts 100 ms, so 0.15 seconds ends halfway through the second one.
    pulse->Update(0.15);

    SdlSurface* screen = display->GetScreen();
    ASSERT_TRUE(screen->Lock());
    screen->Clear(Color(20, 24, 40));
    screen->Blit(8, 8, disc.Get(), disc->GetClipRect());
    screen->Blit(120, 8, halves.Get(), halves->GetClipRect());
    screen->Blit(232, 8, checker.Get(), checker->GetClipRect());
    // The surface reports its current frame's offset but the caller has to add it, so it must be
    // read after Update.
    screen->Blit(static_cast<float>(344 + pulse->GetXOffset()), static_cast<float>(8 + pulse->GetYOffset()), pulse.Get(),
                 pulse->GetClipRect());
    // A word set glyph by glyph, kerned as the typesetter does.
    WideString const word = L"AVAIL Quorvel \u20AC";
    // Where the pen ends up also bounds the area searched for lit pixels below.
    int pen = 8;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (i > 0)
            pen -= font->GetKerning(static_cast<unsigned>(word[i - 1]), static_cast<unsigned>(word[i]));
        // The glyph's rectangle in the sheet is both the source of the blit and the pen's advance.
        // Kerning has already been subtracted, so it moves this glyph and all that follow.
        RectT<int> const& glyph = font->GetRect(word[i]);
        screen->BlitAlpha(pen, 140, Color(255, 255, 255), font->bitmap.Get(), glyph);
        pen += glyph.width;
    }
    // Read while the screen is still locked, before the frame is handed on.
    PngSpec const shot = ReadScreen();
    screen->Unlock();
    std::string const path = std::string(NORV_TEST_BINARY_DIR) + "/image-scene.png";
    // Saved before the colours are checked, so a failing check leaves a picture to look at.
    ASSERT_TRUE(WriteFile(path, WritePng(shot)));

    EXPECT_TRUE(Near(ScreenPixel(shot, 8 + 48, 8 + 48), {240, 108, 40}, 4)) << "png, see " << path;
    // This is pixel (1, 1) of the disc's tile, where alpha is 0 and the clear colour must show
    // through.
    EXPECT_TRUE(Near(ScreenPixel(shot, 9, 9), {20, 24, 40}, 4)) << "png transparency";
    // JPEG is lossy, hence the wider tolerance. Both samples keep well away from the colour border
    // at column 48.
    EXPECT_TRUE(Near(ScreenPixel(shot, 120 + 20, 50), {30, 190, 70}, 12)) << "jpeg";
    EXPECT_TRUE(Near(ScreenPixel(shot, 120 + 76, 50), {40, 80, 220}, 12)) << "jpeg";
    EXPECT_TRUE(Near(ScreenPixel(shot, 232 + 8, 16), {255, 255, 0}, 4)) << "dds";
    EXPECT_TRUE(Near(ScreenPixel(shot, 232 + 24, 16), {132, 0, 255}, 4)) << "dds";
    // Pixel (4, 4) of the tile is covered by the second frame only; the first would leave
    // background there.
    EXPECT_TRUE(Near(ScreenPixel(shot, 344 + 4, 12), {230, 40, 140}, 4)) << "animation frame";
    int lit = 0;
    for (int x = 8; x < pen; ++x) {
        // The background's red is 20 and the text's is 255, so a threshold of 200 counts solid
        // strokes and passes over faint edges.
        for (int y = 140; y < 140 + font->GetHeight(); ++y)
            lit += ScreenPixel(shot, x, y)[0] > 200;
    }
    EXPECT_GT(lit, 300) << "text";
}

// A picture waits for its first draw to be decoded, so one never shown
// holds no pixels; a picture whose pixels no longer decode then draws
// nothing; and a large one is decoded as it loads.
TEST_F(ImageScene, APictureIsDecodedWhenFirstDrawn)
{
    SmartPtr<Surface> disc = g_assetDict->Get<Surface>("disc.png", false);
    SmartPtr<Surface> cut = g_assetDict->Get<Surface>("cut.png", false);
    SmartPtr<Surface> panel = g_assetDict->Get<Surface>("panel.png", false);
    ASSERT_TRUE(disc && cut && panel);
    // Gives null both when the store has no image data and when that data has no pixels. The cast
    // is unchecked, so it may be used only on surfaces whose pixels are kept in a PixelDataGL.
    auto const held = [](Surface& surface) {
        auto const* store = static_cast<PixelDataGL const*>(surface.GetPixelData());
        return store->GetImageData() ? store->GetImageData()->data : nullptr;
    };
    // The size is known from the header while no pixels are held yet.
    EXPECT_EQ(disc->GetWidth(), kTile);
    EXPECT_EQ(held(*disc), nullptr);
    EXPECT_EQ(held(*cut), nullptr);
    EXPECT_NE(held(*panel), nullptr);

    SdlSurface* screen = display->GetScreen();
    ASSERT_TRUE(screen->Lock());
    screen->Clear(Color(20, 24, 40));
    screen->Blit(8, 8, disc.Get(), disc->GetClipRect());
    screen->Blit(120, 8, cut.Get(), cut->GetClipRect());
    // Only the panel's top left 96x96 pixels are drawn, to fit its tile.
    screen->Blit(232, 8, panel.Get(), RectT<int>(0, 0, kTile, kTile));
    PngSpec const shot = ReadScreen();
    screen->Unlock();
    std::string const path = std::string(NORV_TEST_BINARY_DIR) + "/image-scene-first-draw.png";
    ASSERT_TRUE(WriteFile(path, WritePng(shot)));

    EXPECT_TRUE(Near(ScreenPixel(shot, 8 + 48, 8 + 48), {240, 108, 40}, 4))
        << "the disc on its first frame, see " << path;
    // The clear colour at the tile's centre shows that a failed decode leaves the screen as it
    // was.
    EXPECT_TRUE(Near(ScreenPixel(shot, 120 + 48, 8 + 48), {20, 24, 40}, 4)) << "the cut file draws nothing";
    EXPECT_TRUE(Near(ScreenPixel(shot, 232 + 48, 8 + 48), {60, 200, 90}, 4)) << "the panel";
    // Once in OpenGL, the decoded copy is let go.
    EXPECT_EQ(held(*disc), nullptr);
}

} // namespace
