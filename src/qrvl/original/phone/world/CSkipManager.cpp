// The skip switch and its report lines.
#include "qrvl/original/phone/world/CSkipManager.h"

#include "qrvl/original/framework/HudPages.h"
#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/phone/world/CEngine.h"
#include "qrvl/original/phone/world/SkipReportHooks.h"
#include "qrvl/port/SoundManager.h"

// Holds one shared skip switch, gathers lines of text while it is on, and hands them to the report
// hooks. A frame countdown or a direct call turns it off, which marks the report pending. Lines
// and mark stay until SkipProcessed or Clear drops them. Ticks, drawing and input go straight to
// the hooks.
CSkipManager& CSkipManager::GetSkipManager()
{
    static CSkipManager manager;
    return manager;
}

void CSkipManager::Clear()
{
    skipping = false;
    reportPending = false;
    countdown = -1;
    reportLines.clear();
}

void CSkipManager::Update()
{
    if (countdown < 0)
        return;
    // From 2, the second call reaches 0 and ends the skip; the third settles at -1, the idle
    // value.
    --countdown;
    if (countdown == 0)
        SetSkipping(false);
}

void CSkipManager::SetSkipping(bool on)
{
    // Tested before the flag changes, so switching off when already off neither plays the sound
    // nor marks a report.
    if (skipping && !on) {
        reportPending = true;
        SoundManager::GetInstance().PlaySound("good_sound");
    }
    if (skipping != on)
        TestReport::Write("skip %s", on ? "on" : "off");
    skipping = on;
}

void CSkipManager::AddToReport(char const* text)
{
    // Kept only while skipping, where the bar shows nothing of the turns.
    if (!skipping || !text)
        return;
    TestReport::Write("meanwhile %s", text);
    reportLines.push_back(text);
}

void CSkipManager::SkipProcessed()
{
    reportPending = false;
    reportLines.clear();
}

void CSkipManager::StartSkipReport()
{
    HudPages::Get().SetHudMode(kHudBothOff);
    if (!reportLines.empty()) {
        TestReport::Write("skip report");
        SkipReportHooks::Get().Show(reportLines);
    }
}

void CSkipManager::tick()
{
    // Milliseconds become seconds: a 20 ms frame passes 0.02.
    SkipReportHooks::Get().Update(static_cast<float>(CEngine::GetEngine().GetFrameMs()) / 1000.0f);
}

void CSkipManager::drawSelf(Norv::Surface* surface)
{
    SkipReportHooks::Get().Draw(surface);
}
void CSkipManager::onTouchUp(int x, int y, int id)
{
    SkipReportHooks::Get().onTouchUp(x, y, id);
}
void CSkipManager::onTouchDown(int x, int y, int id)
{
    SkipReportHooks::Get().onTouchDown(x, y, id);
}
void CSkipManager::onTouchMove(int x, int y, int id)
{
    SkipReportHooks::Get().onTouchMove(x, y, id);
}
void CSkipManager::keyPressed(int key)
{
    SkipReportHooks::Get().keyPressed(key);
}
void CSkipManager::keyReleased(int key)
{
    SkipReportHooks::Get().keyReleased(key);
}
