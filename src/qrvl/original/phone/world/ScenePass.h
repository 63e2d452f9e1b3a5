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
// keeps. A pass that marks the moving part's tiles lets what can find its
// own tiles from its shapes' corners mark them instead of being drawn.
#pragma once

class RepaintTiles;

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

    // The tiles the pass under way marks, where what it draws finds its
    // own tiles rather than being drawn fed back; none while it draws.
    static RepaintTiles* MarkedTiles() { return marked; }

    // The part drawn while it lives, marking into `tiles` if given; a pass
    // inside a marking pass marks into the same tiles.
    class Scope {
    public:
        explicit Scope(Part part, RepaintTiles* tiles = nullptr)
            : outer(current)
            , outerMarked(marked)
        {
            current = part;
            if (tiles)
                marked = tiles;
        }
        ~Scope()
        {
            current = outer;
            marked = outerMarked;
        }
        Scope(Scope const&) = delete;
        Scope& operator=(Scope const&) = delete;

    private:
        Part outer;
        RepaintTiles* outerMarked;
    };

private:
    static inline Part current = Whole;
    static inline RepaintTiles* marked = nullptr;
};
