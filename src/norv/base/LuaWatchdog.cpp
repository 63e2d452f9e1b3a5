#include "norv/base/LuaWatchdog.h"

#include "norv/base/core/LogLine.h"
#include "norv/base/core/SteadyClock.h"
#include "norv/base/core/StopRequest.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

namespace Norv {

namespace {

// The hook runs after this many instructions: a tight loop reaches it
// thousands of times a second, at no cost worth measuring.
constexpr int kHookInstructions = 10000;
// A script that catches the error a stop raises and goes on is ended with
// the program this long after the request.
constexpr double kStopGraceSeconds = 1.0;
// The same for a call that catches the error of its overrun.
constexpr double kOverrunGraceSeconds = 1.0;
// The exit status of a program ended because a script would not stop.
constexpr int kOverrunStatus = 1;
// The second line gives the hook and the main loop this long to end the
// program after a request, then ends it while one script call holds the
// main thread across a probe; together well within two seconds.
constexpr auto kSecondLineDelay = std::chrono::milliseconds(750);
constexpr auto kStuckProbe = std::chrono::milliseconds(250);

double g_timeLimit = LuaWatchdog::kDefaultTimeLimitSeconds;

// Every Lua state belongs to the main thread; thread_local keeps a state
// that a test makes on another thread apart.
thread_local int t_depth = 0;
thread_local double t_entered = 0.0;
thread_local bool t_overrunReported = false;
thread_local double t_stopSeen = 0.0;

// What the outermost script call running now is (null between calls), and
// how many outermost calls have begun: read by the second line's thread.
std::atomic<char const*> g_runningCall{nullptr};
std::atomic<unsigned long> g_callsBegun{0};

// The description kept for as long as the program runs, so that another
// thread may read it whenever it likes.
char const* Intern(std::string const& description)
{
    static std::mutex guard;
    static auto* const kept = new std::set<std::string>;
    std::lock_guard<std::mutex> lock(guard);
    return kept->insert(description).first->c_str();
}

// "the script menu/hud.lua (line 12)", as far as the state can tell.
void DescribeRunning(lua_State* state, lua_Debug* where, char* out, size_t size)
{
    if (lua_getinfo(state, "Sl", where) && where->currentline > 0)
        std::snprintf(out, size, "the script %s (line %d)", where->short_src, where->currentline);
    else
        std::snprintf(out, size, "a script");
}

[[noreturn]] void EndProgram(lua_State* state, lua_Debug* where, char const* why, int status)
{
    char running[256];
    DescribeRunning(state, where, running, sizeof running);
    Norv::LogLine("Lua", "%s %s; the program ends now", running, why);
    std::_Exit(status);
}

void Hook(lua_State* state, lua_Debug* where)
{
    double const now = SteadySeconds();
    if (int const signal = StopRequest::Pending()) {
        if (t_stopSeen == 0.0)
            t_stopSeen = now;
        else if (now - t_stopSeen > kStopGraceSeconds)
            EndProgram(state, where, "does not stop", 128 + signal);
        luaL_error(state, "stopped: the program is ending");
        return;
    }
    t_stopSeen = 0.0;
    if (t_depth == 0 || now - t_entered <= g_timeLimit)
        return;
    // Until the call returns, every step of it fails again: a script that
    // catches the error and goes on is ended with the program.
    if (now - t_entered > g_timeLimit + kOverrunGraceSeconds)
        EndProgram(state, where, "goes on after it was stopped", kOverrunStatus);
    if (!t_overrunReported) {
        char running[256];
        DescribeRunning(state, where, running, sizeof running);
        Norv::LogLine("Lua", "%s ran for more than %g s and was stopped", running, g_timeLimit);
        t_overrunReported = true;
    }
    luaL_error(state, "stopped: ran for more than %f s", g_timeLimit);
}

// Writes the line and ends at once, without the locks of stdio or of the
// exit handlers, which the stuck main thread might hold.
[[noreturn]] void EndStuckProgram(char const* running, int signal)
{
    char line[512];
    int const length = std::snprintf(line, sizeof line, "Lua: %s does not stop; the program ends now\n", running);
    if (length > 0)
        (void)!write(STDERR_FILENO, line, std::min(static_cast<size_t>(length), sizeof line - 1));
    _exit(128 + signal);
}

void EndStuckScripts()
{
    int const signal = StopRequest::WaitForNext();
    std::this_thread::sleep_for(kSecondLineDelay);
    // The program is ending: from here on, the first call seen running on
    // both sides of a probe holds it.
    for (;;) {
        unsigned long const begun = g_callsBegun.load();
        bool const running = g_runningCall.load() != nullptr;
        std::this_thread::sleep_for(kStuckProbe);
        char const* const still = g_runningCall.load();
        if (running && still && g_callsBegun.load() == begun)
            EndStuckProgram(still, signal);
    }
}

} // namespace

LuaWatchdog::Entry::Entry(char const* script)
{
    if (t_depth == 0)
        Enter(("the script " + std::string(script)).c_str());
    ++t_depth;
}

LuaWatchdog::Entry::Entry(lua_State* state, int function, char const* name)
{
    if (t_depth == 0) {
        std::string what = name;
        lua_Debug info;
        if (lua_isfunction(state, function) && lua_checkstack(state, 1)) {
            lua_pushvalue(state, function);
            if (lua_getinfo(state, ">S", &info))
                what += std::string(" of the script ") + info.short_src;
        }
        Enter(what.c_str());
    }
    ++t_depth;
}

void LuaWatchdog::Entry::Enter(char const* what)
{
    t_entered = SteadySeconds();
    t_overrunReported = false;
    g_callsBegun.fetch_add(1);
    g_runningCall.store(Intern(what));
}

LuaWatchdog::Entry::~Entry()
{
    if (--t_depth == 0)
        g_runningCall.store(nullptr);
}

void LuaWatchdog::Watch(lua_State* state)
{
    lua_sethook(state, Hook, LUA_MASKCOUNT, kHookInstructions);
}

void LuaWatchdog::SetTimeLimit(double seconds)
{
    g_timeLimit = seconds > 0 ? seconds : kDefaultTimeLimitSeconds;
}

void LuaWatchdog::EndStuckScriptsOnStopRequests()
{
    static std::once_flag started;
    std::call_once(started, [] { std::thread(EndStuckScripts).detach(); });
}

} // namespace Norv
