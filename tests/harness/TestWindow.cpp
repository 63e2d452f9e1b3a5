// Finding program windows and taking their screenshots straight from the X
// server, and driving them with xdotool.
#include "tests/harness/TestWindow.h"

#include "tests/harness/ExternalTool.h"
#include "tests/harness/FrameGrabber.h"
#include "tests/harness/XWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>
#include <unistd.h>
#include <vector>

namespace NorvTest {

namespace {

// The low bits of an X resource id; the high bits name the client that
// made the window.
constexpr unsigned long kResourceIdMask = 0x1FFFFF;

// The shortest time between two screenshots of a window.
constexpr auto kLookInterval = std::chrono::milliseconds(250);

// How often a wait for a window walks the display's windows again.
constexpr double kSearchIntervalSeconds = 0.1;

std::string WindowArgument(unsigned long id)
{
    return std::to_string(id);
}

} // namespace

bool TestWindow::Find(std::string const& namePattern, pid_t owner, double timeoutSeconds)
{
    pattern = namePattern;
    ownerPid = owner;
    return WaitUntil([&] { return Search(); }, timeoutSeconds, kSearchIntervalSeconds);
}

bool TestWindow::Search()
{
    std::vector<unsigned long> const found = SearchWindows(pattern, ownerPid, false);
    if (found.empty())
        return false;
    id = found.back();
    return true;
}

bool TestWindow::Size(int* width, int* height) const
{
    WindowArea area;
    if (!AreaOf(id, &area))
        return false;
    *width = area.width;
    *height = area.height;
    return true;
}

bool TestWindow::WaitForSize(int width, int height, double timeoutSeconds)
{
    // A program may open its window twice (a refused visual is retried), so
    // the newest window of the process is looked up again on every try.
    return WaitUntil(
        [&] {
            int w = 0, h = 0;
            Search();
            return Size(&w, &h) && w == width && h == height && (IsOnScreen(id) || IsFullScreen());
        },
        timeoutSeconds, kSearchIntervalSeconds);
}

std::string TestWindow::Name() const
{
    return NameOf(id);
}

bool TestWindow::IsFullScreen() const
{
    int screenWidth = 0, screenHeight = 0;
    if (!ScreenSize(&screenWidth, &screenHeight))
        return false;
    for (unsigned long unnamed : SearchWindows("^$", 0, true)) {
        WindowArea area;
        if ((unnamed & ~kResourceIdMask) == (id & ~kResourceIdMask) && AreaOf(unnamed, &area)
            && area.width == screenWidth && area.height == screenHeight)
            return true;
    }
    return false;
}

bool TestWindow::Origin(int* x, int* y) const
{
    WindowArea area;
    if (!AreaOf(id, &area))
        return false;
    if (!IsFullScreen()) {
        *x = area.x;
        *y = area.y;
        return true;
    }
    int screenWidth = 0, screenHeight = 0;
    if (!ScreenSize(&screenWidth, &screenHeight))
        return false;
    *x = (screenWidth - area.width) / 2;
    *y = (screenHeight - area.height) / 2;
    return true;
}

bool TestWindow::MouseMove(int x, int y) const
{
    if (!IsFullScreen()) {
        return RunTool({"xdotool", "mousemove", "--window", WindowArgument(id), std::to_string(x),
                        std::to_string(y)})
            == 0;
    }
    int originX = 0, originY = 0;
    if (!Origin(&originX, &originY))
        return false;
    return RunTool({"xdotool", "mousemove", std::to_string(originX + x), std::to_string(originY + y)})
        == 0;
}

bool TestWindow::MouseDown(int button) const
{
    return RunTool({"xdotool", "mousedown", std::to_string(button)}) == 0;
}

bool TestWindow::MouseUp(int button) const
{
    return RunTool({"xdotool", "mouseup", std::to_string(button)}) == 0;
}

bool TestWindow::Click(int x, int y, int button) const
{
    return MouseMove(x, y) && RunTool({"xdotool", "click", std::to_string(button)}) == 0;
}

bool TestWindow::Drag(std::vector<std::pair<int, int>> const& points, int button, double stepSeconds) const
{
    if (points.empty())
        return false;
    int originX = 0, originY = 0;
    if (!Origin(&originX, &originY))
        return false;
    std::vector<std::string> command = {"xdotool"};
    auto moveTo = [&](std::pair<int, int> const& point) {
        command.insert(command.end(), {"mousemove", std::to_string(originX + point.first),
                                       std::to_string(originY + point.second)});
    };
    moveTo(points.front());
    command.insert(command.end(), {"mousedown", std::to_string(button)});
    for (size_t i = 1; i < points.size(); ++i) {
        command.insert(command.end(), {"sleep", std::to_string(stepSeconds)});
        moveTo(points[i]);
    }
    command.insert(command.end(), {"mouseup", std::to_string(button)});
    return RunTool(command) == 0;
}

bool TestWindow::Key(std::string const& keys) const
{
    return RunTool({"xdotool", "key", keys}) == 0;
}

bool TestWindow::HoldKey(std::string const& key, double seconds) const
{
    return RunTool({"xdotool", "keydown", key, "sleep", std::to_string(seconds), "keyup", key}) == 0;
}

bool TestWindow::Resize(int width, int height, bool waitForSize) const
{
    std::vector<std::string> command = {"xdotool", "windowsize"};
    if (waitForSize)
        command.push_back("--sync");
    command.insert(command.end(), {WindowArgument(id), std::to_string(width), std::to_string(height)});
    return RunTool(command) == 0;
}

bool TestWindow::Screenshot(std::string const& path) const
{
    // Looks come at most this often: a test that looks again at once would
    // take the processor time the game under test needs on a machine of two
    // cores.
    auto const now = std::chrono::steady_clock::now();
    if (lastLook && now < *lastLook + kLookInterval)
        std::this_thread::sleep_for(*lastLook + kLookInterval - now);
    lastLook = std::chrono::steady_clock::now();
    int x = 0, y = 0, width = 0, height = 0;
    if (!Origin(&x, &y) || !Size(&width, &height))
        return false;
    Image shot;
    return FrameGrabber().Grab(x, y, width, height, shot) && shot.Save(path);
}

std::string ProgramPath(std::string const& name)
{
    std::string const inBin = std::string(NORV_PROGRAM_DIR) + "/" + name;
    if (access(inBin.c_str(), X_OK) == 0)
        return inBin;
    return std::string(NORV_TEST_PROGRAM_DIR) + "/" + name;
}

std::string OutputPath(std::string const& fileName)
{
    // A folder for each test, as tests on different displays run at once.
    std::string folder = std::string(NORV_TEST_PROGRAM_DIR) + "/output";
    if (testing::TestInfo const* test = testing::UnitTest::GetInstance()->current_test_info()) {
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        folder += "/" + name;
    }
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder + "/" + fileName;
}

} // namespace NorvTest
