// The props' colour swatches are 16 texels square, cells of two texels: each
// face drawn with one reads its cell's centre, so the board looks the same
// as with swatches of 16-texel cells, whose chain of levels these are from
// the fourth level down. Compared from the wheel's shot and from close
// behind a car, every swatch the scene holds swapped for the larger one.
#include "ShippedBoardScene.h"

#include <utility>
#include <vector>

namespace {

constexpr int kSwatchSide = 16;
constexpr int kSwatchLevels = 5;
// The larger swatch: cells of 16 texels, three levels more.
constexpr int kLargeSwatchSide = 128;
constexpr int kSwatchFrameMs = 100;
constexpr int kSwatchSettlingFrames = 40;

using SwatchLevels = std::vector<std::vector<unsigned char>>;

// The bound texture's first `count` levels, down from a side of `side`.
SwatchLevels ReadLevels(int count, int side)
{
    SwatchLevels levels;
    for (int level = 0; level < count; ++level, side /= 2) {
        levels.emplace_back(size_t(side * side * 4));
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, levels.back().data());
    }
    return levels;
}

// A swatch's shape: 16 texels square with its whole chain, each 2 x 2 block
// of its top level one colour.
bool IsSwatch(GLuint name)
{
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = 0, height = 0, maxLevel = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    if (width != kSwatchSide || height != kSwatchSide || maxLevel != kSwatchLevels - 1)
        return false;
    std::vector<unsigned char> const top = ReadLevels(1, kSwatchSide)[0];
    for (int y = 0; y < kSwatchSide; ++y)
        for (int x = 0; x < kSwatchSide; ++x)
            for (int c = 0; c < 4; ++c) {
                size_t const texel = size_t((y * kSwatchSide + x) * 4 + c);
                size_t const blockCorner = size_t(((y & ~1) * kSwatchSide + (x & ~1)) * 4 + c);
                if (top[texel] != top[blockCorner])
                    return false;
            }
    return true;
}

// Makes the texture of `name` anew from `levels`, filtered as the game's
// loader filters.
void Remake(GLuint name, SwatchLevels const& levels, int side)
{
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexStorage2D(GL_TEXTURE_2D, GLsizei(levels.size()), GL_RGBA8, side, side);
    for (size_t level = 0; level < levels.size(); ++level, side /= 2)
        glTexSubImage2D(GL_TEXTURE_2D, GLint(level), 0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE,
                        levels[level].data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels.size()) - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The chain a swatch of 16-texel cells has: its top three levels blown up
// from the small top level, then the small chain as it is.
SwatchLevels LargeCells(SwatchLevels const& small)
{
    SwatchLevels large;
    for (int side = kLargeSwatchSide; side > kSwatchSide; side /= 2) {
        int const scale = side / kSwatchSide;
        std::vector<unsigned char> pixels(size_t(side * side * 4));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                for (int c = 0; c < 4; ++c)
                    pixels[size_t((y * side + x) * 4 + c)] =
                        small[0][size_t(((y / scale) * kSwatchSide + x / scale) * 4 + c)];
        large.push_back(pixels);
    }
    large.insert(large.end(), small.begin(), small.end());
    return large;
}

class SwatchCellsTest : public ShippedBoardSceneTest {
protected:
    // Every swatch the scene holds, as the game loaded it.
    void FindSwatches()
    {
        swatches.clear();
        for (GLuint name = 1; name < 4096; ++name)
            if (glIsTexture(name) && IsSwatch(name))
                swatches.push_back({name, ReadLevels(kSwatchLevels, kSwatchSide)});
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // The picture drawn with every swatch of 16-texel cells; the swatches
    // are given back as they were.
    std::vector<unsigned char> DrawWithLargeCells()
    {
        for (auto const& swatch : swatches)
            Remake(swatch.first, LargeCells(swatch.second), kLargeSwatchSide);
        std::vector<unsigned char> const picture = Draw();
        for (auto const& swatch : swatches)
            Remake(swatch.first, swatch.second, kSwatchSide);
        return picture;
    }

    std::vector<std::pair<GLuint, SwatchLevels>> swatches;
};

TEST_F(SwatchCellsTest, TheBoardLooksTheSameAsWithSwatchesOfLargerCells)
{
    CWorld& world = CWorld::GetWorld();
    ASSERT_TRUE(world.HasScene());
    FindSwatches();
    // The trees, houses and signs round the start, the car, the pegs.
    ASSERT_GE(swatches.size(), 10u);
    Frames(1, kSwatchFrameMs);
    CEngine::GetEngine().Update(0, false);
    std::vector<unsigned char> const start = Draw("swatch-cells-start.png");
    EXPECT_EQ(DrawWithLargeCells(), start) << "from the wheel's shot";

    FollowACar(WheelsSpot(), kSwatchSettlingFrames, kSwatchFrameMs);
    ASSERT_EQ(world.cameraController->GetState(), CCameraController::kCarView);
    // A still frame, so that two drawings can be compared.
    CEngine::GetEngine().Update(0, false);
    FindSwatches();
    std::vector<unsigned char> const chase = Draw("swatch-cells-chase.png");
    EXPECT_EQ(DrawWithLargeCells(), chase) << "from behind the car";
}

} // namespace
