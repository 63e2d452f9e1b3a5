// The computers' moves take the frames of the car driving with the camera
// following it, and leave out what the rest of the turn shows: the choice
// of a career, the wheel's spin, the car's stops on its way. The frames
// while the car drives come 16 ms apart, the others 125 ms apart (the
// scenery's steps) or 17 ms (the wheel), so any of them counted shows in
// the figures.
#include "bench/launch/ComputerMoves.h"
#include "tests/bench/launch/WrittenValues.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// An event of the game's report, or `frames` frames `everyMs` apart.
struct Step {
    char const* event;
    int frames;
    double everyMs;
};

Step Event(char const* event)
{
    return {event, 0, 0.0};
}

Step Frames(int count, double everyMs)
{
    return {nullptr, count, everyMs};
}

// The key=value lines ComputerMoves writes after the steps.
std::map<std::string, std::string> Play(std::vector<Step> const& steps)
{
    ComputerMoves moves;
    double now = 100.0;
    for (Step const& step : steps) {
        if (step.event) {
            moves.OnEvent(step.event);
            continue;
        }
        for (int i = 0; i < step.frames; ++i) {
            now += step.everyMs / 1000.0;
            moves.OnFrame(now, 0.004);
        }
    }
    return WrittenValues([&](std::FILE* out) { moves.Write(out); });
}

// A computer's turn up to its car driving off: its career chosen on a
// screen at rest, the camera flown to the wheel, the wheel's spin and rest,
// the camera flown back to the car.
std::vector<Step> ComputersTurnToTheDrive()
{
    return {Event("turn 3 computer Mary"),
            Event("camera car"),
            Frames(16, 125.0),
            Event("camera moving"),
            Frames(60, 16.0),
            Event("camera wheel"),
            Event("wheel spinning"),
            Frames(400, 17.0),
            Event("wheel rest 4"),
            Frames(8, 125.0),
            Event("camera moving"),
            Frames(60, 16.0),
            Event("camera car"),
            Event("car driving Mary")};
}

std::vector<Step> Then(std::vector<Step> steps, std::vector<Step> const& more)
{
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

struct Case {
    char const* name;
    std::vector<Step> steps;
    std::map<std::string, std::string> expected;
};

TEST(ComputerMovesTest, TakesTheFramesOfTheCarDrivingAndNothingElse)
{
    // 20 intervals of 16 ms in each drive: 62.5 frames a second.
    std::vector<Step> const drive = {Frames(21, 16.0)};
    std::vector<Case> const cases = {
        {"a move without a stop",
         Then(ComputersTurnToTheDrive(), Then(drive, {Event("car arrived 9 Mary"), Frames(30, 125.0)})),
         {{"moves", "1"}, {"moves_stops", "0"}, {"moves_fps", "62.5"}, {"moves_interval_p99_ms", "16.00"}}},
        {"a move with a payday on its way",
         Then(ComputersTurnToTheDrive(),
              Then(drive,
                   Then({Event("car stopped 13 Mary"), Frames(8, 125.0), Event("car driving Mary")},
                        Then(drive, {Event("car arrived 14 Mary")})))),
         {{"moves", "1"}, {"moves_stops", "1"}, {"moves_fps", "62.5"}, {"moves_interval_p99_ms", "16.00"}}},
        {"a person's move",
         {Event("turn 4 person Bob"), Event("camera car"), Event("car driving Bob"), Frames(21, 16.0),
          Event("car arrived 5 Bob")},
         {{"moves_fault", "no computer's car was followed driving to its space"}}},
        {"a computer's car driving while the camera looks elsewhere",
         {Event("turn 3 computer Mary"), Event("camera wheel"), Event("car driving Mary"), Frames(21, 16.0),
          Event("car arrived 9 Mary")},
         {{"moves_fault", "no computer's car was followed driving to its space"}}},
        {"a person's move after a computer's, the camera still at the car",
         Then(ComputersTurnToTheDrive(),
              Then(drive,
                   {Event("car arrived 9 Mary"), Event("turn 4 person Bob"), Event("car driving Bob"),
                    Frames(10, 125.0), Event("car arrived 11 Bob")})),
         {{"moves", "1"}, {"moves_stops", "0"}, {"moves_fps", "62.5"}, {"moves_interval_p99_ms", "16.00"}}},
    };
    for (Case const& test : cases) {
        std::map<std::string, std::string> const values = Play(test.steps);
        for (auto const& [key, value] : test.expected) {
            auto const found = values.find(key);
            ASSERT_NE(found, values.end()) << test.name << ": no " << key;
            EXPECT_EQ(found->second, value) << test.name << ": " << key;
        }
    }
}

} // namespace
