// The board's printed words as the game ships them, seen from each side of
// a label: from the north they read upright as from the south, where
// without turning they would stand upside down, and from the east they
// read from bottom to top as from the west.
#include "ModelPositions.h"
#include "ShippedBoardScene.h"

#include "contrib/pvr/PVRTMat4.h"
#include "norv/base/core/SmartPtr.h"
#include "norv/graphics/OpenGL.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A label lying on the land, as the board places it: its middle and half
// its length along x.
constexpr float kLabelX = -2950.0f;
constexpr float kLabelZ = 2500.0f;
constexpr float kHalfLength = 400.0f;
constexpr float kHalfWidth = 50.0f;
// The camera stands this far from the label's middle, as far again above,
// and sees this wide (radians, up and down): the words fill most of the
// picture, the chasing arrow 350 units along the road stays out of it.
constexpr float kCameraDistance = 300.0f;
constexpr float kFieldOfView = 0.5f;
// Upright, the ink weighs about a pixel towards the line the letters stand
// on; turned, as much the other way.
constexpr float kClearWeight = 0.3f;

using ShippedLabelsTest = ShippedBoardSceneTest;

// The height of the label's middle: its vertices lie on the land.
float LabelHeight(CEnt const& labels)
{
    CEntImpl const& model = labels.GetModel();
    float sum = 0.0f;
    int count = 0;
    for (unsigned int m = 0; m < model.model.nNumMesh; ++m) {
        for (PVRTVec3 const& p : MeshPositions(model, m)) {
            if (std::fabs(p.x - kLabelX) <= kHalfLength && std::fabs(p.z - kLabelZ) <= kHalfWidth)
                sum += p.y, ++count;
        }
    }
    return count ? sum / float(count) : 0.0f;
}

// Where the words' ink lies in its box: the mean of its bright pixels'
// columns and rows less the box's middle, in pixels, rows counted down.
// "Retirement" has tall letters and none that hang below its line, so its
// ink weighs below its box's middle upright, above it upside down, and
// right of it read from bottom to top.
struct InkWeight {
    float right, down;
};

InkWeight WeightOf(std::vector<unsigned char> const& picture, int width, int height)
{
    // The letters' white inside their blue outline.
    constexpr int kInk = 600;
    int left = width, right = -1, top = height, bottom = -1;
    double sumX = 0, sumY = 0;
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char const* p = &picture[std::size_t((y * width + x) * 4)];
            if (p[0] + p[1] + p[2] < kInk)
                continue;
            int const row = height - 1 - y;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, row), bottom = std::max(bottom, row);
            sumX += x, sumY += row, ++count;
        }
    if (!count)
        return {0, 0};
    return {float(sumX / count - (left + right) / 2.0), float(sumY / count - (top + bottom) / 2.0)};
}

TEST_F(ShippedLabelsTest, TheWordsReadUprightFromEachSide)
{
    Norv::SmartPtr<CEnt> labels(EntManager::Get().CreateBoardElementsEnt("labels_board.pod", "environment/"));
    ASSERT_TRUE(labels->GetModel().IsLoaded());
    // Drawn alone, the labels get what the world's scene state gives them.
    Norv::UseFixedFunctionDrawing();
    PVRTVec3 const middle(kLabelX, LabelHeight(*labels), kLabelZ);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(PVRTMat4::PerspectiveFov(kFieldOfView, float(kPictureWidth) / float(kPictureHeight), 10.0f, 5000.0f,
                                           PVRTMat4::OGL, true)
                      .f);
    glMatrixMode(GL_MODELVIEW);
    // The camera's place round the label: south, north, east and west.
    struct Side {
        char const* name;
        float x, z;
    } const sides[] = {{"south", 0, 1}, {"north", 0, -1}, {"east", 1, 0}, {"west", -1, 0}};
    for (Side const& side : sides) {
        PVRTVec3 const eye = middle + PVRTVec3(side.x, 1.0f, side.z) * kCameraDistance;
        glLoadMatrixf(PVRTMat4::LookAt(eye, middle, PVRTVec3(0, 1, 0), true).f);
        Clear();
        labels->Render();
        std::vector<unsigned char> const picture = Picture();
        Save(picture, std::string("shipped-label-from-") + side.name + ".png");
        InkWeight const weight = WeightOf(picture, kPictureWidth, kPictureHeight);
        // South and north see the words run across the picture, east and
        // west see them run up it.
        float const towardsTheLine = side.z != 0 ? weight.down : weight.right;
        EXPECT_GT(towardsTheLine, kClearWeight) << "from the " << side.name << " the words are not upright";
    }
    glLoadIdentity();
}

} // namespace
