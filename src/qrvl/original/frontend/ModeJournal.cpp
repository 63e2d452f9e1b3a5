// The journal viewer: its page machine and the drawing of a page turn.
#include "qrvl/original/frontend/ModeJournal.h"

#include "norv/base/AssetDict.h"
#include "norv/base/core/Pi.h"
#include "norv/graphics/Display.h"
#include "norv/graphics/DrawState.h"
#include "norv/graphics/GLCaps.h"
#include "norv/graphics/GraphicsAssets.h"
#include "norv/graphics/OpenGL.h"
#include "norv/graphics/OpenGLBatcher.h"
#include "qrvl/menu/screens/FrameTime.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/menu/screens/ResManager.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/FGDateText.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/frontend/ChoiceScreenScript.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/phone/journal/CJournal.h"
#include "qrvl/port/Particles.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Drives a paged viewer from a per-frame step: tick counts the timers, accepts a pending turn and
// ends a running one, and drawSelf paints the state that tick left. Script callbacks and the auto
// timer only set direction and turnRequested, which tick then acts on. For a turn, tick asks for a
// snapshot, drawSelf takes it and folds it over the live page while turnTimer runs. init has to
// come before activate, as it makes the two screens that tick and drawSelf use without a check
// once a journal is set.
constexpr char const* kJournalScript = "menu/journal.lua";
constexpr char const* kBackgroundScript = "menu/journalBkg.lua";
constexpr char const* kSheenImage = "menu/gfx/JNL_Sheen.png@linear";
constexpr char const* kShadowImage = "menu/gfx/JNL_Shadow.png@linear";
constexpr char const* kButtons[] = {"BackButton", "PreviousButton", "NextButton"};
// How far the shadow reaches beyond the folding page's edge.
constexpr float kShadowReach = 1.3f;

// A missing screen or control counts as hidden. tick relies on this to tell whether the buttons
// are still away after a turn.
bool ControlShown(Guif::Screen* screen, char const* name)
{
    Guif::Control* control = screen ? screen->FindControl(name) : nullptr;
    return control && control->IsSelfVisible();
}

// A page's texts may stand in a single line or in a box that wraps them.
void SetText(Guif::Screen* screen, char const* name, std::string const& text)
{
    if (Guif::TextBox* box = qrvl::FindTextBox(screen, name))
        box->SetText(1, text);
    else
        qrvl::SetLineText(screen, name, text, true);
}

// Full white at full opacity, so the vertex colour leaves the texture's own colours as they are.
Norv::BatcherVertex White(float x, float y, float u, float v)
{
    return Norv::BatcherVertex(x, y, u, v, 255, 255, 255, 255);
}

} // namespace

char const ModeJournal::className[] = "ModeJournal";

// The names the script calls; the null pair ends the table and has to stay last.
Norv::Lunar<ModeJournal>::RegType ModeJournal::methods[] = {
    {"BackKeyPressed", &ModeJournal::l_BackKeyPressed},
    {"PreviousKeyPressed", &ModeJournal::l_PreviousKeyPressed},
    {"NextKeyPressed", &ModeJournal::l_NextKeyPressed},
    {nullptr, nullptr},
};

ModeJournal::ModeJournal() { CreateRenderSurface(); }

ModeJournal::~ModeJournal()
{
    DestroyRenderSurface();
    particles.clear();
    journalScreen.Release();
    backgroundScreen.Release();
}

void ModeJournal::init(CJournal const* shown)
{
    journal = shown;
    if (!journal)
        return;
    // A second init keeps the screens already made and only resets the timers, the surface and the
    // images.
    if (!backgroundScreen)
        backgroundScreen = qrvl::MakeChoiceScreen(this, kBackgroundScript);
    if (!journalScreen)
        journalScreen = qrvl::MakeChoiceScreen(this, kJournalScript);
    autoTimer = kAutoTurnMs;
    turnTimer = backTime = 0;
    snapshotRequested = false;

    Norv::Display* display = Norv::Display::GetCurrent();
    Norv::SdlSurface* screen = display ? display->GetScreen() : nullptr;
    width = screen ? screen->GetWidth() : 0;
    height = screen ? screen->GetHeight() : 0;
    // Without a display the snapshot surface stays null; RenderToTexture and RenderTurningSurface
    // then return early and pages change without the fold.
    if (width > 0 && height > 0)
        renderSurface = new Norv::Surface(width, height, Norv::RGB888);
    if (Norv::g_assetDict) {
        sheen = Norv::g_assetDict->Get<Norv::Surface>(kSheenImage, false);
        shadow = Norv::g_assetDict->Get<Norv::Surface>(kShadowImage, false);
    }
}

// Entries are numbered from 0, the intro, so a journal of 7 entries ends at page 6.
int ModeJournal::LastPage() const
{
    return journal ? journal->getEntryCount() - 1 : 0;
}

// Showing the mode again starts over at the intro, with its sound, buttons and emitters.
void ModeJournal::activate()
{
    QuorvelMode::activate();
    if (!journal) {
        qrvl::PopMode();
        return;
    }
    page = 0;
    DisplayCurrentPage(true);
    ShowButtons(true);
    journal->StartEmitters(page, particles);
}

void ModeJournal::deactivate()
{
    QuorvelMode::deactivate();
    particles.clear();
}

// Only Back acts here. Page turns come through the script methods, which set the request for tick.
void ModeJournal::buttonSelected(CGuiFrameTouchButton* button)
{
    if (button->id == Back) {
        qrvl::PopMode();
        qrvl::PlayMenuSound("frontend_back");
    } else {
        qrvl::PlayMenuSound("fe_select");
    }
}

void ModeJournal::onTouchDown(int x, int y, int id)
{
    if (journalScreen)
        journalScreen->OnTouchDown(x, y, id);
}

void ModeJournal::onTouchUp(int x, int y, int id)
{
    if (journalScreen)
        journalScreen->OnTouchUp(x, y, id);
}

void ModeJournal::keyPressed(int key)
{
    if (journalScreen)
        journalScreen->OnKeyDown(static_cast<Norv::KeyCode>(key));
}

// Fills the screens from the entry at page and changes no turn state, so drawSelf can also call it
// for a neighbouring page. The intro test comes first: in a journal of one entry, page 0 is shown
// as the intro and not as the closing page.
void ModeJournal::DisplayCurrentPage(bool playSound)
{
    if (!journal || !journalScreen)
        return;
    Guif::Screen* screen = journalScreen.Get();
    bool const intro = page == 0;
    bool const outro = !intro && page == LastPage();
    qrvl::ShowControl(screen, "IntroSublayer", intro);
    qrvl::ShowControl(screen, "NormalSublayer", !intro && !outro);
    qrvl::ShowControl(screen, "OutroSublayer", outro);
    if (intro) {
        int const character = static_cast<int>(journal->GetCharacter());
        qrvl::SetSpriteImage(screen, "PlayerImage", PlayerEnums::PictureAt(PlayerEnums::g_PlayerTabs, character));
        qrvl::SetSpriteImage(screen, "SliderImage", PlayerEnums::PictureAt(PlayerEnums::g_PlayerPegs, character));
        qrvl::SetSpriteImage(screen, "PlayerImageBkg",
                             PlayerEnums::PictureAt(ColourEnums::g_ColourTabs, static_cast<int>(journal->GetColour())));
        SetText(screen, "IntroTitle", journal->GetEntryDescription(0));
        qrvl::SetLineText(screen, "IntroDate",
                          FGDateText::format(journal->GetDay(), journal->GetMonth(), journal->GetYear(), true), true);
    } else if (!outro) {
        SetText(screen, "NormalTitle", journal->GetEntryTitle(page));
        SetText(screen, "NormalDescription", journal->GetEntryDescription(page));
        std::string const picture = journal->GetEntryPicture(page);
        qrvl::ShowControl(screen, "JournalImage", !picture.empty());
        if (!picture.empty())
            qrvl::SetSpriteImage(screen, "JournalImage", picture.c_str());
    }
    // A page without a border of its own leaves the one last set in place.
    std::string const border = journal->GetEntryBorder(page);
    if (!border.empty()) {
        qrvl::SetSpriteImage(backgroundScreen.Get(), "topScrollImage1", border.c_str());
        qrvl::SetSpriteImage(backgroundScreen.Get(), "topScrollImage2", border.c_str());
    }
    if (playSound)
        journal->PlaySound(page);
}

// Hiding takes all three buttons away for the length of a turn. Showing them depends on page: no
// Previous on page 0 and no Next on the last one, so page has to be final before this is called.
void ModeJournal::ShowButtons(bool shown)
{
    Guif::Screen* screen = journalScreen.Get();
    if (!shown) {
        for (char const* name : kButtons)
            qrvl::ShowControl(screen, name, false);
        return;
    }
    qrvl::ShowControl(screen, "BackButton", true);
    qrvl::ShowControl(screen, "PreviousButton", page != 0);
    qrvl::ShowControl(screen, "NextButton", page < LastPage());
}

void ModeJournal::tick()
{
    if (!journal)
        return;
    int const ms = qrvl::LastFrameMs();
    float const seconds = static_cast<float>(ms) * 0.001f;
    backgroundScreen->Update(seconds);
    journalScreen->Update(seconds);
    for (auto& emitter : particles)
        emitter->Update(seconds);

    // The count starts again when a turn begins, so the 5000 ms include the 1000 ms of the turn
    // itself. A request already waiting is left alone, or a Previous pressed in the same frame
    // would become a Next.
    autoTimer -= ms;
    if (autoTimer < 1 && !turnRequested) {
        direction = Next;
        turnRequested = true;
    }
    // Counts up where turnTimer counts down, so that a backward turn runs the same fold in
    // reverse.
    if (direction == Previous)
        backTime = std::min(backTime + ms, kTurnMs);
    // Counted down before a new turn is accepted, so that a turn starts with its full kTurnMs.
    turnTimer = std::max(turnTimer - ms, 0);

    if (turnRequested) {
        // page stays as it is until the turn ends: the current page has to remain underneath while
        // the earlier one unfolds over it.
        if (direction == Previous && page != 0) {
            ShowButtons(false);
            snapshotRequested = true;
            turnTimer = kTurnMs;
            backTime = 0;
            qrvl::PlayMenuSound("next_card");
            turning = true;
        } else if (direction == Next && page < LastPage()) {
            ShowButtons(false);
            snapshotRequested = true;
            // Moves on at once, unlike a backward turn, because the new page already lies beneath
            // the one folding away.
            ++page;
            turnTimer = kTurnMs;
            particles.clear();
            qrvl::PlayMenuSound("next_card");
            turning = true;
        }
        // A request that can't be met, such as Next on the last page, is dropped here too, and the
        // wait starts afresh.
        turnRequested = false;
        autoTimer = kAutoTurnMs;
    }

    if (turnTimer < 1) {
        if (turning) {
            turning = false;
            // The backward step put off at the start of the turn. It has to precede
            // DisplayCurrentPage, which reads page.
            if (direction == Previous)
                --page;
            DisplayCurrentPage(true);
        }
        // Hidden buttons mark a page that has just arrived. Showing them again closes this branch,
        // so the emitters start once per turn and not in every frame.
        if (!ControlShown(journalScreen.Get(), "BackButton")) {
            ShowButtons(true);
            journal->StartEmitters(page, particles);
        }
    }
}

// Draws both screens without the particles, so the folding page carries none.
void ModeJournal::RenderToTexture()
{
    if (!renderSurface)
        return;
    backgroundScreen->Render(renderSurface.Get(), 0, 0);
    journalScreen->Render(renderSurface.Get(), 0, 0);
}

void ModeJournal::DrawParticles()
{
    // The projection below spans width by height, so an empty window has nothing to map to.
    if (particles.empty() || width <= 0 || height <= 0)
        return;
    // What the batcher holds is drawn with its own program and arrays.
    if (Norv::g_batcher)
        Norv::g_batcher->Commit();
    Norv::UseFixedFunctionDrawing();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Puts the origin at the top left with y growing downwards, in window pixels.
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    PVRTMat4 const identity = PVRTMat4::Identity();
    for (auto& emitter : particles)
        emitter->Render(identity);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // The emitters changed the GL state behind the batcher's back, so it has to forget what it
    // believes is set before it draws again.
    if (Norv::g_batcher) {
        Norv::g_batcher->Commit();
        Norv::g_batcher->ResetState();
    }
    glEnable(GL_BLEND);
}

void ModeJournal::drawSelf(Norv::Surface* target)
{
    if (!journal || !target)
        return;
    // A frame only compared with the one on screen draws nothing, into the
    // snapshot neither: the old page is taken in the frame that draws, which
    // follows at once as the turn makes this one differ.
    Norv::Display const* display = Norv::Display::GetCurrent();
    if (snapshotRequested && !(display && display->FrameOnlyCompared())) {
        // A forward turn folds away the page left; a backward one unfolds the page returned to.
        int const current = page;
        // In both directions the snapshot is of page - 1: a forward turn has already raised page,
        // a backward one has not yet lowered it. From page 3 on, Next makes page 4 and takes 3,
        // while Previous keeps 3 and takes 2.
        page = std::max(page - 1, 0);
        DisplayCurrentPage(false);
        RenderToTexture();
        page = current;
        // Puts the live page back on the screens, which still hold the snapshot's texts and
        // pictures. Both calls are silent, as the sound belongs to the end of the turn.
        DisplayCurrentPage(false);
        snapshotRequested = false;
    }
    backgroundScreen->Render(target, 0, 0);
    // Between the two screens, so the particles pass over the background but behind the page's
    // controls.
    DrawParticles();
    journalScreen->Render(target, 0, 0);
    if (turnTimer < 1)
        return;
    // Forward, t falls from 1000 to 0, so f rises from 0 to 1 and k falls from 1, the page flat,
    // to 0, the page edge-on. Backward, t rises from 0 and k goes from 0 to 1. Halfway, f is 0.5
    // and k about 0.71.
    int const t = direction == Next ? turnTimer : backTime;
    float const f = static_cast<float>(kTurnMs - t) / static_cast<float>(kTurnMs);
    float const k = std::cos(f * Norv::kPiF / 2.0f);
    // Shadow, page, sheen: each lies over the one before.
    RenderShadow(shadow.Get(), target, k);
    RenderTurningSurface(renderSurface.Get(), target, k, 0, -1);
    if (sheen) {
        float const sheenWidth = static_cast<float>(sheen->GetWidth());
        // The band slides left across the image as f grows: for a sheen 400 wide it covers 200 to
        // 300 at f = 0 and 0 to 100 at f = 1.
        RenderTurningSurface(sheen.Get(), target, k, sheenWidth * (1.0f - f) * 0.5f, sheenWidth / 4.0f);
    }
}

// Stretches the image from the window's left edge to W * s, with the right side's lower corner at
// H * (s + 1) / 2. At k = 1, s is 1.3 and that corner lies at 1.3 W and 1.15 H, outside the
// window; at k = 0 the shadow has no width.
void ModeJournal::RenderShadow(Norv::Surface* image, Norv::Surface* target, float k)
{
    Norv::OpenGLBatcher* batcher = Norv::DrawingBatcher();
    if (!batcher || !image || !target)
        return;
    float const W = static_cast<float>(target->GetWidth());
    float const H = static_cast<float>(target->GetHeight());
    float const s = kShadowReach * k;
    Norv::PixelData const& pixels = *image->GetPixelData();
    float const w = static_cast<float>(pixels.GetWidth()) * pixels.GetScaleX();
    float const h = static_cast<float>(pixels.GetHeight()) * pixels.GetScaleY();
    batcher->SetShader(nullptr);
    Norv::SetTexturedState(*batcher, *target, *image, Norv::Batcher::Blend, false);
    batcher->Queue(White(0, 0, 0, 0), White(W * s, 0, w, 0), White(W * s, H * (s + 1) * 0.5f, w, h),
                   White(0, H, 0, h));
}

// Draws the page hinged at its left edge, its free edge growing taller as it narrows, as if it
// came towards the viewer. With no offsets and k = 0.5, that edge stands at W / 2 and runs from
// -0.5 H to 1.5 H; at k = 1 it fills the window. A negative du marks the page snapshot, any other
// the sheen.
void ModeJournal::RenderTurningSurface(Norv::Surface* source, Norv::Surface* target, float k, float u, float du)
{
    Norv::OpenGLBatcher* batcher = Norv::DrawingBatcher();
    if (!batcher || !source || !target)
        return;
    float const W = static_cast<float>(target->GetWidth());
    float const H = static_cast<float>(target->GetHeight());
    Norv::PixelData const& pixels = *source->GetPixelData();
    float const w = static_cast<float>(pixels.GetWidth());
    float const h = static_cast<float>(pixels.GetHeight());
    float const halfH = static_cast<float>(target->GetHeight() / 2);
    float const halfh = static_cast<float>(pixels.GetHeight() / 2);
    float const su = pixels.GetScaleX();
    float const sv = pixels.GetScaleY();
    // The page snapshot keeps to the laid-out area; the sheen band spans the window.
    float ox = 0, oy = 0, u0 = u, u1 = u + du;
    if (du < 0) {
        if (qrvl::g_resManager) {
            ox = static_cast<float>(qrvl::g_resManager->GetOffsetX());
            oy = static_cast<float>(qrvl::g_resManager->GetOffsetY());
        }
        // With an offset of 20 and a snapshot 800 wide, u = 0 and du = -1 give columns 20 to 780,
        // leaving out the margins.
        u0 = ox + u;
        u1 = w - ox + u;
    }
    Norv::BatcherVertex const p0 = White(ox, halfH, u0 * su, halfh * sv);
    Norv::BatcherVertex const p1 = White(ox, oy, u0 * su, oy * sv);
    Norv::BatcherVertex const p2 = White(W * k - ox, H * (k - 1) + oy, u1 * su, oy * sv);
    Norv::BatcherVertex const p3 = White(W * k - ox, H * (2 - k) - oy, u1 * su, (h - oy) * sv);
    Norv::BatcherVertex const p4 = White(ox, H - oy, u0 * su, (h - oy) * sv);
    batcher->SetShader(nullptr);
    Norv::SetTexturedState(*batcher, *target, *source, Norv::Batcher::Blend, false);
    // Three triangles fanned from the middle of the left edge, which keeps the upper and lower
    // halves of the texture mirror images in their distortion.
    batcher->Queue(p0, p1, p2);
    batcher->Queue(p2, p3, p0);
    batcher->Queue(p3, p4, p0);
}

// Goes through buttonSelected so that the script's key and a button leave the viewer in the same
// way. The 0 tells Lua that no results were pushed.
int ModeJournal::l_BackKeyPressed(lua_State*)
{
    CGuiFrameTouchButton button(Back);
    buttonSelected(&button);
    return 0;
}

int ModeJournal::l_PreviousKeyPressed(lua_State*)
{
    direction = Previous;
    turnRequested = true;
    return 0;
}

int ModeJournal::l_NextKeyPressed(lua_State*)
{
    direction = Next;
    turnRequested = true;
    return 0;
}
