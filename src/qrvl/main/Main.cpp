// The program's entry: the command line is checked before anything opens,
// then the engine's main function does the rest.
#include "norv/application/CommandLine.h"
#include "norv/application/sdl/SdlMain.h"
#include "qrvl/menu/screens/ResManager.h"

namespace {

// The exit status of a command line the game does not take.
constexpr int kRefusedStatus = 2;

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
    return SDL_main(argc, argv);
}
