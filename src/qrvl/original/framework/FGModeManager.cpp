// The mode stack.
#include "qrvl/original/framework/FGModeManager.h"

#include "qrvl/original/framework/FGEngine.h"
#include "qrvl/original/framework/FGMode.h"
#include "qrvl/original/framework/FrontEndHooks.h"
#include "qrvl/original/framework/ModeChanges.h"
#include "qrvl/original/framework/TestReport.h"

namespace {

// Runs a stack of screens whose top mode gets the ticks, drawing and input. pushMode, popMode and
// setMode only fill one pending slot through record; performModeChanges, called before and after
// the top mode's tick, empties the slot and calls the matching do method. A mode can therefore ask
// for its own removal during its tick without being deleted under its running code.
// unwindModeStack and clearModeStack bypass the slot and remove modes at once. Where modes are
// deleted, ownsModes decides it.
long modeChanges = 0;

// A test waits for a screen by the name of its mode.
void ReportMode(char const* change, FGMode* mode)
{
    // Counted even when no report is written. A set over an occupied stack counts twice, for its
    // pop and its push; unwinding and clearing do not count.
    ++modeChanges;
    if (TestReport::On())
        TestReport::Write("mode %s %s", change, TestReport::ClassName(typeid(*mode)).c_str());
}

} // namespace

long ModeChanges::Count()
{
    return modeChanges;
}

FGModeManager::~FGModeManager()
{
    while (top >= 0)
        removeTop();
    // A mode handed over but never performed is the manager's too.
    if (ownsModes && pendingAction != ActionPop)
        delete pendingMode;
}

bool FGModeManager::record(Action action, FGMode* mode, char const* refusal)
{
    // The first request wins. A false result tells the caller that its mode was not taken over.
    if (pendingAction != ActionNone) {
        FGEngine::fatal(refusal);
        return false;
    }
    pendingAction = action;
    pendingMode = mode;
    return true;
}

void FGModeManager::pushMode(FGMode* mode)
{
    // Ownership passes with the call, so a refused mode has to be deleted here or it would leak.
    if (!record(ActionPush, mode, "pushMode: overwriting next action") && ownsModes)
        delete mode;
}

void FGModeManager::popMode()
{
    // This runs before the request is recorded, so it happens even when the pop is refused.
    FrontEndHooks::Get().ClearHudTransitions();
    record(ActionPop, nullptr, "popMode: overwriting next action");
}

void FGModeManager::setMode(FGMode* mode)
{
    if (!record(ActionSet, mode, "setMode: overwriting next action") && ownsModes)
        delete mode;
}

void FGModeManager::tick()
{
    // A mode pushed since the last tick is put in place first, so it already receives this one.
    performModeChanges();
    if (FGMode* mode = getCurrentMode())
        mode->tick();
    // Changes asked for during the mode's tick take effect before this call returns.
    performModeChanges();
}

void FGModeManager::performModeChanges()
{
    while (pendingAction != ActionNone) {
        Action const action = pendingAction;
        FGMode* mode = pendingMode;
        // The slot is emptied before the action runs, because activate or deactivate may ask for
        // another change. record would refuse it if the slot were still full; this way the loop
        // performs it next.
        pendingAction = ActionNone;
        pendingMode = nullptr;
        switch (action) {
        case ActionPush:
            doPushMode(mode);
            break;
        case ActionPop:
            doPopMode(true);
            break;
        case ActionSet:
            doSetMode(mode);
            break;
        case ActionNone:
            break;
        }
    }
}

void FGModeManager::doPushMode(FGMode* mode)
{
    // The new mode would take slot top + 1. With 32 slots, a top of 31 means the stack is full.
    if (top + 1 >= kMaxModes) {
        FGEngine::fatal("mode stack overflow");
        if (ownsModes)
            delete mode;
        return;
    }
    if (FGMode* covered = getCurrentMode())
        covered->deactivate();
    // The mode is on the stack before activate runs, so getCurrentMode already returns it there.
    modes[++top] = mode;
    mode->activate();
    ReportMode("push", mode);
}

void FGModeManager::doPopMode(bool activateUncovered)
{
    if (top < 0) {
        FGEngine::fatal("doPopMode called when there is no mode");
        return;
    }
    modes[top]->deactivate();
    // The report reads the class name from the live object, so it must come before removeTop,
    // which may delete it.
    ReportMode("pop", modes[top]);
    removeTop();
    if (activateUncovered) {
        if (FGMode* uncovered = getCurrentMode())
            uncovered->activate();
    }
}

void FGModeManager::doSetMode(FGMode* mode)
{
    // Passing false spares the mode beneath an activate just before it is covered again.
    // doPushMode still sends it a deactivate.
    if (top >= 0)
        doPopMode(false);
    doPushMode(mode);
}

void FGModeManager::removeTop()
{
    // The slot is cleared and top lowered before the delete, so a destructor that looks at the
    // stack no longer finds its own mode there.
    FGMode* mode = modes[top];
    modes[top--] = nullptr;
    if (ownsModes)
        delete mode;
}

void FGModeManager::drawSelf(Norv::Surface* surface)
{
    if (FGMode* mode = getCurrentMode())
        mode->drawSelf(surface);
}

void FGModeManager::keyPressed(int key)
{
    if (FGMode* mode = getCurrentMode())
        mode->keyPressed(key);
}

void FGModeManager::characterTyped(unsigned int character)
{
    if (FGMode* mode = getCurrentMode())
        mode->characterTyped(character);
}

void FGModeManager::keyReleased(int key)
{
    if (FGMode* mode = getCurrentMode())
        mode->keyReleased(key);
}

void FGModeManager::buttonSelected(CGuiFrameTouchButton* button)
{
    if (FGMode* mode = getCurrentMode())
        mode->buttonSelected(button);
}

void FGModeManager::onTouchUp(int x, int y, int id)
{
    if (FGMode* mode = getCurrentMode())
        mode->onTouchUp(x, y, id);
}

void FGModeManager::onTouchDown(int x, int y, int id)
{
    if (FGMode* mode = getCurrentMode())
        mode->onTouchDown(x, y, id);
}

void FGModeManager::onTouchMove(int x, int y, int id)
{
    if (FGMode* mode = getCurrentMode())
        mode->onTouchMove(x, y, id);
}

void FGModeManager::mousePressed(int button)
{
    if (FGMode* mode = getCurrentMode())
        mode->mousePressed(button);
}

void FGModeManager::mouseReleased(int button)
{
    if (FGMode* mode = getCurrentMode())
        mode->mouseReleased(button);
}

void FGModeManager::mouseWheel(int steps)
{
    if (FGMode* mode = getCurrentMode())
        mode->mouseWheel(steps);
}

void FGModeManager::pause()
{
    if (FGMode* mode = getCurrentMode())
        mode->pause();
}

void FGModeManager::resume()
{
    if (FGMode* mode = getCurrentMode())
        mode->resume();
}

void FGModeManager::programEnding()
{
    for (int i = top; i >= 0; --i)
        modes[i]->programEnding();
}

FGMode* FGModeManager::getCurrentMode() const
{
    return top >= 0 ? modes[top] : nullptr;
}

FGMode* FGModeManager::getPreviousMode(int n) const
{
    int const index = top - n;
    // The upper test catches a negative n. With top at 2, n = 1 gives modes[1], n = 3 gives index
    // -1 and null.
    return index >= 0 && index <= top ? modes[index] : nullptr;
}

void FGModeManager::unwindModeStack(FGMode* mode)
{
    if (FGMode* current = getCurrentMode())
        current->deactivate();
    while (top >= 0 && modes[top] != mode)
        removeTop();
    if (top < 0)
        FGEngine::fatal("unwindModeStack called with mode not in the stack");
}

void FGModeManager::clearModeStack()
{
    // Only the top mode is told, since a push has already deactivated the ones it covered.
    if (FGMode* current = getCurrentMode())
        current->deactivate();
    while (top >= 0)
        removeTop();
}
