// Keeps a script from holding the main thread for good: while the program is
// asked to end (SIGTERM, SIGINT, SIGHUP), and once one call into the scripts has run
// longer than a generous bound, the running script is stopped with an error;
// one that goes on regardless ends the program, with a line naming it.
#pragma once

#include <lua.hpp>

namespace Norv {

class LuaWatchdog {
public:
    // How long one call from the program into the scripts may run; no
    // screen's script needs a fraction of it.
    static constexpr double kDefaultTimeLimitSeconds = 10.0;

    // One call from the program into a script, for its whole length; calls
    // made inside it (a script's native function loading another script)
    // count against the outermost one, which names what runs.
    class Entry {
    public:
        // Running the script file `script`.
        explicit Entry(char const* script);
        // Calling `name`, the function at `function` on the state's stack.
        Entry(lua_State* state, int function, char const* name);
        ~Entry();
        Entry(Entry const&) = delete;
        Entry& operator=(Entry const&) = delete;

    private:
        void Enter(char const* what);
    };

    // Watches the state, and the coroutines made in it.
    static void Watch(lua_State* state);
    // For tests that wait for the bound; 0 or less restores the default.
    static void SetTimeLimit(double seconds);
    // The second line behind the instruction hook, which never runs while a
    // script is inside a native function (a pattern match that backtracks
    // for ever): from the first request to end the program, a thread of
    // its own ends it, naming the script, if a script call still holds the
    // main thread a little later. The program's main thread starts it once.
    static void EndStuckScriptsOnStopRequests();
};

} // namespace Norv
