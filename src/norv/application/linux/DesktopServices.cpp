// The desktop layer on Linux: xdg-open for the browser, the desktop's dialog
// programs (or a window of the program's own) for a message, SDL for the cursor and the window, and the locale
// environment for language and country.
#include "norv/application/DesktopServices.h"

#include "norv/application/linux/MessageWindow.h"
#include "norv/base/core/LogLine.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Norv {

namespace {

// The resource of xmessage's international mode.
constexpr char const* kInternational = "*international: true";

// The first of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG that
// names a real locale, such as "en_GB.UTF-8"; "" when none does.
std::string PreferredLocale()
{
    char const* const variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (char const* variable : variables) {
        char const* value = std::getenv(variable);
        if (!value)
            continue;
        std::string locale(value);
        locale = locale.substr(0, locale.find(':'));
        std::string const language = locale.substr(0, locale.find_first_of("_.@"));
        if (!language.empty() && language != "C" && language != "POSIX")
            return locale;
    }
    return "";
}

// "en_GB.UTF-8@euro" without its codeset and modifier: "en_GB".
std::string LanguageAndTerritory()
{
    std::string const locale = PreferredLocale();
    return locale.substr(0, locale.find_first_of(".@"));
}

// The program's environment with LC_ALL set to `locale`, as "NAME=value".
std::vector<std::string> EnvironmentWithLocale(char const* locale)
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "LC_ALL=", 7) != 0)
            variables.emplace_back(*variable);
    variables.push_back(std::string("LC_ALL=") + locale);
    return variables;
}

// Starts the program of arguments[0] with the rest (up to a null) in a
// grandchild, so no child is left to reap, and learns through a pipe closed
// on exec whether the exec succeeded; a failure is told on stderr unless the
// caller has another program to try. The program runs in a session of its
// own with no terminal and none of this program's input and output: a
// dialog left up after this program has ended holds nothing of its caller's
// open. With `environment` ("NAME=value" strings) it runs in that one.
bool Launch(char const* const* arguments, bool quiet = false, std::vector<std::string> const* environment = nullptr)
{
    // Made before the fork: the child of a program with threads may only
    // make async-signal-safe calls.
    std::vector<char*> variables;
    if (environment) {
        for (std::string const& variable : *environment)
            variables.push_back(const_cast<char*>(variable.c_str()));
        variables.push_back(nullptr);
    }
    char* const* const envp = environment ? variables.data() : environ;
    int const nowhere = open("/dev/null", O_RDWR | O_CLOEXEC);
    int pipeEnds[2];
    if (nowhere < 0 || pipe2(pipeEnds, O_CLOEXEC) != 0) {
        if (nowhere >= 0)
            close(nowhere);
        return false;
    }
    char const* const program = arguments[0];
    char* const* const argv = const_cast<char* const*>(arguments);
    pid_t const child = fork();
    if (child == 0) {
        int failure = 0;
        pid_t const launcher = fork();
        if (launcher == 0) {
            setsid();
            for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream)
                dup2(nowhere, stream);
            execvpe(program, argv, envp);
            failure = errno;
        } else if (launcher < 0) {
            failure = errno;
        }
        if (failure != 0 && write(pipeEnds[1], &failure, sizeof failure) < 0)
            _exit(127);
        _exit(failure != 0 ? 127 : 0);
    }
    close(nowhere);
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        return false;
    }
    // A signal may cut either wait short; only an answer counts. The child
    // ends with 0 once the program's process is forked and the pipe is
    // closed with nothing in it once the program runs.
    int status = 0;
    pid_t waited;
    do
        waited = waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    int failure = 0;
    ssize_t got;
    do
        got = read(pipeEnds[0], &failure, sizeof failure);
    while (got < 0 && errno == EINTR);
    close(pipeEnds[0]);
    bool const childDone = waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (got == 0 && childDone)
        return true;
    if (!quiet)
        Norv::LogLine("application", "Could not start %s: %s", program,
                      got > 0 ? std::strerror(failure) : "its start could not be told");
    return false;
}

} // namespace

bool DesktopServices::OpenWebBrowser(WideString const& url)
{
    NarrowString const address(url);
    if (address.empty())
        return false;
    char const* const arguments[] = {"xdg-open", address.c_str(), nullptr};
    return Launch(arguments);
}

bool DesktopServices::ShowMessage(NarrowString const& title, NarrowString const& text)
{
    // The desktop's own dialog, the first installed of GNOME's, KDE's and
    // X's; zenity is told that the text is no markup.
    char const* const zenity[] = {"zenity", "--error", "--no-markup", "--title", title.c_str(), "--text",
                                  text.c_str(), nullptr};
    char const* const kdialog[] = {"kdialog", "--title", title.c_str(), "--error", text.c_str(), nullptr};
    for (char const* const* dialog : {zenity, kdialog})
        if (Launch(dialog, true))
            return true;
    // X's reads its text in the locale's encoding, and draws it as UTF-8
    // only in its international mode, with a font set: in a UTF-8 locale
    // that every system has, whatever the user's is.
    std::string const fontSet = std::string("*fontSet: ") + kMessageFontSet;
    char const* const xmessage[] = {"xmessage", "-title",       title.c_str(), "-center",       "-default",   "okay",
                                    "-xrm",     kInternational, "-xrm",        fontSet.c_str(), text.c_str(), nullptr};
    std::vector<std::string> const utf8 = EnvironmentWithLocale(kMessageLocale);
    // Where the desktop has no dialog program, the program draws its own.
    return Launch(xmessage, true, &utf8) || ShowMessageWindow(title, text);
}

void DesktopServices::ShowCursor(bool show)
{
    // With the cursor hidden in a grabbed (full-screen) window, SDL on X11
    // turns to relative motion: the pointer is warped to the middle and its
    // moves are summed, so a pointer that jumps (a tablet, a touch screen, a
    // remote desktop) is seen far from where it points. Only the picture is
    // to go: the game draws its own cursor where the pointer is. A player's
    // own setting of the variable is kept.
    setenv("SDL_MOUSE_RELATIVE", "0", 0);
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void DesktopServices::Minimalize(bool minimise)
{
    // SDL 1.2 cannot bring a minimised window back; the user does.
    if (minimise)
        SDL_WM_IconifyWindow();
}

NarrowString DesktopServices::GetLanguageCode()
{
    std::string code = LanguageAndTerritory();
    std::size_t const separator = code.find('_');
    if (separator != std::string::npos)
        code[separator] = '-';
    return code;
}

NarrowString DesktopServices::GetCountryCode()
{
    std::string const code = LanguageAndTerritory();
    std::size_t const separator = code.find('_');
    return separator == std::string::npos ? std::string() : code.substr(separator + 1);
}

} // namespace Norv
