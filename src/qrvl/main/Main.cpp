// The program's entry: the command line is checked and the user's folder
// held for this copy of the game before anything opens, then the engine's
// main function does the rest.
#include "norv/application/CommandLine.h"
#include "norv/application/sdl/SdlMain.h"
#include "qrvl/menu/screens/ResManager.h"
#include "qrvl/original/framework/FGApp.h"

namespace {

// The exit status of a command line the game does not take.
constexpr int kRefusedStatus = 2;
// The exit status of a copy started while another runs.
constexpr int kAlreadyRunningStatus = 1;

} // namespace

int main(int argc, char** argv)
{
    // The first of the sizes the game lays its screens out for is the smallest.
    qrvl::BaseResolution const smallest = qrvl::g_baseResolutionSize[0];
    switch (Norv::CheckCommandLine(argc, argv, {smallest.width, smallest.height})) {
    case Norv::CommandLineVerdict::HelpShown: return 0;
    case Norv::CommandLineVerdict::Refused: return kRefusedStatus;
    case Norv::CommandLineVerdict::Run: break;
    }
    // Another copy holds the keyboard of a full-screen window: this one's
    // window would wait for it, black, until the other ends.
    if (!FGApp::HoldUserFolder())
        return kAlreadyRunningStatus;
    return SDL_main(argc, argv);
}
