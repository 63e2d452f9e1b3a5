// Starts a program the way a player does and measures it from outside:
// the time from launch to its first presented frame (the program reports
// that moment on stderr when QUORVEL_BENCH_FRAMES is set), its resident
// memory while it runs and at its peak, and its processor time in a window
// of the run. Prints key=value lines for bench/run.sh. A program that
// reports its own resident memory at its last frame (the game and the floor
// do) is taken at its word for the steady figures.
//
// Given the game's report (--report, passed to the game as
// QUORVEL_TEST_REPORT), it follows the game to the situation a row names:
// the report's events that lead there, in order (--after, each a pattern),
// a time to settle and a window measured (--window: processor time and the
// frames' times, only those whose view moved with --moving-frames, and the
// resident memory at its end), then ends the game as a player closes it; an
// event of --breaks before the window's end fails it, and so does an event of
// --dead-end at any time or a report with nothing new for a minute before
// the situation comes. With --computer-moves
// it also times the frames of the computers' cars driving along the road
// with the camera following, their stops on the way left out.
//
//   bench-launch [--cpu-window FROM SECONDS] [--report FILE [--after PATTERN]...
//                [--window SETTLE SECONDS] [--moving-frames] [--breaks PATTERN]... [--dead-end PATTERN]...
//                [--computer-moves]]
//                -- program arguments...
#include "bench/launch/ComputerMoves.h"
#include "bench/launch/LineReader.h"
#include "bench/launch/ReportFollower.h"
#include "bench/launch/Situation.h"

#include "norv/application/BenchFrameLimit.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// How often the program's memory and processor time are read.
constexpr std::chrono::milliseconds kSampleInterval(20);
constexpr char const* kFirstFrameLine = "bench: first frame at ";
constexpr char const* kFigurePrefix = "bench: ";
// The program's own figure of its resident memory at its last frame.
constexpr char const* kSteadyFigure = "bench: steady_rss_mib=";

double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct MemorySample {
    long rssKiB = 0;
    long anonKiB = 0;
    long fileKiB = 0;
    long shmemKiB = 0;
};

// The resident set of a running process, from /proc; all zero once it ended.
MemorySample ReadMemory(pid_t pid)
{
    MemorySample sample;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long value = 0;
        fields >> key >> value;
        if (key == "VmRSS:")
            sample.rssKiB = value;
        else if (key == "RssAnon:")
            sample.anonKiB = value;
        else if (key == "RssFile:")
            sample.fileKiB = value;
        else if (key == "RssShmem:")
            sample.shmemKiB = value;
    }
    return sample;
}

// User plus system time of a running process and its threads, in seconds.
double ReadCpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it are plain.
    std::size_t const close = text.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0.0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14 || index == 15)
            ticks += std::atof(field.c_str());
        if (index == 15)
            break;
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: bench-launch [--cpu-window FROM SECONDS] [--report FILE [--after PATTERN]... "
                 "[--window SETTLE SECONDS] [--moving-frames] [--breaks PATTERN]... [--dead-end PATTERN]... "
                 "[--computer-moves]] "
                 "-- program arguments...\n");
    return 2;
}

struct Options {
    double cpuFrom = -1.0;
    double cpuLength = 0.0;
    std::string report;
    Situation situation;
    bool computerMoves = false;
    int program = 0; // the index of the program's name in argv
};

// False for a command line it does not understand.
bool ReadOptions(int argc, char** argv, Options& options)
{
    auto has = [&](int index, int values) { return index + values < argc; };
    double settle = 0.0;
    double seconds = 0.0;
    int first = 1;
    for (; first < argc; ++first) {
        char const* option = argv[first];
        if (std::strcmp(option, "--") == 0) {
            options.program = first + 1;
            break;
        }
        if (std::strcmp(option, "--cpu-window") == 0 && has(first, 2)) {
            options.cpuFrom = std::atof(argv[first + 1]);
            options.cpuLength = std::atof(argv[first + 2]);
            first += 2;
        } else if (std::strcmp(option, "--report") == 0 && has(first, 1)) {
            options.report = argv[++first];
        } else if (std::strcmp(option, "--after") == 0 && has(first, 1)) {
            options.situation.AddStep(argv[++first]);
        } else if (std::strcmp(option, "--breaks") == 0 && has(first, 1)) {
            options.situation.AddBreak(argv[++first]);
        } else if (std::strcmp(option, "--dead-end") == 0 && has(first, 1)) {
            options.situation.AddDeadEnd(argv[++first]);
        } else if (std::strcmp(option, "--window") == 0 && has(first, 2)) {
            settle = std::atof(argv[first + 1]);
            seconds = std::atof(argv[first + 2]);
            first += 2;
        } else if (std::strcmp(option, "--moving-frames") == 0) {
            options.situation.TakeMovingFramesOnly();
        } else if (std::strcmp(option, "--computer-moves") == 0) {
            options.computerMoves = true;
        } else {
            return false;
        }
    }
    options.situation.SetWindow(settle, seconds);
    // A situation or moves are told by the report alone.
    bool const readsReport = options.situation.IsSet() || options.computerMoves;
    return options.program > 0 && options.program < argc && (!readsReport || !options.report.empty())
        && (!options.situation.IsSet() || seconds > 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ReadOptions(argc, argv, options))
        return Usage();
    Situation& situation = options.situation;
    ComputerMoves moves;
    // The game truncates its report when it opens it; an old one must not
    // be read before that.
    if (!options.report.empty())
        std::remove(options.report.c_str());

    int errors[2];
    if (pipe(errors) != 0)
        return 1;
    double const launched = SteadySeconds();
    pid_t const pid = fork();
    if (pid == 0) {
        dup2(errors[1], STDERR_FILENO);
        close(errors[0]);
        close(errors[1]);
        if (!options.report.empty())
            setenv("QUORVEL_TEST_REPORT", options.report.c_str(), 1);
        execvp(argv[options.program], argv + options.program);
        std::perror(argv[options.program]);
        _exit(127);
    }
    close(errors[1]);
    fcntl(errors[0], F_SETFL, O_NONBLOCK);

    ReportFollower report(options.report);
    LineReader errorLines;
    std::string output;
    std::vector<MemorySample> samples;
    double cpuAtStart = -1.0;
    double cpuAtEnd = -1.0;
    double windowCpuAtStart = -1.0;
    double windowCpuAtEnd = -1.0;
    MemorySample atWindowEnd;
    bool stopAsked = false;
    int status = 0;
    rusage usage = {};
    auto readErrors = [&]() {
        char buffer[4096];
        ssize_t got;
        while ((got = read(errors[0], buffer, sizeof buffer)) > 0)
            errorLines.Add(buffer, static_cast<std::size_t>(got));
        std::string line;
        while (errorLines.Next(line)) {
            double presented = 0.0;
            double made = 0.0;
            int moved = 0;
            int drawn = 0;
            int smaller = 0;
            if (line.rfind(Norv::BenchFrameLimit::kFrameLine, 0) == 0
                && std::sscanf(line.c_str() + std::strlen(Norv::BenchFrameLimit::kFrameLine), "%lf %lf %d %d %d",
                               &presented, &made, &moved, &drawn, &smaller)
                    == 5) {
                situation.OnFrame(presented, made, moved != 0, drawn != 0, smaller != 0);
                if (options.computerMoves && drawn)
                    moves.OnFrame(presented, made);
                continue;
            }
            output.append(line).push_back('\n');
        }
    };
    for (;;) {
        if (situation.IsSet() || options.computerMoves) {
            double const now = SteadySeconds();
            for (std::string const& event : report.NewEvents()) {
                if (situation.IsSet())
                    situation.OnEvent(event, now);
                moves.OnEvent(event);
            }
        }
        readErrors();
        if (wait4(pid, &status, WNOHANG, &usage) == pid)
            break;
        double const now = SteadySeconds();
        double const since = now - launched;
        MemorySample const sample = ReadMemory(pid);
        if (sample.rssKiB > 0)
            samples.push_back(sample);
        if (options.cpuFrom >= 0.0 && cpuAtStart < 0.0 && since >= options.cpuFrom)
            cpuAtStart = ReadCpuSeconds(pid);
        if (cpuAtStart >= 0.0 && cpuAtEnd < 0.0 && since >= options.cpuFrom + options.cpuLength)
            cpuAtEnd = ReadCpuSeconds(pid);
        if (situation.IsSet()) {
            Situation::Phase const phase = situation.Advance(now);
            if (phase == Situation::Phase::Measuring && windowCpuAtStart < 0.0)
                windowCpuAtStart = ReadCpuSeconds(pid);
            if (phase == Situation::Phase::Done && windowCpuAtEnd < 0.0) {
                windowCpuAtEnd = ReadCpuSeconds(pid);
                atWindowEnd = ReadMemory(pid);
            }
            // Measured, or never to be: the program ends as a player closes it.
            bool const over = phase == Situation::Phase::Done || phase == Situation::Phase::Failed;
            if (over && !stopAsked) {
                stopAsked = true;
                kill(pid, SIGTERM);
            }
        }
        std::this_thread::sleep_for(kSampleInterval);
    }
    readErrors();
    if (situation.IsSet())
        situation.OnEnded();

    int const exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("exit=%d\n", exitStatus);
    std::size_t const mark = output.find(kFirstFrameLine);
    if (mark != std::string::npos)
        std::printf("first_frame_s=%.4f\n", std::atof(output.c_str() + mark + std::strlen(kFirstFrameLine)) - launched);
    // Figures the program measured itself: "bench: key=value" lines.
    std::istringstream lines(output);
    std::string line;
    bool steadyReported = false;
    while (std::getline(lines, line)) {
        if (line.rfind(kFigurePrefix, 0) == 0 && line.find('=') != std::string::npos) {
            std::printf("%s\n", line.c_str() + std::strlen(kFigurePrefix));
            steadyReported = steadyReported || line.rfind(kSteadyFigure, 0) == 0;
        }
    }
    std::printf("peak_rss_mib=%.1f\n", usage.ru_maxrss / 1024.0);
    if (!steadyReported && !samples.empty()) {
        // Steady, for a program that does not say: the last sample taken
        // while it still ran, which may already fall in its teardown.
        MemorySample const& last = samples.back();
        std::printf("steady_rss_mib=%.1f\n", last.rssKiB / 1024.0);
        std::printf("anon_mib=%.1f\nfile_mib=%.1f\nshmem_mib=%.1f\n", last.anonKiB / 1024.0, last.fileKiB / 1024.0,
                    last.shmemKiB / 1024.0);
    }
    if (cpuAtStart >= 0.0 && cpuAtEnd >= 0.0)
        std::printf("cpu_window_pct=%.1f\n", 100.0 * (cpuAtEnd - cpuAtStart) / options.cpuLength);
    if (situation.IsSet()) {
        situation.Write(stdout, windowCpuAtEnd - windowCpuAtStart);
        if (situation.Held())
            std::printf("window_rss_mib=%.1f\nwindow_anon_mib=%.1f\nwindow_file_mib=%.1f\n",
                        atWindowEnd.rssKiB / 1024.0, atWindowEnd.anonKiB / 1024.0, atWindowEnd.fileKiB / 1024.0);
    }
    if (options.computerMoves)
        moves.Write(stdout);
    std::printf("cpu_total_s=%.3f\n", usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                                          usage.ru_stime.tv_usec / 1e6);
    if (exitStatus != 0)
        std::fprintf(stderr, "%s", output.c_str());
    return exitStatus == 0 ? 0 : 1;
}
