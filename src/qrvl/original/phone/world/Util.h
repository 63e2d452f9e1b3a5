// The application's name and version texts.
#pragma once

namespace Util {

char const* GetAppVersion();
// The name players see.
char const* GetAppName();
// The debug overlay's version line, made once: "`a" then the name up to its
// second blank, the version and the build number. Kept with the helpers;
// nothing calls it.
char const* RenderVersionNumber();
// The phone editions' debug text; the game draws none.
inline void DrawDebugText(char const*, int, int) {}

} // namespace Util
