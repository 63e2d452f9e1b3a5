// A family event's card.
#include "qrvl/original/frontend/EventCard.h"

#include "qrvl/menu/screens/FrameTime.h"
#include "qrvl/menu/screens/LuaHelper.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/FGStringManager.h"

#include "guif/TextBox.h"

// Builds the card's screen from its script on the first Show and reuses it afterwards, changing
// only the header, words and picture. The shown flag links the methods: Show sets it after the
// screen is filled, Hide clears it, and Draw does nothing without it.
void EventCard::Show(char const* headerId, char const* textId, char const* picture)
{
    if (!screen) {
        screen = new qrvl::TranslatableScreen(0, nullptr);
        screen->SetPageName("EventCard");
        qrvl::LuaHelper::runScreenScript(screen->GetLua(), "menu/event.lua",
                                         [](Norv::Lua* lua) { qrvl::LuaHelper::setupLuaGlobals(lua); });
    }
    Guif::Screen* card = screen.Get();
    qrvl::SetLineText(card, "FrameHeader", FGStringManager::getString(headerId), true);
    if (Guif::TextBox* words = qrvl::FindTextBox(card, "FrameDescription"))
        words->SetText(1, textId);
    qrvl::SetSpriteImage(card, "EventIcon", picture);
    screen->FadeIn();
    shown = true;
}

void EventCard::Hide()
{
    // Hide may come before any Show, when there is no screen yet.
    if (screen)
        screen->Hide();
    shown = false;
}

void EventCard::Draw(Norv::Surface* surface)
{
    // Only Show sets the flag, after creating the screen, so past this test the screen exists.
    if (!shown)
        return;
    // Update takes seconds, so a frame of 20 ms is passed as 0.02. It runs before Render so that
    // the drawn frame includes this step.
    screen->Update(Norv::NorvFloat(qrvl::LastFrameMs() / 1000.0f));
    screen->Render(surface, 0.0f, 0.0f);
}
