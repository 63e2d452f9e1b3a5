// Which part of the board scene a drawing pass draws. While only the
// scenery moves, the window keeps the picture of what stands still, and
// each step of the scenery repaints only where what moves was and is: the
// flowing water, the number cells and other scrolling textures, animated
// props, the wheel's effects, the particles and the marker. The moving
// part's pass, drawn into feedback, tells where that is. A whole drawing
// draws the still part first and the moving part over it, as a step does
// over the still part it keeps.
#pragma once

class ScenePass {
public:
    enum Part { Whole, Still, Moving };

    // Whether the pass under way draws a thing that moves with the scenery
    // (`moving`) or one that stands still while only the scenery steps.
    static bool Draws(bool moving) { return current == Whole || moving == (current == Moving); }

    // The part drawn while it lives.
    class Scope {
    public:
        explicit Scope(Part part)
            : outer(current)
        {
            current = part;
        }
        ~Scope() { current = outer; }
        Scope(Scope const&) = delete;
        Scope& operator=(Scope const&) = delete;

    private:
        Part outer;
    };

private:
    static inline Part current = Whole;
};
