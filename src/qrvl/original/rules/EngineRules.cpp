// Forwarding the rules' engine services to the framework engine.
#include "qrvl/original/rules/EngineRules.h"

#include "qrvl/original/framework/FGEngine.h"
#include "qrvl/port/SoundManager.h"

// Passes the services the rules ask for on to the framework engine and the sound manager. Calls
// that need an engine object look it up each time and use a fallback while there is none; the
// clock, the sounds and fatal go through without that check.
int EngineRules::rand()
{
    FGEngine* engine = FGEngine::getEngine();
    return engine ? engine->rand() : RulesEngine::rand();
}

unsigned EngineRules::timeMs() const
{
    return FGEngine::clock();
}

int EngineRules::getTickTime() const
{
    FGEngine* engine = FGEngine::getEngine();
    return engine ? engine->getTickTime() : 0;
}

float EngineRules::GetTimeDistortionFactor() const
{
    FGEngine* engine = FGEngine::getEngine();
    // 1.0 means undistorted time, the value with which Car::GetValidCamerasForRoute still offers
    // shot 1.
    return engine ? engine->GetTimeDistortionFactor() : 1.0f;
}

float EngineRules::GetClockSpeed() const
{
    FGEngine* engine = FGEngine::getEngine();
    return engine ? engine->GetClockSpeed() : 1.0f;
}

FGFileSystem& EngineRules::getFileSystem()
{
    FGEngine* engine = FGEngine::getEngine();
    // The base class is named explicitly, since an unqualified call would come back to this
    // override and never end.
    return engine ? engine->getFileSystem() : RulesEngine::getFileSystem();
}

void EngineRules::playSound(char const* name)
{
    SoundManager::GetInstance().PlaySound(name);
}

void EngineRules::stopSound(char const* name)
{
    SoundManager::GetInstance().StopSoundSpec(name);
}

void EngineRules::fatal(char const* message)
{
    FGEngine::fatal(message);
}
