// The message window: drawn with Xlib in a process of its own, detached
// from the program that shows it.
#include "norv/application/linux/MessageWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Norv {

namespace {

// Room around the text, between its lines, and around the button's word.
constexpr int kMargin = 8;
constexpr int kLineGap = 4;
constexpr int kButtonPadding = 3;
constexpr char const* kCloseHint = "OK";

std::vector<std::string> Lines(std::string const& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The window, open until it is closed; it returns at once when it cannot
// open. `shown` is called once the server has it on the screen.
template <class Shown> void RunWindow(std::string const& title, std::string const& text, Shown shown)
{
    std::setlocale(LC_ALL, kMessageLocale);
    ::Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    char** missing = nullptr;
    int missingCount = 0;
    char* fallback = nullptr;
    XFontSet fonts = XCreateFontSet(display, kMessageFontSet, &missing, &missingCount, &fallback);
    if (missing)
        XFreeStringList(missing);
    if (!fonts) {
        XCloseDisplay(display);
        return;
    }
    std::vector<std::string> lines = Lines(text);
    lines.push_back("");
    lines.push_back(kCloseHint);
    XFontSetExtents const* extents = XExtentsOfFontSet(fonts);
    int const lineHeight = extents->max_logical_extent.height + kLineGap;
    int width = 0;
    int buttonWidth = 0;
    for (std::string const& line : lines) {
        XRectangle ink, logical;
        Xutf8TextExtents(fonts, line.data(), static_cast<int>(line.size()), &ink, &logical);
        width = std::max(width, static_cast<int>(logical.width));
        buttonWidth = logical.width;
    }
    int const screen = DefaultScreen(display);
    unsigned const windowWidth = static_cast<unsigned>(width + 2 * kMargin);
    unsigned const windowHeight = static_cast<unsigned>(static_cast<int>(lines.size()) * lineHeight + 2 * kMargin);
    int const x = std::max(0, (DisplayWidth(display, screen) - static_cast<int>(windowWidth)) / 2);
    int const y = std::max(0, (DisplayHeight(display, screen) - static_cast<int>(windowHeight)) / 2);
    Window const window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, windowWidth, windowHeight, 1,
                                              BlackPixel(display, screen), WhitePixel(display, screen));
    Xutf8SetWMProperties(display, window, title.c_str(), title.c_str(), nullptr, 0, nullptr, nullptr, nullptr);
    Atom closing = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &closing, 1);
    XSelectInput(display, window, ExposureMask | ButtonReleaseMask | KeyPressMask);
    GC const pen = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, pen, BlackPixel(display, screen));
    XMapWindow(display, window);
    XSync(display, False);
    shown();
    for (bool open = true; open;) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
        case Expose:
            if (event.xexpose.count != 0)
                break;
            for (size_t i = 0; i < lines.size(); ++i) {
                int const baseline = kMargin + static_cast<int>(i) * lineHeight - extents->max_logical_extent.y;
                Xutf8DrawString(display, window, fonts, pen, kMargin, baseline, lines[i].data(),
                                static_cast<int>(lines[i].size()));
            }
            // The last line, the word that closes, is framed as a button.
            XDrawRectangle(display, window, pen, kMargin - kButtonPadding,
                           kMargin + static_cast<int>(lines.size() - 1) * lineHeight - kButtonPadding,
                           static_cast<unsigned>(buttonWidth + 2 * kButtonPadding),
                           static_cast<unsigned>(lineHeight - kLineGap + 2 * kButtonPadding));
            break;
        case ButtonRelease:
        case KeyPress: open = false; break;
        case ClientMessage: open = static_cast<Atom>(event.xclient.data.l[0]) != closing; break;
        default: break;
        }
    }
    XFreeGC(display, pen);
    XFreeFontSet(display, fonts);
    XCloseDisplay(display);
}

} // namespace

bool ShowMessageWindow(NarrowString const& title, NarrowString const& text)
{
    // The window's process tells through the pipe, with one byte, that its
    // window is up; the pipe closes with nothing in it when none could open.
    int pipeEnds[2];
    int const nowhere = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nowhere < 0 || pipe2(pipeEnds, O_CLOEXEC) != 0) {
        if (nowhere >= 0)
            close(nowhere);
        return false;
    }
    pid_t const child = fork();
    if (child == 0) {
        // The grandchild outlives the program, in a session of its own.
        if (fork() != 0)
            _exit(0);
        setsid();
        for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream)
            dup2(nowhere, stream);
        close(pipeEnds[0]);
        RunWindow(title, text, [&pipeEnds] {
            char const up = 1;
            // Nothing more can be told when the program no longer listens.
            [[maybe_unused]] ssize_t const told = write(pipeEnds[1], &up, 1);
            close(pipeEnds[1]);
        });
        _exit(0);
    }
    close(nowhere);
    close(pipeEnds[1]);
    bool up = false;
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
        char byte = 0;
        ssize_t got;
        do
            got = read(pipeEnds[0], &byte, 1);
        while (got < 0 && errno == EINTR);
        up = got == 1;
    }
    close(pipeEnds[0]);
    return up;
}

} // namespace Norv
