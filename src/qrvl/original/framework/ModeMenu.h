// The base of the menu modes: an old list of items, the selected one and a
// title. The scripted menus keep the list for the modes that still fill it.
#pragma once

#include "qrvl/original/framework/FGString.h"
#include "qrvl/original/framework/MenuButton.h"
#include "qrvl/original/framework/QuorvelMode.h"

class FGFont;

class ModeMenu : public QuorvelMode {
public:
    using QuorvelMode::init;
    virtual void init(bool)
    {
        selectedIndex = 0;
        if (items)
            items[0].selected = true;
    }

    MenuButton const* GetItems() const { return items; }
    int GetItemCount() const { return itemCount; }

protected:
    // Places every item at the window's centre: as wide as the widest of
    // their lines plus the width of "MM", half way down.
    void centreItems(FGFont const& font);

    MenuButton* items = nullptr;
    int itemCount = 0;
    int selectedIndex = 0;
    FGString title;
};
