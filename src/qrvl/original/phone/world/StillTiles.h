// The still part of the board kept for the tiles the scenery repaints at
// rest. A step of the scenery then draws the still part only where it is
// not kept yet: later steps copy the kept colour and depth back and draw
// only what moves over them, a few draw calls over a few tiles' pixels
// instead of the whole scene once for every box round them.
//
// The tiles are kept in two textures of their own (the colour and the
// depth), box by box as each box of tiles is first drawn: a copy costs the
// renderer about as much whatever its size, so a box is copied whole, onto
// shelves filled from the bottom, and all are emptied at once when they are
// full or the still part changes. The textures' memory is reserved at its
// full size but taken from the system only as the shelves fill.
#pragma once

#include "qrvl/original/phone/world/RepaintTiles.h"
#include "qrvl/original/phone/world/ShaderProgram.h"

#include <vector>

class StillTiles {
public:
    // The share of the view's height the shelves hold, the view's width
    // across: the scenery moves over a few scattered parts of the view.
    static constexpr int kKeptShareDivisor = 2;
    // A box is copied in bands at most this many tiles high, so that a
    // tall box leaves little room unused beside it on its shelf.
    static constexpr int kBandTiles = 4;
    // Room for a small view's every tile twice over, whatever the room
    // the bands leave unused.
    static constexpr int kLeastSlotRows = 4 * kBandTiles;

    // Whether tiles of the grid of `tiles` can be kept: the program that
    // copies them back is built, and the textures made for that grid (made
    // afresh, every tile forgotten, for another grid).
    bool Ready(RepaintTiles const& tiles);
    // Forgets every kept tile: the still part changed.
    void Forget();
    // The marked tiles of `tiles` that are not kept.
    RepaintTiles Missing(RepaintTiles const& tiles) const;
    // Whether boxes of whole tiles of window pixels, as RepaintTiles::Boxes
    // gives them, fit beside those kept.
    bool Fits(std::vector<Norv::RectT<int>> const& boxes) const;
    // Keeps the window's colour and depth over each box, every tile of it,
    // the boxes fitting.
    void Keep(std::vector<Norv::RectT<int>> const& boxes);
    // Draws the kept colour and depth back at the marked tiles, each kept;
    // `viewport` as OpenGL gives it.
    void Restore(RepaintTiles const& tiles, int const* viewport);
    // Deletes the textures and the program.
    void Release();

private:
    // Where the next box goes, in tiles of the textures: beside the last on
    // the shelf being filled, or on a new shelf above the tallest of it.
    struct Shelves {
        int column = 0;
        int bottom = 0;
        int height = 0;
        // Places a box `across` by `up` tiles; false when the textures are
        // full.
        bool Place(int across, int up, int slotsAcross, int slotRows, int& placedColumn, int& placedRow);
    };
    // A band of a box, in window pixels and in whole tiles.
    struct Band {
        Norv::RectT<int> window;
        int across, up;
    };
    static std::vector<Band> Bands(std::vector<Norv::RectT<int>> const& boxes);
    // A run of tiles side by side in one row of the grid, kept side by
    // side in one row of the textures: copied back in one piece.
    struct Piece {
        Norv::RectT<int> window;
        int slotX, slotY;
    };
    // The pieces of the marked tiles of `tiles`, each kept.
    std::vector<Piece> Pieces(RepaintTiles const& tiles) const;
    int SlotX(int slot) const { return (slot % slotsAcross) * RepaintTiles::kTileSide; }
    int SlotY(int slot) const { return (slot / slotsAcross) * RepaintTiles::kTileSide; }
    // The tiles a box's side of `pixels` holds.
    static int Tiles(int pixels);

    RepaintTiles grid;
    bool programTried = false;
    ShaderProgram program;
    GLint colourSampler = -1;
    GLint depthSampler = -1;
    GLint viewportUniform = -1;
    GLuint colour = 0;
    GLuint depth = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    int slotsAcross = 0;
    int slotRows = 0;
    Shelves shelves;
    // Each tile's slot (its row in the textures times slotsAcross, plus its
    // column), or -1.
    std::vector<int> slotOfTile;
    std::vector<float> vertices;
};
