// The tap-to-play bar.
#include "qrvl/menu/hud/CGuifPageTapToPlay.h"

#include "norv/base/core/LogLine.h"
#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/menu/hud/HudImages.h"
#include "qrvl/menu/screens/HudPageScript.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/FGModeManager.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/rules/BoardPresenter.h"
#include "qrvl/original/rules/Player.h"

#include <cmath>

namespace qrvl {

namespace {

// Shows the tap-to-play bar for one player and hands over the turn when it is tapped.
// SetPlayerName fills in the message, pictures and wheel permission. The slide decides whether the
// screen is drawn and whether it receives touches. A touch passes through the script to BarTapped
// and on to OnBarPressed, which informs the mode stack, the HUD manager, the player and the wheel.
constexpr char const* kTapToPlayScript = "menu/tapToPlay.lua";

} // namespace

char const CGuifPageTapToPlay::className[] = "CGuifPageTapToPlay";

Norv::Lunar<CGuifPageTapToPlay>::RegType CGuifPageTapToPlay::methods[] = {
    {"BarTapped", &CGuifPageTapToPlay::l_BarTapped},
    {nullptr, nullptr},
};

CGuifPageTapToPlay::CGuifPageTapToPlay() : screen(new TranslatableScreen(0, nullptr))
{
    RunHudPageScript(screen->GetLua(), kTapToPlayScript, this);
    button = HudHitBox::Of(screen.Get(), "TapToPlayButton");
    if (button.IsEmpty() || !FindTextLine(screen.Get(), "TapMessage"))
        Norv::LogLine("Tap-to-play bar", "%s lacks some of its controls", kTapToPlayScript);
}

std::string CGuifPageTapToPlay::TapMessage(char const* pattern, char const* name)
{
    // A null pattern gives an empty message, and a null name simply removes the placeholder.
    std::string message = pattern ? pattern : "";
    std::string::size_type const at = message.find("%s");
    // Only the first placeholder is replaced: "%s, tap! %s" with "Ann" becomes "Ann, tap! %s". A
    // "%s" inside the name stays as plain text too, as there is no second search.
    if (at != std::string::npos)
        message.replace(at, 2, name ? name : "");
    return message;
}

void CGuifPageTapToPlay::SetPlayerName(Player* player)
{
    if (!player)
        return;
    // The flag in the player's journal picks the message that also offers the spin.
    char const* id = (player->getJournalFlags() & Player::kJournalChosePath) ? "S_TAP_OR_SPIN" : "S_PLAYER_TAP_TO_PLAY";
    SetLineText(screen.Get(), "TapMessage", TapMessage(FGStringManager::getString(id), player->getName()), true);
    SetSpriteImage(screen.Get(), "PlayerImage", TabImageOf(player->getCharacter()));
    SetSpriteImage(screen.Get(), "SliderImage", PegImageOf(player->getCharacter()));
    SetSpriteImage(screen.Get(), "PlayerImageBkg", TabBackgroundOf(player->getColor()));
    // A player who has tapped before may tap the wheel at once, unless it
    // still turns from the last spin.
    BoardPresenter& wheel = GameScreens::Get().presenter();
    wheel.allowTouchSpin(player->isTapped() && !wheel.isWheelSpinning());
}

void CGuifPageTapToPlay::OnBarPressed()
{
    // The modes hear of the tap first; only then do the HUD mode, the player's tapped flag and the
    // wheel change.
    CGuiFrameTouchButton button(kTapToPlayButton);
    if (QuorvelEngine* engine = GetGameEngine())
        engine->getModeManager()->buttonSelected(&button);
    GuifHudManager& manager = GuifHudManager::GetHudManager();
    manager.SetHudMode(modeOnTap);
    // SetPlayerName reads this flag on a later turn to allow a touch spin without another tap on
    // the bar.
    if (Player* player = manager.GetCurrentPlayer())
        player->setTapped(true);
    GameScreens::Get().presenter().allowTouchSpin(true);
}

int CGuifPageTapToPlay::l_BarTapped(lua_State*)
{
    OnBarPressed();
    return 0;
}

void CGuifPageTapToPlay::Update(int ms) { slide.Update(ms); }

void CGuifPageTapToPlay::drawSelf(Norv::Surface* surface)
{
    if (slide.GetPosition() == 0)
        return;
    // The screen is drawn lower by the slide's drop, which is worked out from the surface height;
    // without a surface that height counts as 0.
    screen->Render(surface, 0.0f, static_cast<float>(slide.Drop(surface ? surface->GetHeight() : 0)));
}

void CGuifPageTapToPlay::onTouchUp(int x, int y, int id)
{
    if (slide.IsOnScreen())
        screen->OnTouchUp(x, y, id);
}

bool CGuifPageTapToPlay::Contains(int x, int y) const
{
    return button.Contains(x, y);
}

} // namespace qrvl
