// What a player's name can be: what the name page makes, and what the game
// reads back from a saved game.
#pragma once

#include <string>

namespace PlayerName {

// One to seven characters of valid UTF-8 in the room a name has
// (PlayerEnums::kNameBytes with its terminator), none of them a control
// character; `length` counts the bytes, so a zero byte inside is refused.
bool IsValid(char const* text, int length);

// The longest start of `text` a name has room for: seven characters at most,
// in PlayerEnums::kNameBytes with the terminator, cut between characters. A
// player is named with it, so that no name the game saves is one it refuses.
std::string Fitted(char const* text);

} // namespace PlayerName
