// Window questions through Xlib, on one connection kept for the test.
#include "tests/harness/XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <regex.h>

#include <cstddef>
#include <cstring>

namespace NorvTest {

namespace {

// A window may close between two questions (another test's, or the game's
// own as it changes its video mode): the answer is then a failure, where
// Xlib's default handler would end the test.
int IgnoreXError(Display*, XErrorEvent*)
{
    // Xlib ignores this value; what matters is returning at all, so that the call that failed can
    // report it through its own result.
    return 0;
}

// Opened on the first call and shared by all later ones. A failed open is kept as well, so DISPLAY
// must be right before the first question is asked. The error handler holds for the whole process.
Display* Connection()
{
    static Display* const display = [] {
        XSetErrorHandler(IgnoreXError);
        return XOpenDisplay(nullptr);
    }();
    return display;
}

// A property of the window in items of `format` bits, read as `type`
// (AnyPropertyType for any); false when it is missing or of another format.
bool ReadProperty(Display* display, Window window, Atom property, Atom type, int format, std::string* bytes,
                  unsigned long* items)
{
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most 4096 bytes are read and a longer property is cut
    // there. A missing property still returns Success but leaves `data` null.
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &actualFormat, &count,
                           &after, &data)
            != Success
        || !data)
        return false;
    // Xlib hands 32-bit items over as longs.
    std::size_t const itemBytes = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
    bool const found = actualFormat == format && actualType != None;
    if (found) {
        bytes->assign(reinterpret_cast<char const*>(data), count * itemBytes);
        *items = count;
    }
    // The buffer belongs to Xlib and is freed whether or not the format was the one asked for;
    // `bytes` holds its own copy by now.
    XFree(data);
    return found;
}

bool TextProperty(Display* display, Window window, Atom property, Atom type, std::string* text)
{
    unsigned long items = 0;
    return ReadProperty(display, window, property, type, 8, text, &items);
}

bool OwnerPid(Display* display, Window window, pid_t* pid)
{
    // An atom keeps its number as long as the server runs, and there is one connection, so one
    // lookup serves every window.
    static Atom const wmPid = XInternAtom(display, "_NET_WM_PID", False);
    std::string bytes;
    unsigned long items = 0;
    if (!ReadProperty(display, window, wmPid, XA_CARDINAL, 32, &bytes, &items) || items != 1)
        return false;
    // The single item takes sizeof(long) bytes, 8 on 64-bit Linux, so it must be copied into a
    // long and narrowed afterwards. The check for exactly one item keeps the copy within `bytes`.
    long value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    *pid = static_cast<pid_t>(value);
    return true;
}

std::string Caption(Display* display, Window window)
{
    static Atom const netName = XInternAtom(display, "_NET_WM_NAME", False);
    static Atom const utf8 = XInternAtom(display, "UTF8_STRING", False);
    std::string name;
    if (TextProperty(display, window, netName, utf8, &name))
        return name;
    name.clear();
    // The result may be ignored: without a WM_NAME the name stays empty, which is the caption a
    // pattern such as "^$" looks for.
    TextProperty(display, window, XA_WM_NAME, AnyPropertyType, &name);
    return name;
}

bool Viewable(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// XQueryTree lists children from the bottom of the stack to the top, so a new window comes after
// its older siblings until something restacks them. A window that has gone gives an empty list.
std::vector<Window> ChildrenOf(Display* display, Window window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> list;
    if (XQueryTree(display, window, &root, &parent, &children, &count) && children)
        list.assign(children, children + count);
    if (children)
        XFree(children);
    return list;
}

// The conditions of one search, the same at every depth. `name` points at the expression
// SearchWindows compiled, which has to outlive the walk.
struct Search {
    Display* display;
    regex_t const* name;
    pid_t owner;
    bool onlyViewable;

    bool Matches(Window window) const
    {
        pid_t pid = 0;
        // A window that states no process id never matches a given owner. The caption comes last,
        // as it can take two questions to the server.
        if (owner != 0 && !(OwnerPid(display, window, &pid) && pid == owner))
            return false;
        if (onlyViewable && !Viewable(display, window))
            return false;
        return regexec(name, Caption(display, window).c_str(), 0, nullptr, 0) == 0;
    }

    void AddMatchesBelow(Window window, std::vector<unsigned long>& found) const
    {
        std::vector<Window> const children = ChildrenOf(display, window);
        // All siblings are tested before any of them is entered: with A and B under the root and
        // A1 inside A, the matches come as A, B, A1. The window the walk starts from is not tested
        // itself.
        for (Window child : children)
            if (Matches(child))
                found.push_back(child);
        for (Window child : children)
            AddMatchesBelow(child, found);
    }
};

} // namespace

bool ScreenSize(int* width, int* height)
{
    Display* const display = Connection();
    if (!display)
        return false;
    *width = DisplayWidth(display, DefaultScreen(display));
    *height = DisplayHeight(display, DefaultScreen(display));
    return true;
}

bool AreaOf(unsigned long window, WindowArea* area)
{
    Display* const display = Connection();
    XWindowAttributes attributes;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame, so the window's own corner is translated to the root instead: at (4, 24) inside a
    // borderless frame at (100, 50) it becomes (104, 74).
    if (!display || !XGetWindowAttributes(display, window, &attributes)
        || !XTranslateCoordinates(display, window, attributes.root, 0, 0, &area->x, &area->y, &child))
        return false;
    area->width = attributes.width;
    area->height = attributes.height;
    return true;
}

bool IsOnScreen(unsigned long window)
{
    Display* const display = Connection();
    return display && Viewable(display, window);
}

std::string NameOf(unsigned long window)
{
    Display* const display = Connection();
    return display ? Caption(display, window) : std::string();
}

std::vector<unsigned long> SearchWindows(std::string const& namePattern, pid_t owner, bool onlyViewable)
{
    std::vector<unsigned long> found;
    Display* const display = Connection();
    regex_t name;
    // An expression that does not compile gives the same empty list as one that matches nothing.
    if (!display || regcomp(&name, namePattern.c_str(), REG_EXTENDED | REG_NOSUB) != 0)
        return found;
    Search{display, &name, owner, onlyViewable}.AddMatchesBelow(DefaultRootWindow(display), found);
    regfree(&name);
    return found;
}

bool KeepKeysMapped(std::vector<std::string> const& keysymNames)
{
    Display* const display = Connection();
    if (!display)
        return false;
    int low = 0, high = 0;
    XDisplayKeycodes(display, &low, &high);
    int perCode = 0;
    KeySym* const map = XGetKeyboardMapping(display, static_cast<KeyCode>(low), high - low + 1, &perCode);
    if (!map)
        return false;
    // The search for free keys runs downwards from the highest and never turns back. `map` is a
    // copy from before the changes, so stepping past each key given away is what stops it being
    // given twice.
    int code = high;
    bool mapped = true;
    for (std::string const& name : keysymNames) {
        KeySym const symbol = XStringToKeysym(name.c_str());
        if (symbol == NoSymbol) {
            mapped = false;
            break;
        }
        if (XKeysymToKeycode(display, symbol) != 0)
            continue;
        // The highest key that carries no symbol takes it.
        auto const unused = [&](int key) {
            // Each key has a row of `perCode` symbols, starting with key `low`: with low 8 and 7
            // symbols a key, key 10 starts at index 14.
            KeySym const* symbols = map + static_cast<std::ptrdiff_t>(key - low) * perCode;
            for (int i = 0; i < perCode; ++i)
                if (symbols[i] != NoSymbol)
                    return false;
            return true;
        };
        while (code >= low && !unused(code))
            --code;
        if (code < low) {
            mapped = false;
            break;
        }
        // The symbol fills both the plain and the shifted place, so Shift does not change what the
        // key types.
        KeySym both[] = {symbol, symbol};
        XChangeKeyboardMapping(display, code, 2, both, 1);
        --code;
    }
    XFree(map);
    // Waits until the server has handled the changes, so the keys are in place on return. After a
    // failure, the names before the failing one keep theirs.
    XSync(display, False);
    return mapped;
}

} // namespace NorvTest
