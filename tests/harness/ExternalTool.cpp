// Tool runs for the test harness.
#include "tests/harness/ExternalTool.h"

#include "tests/harness/ChildProcess.h"

#include <chrono>
#include <thread>

namespace NorvTest {

// The output is copied while the ChildProcess still lives, because its destructor deletes the file
// behind it. After a timeout the status is -1, the output holds what was printed so far, and the
// destructor stops the tool.
int RunTool(std::vector<std::string> const& argv, std::string* output, double timeoutSeconds)
{
    ChildProcess tool;
    if (!tool.Start(argv, {}))
        return -1;
    int const status = tool.WaitForExit(timeoutSeconds);
    if (output)
        *output = tool.Output();
    return status;
}

bool WaitUntil(std::function<bool()> const& condition, double timeoutSeconds, double intervalSeconds)
{
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // The condition comes before the deadline, so even a timeout of 0 tests it at least once.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::duration<double>(intervalSeconds));
    }
    return true;
}

} // namespace NorvTest
