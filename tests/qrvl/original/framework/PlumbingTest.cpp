// The framework's pointer list, arena heap, drawing context and stubs.
#include "qrvl/original/framework/FGEngine.h"
#include "qrvl/original/framework/FGGraphics.h"
#include "qrvl/original/framework/FGHeap.h"
#include "qrvl/original/framework/FGImage.h"
#include "qrvl/original/framework/FGPointerList.h"
#include "qrvl/original/framework/FGSoundManager.h"

#include <gtest/gtest.h>

namespace {

TEST(PointerListTest, GrowsByItsStepAndKeepsTheOrderOnRemoval)
{
    FGPointerList list;
    int values[17] = {};
    for (int& value : values)
        list.addPointer(&value);
    EXPECT_EQ(list.getCapacity(), 80);
    EXPECT_EQ(list.getNumPointers(), 17);

    // Removing by pointer closes the gap: the two later pointers move down one place and index 2
    // reads as null.
    FGPointerList three(16, 8);
    three.addPointer(&values[0]);
    three.addPointer(&values[1]);
    three.addPointer(&values[2]);
    EXPECT_TRUE(three.removePointer(&values[0]));
    EXPECT_EQ(three.getPointer(0), &values[1]);
    EXPECT_EQ(three.getPointer(1), &values[2]);
    EXPECT_EQ(three.getPointer(2), nullptr);
    EXPECT_EQ(three.getPointerIdx(&values[0]), -1);
    // The overload taking an index; only two pointers are left, so 5 is out of range.
    EXPECT_FALSE(three.removePointer(5));
}

// Requests of 10 bytes take 12 each, which puts a, b and c at offsets 0, 12 and 24 of the 64.
TEST(HeapTest, FirstFitReusesAFreedGapOnAlignedOffsets)
{
    FGEngine engine;
    FGHeap heap;
    EXPECT_EQ(heap.alloc(4), nullptr); // never set up
    ASSERT_TRUE(heap.init(64));
    unsigned char* a = static_cast<unsigned char*>(heap.alloc(10));
    unsigned char* b = static_cast<unsigned char*>(heap.alloc(10));
    unsigned char* c = static_cast<unsigned char*>(heap.alloc(10));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(b - a, 12);
    EXPECT_EQ(c - b, 12);
    EXPECT_FALSE(heap.init(128)); // allocations still alive
    EXPECT_TRUE(heap.free(b));
    EXPECT_FALSE(heap.free(b));
    EXPECT_FALSE(heap.free(nullptr));
    // The gap left by b is the first that can hold 8 bytes, so the same address comes back.
    EXPECT_EQ(heap.alloc(8), b);
    // Behind c, which ends at 36, 28 bytes are free: 40 cannot fit, while 28 fits exactly and
    // brings the high water to 64.
    EXPECT_EQ(heap.alloc(40), nullptr);
    EXPECT_NE(heap.alloc(28), nullptr);
    EXPECT_EQ(heap.getHighWater(), 64u);
}

TEST(HeapTest, TheAllocationTableHasAFixedSize)
{
    FGEngine engine;
    FGHeap heap;
    // A 1-byte request takes 4 bytes, so 64 bytes are still free when the table is full. The last
    // refusal is therefore due to the table and not to the space.
    ASSERT_TRUE(heap.init(FGHeap::kMaxAllocations * 4 + 64));
    for (size_t i = 0; i < FGHeap::kMaxAllocations; ++i)
        ASSERT_NE(heap.alloc(1), nullptr);
    EXPECT_EQ(heap.alloc(1), nullptr);
    EXPECT_EQ(heap.getNumAllocations(), FGHeap::kMaxAllocations);
}

// Translating by 5 lowers the reported clip from (10, 20) to (5, 15), and a clip then set at 0
// reads back as 5. intersectClip takes its arguments without the translation: 5 to 35 cut with 20
// to 120 leaves 20 to 35, a width of 15.
TEST(GraphicsTest, TranslationMovesTheClipAndAnchorsPlaceImages)
{
    FGGraphics graphics;
    graphics.setClip(10, 20, 100, 50);
    graphics.translate(5, 5);
    EXPECT_EQ(graphics.getClipX(), 5);
    EXPECT_EQ(graphics.getClipY(), 15);
    EXPECT_EQ(graphics.getTranslateX(), 5);
    graphics.setClip(0, 0, 30, 30);
    EXPECT_EQ(graphics.getClipX(), 5);
    graphics.intersectClip(20, 20, 100, 100);
    EXPECT_EQ(graphics.getClipX(), 20);
    EXPECT_EQ(graphics.getClipWidth(), 15);
    EXPECT_EQ(graphics.getClipHeight(), 15);
    // This rectangle starts beyond the clip's right edge at 35; the width stops at 0 and does not
    // turn negative.
    graphics.intersectClip(100, 100, 5, 5);
    EXPECT_EQ(graphics.getClipWidth(), 0);

    FGEngine engine;
    FGImage* image = FGImage::createImage("any.png");
    EXPECT_FALSE(image->initInternal());
    EXPECT_EQ(image->getGraphics(), nullptr);
    // The image has no graphics, so there is nothing to check but that drawing it returns.
    graphics.drawImage(image, 0, 0, FGGraphics::HCenter | FGGraphics::VCenter);
    delete image;
}

TEST(FrameworkSoundTest, VolumeStaysInRangeAndTheTableHoldsThirtyTwoSounds)
{
    FGSoundManager sound;
    EXPECT_FALSE(sound.isSoundOn());
    EXPECT_TRUE(sound.isVibrateOn());
    sound.init();
    EXPECT_EQ(sound.getVolume(), FGSoundManager::kDefaultVolume);
    // The argument counts steps and not percent: five steps down lead from 100 to 0. Both ends
    // clamp.
    sound.volChange(3);
    EXPECT_EQ(sound.getVolume(), 100);
    sound.volChange(-5);
    EXPECT_EQ(sound.getVolume(), 0);
    for (int id = 0; id < FGSoundManager::kMaxSounds; ++id)
        EXPECT_TRUE(sound.registerSound("s.wav", id));
    // Ids are keys and not table positions: 99 is refused while the table is full and accepted
    // once sound 3 has given up its slot.
    EXPECT_FALSE(sound.registerSound("s.wav", 99));
    EXPECT_FALSE(sound.registerSound("s.wav", 3));
    sound.unregisterSound(3);
    EXPECT_FALSE(sound.isRegistered(3));
    EXPECT_TRUE(sound.registerSound("s.wav", 99));
}

} // namespace
