// The application's name and version texts.
#include "qrvl/original/phone/world/Util.h"

#include <cstdio>
#include <cstring>

namespace Util {

namespace {

// The build of this version; one build is shipped.
constexpr int kBuildNumber = 1;
// Room for the name in the version line, its end included.
constexpr std::size_t kNameBytes = 32;
// Room for the whole version line.
constexpr std::size_t kVersionLineBytes = 128;

} // namespace

char const* GetAppVersion()
{
    return "1.0.2.123456";
}

char const* GetAppName()
{
    return "Quorvel";
}

char const* RenderVersionNumber()
{
    static char line[kVersionLineBytes] = "";
    if (line[0] != '\0')
        return line;
    char name[kNameBytes] = "";
    std::strncpy(name, GetAppName(), kNameBytes - 1);
    // A long name is cut at its second blank.
    if (char* blank = std::strchr(name, ' ')) {
        if (char* second = std::strchr(blank + 1, ' '))
            *second = '\0';
    }
    std::snprintf(line, sizeof line, "`a%s %s (b %d)", name, GetAppVersion(), kBuildNumber);
    return line;
}

} // namespace Util
