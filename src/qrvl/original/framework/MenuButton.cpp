// The old list menus' item.
#include "qrvl/original/framework/MenuButton.h"

#include "norv/base/core/LogLine.h"
#include "qrvl/original/framework/FGStringManager.h"

void MenuButton::init(char const* stringId, int buttonId) { initLiteral(FGStringManager::getString(stringId), buttonId, nullptr); }

void MenuButton::initLiteral(char const* text, int buttonId, FGFont*)
{
    // Only the pointer is stored, so the text must outlive the item; those from getString do.
    // Resetting lineCount to 1 drops lines added earlier.
    lines[0] = text;
    id = buttonId;
    x = y = 0;
    selected = false;
    hasExtraLines = false;
    enabled = true;
    lineCount = 1;
}

void MenuButton::addText(char const* stringId) { addTextLiteral(FGStringManager::getString(stringId)); }

void MenuButton::addTextLiteral(char const* text)
{
    // lineCount is also the next free index: at 3 the last slot is filled, at 4 the line is
    // refused.
    if (lineCount > kMaxAddedLines) {
        Norv::LogLine("MenuButton", "no room for another line");
        return;
    }
    lines[lineCount++] = text;
    hasExtraLines = true;
}
