// The simulator refuses bad arguments and folders without a readable board
// with a line that says what is wrong and the exit status 2, before
// playing; --help prints its usage.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct SimulatorRun {
    int status;
    std::string output;
};

SimulatorRun RunSimulator(const std::string& arguments)
{
    // popen reads standard output only, so the shell folds standard error into it for the messages
    // to be seen. The shell also splits the arguments at spaces, which lets one string carry
    // several.
    std::string const command = std::string(QUORVEL_SIM) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    // The -1 stands until the program has exited normally, so a run that never started matches
    // neither 0 nor 2.
    SimulatorRun run{-1, {}};
    if (!pipe)
        return run;
    char buffer[512];
    // Reads until fread returns 0 at the end of the output, so the pipe is drained before pclose
    // waits for the program.
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, n);
    int const status = pclose(pipe);
    // pclose gives a wait status, not the exit code. An end by a signal has no exit code and stays
    // -1, so a crash cannot pass for a refusal.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(QuorvelSimArguments, WhatIsWrongIsSaidAndTheStatusIsTwo)
{
    TempFolder empty;
    TempFolder fileNotFolder;
    // A plain file stands where the third case names its board folder, so that path exists but is
    // the wrong kind.
    fileNotFolder.Write("board", "not a folder");
    struct Case {
        std::string arguments;
        char const* said;
    };
    const Case cases[] = {
        {"--games 1 --board " + empty.path + "/missing", "is not a folder"},
        {"--games 1 --board " + empty.path, "holds no board file quorvelBoard.txt"},
        {"--games 1 --board " + fileNotFolder / "board", "is not a folder"},
        {"--games 1 --save-folder " + empty.path + "/missing", "the save folder"},
        {"--players 7", "--players wants a whole number from 2 to 6, not '7'"},
        {"--games ten", "--games wants a whole number"},
        {"--threads 0", "--threads wants a whole number from 1"},
        {"--seed -1", "--seed wants a whole number"},
        {"--games", "--games wants a value"},
        {"--colour red", "unknown argument '--colour'"},
    };
    for (const Case& c : cases) {
        SimulatorRun const run = RunSimulator(c.arguments);
        EXPECT_EQ(2, run.status) << c.arguments;
        EXPECT_NE(std::string::npos, run.output.find(c.said)) << c.arguments << ": " << run.output;
        EXPECT_NE(std::string::npos, run.output.find("usage:")) << c.arguments;
    }
}

TEST(QuorvelSimArguments, ADamagedBoardFileIsOneLineAndStatusTwo)
{
    TempFolder board;
    board.Write("quorvelBoard.txt", "120 340\nnot a space\n");
    SimulatorRun const run = RunSimulator("--games 50 --board " + board.path);
    EXPECT_EQ(2, run.status) << run.output;
    // The first newline must be the last character, which makes the output exactly one line. With
    // no output both sides would be npos, so the next check is the one that demands a text.
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("quorvelBoard.txt' is damaged")) << run.output;
}

TEST(QuorvelSimArguments, HelpPrintsTheUsage)
{
    SimulatorRun const run = RunSimulator("--games 1 --help");
    EXPECT_EQ(0, run.status) << run.output;
    // Position 0 means that the usage opens the output, with nothing printed before it even though
    // --games 1 comes first.
    EXPECT_EQ(0u, run.output.find("usage: quorvel-sim --games N")) << run.output;
}

TEST(QuorvelSimArguments, GoodArgumentsPlayAndPass)
{
    // The board folder is joined on by the compiler as an adjacent literal, so BOARD_DATA_DIR must
    // expand to a string literal.
    SimulatorRun const run = RunSimulator("--games 2 --players 3 --seed 5 --board " BOARD_DATA_DIR);
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("2 games of 3 players")) << run.output;
}

} // namespace
