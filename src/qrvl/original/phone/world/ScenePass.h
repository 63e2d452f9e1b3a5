// Which part of the board scene a drawing pass draws. While only the
// scenery moves, the window keeps the picture of what stands still, and
// each step of the scenery repaints only where what moves was and is: the
// flowing water, the number cells and other scrolling textures, animated
// props, the wheel's effects, the particles and the marker. The moving
// part's passes, drawn into feedback, tell where that is: what moves in
// place (a texture moving over a shape that stands still) covers the same
// pixels as long as the still part stands, and is fed back once with it;
// what moves about, at every step. A whole drawing draws the still part
// first and the moving part over it, as a step does over the still part it
// keeps.
#pragma once

class ScenePass {
public:
    enum Part { Whole, Still, Moving, MovingInPlace, MovingAbout };
    enum class Motion { None, InPlace, About };

    // Whether the pass under way draws a thing that moves so while only
    // the scenery steps.
    static bool Draws(Motion motion)
    {
        switch (current) {
        case Still: return motion == Motion::None;
        case Moving: return motion != Motion::None;
        case MovingInPlace: return motion == Motion::InPlace;
        case MovingAbout: return motion == Motion::About;
        case Whole: break;
        }
        return true;
    }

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
