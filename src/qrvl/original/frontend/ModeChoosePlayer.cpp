// The player choice and set-up screens.
#include "qrvl/original/frontend/ModeChoosePlayer.h"

#include "guif/TextLine.h"
#include "norv/base/Lua.h"
#include "norv/base/core/LogLine.h"
#include "qrvl/menu/screens/FrameTime.h"
#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/menu/screens/HudPageScript.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/frontend/ModeStatus.h"
#include "qrvl/original/frontend/ModeYesNo.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/port/SoundManager.h"

#include <cstdio>

namespace {

// Runs the set-up pages (colour, character, name, number of players) and the lists of players to
// pick from, all within one mode. init gathers the players to list and loads five scripted
// screens; state says which page is current, and GetCurrentScreen maps it to a screen for drawing
// and input. Script callbacks go through Press to buttonSelected, which hands the id to the
// handler of the current page. Results leave through the engine's lastChoice. Questions are pushed
// as separate modes, and their answer is read back in activate, guided by quitAsked and
// abortAsked.
enum ScreenIndex { ColourScreen, CharacterScreen, NameScreen, NumberScreen, PlayersScreen };

// The order must match ScreenIndex, because initLuaScreens uses one index for both the script and
// the screen it fills.
constexpr char const* kScripts[] = {"menu/chooseColour.lua", "menu/choosePlayer.lua", "menu/enterName.lua",
                                    "menu/chooseNumPlayers.lua", "menu/chooseCharacterInPlay.lua"};
// The portrait backgrounds of the character page, in character order.
constexpr char const* kPortraitBackgrounds[PlayerEnums::kCharacters] = {
    "BernardBkg", "MaryBkg", "JohnBkg", "RachelBkg", "MalcolmBkg",
    "SarahBkg",   "BobBkg",  "JoanBkg", "ErnieBkg",  "ZoeBkg"};
// Time between two toggles, so a full on and off cycle takes 600 ms.
constexpr int kCursorBlinkMs = 300;

} // namespace

char const ModeChoosePlayer::className[] = "ModeChoosePlayer";

Norv::Lunar<ModeChoosePlayer>::RegType ModeChoosePlayer::methods[] = {
    {"BackKeyPressed", &ModeChoosePlayer::l_BackKeyPressed},
    {"OKKeyPressed", &ModeChoosePlayer::l_OKKeyPressed},
    {"ColorSelected", &ModeChoosePlayer::l_ColorSelected},
    {"PlayerSelected", &ModeChoosePlayer::l_PlayerSelected},
    {"NumPlayersSelected", &ModeChoosePlayer::l_NumPlayersSelected},
    {nullptr, nullptr},
};

ModeChoosePlayer::~ModeChoosePlayer()
{
    // The page scripts were given this object as their callback, so the screens are released while
    // it still exists.
    for (auto& screen : screens)
        screen.Release();
}

void ModeChoosePlayer::init(Player** players, Hud* gameHud, int current, int initFlags, char* nameBuffer,
                            int nameBytes)
{
    hud = gameHud;
    currentIndex = current;
    name.Attach(nameBuffer, nameBytes);
    quitAsked = abortAsked = false;
    qrvl::GuifHudManager::GetHudManager().HideHud();
    flags = initFlags;
    count = 0;
    for (int seat = 0; seat < Board::kMaxPlayers; ++seat) {
        // A null players array is allowed and leaves the list empty, which suits the set-up pages.
        Player* player = players ? players[seat] : nullptr;
        if (!player)
            continue;
        bool listedHere = true;
        // Tested before kFilter, so when both flags are set this rule alone decides who is listed.
        if (HasFlag(kPassAndPlay)) {
            // Every other player of the game.
            listedHere = seat != current && player->isPrepared();
        } else if (HasFlag(kFilter)) {
            // Under kFilter only computer players can be listed, and with kSetUp they must be
            // prepared as well.
            bool const eligible = player->isComputer() && (!HasFlag(kSetUp) || player->isPrepared());
            // A seat that is not a computer's becomes currentIndex, replacing the argument. With
            // several such seats the last one wins.
            if (!eligible && !player->isComputer())
                currentIndex = seat;
            // With kTile, players who hold no Quorvel cards are left out, as there is nothing to
            // take from them.
            listedHere = eligible && !(HasFlag(kTile) && player->getNumQuorvelCards() == 0);
        }
        if (!listedHere)
            continue;
        // listed and seats grow together, so a row number finds both the player and the real seat.
        // With current 1 and four prepared players under kPassAndPlay, the rows hold seats 0, 2
        // and 3, and row 1 means seat 2.
        listed[count] = player;
        seats[count++] = seat;
    }
    initCommon();
    // count must be final here, since each new screen's script receives it as numPlayers.
    initLuaScreens();
    // This mode picks its page now because activate skips that step under kPassAndPlay.
    if (HasFlag(kPassAndPlay))
        selectAScreen();
}

void ModeChoosePlayer::initCommon()
{
    shift = false;
    // Without kFilter the mode starts on the colour page with the world drawn behind it. With
    // kFilter the state is left for selectAScreen to set.
    if (!HasFlag(kFilter)) {
        state = ColourPage;
        if (QuorvelEngine* engine = qrvl::GetGameEngine())
            engine->setRenderWorld(true);
    }
    qrvl::HideSoftkeys();
    cursorTimer = kCursorBlinkMs;
    cursorShown = true;
}

// Creates the screens that do not exist yet. Those from an earlier init are kept, along with the
// numPlayers they were given, so ArrangePlayersList passes the present count separately.
void ModeChoosePlayer::initLuaScreens()
{
    for (int i = 0; i < 5; ++i) {
        if (screens[i])
            continue;
        screens[i] = new qrvl::TranslatableScreen(0, nullptr);
        Norv::Lua* lua = screens[i]->GetLua();
        // The global must be set before the script runs, or the script could not read numPlayers
        // while building its page.
        lua->PushNumber(count);
        lua->RegisterGlobal("numPlayers");
        qrvl::RunHudPageScript(lua, kScripts[i], this);
    }
    cursor = screens[NameScreen]->FindControl("PlayerNameCursor");
    // The cursor stands at the centre of the name field until a name is shown.
    if (cursor)
        cursorCentreX = cursor->GetX();
}

qrvl::TranslatableScreen* ModeChoosePlayer::GetCurrentScreen() const
{
    switch (state) {
    case ColourPage:
        return screens[ColourScreen].Get();
    case CharacterPage:
        return screens[CharacterScreen].Get();
    case NumberPage:
        return screens[NumberScreen].Get();
    case NamePage:
        return screens[NameScreen].Get();
    // The list states all share the one players screen; they differ in header, buttons and press
    // handling.
    default:
        return screens[PlayersScreen].Get();
    }
}

// Picks the page from the flags, and the order of the tests is the precedence: kTile wins over
// kSetUp, for example. Lists in ChooseList hide both Back and OK, so a row has to be picked; the
// opponents list shows both, and the remaining lists show only Back.
void ModeChoosePlayer::selectAScreen()
{
    if (HasFlag(kTile)) {
        state = ChooseList;
        FillPlayersList(FGStringManager::getString("S_HUM_CHOOSE_TOK"), true, true);
    } else if (HasFlag(kSetUp) && !HasFlag(kFilter)) {
        state = ColourPage;
    } else if (HasFlag(kOpponents)) {
        state = OpponentsList;
        FillPlayersList(FGStringManager::getString("S_YOUR_OPP"), false, false);
    } else if (HasFlag(kLawsuit)) {
        state = ChooseList;
        FillPlayersList(FGStringManager::getString("S_CHS_PLYR"), true, true);
    } else {
        state = HasFlag(kShareCard) ? ShareCardList : OverviewList;
        FillPlayersList(FGStringManager::getString("S_CHS_PLYR"), false, true);
    }
}

void ModeChoosePlayer::FillPlayersList(char const* header, bool hideBack, bool hideOK)
{
    Guif::Screen* screen = screens[PlayersScreen].Get();
    char control[32];
    // Controls count from 1 and rows from 0, so "Player2Frame" shows listed[1]. The loop runs over
    // the full number of seats in order to hide the frames beyond count.
    for (int n = 1; n <= Board::kMaxPlayers; ++n) {
        std::snprintf(control, sizeof control, "Player%dFrame", n);
        qrvl::ShowControl(screen, control, n <= count);
        if (n > count)
            continue;
        Player const* player = listed[n - 1];
        std::snprintf(control, sizeof control, "Player%dImage", n);
        qrvl::SetSpriteImage(screen, control, PlayerEnums::PictureAt(PlayerEnums::g_PlayerTabs, player->getCharacter()));
        std::snprintf(control, sizeof control, "Player%dSliderImage", n);
        qrvl::SetSpriteImage(screen, control, PlayerEnums::PictureAt(PlayerEnums::g_PlayerPegs, player->getCharacter()));
        std::snprintf(control, sizeof control, "Player%dImageBkg", n);
        qrvl::SetSpriteImage(screen, control, PlayerEnums::PictureAt(ColourEnums::g_ColourTabs, player->getColor()));
        std::snprintf(control, sizeof control, "Player%dName", n);
        qrvl::SetLineText(screen, control, player->getName(), true);
        char text[32];
        std::snprintf(control, sizeof control, "Player%dQuorvel", n);
        std::snprintf(text, sizeof text, "x%d", player->getNumQuorvelCards());
        qrvl::SetLineText(screen, control, text, true);
        std::snprintf(control, sizeof control, "Player%dMoney", n);
        GameUtil::getMoneyString(player->getCash(), text, sizeof text);
        qrvl::SetLineText(screen, control, text, true);
    }
    ArrangePlayersList(screen);
    if (header)
        qrvl::SetLineText(screen, "FrameHeader", header, true);
    qrvl::ShowControl(screen, "BackButton", !hideBack);
    qrvl::ShowControl(screen, "OKKey", !hideOK);
    // The list covers the world, which initCommon may have switched on, so its rendering is turned
    // off here.
    if (QuorvelEngine* engine = qrvl::GetGameEngine())
        engine->setRenderWorld(false);
}

void ModeChoosePlayer::ArrangePlayersList(Guif::Screen* screen)
{
    Norv::Lua* lua = screen ? screen->GetLua() : nullptr;
    if (!lua)
        return;
    // The stack height is noted and restored, so that whatever a failed call leaves behind does
    // not pile up over repeated fills. An error is logged and the cards stay where they were.
    int const top = lua_gettop(lua->GetState());
    lua->PushNumber(count);
    if (char const* error = lua->Call("ArrangePlayers", 1, 0))
        Norv::LogLine("ModeChoosePlayer", "Arranging the players' cards: %s", error);
    lua_settop(lua->GetState(), top);
}

void ModeChoosePlayer::activate()
{
    QuorvelMode::activate();
    qrvl::HideSoftkeys();
    QuorvelEngine* engine = qrvl::GetGameEngine();
    // ModeYesNo leaves 0 for yes. The value is read up front because the branches below overwrite
    // lastChoice, and it counts as an answer only if quitAsked or abortAsked is set.
    bool const yes = engine && engine->lastChoice == 0;
    if (quitAsked) {
        quitAsked = false;
        if (yes) {
            // The yes is replaced by kAnswerQuit, since a plain 0 would look like seat 0 to the
            // caller.
            engine->lastChoice = kAnswerQuit;
            qrvl::PopMode();
            SoundManager::GetInstance().Stop();
            return;
        }
    } else if (abortAsked) {
        abortAsked = false;
        if (yes) {
            engine->lastChoice = Back;
            qrvl::PopMode();
            SoundManager::GetInstance().Stop();
            return;
        }
    }
    // After a no, or on return from a status page, the page is chosen again and a list is refilled
    // with current money and card counts. Under kPassAndPlay the page set up by init is kept.
    if (!HasFlag(kPassAndPlay))
        selectAScreen();
    // A choice with nobody to choose is no choice: it leaves as Back does.
    if ((state == ChooseList || state == ShareCardList) && count == 0) {
        if (engine)
            engine->lastChoice = Back;
        qrvl::PopMode();
    }
}

void ModeChoosePlayer::deactivate()
{
    QuorvelMode::deactivate();
    qrvl::HideSoftkeys();
}

void ModeChoosePlayer::tick()
{
    qrvl::TranslatableScreen* screen = GetCurrentScreen();
    if (screen)
        screen->Update(qrvl::LastFrameMs() * 0.001);
    if (state != NamePage)
        return;
    cursorTimer -= qrvl::LastFrameMs();
    if (cursorTimer < 0) {
        // Adding the period keeps the overshoot, so the blink does not drift: with 10 ms left, a
        // 16 ms frame gives -6 and then 294.
        cursorTimer += kCursorBlinkMs;
        cursorShown = !cursorShown;
        if (cursor)
            cursor->SetVisibleFlag(cursorShown);
    }
}

void ModeChoosePlayer::drawSelf(Norv::Surface* surface)
{
    qrvl::TranslatableScreen* screen = GetCurrentScreen();
    if (!screen)
        return;
    // The pages follow one another within this mode: one shown again (Back
    // to the characters) tells its controls again, as after a mode's change.
    if (screen != drawnScreen) {
        screen->ReportControlsAgain();
        drawnScreen = screen;
    }
    screen->Render(surface, 0, 0);
}

void ModeChoosePlayer::onTouchUp(int x, int y, int id)
{
    if (qrvl::TranslatableScreen* screen = GetCurrentScreen())
        screen->OnTouchUp(x, y, id);
}

void ModeChoosePlayer::onTouchDown(int x, int y, int id)
{
    if (qrvl::TranslatableScreen* screen = GetCurrentScreen())
        screen->OnTouchDown(x, y, id);
}

// Outside the name page keys go straight to the screen. On the name page Shift is only remembered,
// keys that stand for a name character edit the name, and the rest go to the screen.
void ModeChoosePlayer::keyPressed(int key)
{
    qrvl::TranslatableScreen* screen = GetCurrentScreen();
    if (state != NamePage) {
        if (screen)
            screen->OnKeyDown(static_cast<Norv::KeyCode>(key));
        return;
    }
    if (key == Norv::KEY_SHIFT) {
        shift = true;
        return;
    }
    // An untouched name acts as if Shift were held, so its first letter becomes a capital.
    int const character = qrvl::NameCharacterForKey(key, shift || name.IsUntouched());
    if (character < 0) {
        if (screen)
            screen->OnKeyDown(static_cast<Norv::KeyCode>(key));
        return;
    }
    // Process returns the sound to play, or null for silence.
    if (char const* sound = name.Process(character))
        qrvl::PlayMenuSound(sound);
    UpdatePortraitName();
}

void ModeChoosePlayer::characterTyped(unsigned int typed)
{
    if (state != NamePage)
        return;
    // The first letter of a name is a capital, as with the letter keys.
    int const character = qrvl::NameCharacterForTyped(typed, name.IsUntouched());
    // Unlike keyPressed, a character that has no place in a name is not passed to the screen; it
    // enters Process as kIgnored.
    if (char const* sound = name.Process(character < 0 ? qrvl::NameEntry::kIgnored : character))
        qrvl::PlayMenuSound(sound);
    UpdatePortraitName();
}

void ModeChoosePlayer::keyReleased(int key)
{
    // The release is noted on any page, so Shift cannot stay held if the page changes in between.
    if (key == Norv::KEY_SHIFT)
        shift = false;
}

// Writes to the current screen, so state must already be NamePage. Called after each edit, it
// keeps the text, the cursor and the OK button in step.
void ModeChoosePlayer::UpdatePortraitName()
{
    Guif::Screen* screen = GetCurrentScreen();
    qrvl::SetLineText(screen, "PlayerName", name.Text(), true);
    // The name is centred and grows to both sides, so its right end lies half its width from the
    // centre. With the centre at 400 and a width of 100, the cursor goes to 453. The text has to
    // be set first, or the old width would be measured.
    if (Guif::TextLine* line = qrvl::FindTextLine(screen, "PlayerName"); line && cursor)
        cursor->SetX(cursorCentreX + line->GetTextWidth() / 2 + 3);
    qrvl::ShowControl(screen, "OKKey", name.HasVisibleCharacter());
    TestReport::Write("name %s", name.Text());
}

void ModeChoosePlayer::ShowNameEntryPortrait(int shownCharacter, int shownColour)
{
    Guif::Screen* screen = GetCurrentScreen();
    qrvl::SetSpriteImage(screen, "PlayerImage", PlayerEnums::PictureAt(PlayerEnums::g_PlayerTabs, shownCharacter));
    qrvl::SetSpriteImage(screen, "SliderImage", PlayerEnums::PictureAt(PlayerEnums::g_PlayerPegs, shownCharacter));
    qrvl::SetSpriteImage(screen, "PlayerImageBkg", PlayerEnums::PictureAt(ColourEnums::g_ColourTabs, shownColour));
}

// Paints the backgrounds on the current screen, so callers switch state to CharacterPage before
// calling it.
void ModeChoosePlayer::SetPortraitColours(int shownColour)
{
    for (char const* control : kPortraitBackgrounds)
        qrvl::SetSpriteImage(GetCurrentScreen(), control, PlayerEnums::PictureAt(ColourEnums::g_ColourTabs, shownColour));
}

void ModeChoosePlayer::AskToQuit()
{
    ModeYesNo* question = new ModeYesNo;
    question->init({{"S_CONFIRM_QUIT", {}}}, {}, {}, hud, false, false);
    qrvl::PushMode(question);
    // The answer comes later: when the question closes, activate sees this flag and takes
    // lastChoice as the reply.
    quitAsked = true;
}

void ModeChoosePlayer::playStep(Step step)
{
    qrvl::PlayMenuSound(step == Step::Forward ? "menu_open" : "frontend_back");
}

void ModeChoosePlayer::answer(int value)
{
    // Without an engine the answer is dropped without an error.
    if (QuorvelEngine* engine = qrvl::GetGameEngine())
        engine->lastChoice = value;
}

// The same id means different things by page: 1 may be a colour, a character, a number of players
// or a row, so state has to be consulted first.
void ModeChoosePlayer::buttonSelected(CGuiFrameTouchButton* button)
{
    int const id = button->id;
    switch (state) {
    case ColourPage: colourPagePressed(id); break;
    case CharacterPage: characterPagePressed(id); break;
    case NamePage: namePagePressed(id); break;
    case NumberPage: numberPagePressed(id); break;
    case OpponentsList: opponentsListPressed(id); break;
    case ChooseList:
    case ShareCardList: chooseListPressed(id); break;
    case OverviewList: overviewListPressed(id); break;
    default: break;
    }
}

void ModeChoosePlayer::colourPagePressed(int id)
{
    if (id == Back) {
        AskToQuit();
    } else if (id >= 0 && id < ColourEnums::kColours) {
        colour = id;
        playStep(Step::Forward);
        // The state changes before the painting, because SetPortraitColours works on whichever
        // screen is current.
        state = CharacterPage;
        SetPortraitColours(colour);
    }
}

void ModeChoosePlayer::characterPagePressed(int id)
{
    if (id == Back) {
        playStep(Step::Back);
        state = ColourPage;
    } else if (id >= 0 && id < PlayerEnums::kCharacters) {
        character = id;
        playStep(Step::Forward);
        // As on the colour page, the state comes first, so that the name and portrait calls below
        // reach the name screen.
        state = NamePage;
        char prefilled[32];
        // S_PLAYER_PREFIX is itself the format string and receives the number 1, so a translation
        // may hold at most one integer placeholder. The result is cut to 31 characters.
        std::snprintf(prefilled, sizeof prefilled, FGStringManager::getString("S_PLAYER_PREFIX"), 1);
        name.Prefill(prefilled);
        UpdatePortraitName();
        ShowNameEntryPortrait(character, colour);
    }
}

void ModeChoosePlayer::namePagePressed(int id)
{
    if (id == OK) {
        // Return on a name of spaces is no answer: OK is not offered.
        if (!name.HasVisibleCharacter())
            return;
        state = NumberPage;
        playStep(Step::Forward);
    } else if (id == Back) {
        state = CharacterPage;
        playStep(Step::Back);
        SetPortraitColours(colour);
    } else {
        // Ids other than OK and Back are taken as characters from the page's own keys and edit the
        // name just as typed ones do.
        if (char const* sound = name.Process(id))
            qrvl::PlayMenuSound(sound);
        UpdatePortraitName();
    }
}

void ModeChoosePlayer::numberPagePressed(int id)
{
    if (id == Back) {
        playStep(Step::Back);
        state = NamePage;
    } else if (id >= 1 && id <= Board::kMaxPlayers) {
        // lastChoice holds a single integer, so colour, character and number of players are packed
        // into one value. The name is not part of it.
        answer(GameScreens::packSetUp(colour, character, id));
        playStep(Step::Forward);
        qrvl::PopMode();
    }
}

void ModeChoosePlayer::opponentsListPressed(int id)
{
    // Rows of this list cannot be picked: ids other than OK and Back are ignored.
    if (id == OK) {
        answer(OK);
        qrvl::PopMode();
    } else if (id == Back) {
        AskToQuit();
    }
}

void ModeChoosePlayer::chooseListPressed(int id)
{
    if (id >= 0 && id < count) {
        // The answer is the seat, not the row, since skipped players make the two differ.
        answer(seats[id]);
        playStep(Step::Forward);
        // In ChooseList a Back press has no effect, so this is the way out of a filled list; only
        // ShareCardList asks whether to abort.
        qrvl::PopMode();
    } else if (id == Back && state == ShareCardList) {
        ModeYesNo* question = new ModeYesNo;
        question->init({{"S_ABORT_STWCARD", {}}}, {}, {}, hud, false, false);
        qrvl::PushMode(question);
        abortAsked = true;
    }
}

void ModeChoosePlayer::overviewListPressed(int id)
{
    if (id == Back) {
        // Back leaves lastChoice as it was, possibly still holding the seat viewed last.
        qrvl::PopMode();
    } else if (id >= 0 && id < count) {
        answer(seats[id]);
        playStep(Step::Forward);
        ModeStatus* status = new ModeStatus;
        // The status page opens above this list without a pop, so closing it returns here. The
        // comparison tells it whether the chosen player is the one at currentIndex.
        status->init(hud, listed[id], seats[id] == currentIndex, investOwners, investRefusal, ModeStatus::OnTabs);
        qrvl::PushMode(status);
    }
}

void ModeChoosePlayer::Press(int id)
{
    // The button lives only for this call, just to carry the id, so handlers may read it but must
    // not keep the pointer.
    CGuiFrameTouchButton button(id);
    buttonSelected(&button);
}

namespace {

// Reads the script's first argument and drops any fraction: 2.7 becomes 2.
int Argument(lua_State* L) { return static_cast<int>(Norv::Lua(L).CheckNumber(1)); }

} // namespace

int ModeChoosePlayer::l_BackKeyPressed(lua_State*)
{
    Press(Back);
    return 0;
}

int ModeChoosePlayer::l_OKKeyPressed(lua_State*)
{
    Press(OK);
    return 0;
}

int ModeChoosePlayer::l_ColorSelected(lua_State* L)
{
    // The number is not checked here; the handler of the current page tests its range and ignores
    // values that do not fit.
    Press(Argument(L));
    return 0;
}

int ModeChoosePlayer::l_PlayerSelected(lua_State* L)
{
    Press(Argument(L));
    return 0;
}

int ModeChoosePlayer::l_NumPlayersSelected(lua_State* L)
{
    // On the number page this is the count itself, starting at 1, not an index from 0.
    Press(Argument(L));
    return 0;
}
