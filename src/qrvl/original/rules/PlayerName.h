// What a player's name can be: what the name page makes, and what the game
// reads back from a saved game.
#pragma once

#include <string>

namespace PlayerName {

// One to seven characters of valid UTF-8 in the room a name has
// (PlayerEnums::kNameBytes with its terminator): letters, marks, digits,
// punctuation and symbols, with single spaces between words. No control,
// format, direction, separator or private-use character, nor one that draws
// as a blank; `length` counts the bytes, so a zero byte inside is refused.
bool IsValid(char const* text, int length);

// `text` made a name as IsValid takes it: the characters no name holds
// left out, the spaces at either end dropped and those between words made
// one, and cut to seven characters in PlayerEnums::kNameBytes with the
// terminator, between characters. A player is named with it, so that no
// name the game saves is one it refuses; empty when nothing is left.
std::string Fitted(char const* text);

// `length` bytes of a name, in quotes, for a message: every character
// outside printable ASCII written by its code, and a long one cut short.
std::string Quoted(char const* text, int length);

} // namespace PlayerName
