// A flight's window counts its moving frames, and apart those drawn at the
// window's size: a flight drawn smaller under load times no whole frame.
#include "bench/launch/Situation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

namespace {

// The key=value lines a held situation writes.
std::map<std::string, std::string> Written(Situation const& situation)
{
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    situation.Write(out, 0.5);
    std::fclose(out);
    std::map<std::string, std::string> values;
    std::istringstream lines(std::string(text, size));
    std::free(text);
    std::string line;
    while (std::getline(lines, line))
        values[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    return values;
}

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

    std::map<std::string, std::string> const values = Written(flight);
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
