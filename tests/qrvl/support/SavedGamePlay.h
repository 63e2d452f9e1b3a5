// A saved game's body continued by the headless game as the game's Continue
// continues it, then played on: whatever the game's reader accepts must play
// on without a fault and without standing still.
#pragma once

#include <string>

namespace QuorvelTest {

enum class PlayedOn {
    // The reader refused the body.
    Refused,
    // Played for the ticks asked, or to the game's end.
    Played,
    // Nothing moved (the turn's state, the board's, whose turn it is, the
    // turns passed) for longer than any wait of the game.
    StoodStill,
    // The turn machine reported an impossible condition.
    Faulted,
};

// The kind of game a body is read as.
enum class SavedKind {
    Single,
    PassAndPlay,
    // A single game or, failing that, a pass-and-play one.
    Either,
};

struct PlayOnResult {
    PlayedOn outcome = PlayedOn::Refused;
    // The state the game went on from, and what went wrong, for a message.
    int loadedState = -1;
    // Played to the game's end: every player retired.
    bool ended = false;
    std::string what;
};

// Reads a saved game's body (what follows its version; its players as
// `version` wrote them) into a headless game of as many players as it names,
// as the kind of game asked, and plays it for `ticks`.
PlayOnResult PlayOnSaved(std::string const& body, int version, int ticks, SavedKind kind = SavedKind::Either);

} // namespace QuorvelTest
