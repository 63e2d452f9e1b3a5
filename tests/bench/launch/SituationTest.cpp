// A flight's window counts its moving frames, and apart those drawn at the
// window's size: a flight drawn smaller under load times no whole frame.
#include "bench/launch/Situation.h"
#include "tests/bench/launch/WrittenValues.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

TEST(SituationTest, TimesTheFlightsFramesDrawnAtTheWindowsSizeApart)
{
    Situation flight;
    flight.AddStep("camera freelook");
    flight.SetWindow(0.0, 10.0);
    flight.TakeMovingFramesOnly();
    flight.OnEvent("camera freelook", 0.0);
    flight.Advance(0.0);
    // Every fourth moving frame drawn at the window's size (12 ms), the
    // others smaller (4 ms); a still frame and a compared one between.
    double now = 0.0;
    for (int i = 0; i < 40; ++i) {
        now += 0.016;
        bool const smaller = i % 4 != 0;
        flight.OnFrame(now, smaller ? 0.004 : 0.012, true, true, smaller);
    }
    flight.OnFrame(now += 0.016, 0.001, false, true, false);
    flight.OnFrame(now += 0.016, 0.0005, false, false, false);
    flight.Advance(11.0);
    ASSERT_TRUE(flight.Held());

    std::map<std::string, std::string> const values = WrittenValues([&](std::FILE* out) { flight.Write(out, 0.5); });
    std::map<std::string, std::string> const expected = {
        {"window_drawn_frames", "40"}, {"window_frame_s", "0.006000"},
        {"window_whole_frames", "10"}, {"window_whole_frame_s", "0.012000"},
        {"window_compared_frames", "1"}};
    for (auto const& [key, value] : expected) {
        ASSERT_TRUE(values.count(key)) << key;
        EXPECT_EQ(values.at(key), value) << key;
    }
}

} // namespace
