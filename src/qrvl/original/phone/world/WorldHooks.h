// What the 3D layer's driver asks of the board scene: its loading steps, its
// per-frame update and drawing, and clearing it. The defaults stand for a
// game whose board is not built: nothing is loaded or drawn.
#pragma once

#include "norv/graphics/OpaqueCover.h"
#include "qrvl/original/framework/InstalledHooks.h"

#include <cstdint>
#include <optional>

class CarMotion;
class FGResLoader;

class WorldHooks : public InstalledHooks<WorldHooks> {
public:
    virtual ~WorldHooks() = default;

    // Empties the loader and queues the scene's loading steps in it.
    virtual void SetupLoader(FGResLoader&) {}
    // Performs one queued step.
    virtual void LoadStep(int, int) {}
    // True when the scene's load could not read the board's model.
    virtual bool IsBoardUnreadable() { return false; }
    // Once the game mode starts: the camera, the ambient particles, and
    // updates run again.
    virtual void Init() {}
    // Camera, wheel and clicker motions, then the entities.
    virtual void Update() {}
    // A frame whose update is skipped while the game is paused.
    virtual void UpdateSkipped() {}
    // While nothing but the scenery moves in the scene shown: the
    // wall-clock milliseconds until its next step (0: the next frame).
    virtual std::optional<int> MsUntilSceneryStep() { return std::nullopt; }
    // True once the scene can be drawn (it has its camera).
    virtual bool CanRender() { return false; }
    // Draws the scene, leaving unshaded the window rectangles `covered`,
    // which the 2D over it paints opaquely. With `backBufferHeld`, the
    // window's buffers hold the last drawing as presented, and it may
    // repaint only what changed.
    virtual void Render(Norv::CoverRects const&, bool) {}
    // Names what Render would draw: it changes whenever the picture could.
    virtual std::uint64_t PictureVersion() { return 0; }
    // Whether the last Render repainted only where the scenery moved, over
    // the drawing before it.
    virtual bool RepaintedSceneryOnly() { return false; }
    // Whether that repaint copied back the still part kept for its tiles.
    virtual bool RepaintedFromKeptStillPart() { return false; }
    // Whether the last Render drew all but the rectangles it was told the
    // 2D covers, which it left as the window shows them.
    virtual bool KeptCover() { return false; }
    // After either, the window rectangles that hold every pixel it left
    // open to the 2D drawn over it through the depth; empty for anywhere.
    virtual Norv::CoverRects OpenToThe2D() { return {}; }
    // Whether the last Render showed what stands still as the one before:
    // presented so that the back buffer keeps it, the next may repaint only
    // what the scenery moves.
    virtual bool StillPartShownAgain() { return false; }
    // Whether the last drawing was made smaller than the window and scaled
    // up into it, as a slow flight's are.
    virtual bool DrewSmaller() { return false; }
    // A tap at window pixel (x, y), y counted from the bottom: picked by
    // the next drawing.
    virtual void Touch(int, int) {}
    // Free look over the car's body (over the wheel for none), and a jump
    // of the free look to the ground point (x, z).
    virtual void FreeLook(CarMotion*) { }
    virtual void MoveFreeLook(float, float) { }
    // Leaving free look for the wheel: the marker over a tapped space and
    // the taps' particles go.
    virtual void ResetFreeLookModeState() { }
    virtual void Clear() {}
    // A player's car of that colour on the board, hidden until placed, and
    // the motion that drives it; null without a board.
    virtual CarMotion* SpawnCar(int) { return nullptr; }
};
