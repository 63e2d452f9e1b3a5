// The default engine services of the rules.
#include "qrvl/original/rules/RulesEngine.h"

#include "norv/base/core/LogLine.h"
#include "qrvl/original/framework/FGEngine.h"
#include "qrvl/original/framework/FGFileSystem.h"

namespace {
// Per thread, so that a simulator can play games side by side.
thread_local RulesEngine* installed = nullptr;
}

RulesEngine& RulesEngine::get()
{
    static RulesEngine fallback;
    return installed ? *installed : fallback;
}

void RulesEngine::install(RulesEngine* engine)
{
    installed = engine;
}

int RulesEngine::rand()
{
    return FGEngine::nextRand(randSeed);
}

void RulesEngine::fatal(char const* message)
{
    Norv::LogLine("rules", "%s", message);
}

FGFileSystem& RulesEngine::getFileSystem()
{
    static FGFileSystem files;
    return files;
}
