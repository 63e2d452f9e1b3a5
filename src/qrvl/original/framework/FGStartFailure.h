// The messages that tell the player the game cannot start: for want of its
// own files, or because another copy of it is running. Started from the
// desktop, nobody reads the program's error output, and the game's own
// drawing needs the files that may be missing: a dialog says it, in the
// desktop's language.
#pragma once

#include "norv/base/core/NarrowString.h"

#include <vector>

class FGStartFailure {
public:
    static constexpr char const* kTitle = "Quorvel";

    // The message naming the files (one path a line), in the language of
    // the code ("fr", "en-GB"...) when it is one of the game's, else English.
    static Norv::NarrowString text(std::vector<Norv::NarrowString> const& paths, Norv::NarrowString const& languageCode);
    // The message that another copy of the game is running, in that language.
    static Norv::NarrowString alreadyRunningText(Norv::NarrowString const& languageCode);
    // Shows the message; false when no dialog could be shown.
    static bool tell(std::vector<Norv::NarrowString> const& paths);
    static bool tellAlreadyRunning();
};
