// The settings page writes what was chosen and closes on "Back".
#include "qrvl/menu/screens/GuifSettingsMenu.h"

#include "qrvl/original/framework/FGApp.h"

namespace qrvl {

void GuifSettingsMenu::OnSend(Norv::NarrowString const& command, Norv::NarrowString const&)
{
    if (command != "Back")
        return;
    FGApp::SaveSettings();
    Back();
}

} // namespace qrvl
