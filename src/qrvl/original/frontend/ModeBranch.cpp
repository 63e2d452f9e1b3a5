// The fork question.
#include "qrvl/original/frontend/ModeBranch.h"

#include "norv/base/core/LogLine.h"
#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/menu/screens/FrameTime.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/FGModeManager.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/frontend/ChoiceScreenScript.h"
#include "qrvl/original/phone/text/CLocalise.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerJournal.h"

#include "norv/base/KeyCode.h"

#include <string>

namespace {

constexpr char const* kScriptFile = "menu/pathChoice.lua";

// The retirement homes' details depend on the tiles left; their screen
// gives them.
constexpr ModeBranch::Look kLooks[] = {
    {"S53_LEFT", "BRANCH_CONTINUE", "menu/gfx/books.png@linear", "menu/gfx/truckIcon.png@linear", "S53_LEFT_TEXT",
     "S53_RIGHT_TEXT"},
    {"S68_LEFT", "S68_RIGHT", "menu/gfx/iconGrad.png@linear", "menu/gfx/plusMoneyBig.png@linear", "S68_LEFT_TEXT",
     "S68_RIGHT_TEXT"},
    {"S91_LEFT", "BRANCH_CONTINUE", "menu/gfx/iconBaby.png@linear", "menu/gfx/truckIcon.png@linear", "S91_LEFT_TEXT",
     "S91_RIGHT_TEXT"},
    {"S120_RIGHT", "S120_LEFT", "menu/gfx/smlSpinnerUI.png@linear", "menu/gfx/iconComp.png@linear", "S120_RIGHT_TEXT",
     "S120_LEFT_TEXT"},
    {"S_YOU_RETIRE_LEFT", "S_YOU_RETIRE_RIGHT", "menu/gfx/JNL_MillionaireMansion_Small.png@linear",
     "menu/gfx/JNL_CountryEstate_Small.png@linear", nullptr, nullptr},
};
// The fork type is the index into both tables, so their rows must stay in the order of
// Branch::BranchType. Five rows accept types 0 to 4. A look added without its journal row leaves
// that row null, and the fork then writes no entry.
constexpr int kTypeCount = sizeof kLooks / sizeof kLooks[0];

// The journal events of the way taken: for answer 0, then for any other.
struct JournalEvents {
    char const* firstWay;
    char const* otherWay;
};
// The career change has an empty row because buttonSelected handles it apart, through the player's
// pending event.
constexpr JournalEvents kJournalEvents[kTypeCount] = {
    {"je_school_return", "je_path_of_quorvel"},
    {nullptr, nullptr},
    {"je_family_path", "je_path_of_quorvel_family"},
    {"je_safe_path", "je_risky_path"},
    {"je_millionaire_mansion", "je_country_estate"},
};

// A way's details wrap in the box under its picture.
void ShowDetails(Guif::Screen* screen, char const* name, char const* text)
{
    Guif::TextBox* details = qrvl::FindTextBox(screen, name);
    if (text && details)
        details->SetText(1, text);
    // A null text hides the box, so a fork without details shows no empty frame.
    qrvl::ShowControl(screen, name, text != nullptr);
}

} // namespace

char const ModeBranch::className[] = "ModeBranch";

// Lunar offers these methods to the script under the given names, so a name here must match the
// script's call. The null pair ends the table.
Norv::Lunar<ModeBranch>::RegType ModeBranch::methods[] = {
    {"PathChosen", &ModeBranch::l_PathChosen},
    {nullptr, nullptr},
};

// Null doubles as the sign of an unknown fork: init, tick, ShowLook and JournalEventFor all test
// it before they rely on the type.
ModeBranch::Look const* ModeBranch::LookOf(int type)
{
    return type >= 0 && type < kTypeCount ? &kLooks[type] : nullptr;
}

int ModeBranch::AnswerFor(int type, int id)
{
    // The risky path's look puts the S120 right text on the left and the left text on the right,
    // so the answer is turned round: id 1 gives 0, which the journal table lists as je_safe_path,
    // and id 0 gives 1, je_risky_path.
    if (type == Branch::RiskyPath)
        return id == 1 ? 0 : 1;
    return id;
}

char const* ModeBranch::JournalEventFor(int type, int answer)
{
    // The LookOf test also keeps the type within kJournalEvents, which has the same length.
    if (!LookOf(type) || type == Branch::ChangeCareer)
        return nullptr;
    return answer == 0 ? kJournalEvents[type].firstWay : kJournalEvents[type].otherWay;
}

void ModeBranch::init(Branch::BranchType branchType, Player* chooser, char const* left, char const* right)
{
    type = branchType;
    player = chooser;
    // Only the pointers are kept, so the texts must outlive the mode. Those from the look table
    // do, being string literals.
    leftText = left;
    rightText = right;
    if (!LookOf(type)) {
        // A fork the screen cannot show still has to be answered, or the
        // game would wait for ever.
        Norv::LogLine("Fork", "unknown fork type %d, taking the first way", type);
        // No screen is made on this way; tick finds the missing look and presses 0.
        return;
    }
    if (!screen)
        screen = qrvl::MakeChoiceScreen(this, kScriptFile);
    screen->FadeIn();
}

void ModeBranch::activate()
{
    // Coming back from the pause menu to leave the game, the question closes unanswered:
    // lastChoice and the journal stay as they were.
    if (pauseMenu.LeavingTheGame()) {
        QuorvelMode::activate();
        qrvl::PopMode();
        return;
    }
    // The bars slide off, and come back with the road's next HUD mode.
    qrvl::GuifHudManager& hudManager = qrvl::GuifHudManager::GetHudManager();
    hudManager.HideHudOverlay();
    hudManager.SwitchToBranchSubPage(type, leftText, rightText);
    // The look is set again on each activation, not just the first.
    if (screen)
        ShowLook();
    QuorvelMode::activate();
}

void ModeBranch::deactivate()
{
    qrvl::GuifHudManager::GetHudManager().LeaveCurrentSubPage();
    QuorvelMode::deactivate();
}

void ModeBranch::ShowLook()
{
    Look const* look = LookOf(type);
    if (!look)
        return;
    Guif::Screen* shown = screen.Get();
    qrvl::ShowControl(shown, "StopSign", branchHasStop(type));
    qrvl::SetLineText(shown, "LeftFrameHeader", look->leftHeader, false);
    qrvl::SetLineText(shown, "RightFrameHeader", look->rightHeader, false);
    qrvl::ShowControl(shown, "LeftButtonImage", true);
    qrvl::ShowControl(shown, "RightButtonImage", true);
    qrvl::SetSpriteImage(shown, "LeftButtonImage", look->leftImage);
    qrvl::SetSpriteImage(shown, "RightButtonImage", look->rightImage);
    // Only this fork's text has a place for the fee, so it is looked up and filled here, while the
    // other details are passed on as text ids.
    if (type == Branch::StartPath && leftText) {
        // Night school's card names what it costs.
        std::string const fee = GameUtil::getMoneyString(Board::kNightSchoolFee);
        char const* const args[] = {fee.c_str()};
        std::string const details = CLocalise::Fill(FGStringManager::getString(leftText), args, 1);
        ShowDetails(shown, "LeftFrameDetails", details.c_str());
    } else {
        ShowDetails(shown, "LeftFrameDetails", leftText);
    }
    ShowDetails(shown, "RightFrameDetails", rightText);
}

void ModeBranch::tick()
{
    if (!LookOf(type)) {
        // An unknown type is not inverted by AnswerFor, so this leaves 0 in lastChoice and pops
        // the mode, with no journal entry.
        Press(0);
        return;
    }
    // The screen counts in seconds: a frame of 16 ms advances it by 0.016.
    if (screen)
        screen->Update(Norv::NorvFloat(qrvl::LastFrameMs() / 1000.0f));
}

void ModeBranch::drawSelf(Norv::Surface* surface)
{
    // After resume, the mode underneath is drawn once before this screen; the flag then falls and
    // later frames draw the screen alone.
    if (drawCovered) {
        QuorvelEngine* engine = qrvl::GetGameEngine();
        if (FGMode* below = engine ? engine->getModeManager()->getPreviousMode(1) : nullptr)
            below->drawSelf(surface);
        drawCovered = false;
    }
    if (screen)
        screen->Render(surface, 0.0f, 0.0f);
}

// Taps wait for this screen's own slide only: another screen's slide left
// counted (one covered before it ended) must not keep the question closed.
void ModeBranch::onTouchUp(int x, int y, int id)
{
    if (screen && screen->CanReceiveEvents())
        screen->OnTouchUp(x, y, id);
}

void ModeBranch::onTouchDown(int x, int y, int id)
{
    if (screen)
        screen->OnTouchDown(x, y, id);
}

void ModeBranch::keyPressed(int key)
{
    // Escape is tested first, so the pause menu opens even while the screen takes no events.
    if (key == Norv::KEY_ESCAPE)
        pauseMenu.Open();
    else if (screen && screen->CanReceiveEvents())
        screen->OnKeyDown(static_cast<Norv::KeyCode>(key));
}

void ModeBranch::buttonSelected(CGuiFrameTouchButton* button)
{
    int const answer = AnswerFor(type, button->id);
    // The answer is stored before the pop, so it is already there when the mode below continues.
    if (QuorvelEngine* engine = qrvl::GetGameEngine())
        engine->lastChoice = answer;
    // The pop comes before the player test, so a question asked without a player still closes; it
    // just writes no journal.
    qrvl::PopMode();
    if (!player)
        return;
    if (type == Branch::ChangeCareer) {
        // Only the first way, changing career, leaves an event, and it is set as pending instead
        // of being entered now. The second way leaves nothing.
        if (answer == 0)
            player->setPendingJournalEvent(PlayerJournal::hashName("je_change_career"));
        return;
    }
    PlayerJournal* journal = player->getJournal();
    if (char const* event = JournalEventFor(type, answer); event && journal)
        journal->addEntry(PlayerJournal::hashName(event), player);
}

void ModeBranch::Press(int id)
{
    // A temporary button carries the id, so the script's choice and the automatic one go through
    // the same code as a real button.
    CGuiFrameTouchButton button(id);
    buttonSelected(&button);
}

int ModeBranch::l_PathChosen(lua_State* L)
{
    Press(static_cast<int>(luaL_checknumber(L, 1)));
    // Lua reads this as the number of results: none.
    return 0;
}
