// Number and colour reading shared by controls and graphic items.
#include "guif/ItemValues.h"

#include "guif/Screen.h"
#include "norv/base/Lua.h"
#include "norv/base/core/LogLine.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Guif {

namespace {

// Runs "return (text)" in the screen's script; false when it fails or gives
// no number. The script's stack is left as it was.
bool Evaluate(Norv::Lua& lua, char const* text, double& result)
{
    lua_State* L = lua.GetState();
    int const top = lua_gettop(L);
    // The brackets also cut several results down to one. The text "100 / 2 + 5" runs as "return
    // (100 / 2 + 5)" and gives 55.
    Norv::NarrowString const chunk = Norv::NarrowString("return (") + text + ")";
    lua.Execute(chunk.c_str());
    // Comparing with the old top keeps a value that was already on the stack from being taken for
    // the result.
    bool const ok = lua_gettop(L) > top && lua_isnumber(L, top + 1);
    if (ok)
        result = lua_tonumber(L, top + 1);
    // Reset on success and failure alike, and only after the result has been read from the stack.
    lua_settop(L, top);
    if (!ok)
        Norv::LogLine("Guif", "'%s' gives no number", text);
    return ok;
}

// Uses the screen and its script unchecked, so HasScript must have been true.
bool EvaluateWithScreen(Norv::XmlIt const& element, Screen* screen, double& result)
{
    char const* text = element.GetContent();
    return text && Evaluate(*screen->GetLua(), text, result);
}

bool HasScript(Screen* screen)
{
    return screen && screen->GetLua() && screen->GetLua()->GetState();
}

// Plain parsing without a script, else the script's number converted.
template <class T, class Conversion>
bool ReadNumberAs(Norv::XmlIt const& element, Screen* screen, T& value, Conversion convert)
{
    if (!element)
        return false;
    // With a script even a plain "12" runs as Lua; there is no fallback to plain parsing when that
    // fails.
    if (!HasScript(screen))
        return element.GetContent(value);
    double result = 0;
    if (!EvaluateWithScreen(element, screen, result))
        return false;
    value = convert(result);
    return true;
}

} // namespace

bool ReadNumber(Norv::XmlIt const& element, Screen* screen, Norv::NorvFloat& value)
{
    return ReadNumberAs(element, screen, value, [](double result) { return static_cast<Norv::NorvFloat>(result); });
}

bool ReadNumber(Norv::XmlIt const& element, Screen* screen, int& value)
{
    return ReadNumberAs(element, screen, value, TruncateToInt);
}

bool ReadColor(Norv::XmlIt const& element, Norv::Color& value)
{
    if (!element)
        return false;
    struct Component {
        char const* name;
        std::uint8_t* byte;
    };
    Component const components[] = {
        {"r", &value.red}, {"g", &value.green}, {"b", &value.blue}, {"a", &value.alpha}};
    for (Component const& component : components) {
        // Read as an int so that 300 can be clamped to 255; straight into a byte it would wrap to
        // 44.
        int level = 0;
        if (Norv::XmlIt(element, component.name).GetContent(level))
            *component.byte = static_cast<std::uint8_t>(std::clamp(level, 0, 255));
    }
    // True means the element exists, even if none of its components could be read.
    return true;
}

int TruncateToInt(double value)
{
    // NaN fails both comparisons below, and casting it or an out-of-range double to int is
    // undefined, so these cases are settled before the cast.
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(value);
}

unsigned char AlphaByte(int alpha)
{
    return static_cast<unsigned char>(std::clamp(alpha, 0, 255));
}

} // namespace Guif
