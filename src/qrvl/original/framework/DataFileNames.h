// The files the game keeps in the player's data folder: the settings, the
// program's registry, the high scores and one saved game of each kind.
#pragma once

namespace DataFileNames {

constexpr char const* kOptions = "options.dat";
constexpr char const* kRegistry = "registry.xml";
constexpr char const* kHighScores = "highscore.sav";
constexpr char const* kSingleSave = "quorvel.sav";
constexpr char const* kPassAndPlaySave = "quorvelpnp.sav";
constexpr char const* kPartySave = "quorvelparty.sav";
// The saved games in the order of SaveGame's types.
constexpr char const* kSaves[] = {kSingleSave, kPassAndPlaySave, kPartySave};

} // namespace DataFileNames
