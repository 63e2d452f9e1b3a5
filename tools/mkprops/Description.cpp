// One statement a line: a keyword, then names and numbers; '#' starts a
// comment. Solids are built as they are read, so a model that copies
// another ("like") copies finished geometry.
#include "Description.h"

#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// The swatch is a square grid with one colour to a cell.
constexpr int kSwatchCells = kSwatchColumns * kSwatchColumns;
// The share of a cell's half width kept clear round its edge, so that
// filtering never reads the next cell.
constexpr float kCellMargin = 0.2f;
// Glowing twins sit this far out from the windows they light.
constexpr float kTwinLift = 1.5f;
// Labels float this far above the land so the road never covers them.
constexpr float kLabelLift = 9.0f;
// Columns a label is cut into to follow the land.
constexpr int kLabelColumns = 16;
// The share of a row of words left clear above and below them.
constexpr float kRowInset = 0.03f;
// Limits on what a line may ask for, so that no description builds more
// than a prop needs: segments round a solid, bevel steps, and frames.
constexpr int kMaxSides = 64;
constexpr int kMaxSteps = 8;
// Frame numbers and the length of an animation share this limit.
constexpr int kMaxFrames = 1000;
// Unit length keeps the dot product in Shade within -1 to 1 for unit normals.
PVRTVec3 const kSun = PVRTVec3(0.45f, 1.0f, 0.55f).normalized();

using Params = std::map<std::string, std::vector<float>>;

// True only when the whole token is a number: "12" is, "12a" is not. Solid and Key rely on this to
// tell values from names. The value may be overwritten even when the answer is false.
bool Number(std::string const& token, float& value)
{
    std::istringstream in(token);
    return bool(in >> value) && in.eof();
}

// The shade of a face turned this way, baked into the vertex colour: the
// game draws the props unlit.
uint8_t Shade(PVRTVec3 const& normal)
{
    // A face turned straight down gets 0.58 - 0.06 = 0.52, or 133 of 255. One turned to the sun
    // comes to about 1.05, which the clamp holds at 255.
    float const light = 0.58f + 0.42f * std::max(0.0f, normal.dot(kSun)) + 0.06f * normal.y;
    return uint8_t(std::clamp(light, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// What the statements say about a model beyond its geometry, kept until FinishModel applies it.
// colourNames and colours run in parallel, and the index into them is the colour's cell in the
// swatch.
struct ModelState {
    std::vector<std::string> colourNames;
    std::vector<uint32_t> colours;
    std::string paintColour;
    std::vector<std::pair<std::string, uint32_t>> paints;
    std::string normalMap;
    std::string twin;
    // The offset goes into the node keys and the shift into the vertices. The pivot is taken from
    // the vertices and added to the keys, so it cancels out unless a key turns or scales the node.
    PVRTVec3 offset{0, 0, 0};
    PVRTVec3 shift{0, 0, 0};
    PVRTVec3 pivot{0, 0, 0};
    std::map<std::string, int> pictureOf; // node picture kind -> request
};

} // namespace

namespace {

// Takes the description line by line and builds models into the set. Solids and keys go to the
// last node of the current model, so the order of lines carries meaning. A model's placing,
// materials and swatches are settled only when the next model starts or Finish is called. The
// palette is a reference, so colours named in one description outlive the reader.
class Reader {
public:
    Reader(PropSet& set, std::map<std::string, uint32_t>& palette, LandHeight const& land)
        : set(set)
        , palette(palette)
        , land(land)
    {
    }

    bool Line(std::vector<std::string> const& tokens, std::string& error);
    void Finish();

private:
    // Looked up by index each time, because set.models can move its elements when it grows. Needs
    // current to be 0 or more.
    PropModelSource& Current() { return set.models[std::size_t(current)]; }
    ModelState& State() { return states[Current().model.file]; }
    bool Colour(std::string const& name, uint32_t& rgb, std::string& error);
    int Cell(ModelState& state, std::string const& name, uint32_t rgb);
    static void CellUv(int cell, float uv[2]);
    bool Solid(std::vector<std::string> const& tokens, std::string& error);
    bool Key(std::vector<std::string> const& tokens, std::string& error);
    void AddTo(PropModelSource& target, PropMesh const& solid, Placing const& placing, float const* cell, bool glow,
               float lift);
    void FinishModel();
    void FinishModel(int index);

    PropSet& set;
    std::map<std::string, uint32_t>& palette;
    LandHeight const& land;
    // Keyed by file name. References into this map stay valid when another model's state is added.
    std::map<std::string, ModelState> states;
    // Each model as written, before its placing was applied: what "like"
    // copies.
    std::map<std::string, PropModel> written;
    int current = -1;
};

bool Reader::Colour(std::string const& name, uint32_t& rgb, std::string& error)
{
    auto const found = palette.find(name);
    if (found == palette.end()) {
        error = "no colour named \"" + name + "\"";
        return false;
    }
    rgb = found->second;
    return true;
}

// Gives the colour's cell, adding one at its first use. The value stored then stays, even if the
// palette changes the colour later. Once the swatch is full, a new name gets the last cell and so
// shows the colour already there.
int Reader::Cell(ModelState& state, std::string const& name, uint32_t rgb)
{
    auto const found = std::find(state.colourNames.begin(), state.colourNames.end(), name);
    if (found != state.colourNames.end())
        return int(found - state.colourNames.begin());
    if (int(state.colours.size()) == kSwatchCells)
        return kSwatchCells - 1;
    state.colourNames.push_back(name);
    state.colours.push_back(rgb);
    return int(state.colours.size() - 1);
}

// Aims at the middle of the cell. If the swatch had 4 columns, cell 5 would be column 1 of row 1,
// and both coordinates 1.5 / 4 = 0.375.
void Reader::CellUv(int cell, float uv[2])
{
    uv[0] = (float(cell % kSwatchColumns) + 0.5f) / float(kSwatchColumns);
    uv[1] = (float(cell / kSwatchColumns) + 0.5f) / float(kSwatchColumns);
}

// Appends the placed solid to the target's last node, then shades and measures just the vertices
// it added, from first onwards. A null cell marks a solid that shows a picture; it gets no second
// set of coordinates.
void Reader::AddTo(PropModelSource& target, PropMesh const& solid, Placing const& placing, float const* cell, bool glow,
                   float lift)
{
    PropMesh& mesh = target.model.nodes.back().mesh;
    std::size_t const first = mesh.vertices.size();
    Place(mesh, solid, placing, cell);
    // The bounds start inside out, so the first vertex sets both.
    PVRTVec3 low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
    for (std::size_t i = first; i < mesh.vertices.size(); ++i) {
        PropVertex& v = mesh.vertices[i];
        v.position += v.normal * lift;
        v.colour[0] = v.colour[1] = v.colour[2] = glow ? 255 : Shade(v.normal);
        low = PVRTVec3(std::min(low.x, v.position.x), std::min(low.y, v.position.y), std::min(low.z, v.position.z));
        high = PVRTVec3(std::max(high.x, v.position.x), std::max(high.y, v.position.y), std::max(high.z, v.position.z));
    }
    if (!target.model.tangentSpace || !cell)
        return;
    // The second set spreads the solid over the inside of its colour's
    // cell, seen from the side each face turns to most: the normal map's
    // cell then bevels the solid. The paint is read with the first set, at
    // its cell's centre: the swatch's cells are too small to spread over.
    float const half = 0.5f / float(kSwatchColumns), inside = half * (1.0f - kCellMargin);
    // Maps the range to -1..1: 7.5 between 0 and 10 gives 0.5. A solid flat along this axis has no
    // range to divide by and gets the middle, 0.
    auto spread = [](float value, float from, float to) {
        return to > from ? (value - from) / (to - from) * 2 - 1 : 0.0f;
    };
    for (std::size_t i = first; i < mesh.vertices.size(); ++i) {
        PropVertex& v = mesh.vertices[i];
        PVRTVec3 const n(std::fabs(v.normal.x), std::fabs(v.normal.y), std::fabs(v.normal.z));
        // Side faces are laid out by z and y, top and bottom faces by x and z, the rest by x and
        // y. On a tie between y and another axis, top wins.
        bool const side = n.x > n.y && n.x > n.z, top = n.y >= n.x && n.y >= n.z;
        float const a = side ? spread(v.position.z, low.z, high.z) : spread(v.position.x, low.x, high.x);
        float const b = top ? spread(v.position.z, low.z, high.z) : spread(v.position.y, low.y, high.y);
        v.uv2[0] = cell[0] + a * inside;
        v.uv2[1] = cell[1] + b * inside;
    }
}

// Handles a solid from text to geometry: gathers the named numbers, builds the shape, then places
// it in the current node. Line sends every word it does not recognise here, which is why the error
// for an unknown kind speaks of statements as well.
bool Reader::Solid(std::vector<std::string> const& tokens, std::string& error)
{
    std::string const& kind = tokens[0];
    bool const words = kind == "label" || kind == "poster";
    std::size_t next = kind == "poster" ? 4 : 2;
    if (tokens.size() < next) {
        error = kind + " needs " + (words ? "its words and colours" : "a colour");
        return false;
    }
    Params params;
    std::string key;
    // Numbers collect under the last name before them: "at 10 0 5 glow" gives at = {10, 0, 5} and
    // an empty glow. The empty entry matters, as flags such as glow, ground and smooth are tested
    // by presence alone. A name given twice goes on filling the same list.
    for (std::size_t i = next; i < tokens.size(); ++i) {
        float value = 0.0f;
        if (Number(tokens[i], value) && !key.empty())
            params[key].push_back(value);
        else if (!Number(tokens[i], value))
            params[key = tokens[i]];
        else {
            error = "a number without a name: " + tokens[i];
            return false;
        }
    }
    auto get = [&](char const* name, std::size_t index, float fallback) {
        auto const found = params.find(name);
        return found != params.end() && found->second.size() > index ? found->second[index] : fallback;
    };
    auto vec = [&](char const* name, PVRTVec3 fallback) {
        auto const found = params.find(name);
        if (found == params.end() || found->second.empty())
            return fallback;
        std::vector<float> const& v = found->second;
        // One number serves all three axes, so "scale 2" is (2, 2, 2). With two or more, a missing
        // one is 0: "at 3 4" is (3, 4, 0).
        return v.size() == 1 ? PVRTVec3(v[0], v[0], v[0]) : PVRTVec3(v[0], get(name, 1, 0), get(name, 2, 0));
    };
    Placing placing;
    placing.at = vec("at", PVRTVec3(0, 0, 0));
    placing.turn = vec("turn", PVRTVec3(0, 0, 0));
    placing.scale = vec("scale", PVRTVec3(1, 1, 1));
    // A solid on the ground stands its height above the land there.
    if (params.count("ground"))
        placing.at.y += land(placing.at.x, placing.at.z);
    // Counts are checked as read, before they become whole numbers.
    auto count = [&](char const* name, float fallback, float least, float most) {
        // Converting a float too large for an int is undefined, so the range is tested on the
        // float. The -1 marks a refusal, which the test below turns into an error; a fraction
        // within the range is cut off.
        float const value = get(name, 0, fallback);
        return value >= least && value <= most ? int(value) : -1;
    };
    int const sides = count("sides", 12, 3, kMaxSides), rings = count("rings", 8, 2, kMaxSides);
    int const steps = count("steps", 2, 1, kMaxSteps);
    // The limit counts single numbers, profile and outline together: 4 * 64 = 256. Looking them up
    // with [] leaves empty entries behind, so later code tests their size and not their presence.
    std::size_t const points = params["profile"].size() + params["outline"].size();
    if (sides < 0 || rings < 0 || steps < 0 || points > std::size_t(4 * kMaxSides)) {
        error = kind + " asks for more or fewer segments than a prop may have";
        return false;
    }
    PropMesh solid;
    if (kind == "box")
        solid = Box(vec("size", PVRTVec3(10, 10, 10)), get("bevel", 0, 0), steps);
    else if (kind == "cylinder" || kind == "cone") {
        // A cone is a cylinder whose top radius defaults to 0; giving "top" overrides that for
        // either kind.
        float const r = get("radius", 0, 10);
        solid = Cylinder(r, get("top", 0, kind == "cone" ? 0.0f : r), get("height", 0, 10), sides);
    } else if (kind == "sphere")
        solid = Sphere(get("radius", 0, 10), sides, rings);
    else if (kind == "torus")
        solid = Torus(get("radius", 0, 10), get("tube", 0, 2), sides, rings);
    else if (kind == "lathe")
        solid = Lathe(params["profile"], sides, params.count("smooth") > 0);
    else if (kind == "extrude")
        solid = Extrusion(params["outline"], get("depth", 0, 0));
    else if (kind == "panel" || words)
        solid = Sheet(get("size", 0, 10), get("size", 1, 10), kind == "label" ? kLabelColumns : 1, 1);
    else {
        error = "no solid or statement called \"" + kind + "\"";
        return false;
    }
    // This test comes after the building, so Lathe and Extrusion are also called with lists that
    // are too short or empty.
    if (solid.vertices.empty() || (kind == "lathe" && params["profile"].size() < 4)
        || (kind == "extrude" && params["outline"].size() < 6)) {
        error = kind + " has too few points";
        return false;
    }
    // Must come before State() and nodes.back() below, which need a current model and a node in
    // it.
    if (current < 0 || Current().model.nodes.empty()) {
        error = "a solid before any model and node";
        return false;
    }
    ModelState& state = State();
    PropNode& node = Current().model.nodes.back();
    if (words) {
        // Words lie on the land (labels) or stand where they are put
        // (posters), showing their row of the node's picture.
        auto const picture = state.pictureOf.find(node.name);
        if (picture == state.pictureOf.end()) {
            error = kind + " in a node without a picture";
            return false;
        }
        PictureRequest& request = set.pictures[std::size_t(picture->second)];
        // Lines are split at spaces, so a poster writes "_" where its text has one. A label keeps
        // its text as written.
        std::string text = tokens[1];
        if (kind == "poster")
            std::replace(text.begin(), text.end(), '_', ' ');
        // The place in this list is the row in the picture, so the text has to be added before the
        // row is worked out below.
        request.words.push_back(text);
        if (kind == "poster") {
            uint32_t back = 0, ink = 0;
            if (!Colour(tokens[2], back, error) || !Colour(tokens[3], ink, error))
                return false;
            // Two colours are added for each poster text, so in a picture of posters alone, text i
            // has its background at 2i and its ink at 2i + 1.
            request.colours.insert(request.colours.end(), {back, ink});
        }
        // Labels divide their picture into eighths, posters into quarters. The third text of a
        // poster is row 2, and its v runs from 2.03 / 4 = 0.5075 to 2.97 / 4 = 0.7425.
        float const rows = kind == "label" ? 8.0f : 4.0f;
        float const row = float(request.words.size() - 1);
        // Kept inside the row, so that filtering never reaches the next.
        for (PropVertex& v : solid.vertices)
            v.uv[1] = (row + kRowInset + v.uv[1] * (1.0f - 2.0f * kRowInset)) / rows;
        // Tips the sheet over to lie flat, on top of any turn the line asks for.
        if (kind == "label")
            placing.turn.x -= 90.0f;
        std::size_t const first = node.mesh.vertices.size();
        AddTo(Current(), solid, placing, nullptr, true, 0.0f);
        // A label follows the land's rises and dips.
        for (std::size_t i = first; kind == "label" && i < node.mesh.vertices.size(); ++i) {
            // The height is replaced, not added to, so "ground" and the y of "at" have no effect
            // on a label. The columns it was cut into provide the points that bend with the land.
            PVRTVec3& p = node.mesh.vertices[i].position;
            p.y = land(p.x, p.z) + kLabelLift;
        }
        return true;
    }
    if (params.count("uv")) {
        // Squeezes the shape's own coordinates into a rectangle of the picture: with "uv 0 0.5 0.5
        // 1", a point at (0.5, 0.5) moves to (0.25, 0.75).
        std::vector<float> const& r = params["uv"];
        if (r.size() != 4) {
            error = "uv needs four numbers: u0 v0 u1 v1";
            return false;
        }
        for (PropVertex& v : solid.vertices)
            v.uv[0] = r[0] + (r[2] - r[0]) * v.uv[0], v.uv[1] = r[1] + (r[3] - r[1]) * v.uv[1];
    }
    bool const glow = params.count("glow") > 0;
    // In a node with a picture the colour word must still be there, but it is not looked up in the
    // palette.
    bool const textured = state.pictureOf.count(node.name) > 0;
    float cell[2];
    if (!textured) {
        uint32_t rgb = 0;
        if (!Colour(tokens[1], rgb, error))
            return false;
        CellUv(Cell(state, tokens[1], rgb), cell);
    }
    AddTo(Current(), solid, placing, textured ? nullptr : cell, glow, 0.0f);
    // Each solid coloured "window" is added a second time to the twin, at full brightness and
    // pushed out along its normals. This happens as the line is read, so the twin must be named
    // before the windows, and the palette must hold "lamp".
    if (!state.twin.empty() && tokens[1] == "window") {
        // The lit windows of the building's glowing twin.
        auto const twin = std::find_if(set.models.begin(), set.models.end(),
                                       [&](PropModelSource const& m) { return m.model.file == state.twin; });
        ModelState& twinState = states[state.twin];
        uint32_t lamp = 0;
        if (!Colour("lamp", lamp, error))
            return false;
        CellUv(Cell(twinState, "lamp", lamp), cell);
        AddTo(*twin, solid, placing, cell, true, kTwinLift);
    }
    return true;
}

// Adds a key to the current node. It starts as a copy of the key before it, so parts left out hold
// their value: after "key 0 pos 0 5 0", the line "key 10 turn 0 90 0" still has the position (0,
// 5, 0). Keys stay in the order they are written.
bool Reader::Key(std::vector<std::string> const& tokens, std::string& error)
{
    float frame = 0.0f;
    if (current < 0 || Current().model.nodes.empty() || tokens.size() < 2 || !Number(tokens[1], frame) || frame < 0
        || frame > float(kMaxFrames)) {
        error = "a key needs a node and a frame from 0 to " + std::to_string(kMaxFrames);
        return false;
    }
    NodeKey key;
    std::vector<NodeKey>& keys = Current().model.nodes.back().keys;
    if (!keys.empty())
        key = keys.back();
    key.frame = int(frame);
    for (std::size_t i = 2; i < tokens.size();) {
        std::string const& what = tokens[i++];
        float v[3] = {0, 0, 0};
        int n = 0;
        // Takes at most three numbers and stops at the next name. A fourth number is then read as
        // a name in the next round and refused there.
        while (n < 3 && i < tokens.size() && Number(tokens[i], v[n]))
            ++i, ++n;
        // A single number scales all three axes alike.
        if (what == "scale" && n == 1)
            v[1] = v[2] = v[0], n = 3;
        if (n != 3 || (what != "pos" && what != "turn" && what != "scale")) {
            error = "a key takes pos, turn and scale with three numbers each";
            return false;
        }
        (what == "pos" ? key.position : what == "turn" ? key.turn : key.scale) = PVRTVec3(v[0], v[1], v[2]);
    }
    keys.push_back(key);
    return true;
}

// Runs when the next model starts and once more at the end of the description. A twin is never the
// current model, so it is finished here together with the model that named it.
void Reader::FinishModel()
{
    if (current < 0)
        return;
    std::string const twin = State().twin;
    FinishModel(current);
    for (std::size_t i = 0; i < set.models.size(); ++i)
        if (!twin.empty() && set.models[i].model.file == twin)
            FinishModel(int(i));
}

void Reader::FinishModel(int index)
{
    PropModelSource& source = set.models[std::size_t(index)];
    // Saved before anything is moved. A copy brings its source's shift and pivot along and applies
    // them in its own finish; taken from finished geometry, it would be moved twice.
    written[source.model.file] = source.model;
    ModelState& state = states[source.model.file];
    PropModel& model = source.model;
    // Drops the last four characters, "tower.pod" becoming "tower". Names given to "model" are
    // used as written, so they have to carry their extension.
    std::string const stem = model.file.substr(0, model.file.size() - 4);
    for (PropNode& node : model.nodes) {
        // The pivot stays where the shift put the solids; keys turn and
        // scale about it.
        for (PropVertex& v : node.mesh.vertices)
            v.position += state.shift - state.pivot;
        // Leaves every node with at least one key. A lone key counts as the rest pose and moves to
        // frame 0, whichever frame it was written for.
        if (node.keys.size() <= 1) {
            NodeKey rest = node.keys.empty() ? NodeKey() : node.keys.front();
            rest.frame = 0;
            node.keys = {rest};
        }
        // Gives back what the vertices lost: with a pivot at x = 10, a vertex at 12 is stored as
        // 2, and the key's 10 brings it to 12 again. A turn now happens about x = 10.
        for (NodeKey& key : node.keys)
            key.position += state.offset + state.pivot;
        if (model.tangentSpace)
            node.mesh.ComputeTangents();
    }
    // Templates exist to be copied, so they order no swatch or normal map.
    if (!source.written)
        return;
    // A model drawn only with pictures needs no swatch.
    bool const coloured =
        std::any_of(model.nodes.begin(), model.nodes.end(), [](PropNode const& n) { return n.material == 0; });
    // The swatch is the first material, so taking it out moves the others down by one and each
    // node's index has to follow. No node here uses index 0, or the model would count as coloured.
    if (!coloured && !model.materials.empty() && model.materials.front().name == "swatch") {
        model.materials.erase(model.materials.begin());
        for (PropNode& node : model.nodes)
            --node.material;
    }
    if (!coloured)
        return;
    // The material can name only one texture. A painted model points to its first paint.
    std::string swatch = stem;
    if (!state.paints.empty())
        swatch = state.paints.front().first;
    if (!model.materials.empty() && model.materials.front().name == "swatch")
        model.materials.front().texture = swatch + ".png";
    // If no solid used the painted colour, it has no cell, and the swatches differ in name only.
    auto const paintAt = std::find(state.colourNames.begin(), state.colourNames.end(), state.paintColour);
    if (state.paints.empty())
        set.swatches.push_back({swatch, source.folder, state.colours});
    // All paints share one layout of cells and differ in a single cell, so the same coordinates
    // fit each of them. "paint body red ff0000 blue 0000ff" orders the swatches red and blue,
    // alike except for the cell of body.
    for (auto const& paint : state.paints) {
        std::vector<uint32_t> colours = state.colours;
        if (paintAt != state.colourNames.end())
            colours[std::size_t(paintAt - state.colourNames.begin())] = paint.second;
        set.swatches.push_back({paint.first, source.folder, colours});
    }
    if (!state.normalMap.empty())
        set.pictures.push_back({"normalmap", state.normalMap, source.folder, {}, {}});
}

// Acts on one statement, which must have at least one token. Colours and model headers are handled
// before the check for a current model, since they may stand outside one; all other statements
// change the current model or its last node.
bool Reader::Line(std::vector<std::string> const& tokens, std::string& error)
{
    std::string const& word = tokens[0];
    // Fills out as it goes, so a false answer can leave some values changed. The branches below
    // share v, and each uses it only after its own call has succeeded. Tokens beyond the count are
    // ignored.
    auto numbers = [&](std::size_t from, std::size_t count, float* out) {
        for (std::size_t i = 0; i < count; ++i)
            if (from + i >= tokens.size() || !Number(tokens[from + i], out[i]))
                return false;
        return true;
    };
    float v[3] = {0, 0, 0};
    if (word == "colour") {
        uint32_t rgb = 0;
        if (tokens.size() != 3 || tokens[2].size() != 6) {
            error = "a colour is a name and six hex digits";
            return false;
        }
        std::istringstream(tokens[2]) >> std::hex >> rgb;
        palette[tokens[1]] = rgb;
        return true;
    }
    if (word == "model" || word == "template") {
        if (tokens.size() < 2) {
            error = word + " needs a name";
            return false;
        }
        // Has to run while current still points to the previous model.
        FinishModel();
        PropModelSource source;
        source.model.file = word == "model" ? tokens[1] : tokens[1] + ".pod";
        source.folder = "environment/";
        source.written = word == "model";
        set.models.push_back(source);
        current = int(set.models.size() - 1);
        states[Current().model.file] = ModelState();
        return true;
    }
    if (current < 0) {
        error = word + " outside a model";
        return false;
    }
    // This reference becomes invalid when the twin branch adds to set.models, so nothing after
    // that may use it. The state is held in a map and stays where it is.
    PropModel& model = Current().model;
    ModelState& state = State();
    // A statement whose values do not suit its branch drops through the whole chain to Solid: "fps
    // 500" is reported there as an unknown solid or statement.
    if (word == "folder" && tokens.size() == 2)
        Current().folder = tokens[1] == "root" ? "" : tokens[1] + "/";
    else if (word == "frames" && numbers(1, 1, v) && v[0] >= 0 && v[0] <= float(kMaxFrames))
        model.frames = int(v[0]);
    else if (word == "fps" && numbers(1, 1, v) && v[0] >= 1 && v[0] <= 120)
        model.fps = int(v[0]);
    else if (word == "tangents")
        model.tangentSpace = true;
    else if (word == "place" && numbers(1, 2, v)) {
        // The lift is optional and stays 0 when left out: "place 100 40 2" puts the model 2 above
        // the land at x 100, z 40.
        float lift = 0.0f;
        numbers(3, 1, &lift);
        state.offset = PVRTVec3(v[0], land(v[0], v[1]) + lift, v[1]);
    } else if (word == "origin" && numbers(1, 3, v))
        state.offset = PVRTVec3(v[0], v[1], v[2]);
    else if (word == "shift" && numbers(1, 3, v))
        state.shift = PVRTVec3(v[0], v[1], v[2]);
    else if (word == "pivot" && numbers(1, 3, v))
        state.pivot = PVRTVec3(v[0], v[1], v[2]);
    else if (word == "like" && tokens.size() == 2) {
        std::string const name = tokens[1].find(".pod") == std::string::npos ? tokens[1] + ".pod" : tokens[1];
        // Only finished models are listed, so a model can copy neither itself nor one further
        // down.
        auto const found = written.find(name);
        if (found == written.end()) {
            error = "nothing called " + tokens[1] + " to copy";
            return false;
        }
        // The copy replaces all that was set in this model so far, its offset, shift and pivot
        // included, so "like" belongs before such statements. The folder lies outside the copied
        // part and stays. The model keeps its own file name, because its state is looked up by it.
        PropModel copy = found->second;
        copy.file = model.file;
        ModelState const copied = states[name];
        Current().model = copy;
        State() = copied;
    } else if (word == "twin" && tokens.size() == 2) {
        state.twin = tokens[1];
        // The twin is a model of its own with a single node for AddTo to fill. It takes the folder
        // as it stands now, so a "folder" line has to come first.
        PropModelSource twin;
        twin.model.file = tokens[1];
        twin.folder = Current().folder;
        twin.model.materials.push_back({"swatch", ""});
        twin.model.nodes.push_back(PropNode());
        twin.model.nodes.back().name = "glow";
        set.models.push_back(twin);
        states[tokens[1]] = ModelState();
    } else if (word == "paint" && tokens.size() >= 4 && tokens.size() % 2 == 0) {
        state.paintColour = tokens[1];
        state.paints.clear();
        // Names and hex colours alternate from the third token on, which is why the token count
        // must be even.
        for (std::size_t i = 2; i + 1 < tokens.size(); i += 2) {
            uint32_t rgb = 0;
            std::istringstream(tokens[i + 1]) >> std::hex >> rgb;
            state.paints.emplace_back(tokens[i], rgb);
        }
        // The painted colour needs no entry of its own in the palette.
        palette.emplace(tokens[1], state.paints.front().second);
    } else if (word == "normalmap" && tokens.size() == 2)
        state.normalMap = tokens[1];
    else if (word == "node" && tokens.size() >= 2) {
        auto const existing = std::find_if(model.nodes.begin(), model.nodes.end(),
                                           [&](PropNode const& n) { return n.name == tokens[1]; });
        // Solids and keys go to the last node, so the named one is moved to the end: naming A in A
        // B C gives B C A. The rest of the line is ignored for a node that already exists.
        if (existing != model.nodes.end()) {
            // Naming a copied node again adds to it.
            std::rotate(existing, existing + 1, model.nodes.end());
            return true;
        }
        PropNode node;
        node.name = tokens[1];
        // Puts the swatch at index 0 before any picture can take it; FinishModel expects it there.
        if (model.materials.empty())
            model.materials.push_back({"swatch", ""});
        auto const shared = tokens.size() >= 4 && tokens[2] == "picture"
            ? std::find_if(model.materials.begin(), model.materials.end(),
                           [&](PropMaterial const& m) { return m.name == tokens[3]; })
            : model.materials.end();
        if (shared != model.materials.end()) {
            // Nodes showing the same picture share its material.
            node.material = int(shared - model.materials.begin());
            // Inserting into a std::map while walking it leaves the walk intact, and if it reaches
            // the new entry, that entry is given its own value again.
            for (auto const& other : state.pictureOf)
                if (set.pictures[std::size_t(other.second)].kind == tokens[3])
                    state.pictureOf[node.name] = other.second;
        } else if (tokens.size() >= 4 && tokens[2] == "picture") {
            std::string const stem =
                tokens[3] == "labels" ? "quorvelEn" : model.file.substr(0, model.file.size() - 4) + "_" + tokens[3];
            // The index of the request added next, so it has to be taken before the push. The
            // material index below works the same way.
            state.pictureOf[node.name] = int(set.pictures.size());
            set.pictures.push_back({tokens[3], stem, Current().folder, {}, {}});
            node.material = int(model.materials.size());
            model.materials.push_back({tokens[3], stem + ".png"});
        }
        model.nodes.push_back(node);
    } else if (word == "key")
        return Key(tokens, error);
    else
        return Solid(tokens, error);
    return true;
}

// The last model has no following header to finish it.
void Reader::Finish()
{
    FinishModel();
    current = -1;
}

} // namespace

// Stops at the first line that fails and puts file and line number in front of the reason. The set
// then keeps the models read up to there, the last one unfinished.
bool Description::Read(std::string const& path, PropSet& set, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    Reader reader(set, palette, land);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        // A # cuts the line wherever it stands, even inside a word, so hex colours are written
        // without one.
        std::string::size_type const comment = text.find('#');
        if (comment != std::string::npos)
            text.erase(comment);
        std::istringstream line(text);
        std::vector<std::string> tokens;
        for (std::string token; line >> token;)
            tokens.push_back(token);
        if (tokens.empty())
            continue;
        std::string problem;
        if (!reader.Line(tokens, problem)) {
            error = path + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    reader.Finish();
    return true;
}
