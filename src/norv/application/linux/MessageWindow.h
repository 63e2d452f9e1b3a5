// A small window of the program's own that shows a message where the
// desktop has no dialog program: the text in X's fonts, drawn as UTF-8, and
// closed by a click, a key or its close button.
#pragma once

#include "norv/base/core/NarrowString.h"

namespace Norv {

// A locale every system has, in which X reads text as UTF-8.
constexpr char const* kMessageLocale = "C.UTF-8";
// X's fonts for the message, as a font set: the fixed font the X dialog
// draws with by default first, then any of a like size, then any at all.
constexpr char const* kMessageFontSet =
    "-misc-fixed-medium-r-semicondensed--13-*-*-*-*-*-*-*,-*-*-medium-r-*--*-120-*-*-*-*-*-*,*";

// Shows the message in a process of its own, which stays up after this
// program has ended and holds nothing of its input or output; true once the
// window is up, false when no window could be opened (no display).
bool ShowMessageWindow(NarrowString const& title, NarrowString const& text);

} // namespace Norv
