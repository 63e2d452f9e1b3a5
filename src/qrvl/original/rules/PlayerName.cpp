// The check of a player's name.
#include "qrvl/original/rules/PlayerName.h"

#include "qrvl/original/phone/text/CLocalise.h"
#include "qrvl/original/rules/PlayerEnums.h"

namespace PlayerName {

namespace {

constexpr unsigned kLastCode = 0x10FFFF;
constexpr unsigned kFirstSurrogate = 0xD800;
constexpr unsigned kLastSurrogate = 0xDFFF;
// C0, DEL and C1.
constexpr unsigned kFirstPrintable = 0x20;
constexpr unsigned kDelete = 0x7F;
constexpr unsigned kLastC1 = 0x9F;

bool IsControl(unsigned code)
{
    return code < kFirstPrintable || (code >= kDelete && code <= kLastC1);
}

// The character at `text`, its bytes counted into `bytes`; false for bytes
// that are no UTF-8 (a stray continuation, a sequence cut short, an overlong
// form, a surrogate or a code past Unicode's last).
bool Decode(unsigned char const* text, int left, unsigned& code, int& bytes)
{
    unsigned char const lead = text[0];
    unsigned least;
    if (lead < 0x80) {
        code = lead;
        bytes = 1;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        code = lead & 0x1F;
        bytes = 2;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        code = lead & 0x0F;
        bytes = 3;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        code = lead & 0x07;
        bytes = 4;
        least = 0x10000;
    } else {
        return false;
    }
    if (bytes > left)
        return false;
    for (int i = 1; i < bytes; ++i) {
        if ((text[i] & 0xC0) != 0x80)
            return false;
        code = (code << 6) | (text[i] & 0x3F);
    }
    return code >= least && code <= kLastCode && (code < kFirstSurrogate || code > kLastSurrogate);
}

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

bool IsValid(char const* text, int length)
{
    if (!text || length < 1 || length > PlayerEnums::kNameBytes - 1)
        return false;
    auto const* bytes = reinterpret_cast<unsigned char const*>(text);
    int characters = 0;
    for (int at = 0; at < length;) {
        unsigned code = 0;
        int taken = 0;
        if (!Decode(bytes + at, length - at, code, taken) || IsControl(code))
            return false;
        at += taken;
        ++characters;
    }
    return characters <= PlayerEnums::kNameCharacters;
}

std::string Fitted(char const* text)
{
    std::string fitted;
    int characters = 0;
    for (char const* at = text ? text : ""; *at; ++at) {
        if (!IsContinuation(*at) && ++characters > PlayerEnums::kNameCharacters)
            break;
        fitted += *at;
    }
    // A character cut by the room's end goes whole.
    char room[PlayerEnums::kNameBytes];
    CLocalise::CopyOut(fitted, room, sizeof room);
    return room;
}

} // namespace PlayerName
