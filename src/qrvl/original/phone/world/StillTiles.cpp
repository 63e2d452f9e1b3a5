// Keeping the still part's tiles and copying them back.
#include "qrvl/original/phone/world/StillTiles.h"

#include <algorithm>

namespace {

char const kStillTilesVertexShader[] = "StillTiles.vsh";
char const kStillTilesFragmentShader[] = "StillTiles.fsh";
char const* const kStillTilesAttributes[] = {"inPixel", "inSlot"};
constexpr int kStillTilesAttributeCount = 2;
// Each vertex: its window pixel, then its place in the textures.
constexpr int kFloatsAVertex = 4;

int RoundUpToPowerOfTwo(int value)
{
    int power = 1;
    while (power < value)
        power *= 2;
    return power;
}

void SetNearestSampling()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

bool StillTiles::Ready(RepaintTiles const& tiles)
{
    if (!Norv::GetGLCaps().glsl)
        return false;
    if (!programTried) {
        programTried = true;
        if (program.Build(kStillTilesVertexShader, kStillTilesFragmentShader, kStillTilesAttributes,
                          kStillTilesAttributeCount)) {
            char const* const names[] = {"stillColour", "stillDepth", "viewport"};
            GLint locations[3];
            program.ReadUniforms(names, 3, locations);
            colourSampler = locations[0];
            depthSampler = locations[1];
            viewportUniform = locations[2];
        } else {
            program.Release();
        }
    }
    if (!program.program)
        return false;
    if (colour && grid.SameGrid(tiles))
        return true;
    if (colour) {
        glDeleteTextures(1, &colour);
        glDeleteTextures(1, &depth);
        colour = depth = 0;
    }
    grid = tiles;
    // As wide as the view, so that any box fits.
    int const most = std::max(1, Norv::GetGLCaps().maxTextureSize / RepaintTiles::kTileSide);
    slotsAcross = std::min(most, tiles.Columns());
    slotRows = std::min(most, std::max(tiles.Rows() / kKeptShareDivisor, kLeastSlotRows));
    int width = slotsAcross * RepaintTiles::kTileSide;
    int height = slotRows * RepaintTiles::kTileSide;
    if (!Norv::GetGLCaps().npot) {
        width = RoundUpToPowerOfTwo(width);
        height = RoundUpToPowerOfTwo(height);
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    SetNearestSampling();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    SetNearestSampling();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    textureWidth = width;
    textureHeight = height;
    slotOfTile.assign(std::size_t(tiles.TileCount()), -1);
    shelves = Shelves();
    // A renderer without depth textures keeps repainting the scene.
    if (glGetError() != GL_NO_ERROR) {
        Release();
        return false;
    }
    return true;
}

void StillTiles::Forget()
{
    std::fill(slotOfTile.begin(), slotOfTile.end(), -1);
    shelves = Shelves();
}

RepaintTiles StillTiles::Missing(RepaintTiles const& tiles) const
{
    RepaintTiles missing = tiles;
    missing.UnmarkAll();
    for (int tile : tiles.Marked())
        if (std::size_t(tile) >= slotOfTile.size() || slotOfTile[std::size_t(tile)] < 0)
            missing.MarkTile(tile);
    return missing;
}

std::vector<StillTiles::Band> StillTiles::Bands(std::vector<Norv::RectT<int>> const& boxes)
{
    std::vector<Band> bands;
    for (Norv::RectT<int> const& box : boxes)
        for (int y = box.y; y < box.y + box.height; y += kBandTiles * RepaintTiles::kTileSide) {
            Norv::RectT<int> const window(box.x, y, box.width,
                                          std::min(kBandTiles * RepaintTiles::kTileSide, box.y + box.height - y));
            bands.push_back({window, Tiles(window.width), Tiles(window.height)});
        }
    // The tallest first: each shelf is as tall as its first band.
    std::stable_sort(bands.begin(), bands.end(), [](Band const& a, Band const& b) { return a.up > b.up; });
    return bands;
}

bool StillTiles::Fits(std::vector<Norv::RectT<int>> const& boxes) const
{
    Shelves trial = shelves;
    int column = 0, row = 0;
    for (Band const& band : Bands(boxes))
        if (!trial.Place(band.across, band.up, slotsAcross, slotRows, column, row))
            return false;
    return true;
}

void StillTiles::Keep(std::vector<Norv::RectT<int>> const& boxes)
{
    for (Band const& band : Bands(boxes)) {
        int column = 0, row = 0;
        if (!shelves.Place(band.across, band.up, slotsAcross, slotRows, column, row))
            break;
        for (int y = 0; y < band.up; ++y)
            for (int x = 0; x < band.across; ++x)
                slotOfTile[std::size_t(grid.TileAt(band.window.x + x * RepaintTiles::kTileSide,
                                                   band.window.y + y * RepaintTiles::kTileSide))] =
                    (row + y) * slotsAcross + column + x;
        // Copied from the buffer the scene is drawn into: its depth into
        // the depth texture.
        for (GLuint texture : {colour, depth}) {
            glBindTexture(GL_TEXTURE_2D, texture);
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, column * RepaintTiles::kTileSide, row * RepaintTiles::kTileSide,
                                band.window.x, band.window.y, band.window.width, band.window.height);
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void StillTiles::Restore(RepaintTiles const& tiles, int const* viewport)
{
    vertices.clear();
    float const across = 1.0f / float(textureWidth);
    float const up = 1.0f / float(textureHeight);
    for (Piece const& piece : Pieces(tiles)) {
        float const x0 = float(piece.window.x);
        float const y0 = float(piece.window.y);
        float const x1 = x0 + float(piece.window.width);
        float const y1 = y0 + float(piece.window.height);
        float const s0 = float(piece.slotX) * across;
        float const t0 = float(piece.slotY) * up;
        float const s1 = float(piece.slotX + piece.window.width) * across;
        float const t1 = float(piece.slotY + piece.window.height) * up;
        vertices.insert(vertices.end(), {x0, y0, s0, t0, x1, y0, s1, t0, x1, y1, s1, t1, x0, y1, s0, t1});
    }
    if (vertices.empty())
        return;
    glUseProgram(program.program);
    glUniform1i(colourSampler, 0);
    glUniform1i(depthSampler, 1);
    glUniform4f(viewportUniform, float(viewport[0]), float(viewport[1]), float(viewport[2]), float(viewport[3]));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour);
    // Every pixel of the tiles takes the kept colour and depth as they are.
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glClientActiveTexture(GL_TEXTURE0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    GLsizei const stride = GLsizei(kFloatsAVertex * sizeof(float));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, vertices.data());
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, vertices.data() + 2);
    glDrawArrays(GL_QUADS, 0, GLsizei(vertices.size() / kFloatsAVertex));
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDepthFunc(GL_LESS);
}

void StillTiles::Release()
{
    if (colour)
        glDeleteTextures(1, &colour);
    if (depth)
        glDeleteTextures(1, &depth);
    colour = depth = 0;
    program.Release();
    programTried = false;
    slotOfTile.clear();
    shelves = Shelves();
}

bool StillTiles::Shelves::Place(int across, int up, int slotsAcross, int slotRows, int& placedColumn, int& placedRow)
{
    if (column + across > slotsAcross) {
        bottom += height;
        column = 0;
        height = 0;
    }
    if (across > slotsAcross || bottom + up > slotRows)
        return false;
    placedColumn = column;
    placedRow = bottom;
    column += across;
    height = std::max(height, up);
    return true;
}

int StillTiles::Tiles(int pixels)
{
    return (pixels + RepaintTiles::kTileSide - 1) / RepaintTiles::kTileSide;
}

std::vector<StillTiles::Piece> StillTiles::Pieces(RepaintTiles const& tiles) const
{
    std::vector<Piece> pieces;
    int lastTile = -2;
    int lastSlot = -2;
    for (int tile : tiles.Marked()) {
        int const slot = slotOfTile[std::size_t(tile)];
        Norv::RectT<int> const window = tiles.TileRect(tile);
        bool const follows = !pieces.empty() && tile == lastTile + 1 && slot == lastSlot + 1
            && window.y == pieces.back().window.y && window.x == pieces.back().window.x + pieces.back().window.width
            && SlotY(slot) == pieces.back().slotY;
        if (follows)
            pieces.back().window.width += window.width;
        else
            pieces.push_back({window, SlotX(slot), SlotY(slot)});
        lastTile = tile;
        lastSlot = slot;
    }
    return pieces;
}
