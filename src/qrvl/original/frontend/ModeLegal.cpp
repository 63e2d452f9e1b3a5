// The help-and-about menu.
#include "qrvl/original/frontend/ModeLegal.h"

#include "qrvl/menu/screens/GuifInfoMenu.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/framework/PresentationHooks.h"
#include "qrvl/original/frontend/BrowserLink.h"
#include "qrvl/original/frontend/ModeHelp.h"
#include "qrvl/original/frontend/ModeYesNo.h"
#include "qrvl/original/phone/text/CLocalise.h"

// Runs a menu whose questions are answered later: a button pushes a question on top and records in
// state which one is open, and activate reads the answer from the engine when the menu comes back.
// Opening a web document takes two yeses, with address holding its target in between.
ModeLegal::ModeLegal() : qrvl::GuifMenu("menu/helpAndAboutMenu.lua")
{
    MapButton("AboutButton", About);
    MapButton("EndUSerLicenceAgreementButton", Licence);
    MapButton("PrivacyPolicyButton", Privacy);
    MapButton("TermsOfServiceButton", Terms);
    MapButton("GameHelpButton", GameHelp);
    MapButton("EnableUsageSharingButton", UsageSharing);
    MapButton("BackButton", Back);
}

void ModeLegal::init() { qrvl::HideSoftkeys(); }

// Returns at once, without an answer. The caller has to set state, or activate can't tell what the
// next choice refers to.
void ModeLegal::askQuestion(char const* textId)
{
    ModeYesNo* question = new ModeYesNo;
    question->init({{textId, {}}}, {}, {}, nullptr, false, false);
    qrvl::PushMode(question);
}

void ModeLegal::startAbout()
{
    qrvl::HideSoftkeys();
    char const* version = PresentationHooks::Get().GetAppVersion();
    std::string const text =
        CLocalise::Fill(FGStringManager::getString("S_ABOUT_TEXT_I3D"), &version, 1);
    Show(new qrvl::GuifInfoMenu("S_ABOUT", text.c_str(), qrvl::GuifInfoMenu::Green));
}

// Keeps only the pointer in address, so the string has to outlive both questions.
void ModeLegal::startURL(char const* id)
{
    qrvl::HideSoftkeys();
    address = FGStringManager::getString(id);
    askQuestion("S_LAUNCH_BROWSER");
    state = FirstBrowserQuestion;
}

void ModeLegal::startUsageSharing()
{
    qrvl::HideSoftkeys();
    askQuestion("S_ENABLE_USAGE_QUESTION");
    state = UsageQuestion;
}

void ModeLegal::buttonSelected(CGuiFrameTouchButton* button)
{
    switch (button->id) {
    case Back:
        // With something recorded as open, Back only clears that; it leaves the menu when state is
        // None.
        if (state != None) {
            state = None;
        } else {
            if (QuorvelEngine* engine = qrvl::GetGameEngine())
                engine->negativeSoftkeyShow(false);
            qrvl::PopMode();
        }
        qrvl::PlayMenuSound("frontend_back");
        return;
    case About:
        startAbout();
        state = AboutShown;
        break;
    case Licence:
        startURL("S_EULA_URL");
        break;
    case Privacy:
        startURL("S_PRIVACYPOLICY_URL");
        break;
    case Terms:
        startURL("S_TERMSOFSERVICE_URL");
        break;
    case GameHelp:
        ModeHelp::Open();
        break;
    case UsageSharing:
        startUsageSharing();
        break;
    default:
        break;
    }
    qrvl::PlayMenuSound("fe_select");
}

// Runs each time the menu is shown, also after a closed question. A choice of 0 is yes, and it
// counts only together with state, as lastChoice may stem from some other question.
void ModeLegal::activate()
{
    GuifMenu::activate();
    QuorvelEngine* engine = qrvl::GetGameEngine();
    bool const yes = engine && engine->lastChoice == 0;
    if (state == FirstBrowserQuestion && yes) {
        askQuestion("S_SURE_QUIT");
        state = SecondBrowserQuestion;
        // Leaves before the reset below, which would forget that the second question is open.
        return;
    }
    if (state == SecondBrowserQuestion && yes && address)
        qrvl::FollowWebLink(address);
    // A no, a finished link or any other return ends here, so an old question can't claim a later
    // answer.
    state = None;
}
