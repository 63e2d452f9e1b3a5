// The pass-and-play set-up.
#include "qrvl/original/frontend/ModePNPChoosePlayer.h"

#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/game/PNPPlayerInfo.h"
#include "qrvl/original/rules/PlayerEnums.h"

#include <cstdio>
#include <string>

namespace {

// Walks the players through colour, character and name pages after one page for their number,
// filling the record at the current index. Each page handler checks the id, updates the record and
// the offered controls, then sets the next state and title. A finished name moves the index on,
// and Back undoes one page at a time, across players too. A colour or character is withdrawn
// exactly while some player's entry in the record holds it, so both must change together.
constexpr int kFirstCount = 2;
// A control that is not offered is drawn faded.
constexpr int kOfferedAlpha = 255;
constexpr int kWithdrawnAlpha = 80;
// The number words of the first four players.
constexpr char const* kNumberWords[] = {"S_ONE", "S_TWO", "S_THREE", "S_FOUR"};

} // namespace

void ModePNPChoosePlayer::init(Player** players, Hud* gameHud, PNPPlayerInfo* record)
{
    hud = gameHud;
    flags = kPassAndPlay;
    quitAsked = abortAsked = false;
    count = 0;
    for (int seat = 0; seat < Board::kMaxPlayers; ++seat)
        listed[seat] = players ? players[seat] : nullptr;
    initCommon();
    state = NumberPage;
    qrvl::GuifHudManager::GetHudManager().HideHud();
    info = record;
    index = 0;
    info->count = kFirstCount;
    // -1 marks a choice not yet made; a player on the colour page has it in both entries.
    for (int i = 0; i < Board::kMaxPlayers; ++i)
        info->colour[i] = info->character[i] = -1;
    initLuaScreens();
    // A game passed round needs two people at least.
    qrvl::ShowControl(GetCurrentScreen(), "Number1", false);
    // Screen 0 holds the colour controls and screen 1 the character controls; all start on offer
    // because nobody has chosen.
    for (int c = 0; c < ColourEnums::kColours; ++c)
        Offer(0, "Colour", c, true);
    for (int c = 0; c < PlayerEnums::kCharacters; ++c)
        Offer(1, "Character", c, true);
}

void ModePNPChoosePlayer::Offer(int screen, char const* prefix, int which, bool offered)
{
    char control[32];
    std::snprintf(control, sizeof control, "%s%d", prefix, which);
    qrvl::SetControlActive(screens[screen].Get(), control, offered);
    qrvl::SetControlAlpha(screens[screen].Get(), control, offered ? kOfferedAlpha : kWithdrawnAlpha);
}

void ModePNPChoosePlayer::ShowTitle(char const* textId)
{
    std::string title = FGStringManager::getString("S_PLAYER");
    // There are four number words, so a fifth or later player gets the title without one instead
    // of a read past the table.
    if (index < 4) {
        title += ' ';
        title += FGStringManager::getString(kNumberWords[index]);
    }
    title += ": ";
    title += FGStringManager::getString(textId);
    qrvl::SetLineText(GetCurrentScreen(), "TitleTextLine", title, true);
}

void ModePNPChoosePlayer::EnterName()
{
    state = NamePage;
    name.Attach(info->name[index], PlayerEnums::kNameBytes);
    name.Resume(info->defaultName[index]);
    UpdatePortraitName();
    ShowNameEntryPortrait(info->character[index], info->colour[index]);
    ShowTitle("S_ENTER_NAME");
}

void ModePNPChoosePlayer::numberPagePressed(int id)
{
    if (id == Back) {
        AskToQuit();
    } else if (id >= kFirstCount && id <= Board::kMaxPlayers) {
        count = info->count = id;
        state = ColourPage;
        ShowTitle("S_CHS_COLOR");
        playStep(Step::Forward);
    }
}

void ModePNPChoosePlayer::colourPagePressed(int id)
{
    if (id == Back) {
        playStep(Step::Back);
        // The first player has nobody before them and returns to the number page. Otherwise the
        // index must drop before EnterName, which reads the previous player's name, character and
        // colour through it.
        if (index == 0) {
            state = NumberPage;
        } else {
            --index;
            EnterName();
        }
    } else if (id >= 0 && id < ColourEnums::kColours) {
        info->colour[index] = colour = id;
        Offer(0, "Colour", id, false);
        state = CharacterPage;
        SetPortraitColours(colour);
        ShowTitle("S_CHS_CHARACTER");
        playStep(Step::Forward);
    }
}

void ModePNPChoosePlayer::characterPagePressed(int id)
{
    if (id == Back) {
        // The control is named from the recorded colour, so it has to be offered again before the
        // entry becomes -1.
        Offer(0, "Colour", info->colour[index], true);
        info->colour[index] = -1;
        state = ColourPage;
        ShowTitle("S_CHS_COLOR");
        playStep(Step::Back);
    } else if (id >= 0 && id < PlayerEnums::kCharacters) {
        info->character[index] = character = id;
        Offer(1, "Character", id, false);
        char prefilled[32];
        // Players are numbered from 1 on screen, so index 0 is given 1. This runs at every choice
        // of character and replaces a name typed before going back.
        std::snprintf(prefilled, sizeof prefilled, FGStringManager::getString("S_PLAYER_PREFIX"), index + 1);
        qrvl::NameEntry::CopyWhole(info->name[index], PlayerEnums::kNameBytes, prefilled);
        info->defaultName[index] = true;
        EnterName();
        playStep(Step::Forward);
    }
}

void ModePNPChoosePlayer::namePagePressed(int id)
{
    if (id == Back) {
        playStep(Step::Back);
        Offer(1, "Character", info->character[index], true);
        info->character[index] = -1;
        state = CharacterPage;
        // After stepping back from a later player, colour still holds that player's last pick, so
        // it is reloaded from the record for the portraits.
        colour = info->colour[index];
        SetPortraitColours(colour);
        ShowTitle("S_CHS_CHARACTER");
    } else if (id == OK) {
        if (!name.HasVisibleCharacter())
            return;
        playStep(Step::Forward);
        info->defaultName[index] = name.IsUntouched();
        // With two players, index 0 becomes 1 and the colour page follows; index 1 becomes 2,
        // which equals the count and ends the set-up.
        if (++index >= info->count) {
            answer(kAnswerPlayersChosen);
            qrvl::PopMode();
        } else {
            state = ColourPage;
            ShowTitle("S_CHS_COLOR");
        }
    } else {
        // A key typed into the name.
        ModeChoosePlayer::namePagePressed(id);
    }
}
