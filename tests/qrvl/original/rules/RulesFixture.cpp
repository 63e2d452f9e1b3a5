// The in-memory game of the rules tests.
#include "RulesFixture.h"

#include "norv/vfs/Vfs.h"

#include <gtest/gtest.h>

TestEngine::TestEngine()
{
    Norv::Vfs::Initialize();
    Norv::MountNative(Norv::PosixPath(NORV_TEST_SOURCE_DIR "/../../../../data/board/"), "", 0);
    RulesEngine::install(this);
}

// Undoes the constructor in reverse, so the engine is uninstalled before the file system shuts
// down.
TestEngine::~TestEngine()
{
    RulesEngine::install(nullptr);
    Norv::Vfs::Shutdown();
}

bool RecordingPresenter::sawPopup(std::string const& id) const
{
    for (std::string const& seen : popups) {
        if (seen == id)
            return true;
    }
    return false;
}

// Uses up the scripted numbers from the front: with {1, 8}, calls give 1, then 8, then the base
// class's number.
int RecordingPresenter::getValuePointedTo()
{
    if (wheel.empty())
        return BoardPresenter::getValuePointedTo();
    int value = wheel.front();
    wheel.erase(wheel.begin());
    return value;
}

RulesFixture::RulesFixture(int numPlayers, unsigned seed)
    : HeadlessGame(numPlayers, seed, presenter, screens)
{
}

// Equal indices give 0; `to` must lie ahead of `from` on the `next` links, since nothing else ends
// the walk.
int RulesFixture::stepsTo(int from, int to)
{
    int steps = 0;
    for (int i = from; i != to; i = board->getSpace(i)->next)
        ++steps;
    return steps;
}

int RulesFixture::landOn(int seat, int space)
{
    int from = space - 1;
    if (space == 13)
        from = 12;
    putCar(seat, from);
    return spinAndRun(seat, stepsTo(from, space));
}

void RulesFixture::reachTheDiploma(int seat)
{
    // Set before the landing, because the fork asks during it; answer 0 picks space 41.
    screens.branchAnswers = {0};
    landOn(seat, kNightSchoolFork);
    spinAndRun(seat, 1);
}

void RulesFixture::passAndPlayPeople()
{
    board->setIsPNP();
    for (int seat = 0; seat < count; ++seat)
        players[seat].setComputer(false);
    for (int seat = 1; seat < count; ++seat)
        putCar(seat, 0);
}

RulesFixture::~RulesFixture()
{
    // ADD_FAILURE is not fatal, so every fault gets reported, not just the first.
    for (std::string const& fault : faults())
        ADD_FAILURE() << fault;
}
