// The program's presentation hooks over the 3D layer's driver.
#include "qrvl/original/phone/world/EngineHooks.h"

#include "qrvl/original/phone/world/CEngine.h"
#include "qrvl/original/phone/world/CSkipManager.h"
#include "qrvl/original/phone/world/Util.h"
#include "qrvl/original/phone/world/WorldHooks.h"

// Passes the framework's calls on to the 3D layer's singletons and keeps no state of its own.
// Frame updates, drawing and resource loading go to the engine, board loading and scenery timing
// to the world hooks, and skipping to the skip manager. The target is looked up on each call, so
// no pointer to it is held here.
void EngineHooks::Update(int ms, bool paused)
{
    CEngine::GetEngine().Update(ms, paused);
}

void EngineHooks::Render(bool hidden)
{
    CEngine::GetEngine().Render(hidden);
}

void EngineHooks::LoadFrontendResources()
{
    CEngine::GetEngine().LoadFrontendResources();
}

void EngineHooks::LoadIngameResources(int target)
{
    CEngine::GetEngine().LoadIngameResources(target);
}

int EngineHooks::GetLastFrameTimeMs()
{
    return CEngine::GetEngine().GetFrameMs();
}

// An empty result is handed on as it is, so callers must test it before use.
std::optional<int> EngineHooks::MsUntilSceneryStep()
{
    return WorldHooks::Get().MsUntilSceneryStep();
}

void EngineHooks::SetupLoader(FGResLoader& loader)
{
    WorldHooks::Get().SetupLoader(loader);
}

void EngineHooks::LoadWorldStep(int type, int param)
{
    WorldHooks::Get().LoadStep(type, param);
}

bool EngineHooks::IsBoardUnreadable()
{
    return WorldHooks::Get().IsBoardUnreadable();
}

char const* EngineHooks::GetAppVersion()
{
    return Util::GetAppVersion();
}

bool EngineHooks::IsSkipping()
{
    return CSkipManager::GetSkipManager().IsSkipping();
}

// The second flag is unnamed and dropped, so both its values act alike.
void EngineHooks::SetSkipping(bool on, bool)
{
    CSkipManager::GetSkipManager().SetSkipping(on);
}
