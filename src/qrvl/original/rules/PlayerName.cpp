// The check of a player's name.
#include "qrvl/original/rules/PlayerName.h"

#include "qrvl/original/rules/PlayerEnums.h"

#include <cstdio>

namespace PlayerName {

namespace {

constexpr unsigned kLastCode = 0x10FFFF;
constexpr unsigned kFirstSurrogate = 0xD800;
constexpr unsigned kLastSurrogate = 0xDFFF;
constexpr unsigned kSpace = 0x20;
constexpr unsigned kDelete = 0x7F;
// Enough of a name to recognise it in a message; a long one is cut there.
constexpr int kMostQuotedBytes = 32;

struct CodeRange {
    unsigned first;
    unsigned last;
};

// What no name holds: controls (C0, DEL and C1); the characters that format
// the text or turn its direction round, which draw nothing and can turn
// the words round the name; separators other than the plain space; the
// letters that draw as blanks; and the private-use areas. From Unicode's
// tables, Cc, Cf, Zs, Zl, Zp and Co.
constexpr CodeRange kNoNameCharacters[] = {
    {0x0000, 0x001F},     {0x007F, 0x009F},   {0x00A0, 0x00A0},   {0x00AD, 0x00AD},   {0x0600, 0x0605},
    {0x061C, 0x061C},     {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
    {0x115F, 0x1160},     {0x1680, 0x1680},   {0x180E, 0x180E},   {0x2000, 0x200F},   {0x2028, 0x202F},
    {0x205F, 0x206F},     {0x2800, 0x2800},   {0x3000, 0x3000},   {0x3164, 0x3164},   {0xE000, 0xF8FF},
    {0xFEFF, 0xFEFF},     {0xFFA0, 0xFFA0},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F},   {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    {0xF0000, kLastCode},
};

bool IsNameCharacter(unsigned code)
{
    for (CodeRange const& range : kNoNameCharacters)
        if (code >= range.first && code <= range.last)
            return false;
    // Unicode's noncharacters: the last two codes of every plane, and a block
    // of the Arabic forms.
    bool const nonCharacter = (code & 0xFFFE) == 0xFFFE || (code >= 0xFDD0 && code <= 0xFDEF);
    return !nonCharacter;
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

} // namespace

bool IsValid(char const* text, int length)
{
    if (!text || length < 1 || length > PlayerEnums::kNameBytes - 1)
        return false;
    auto const* bytes = reinterpret_cast<unsigned char const*>(text);
    int characters = 0;
    bool afterSpace = true; // no space before the first character
    for (int at = 0; at < length;) {
        unsigned code = 0;
        int taken = 0;
        if (!Decode(bytes + at, length - at, code, taken))
            return false;
        bool const space = code == kSpace;
        if ((space && afterSpace) || (!space && !IsNameCharacter(code)))
            return false;
        afterSpace = space;
        at += taken;
        ++characters;
    }
    return !afterSpace && characters <= PlayerEnums::kNameCharacters;
}

std::string Fitted(char const* text)
{
    std::string fitted;
    int characters = 0;
    bool spaceDue = false;
    auto const* bytes = reinterpret_cast<unsigned char const*>(text ? text : "");
    int left = static_cast<int>(std::char_traits<char>::length(reinterpret_cast<char const*>(bytes)));
    while (left > 0) {
        unsigned code = 0;
        int taken = 0;
        bool const decoded = Decode(bytes, left, code, taken);
        if (!decoded)
            taken = 1;
        std::string const character(reinterpret_cast<char const*>(bytes), static_cast<size_t>(taken));
        bytes += taken;
        left -= taken;
        // Spaces between words stand as one; bytes that are no character,
        // and characters no name holds, go.
        if (decoded && code == kSpace) {
            spaceDue = !fitted.empty();
            continue;
        }
        if (!decoded || !IsNameCharacter(code))
            continue;
        std::string const next = spaceDue ? " " + character : character;
        int const added = spaceDue ? 2 : 1;
        if (characters + added > PlayerEnums::kNameCharacters
            || fitted.size() + next.size() > size_t(PlayerEnums::kNameBytes - 1))
            break;
        fitted += next;
        characters += added;
        spaceDue = false;
    }
    return fitted;
}

std::string Quoted(char const* text, int length)
{
    // Printable ASCII as it is; every other character by its code, and
    // bytes that are no UTF-8 one by one.
    std::string quoted = "\"";
    auto const* bytes = reinterpret_cast<unsigned char const*>(text ? text : "");
    char escape[16];
    for (int at = 0; at < length;) {
        if (at >= kMostQuotedBytes)
            return quoted + "\"... (" + std::to_string(length) + " bytes)";
        unsigned code = 0;
        int taken = 0;
        if (!Decode(bytes + at, length - at, code, taken)) {
            taken = 1;
            std::snprintf(escape, sizeof escape, "\\x%02X", bytes[at]);
        } else if (code >= kSpace && code < kDelete && code != '"' && code != '\\')
            std::snprintf(escape, sizeof escape, "%c", static_cast<char>(code));
        else
            std::snprintf(escape, sizeof escape, "\\u%04X", code);
        quoted += escape;
        at += taken;
    }
    return quoted + "\"";
}

} // namespace PlayerName
