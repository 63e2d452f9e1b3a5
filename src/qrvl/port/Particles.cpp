// Particle emitters: reading their descriptions, emitting, ageing and
// drawing camera-facing quads.
#include "qrvl/port/Particles.h"

#include "contrib/pvr/PVRTTextureShared.h"
#include "norv/base/Xml.h"
#include "norv/base/XmlIt.h"
#include "norv/base/core/LogLine.h"
#include "norv/base/core/Pi.h"
#include "norv/base/core/RNG.h"
#include "norv/base/core/SmartPtr.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace {

// An emitter life that never runs out.
constexpr float kForever = -1.0f;
constexpr float kDegreesToRadians = 0.017453292f;
// Descriptions give times in milliseconds.
constexpr float kMillisecondsPerSecond = 1000.0f;
// Scaled sizes are given for a layout 768 high.
constexpr float kReferenceHeight = 768.0f;
// An atlas animates at this many cells per second.
constexpr float kAtlasFramesPerSecond = 30.0f;
// The cap on live particles that a description may ask for: the list is
// reserved at its maximum, and more particles than this would only cost
// memory and draw time.
constexpr unsigned int kMaxParticles = 4096;

// The layout size is read while a description loads and is baked into the emitter's values, so
// SetBaseSize must come before loading; emitters already loaded keep their old scale.
int g_baseWidth = 1024;
int g_baseHeight = 768;

// One generator, made on first use, serves every emitter. Adding, removing or reordering a draw
// anywhere shifts the values all later particles get after the same SeedRandom.
Norv::RNG& Random()
{
    static Norv::SmartPtr<Norv::RNG> rng(new Norv::RNG);
    return *rng;
}

float Draw()
{
    return static_cast<float>(Random().GetDouble());
}

float Between(float low, float high, float r)
{
    return low + r * (high - low);
}

// An element's two attributes into a pair, 0 when absent.
template <class T>
bool ReadPair(ezxml* root, char const* element, char const* first, char const* second, T& a, T& b)
{
    Norv::XmlIt it(root, element);
    if (!it)
        return false;
    // Cleared only once the element is found: a missing element keeps the caller's defaults, while
    // a present one with a single attribute gets 0 for the other.
    a = b = T();
    it.GetAttribute(first, a);
    it.GetAttribute(second, b);
    return true;
}

// An element's "min" and "max" integers as a range of floats divided by
// `divisor`; false, leaving the range alone, without the element.
bool ReadIntRange(ezxml* root, char const* element, float& min, float& max, float divisor = 1.0f)
{
    int low = 0, high = 0;
    if (!ReadPair(root, element, "min", "max", low, high))
        return false;
    // With the divisor 1000, a "min" of 500 becomes 0.5 seconds.
    min = float(low) / divisor;
    max = float(high) / divisor;
    return true;
}

// Both ends of an integer range times `scale`, truncated.
void ScaleRange(int& min, int& max, float scale)
{
    min = int(float(min) * scale);
    max = int(float(max) * scale);
}

bool ReadValue(ezxml* root, char const* element, char const* attribute, float& value)
{
    Norv::XmlIt it(root, element);
    return it && it.GetAttribute(attribute, value);
}

// The six box values shared by the box elements, in file order minx,
// miny, minz, maxx, maxy, maxz.
struct BoxValues {
    float v[6] = {};
    static constexpr char const* kNames[6] = {"minx", "miny", "minz", "maxx", "maxy", "maxz"};

    // Reads the attributes the element has; false without the element.
    bool Read(ezxml* root, char const* element)
    {
        Norv::XmlIt it(root, element);
        if (!it)
            return false;
        for (int i = 0; i < 6; ++i)
            it.GetAttribute(kNames[i], v[i]);
        return true;
    }
    // Screen space: x and y scaled by half the layout, shifted by `shift`.
    void ToScreen(float shift)
    {
        // Slots 0 and 3 are the x values, 1 and 4 the y values; z stays as read. For a width of
        // 1024 and a shift of 1, -1 becomes 0, 0 becomes 512 and 1 becomes 1024.
        for (int i : {0, 3})
            v[i] = (v[i] + shift) * static_cast<float>(g_baseWidth) / 2.0f;
        for (int i : {1, 4})
            v[i] = (v[i] + shift) * static_cast<float>(g_baseHeight) / 2.0f;
    }
    void Store(PVRTVec3& min, PVRTVec3& max) const
    {
        min = PVRTVec3(v[0], v[1], v[2]);
        max = PVRTVec3(v[3], v[4], v[5]);
    }
};

} // namespace

void Particles::SetBaseSize(int width, int height)
{
    g_baseWidth = width;
    g_baseHeight = height;
}

void Particles::SeedRandom(unsigned int seed)
{
    Random().SetSeed(seed);
}

Particles::Particles(char const* file)
{
    Load(file);
}

// The given place is a default: a position box in the description replaces it.
Particles::Particles(char const* file, PVRTVec3 const& at) : emitMin(at), emitMax(at)
{
    Load(file);
}

// Copies the settings of a loaded emitter without reading its file again, and starts with no
// particles. The texture names are shared but still belong to the source, which must outlive the
// drawing of its copies.
Particles::Particles(Particles const& from, PVRTVec3 const& at) : Particles(from)
{
    emitMin = emitMax = at;
    // Particles of a placed copy keep the size they are emitted with, whatever the description
    // says.
    sizeChangeMin = sizeChangeMax = 0;
    particles.clear();
    // Copying a vector does not carry over its spare capacity, so room is reserved again.
    particles.reserve(maxParticles);
    vertices.clear();
    opacity = 1.0f;
    ownsTextures = false;
}

Particles::~Particles()
{
    // Placed copies hold the same names, and releasing them there would give up references that
    // were never taken.
    if (ownsTextures)
        for (GLuint texture : textures)
            PVRTTextureReleaseShared(texture);
}

void Particles::Load(char const* file)
{
    Norv::SmartPtr<Norv::Xml> xml(Norv::Xml::LoadFromFile(file));
    if (!xml || !xml->GetTree()) {
        // Every description the game names ships with it; without one the
        // emitter stays silent rather than failing its owner.
        Norv::LogLine("Particles", "cannot read %s", file);
        return;
    }
    LoadFromXml(xml->GetTree());
}

void Particles::LoadFromXml(ezxml* root)
{
    std::vector<Norv::NarrowString> names;
    for (Norv::XmlIt it(root, "texture"); it; ++it) {
        Norv::NarrowString name;
        it.GetAttribute("name", name);
        names.push_back(name);
    }

    BoxValues box;
    bool const position = box.Read(root, "posbbox");
    if (position)
        box.Store(emitMin, emitMax);
    // Read after "posbbox", so the screen-space box wins when both are present. The shift of 1
    // moves the range -1 to 1 onto the layout.
    if (box.Read(root, "posbboxSP")) {
        box.ToScreen(1.0f);
        box.Store(emitMin, emitMax);
    }
    bool velocityBox = box.Read(root, "velbbox");
    // The screen-space box is tried only without a plain one. Its shift is 0 because a velocity is
    // a difference, not a place: 0 must stay 0.
    if (!velocityBox && box.Read(root, "velbboxSP")) {
        box.ToScreen(0.0f);
        velocityBox = true;
    }
    if (velocityBox) {
        box.Store(velocityMin, velocityMax);
    } else {
        // Read only without a velocity box, since Emit lets a nonzero radial range win over the
        // box.
        ReadIntRange(root, "vely", verticalMin, verticalMax);
        ReadIntRange(root, "velxz", radialMin, radialMax);
    }
    ReadIntRange(root, "spinrange", spinMin, spinMax);
    ReadIntRange(root, "rotationrange", rotationMin, rotationMax);
    // The comparison must precede the division: -1 turned into seconds would be -0.001 and no
    // longer match kForever.
    if (ReadValue(root, "life", "val", life) && life != kForever) {
        life /= kMillisecondsPerSecond;
        // A finite emitter starts spent: bursts restart their copies.
        if (life > 0.0f)
            elapsed = life;
    }
    ReadIntRange(root, "liferange", lifeMin, lifeMax, kMillisecondsPerSecond);
    float const heightScale = static_cast<float>(g_baseHeight) / kReferenceHeight;
    // The scaled form is a fallback for a missing "sizerange". A size of 10 with a layout 1080
    // high gives 14.06, truncated to 14.
    if (!ReadPair(root, "sizerange", "min", "max", sizeMin, sizeMax)
        && ReadPair(root, "sizerangeScaled", "min", "max", sizeMin, sizeMax))
        ScaleRange(sizeMin, sizeMax, heightScale);
    ReadPair(root, "sizechangerange", "min", "max", sizeChangeMin, sizeChangeMax);
    // Here the scaled form is read even when the plain one exists, and replaces it.
    if (ReadPair(root, "sizechangerangeScaled", "min", "max", sizeChangeMin, sizeChangeMax))
        ScaleRange(sizeChangeMin, sizeChangeMax, heightScale);
    ReadIntRange(root, "emittime", intervalMin, intervalMax, kMillisecondsPerSecond);
    Norv::XmlIt maximum(root, "maxparticles");
    if (maximum)
        maximum.GetAttribute("val", maxParticles);
    maxParticles = std::min(maxParticles, kMaxParticles);
    particles.reserve(maxParticles);
    ReadValue(root, "radius", "val", radius);
    // Replaces a plain radius and is a fraction of half the layout's height: 0.5 at 768 gives 192.
    if (ReadValue(root, "radiusSP", "val", radius))
        radius *= static_cast<float>(g_baseHeight) / 2.0f;
    ReadValue(root, "accy", "val", accelerationY);
    if (ReadValue(root, "accySP", "val", accelerationY))
        accelerationY *= static_cast<float>(g_baseHeight) / 2.0f;
    if (Norv::XmlIt atlas(root, "atlas"); atlas) {
        // An atlas naming only one of its counts gets a single column or row for the other.
        atlasColumns = atlasRows = 1;
        atlas.GetAttribute("x", atlasColumns);
        atlas.GetAttribute("y", atlasRows);
    }
    // A cell count of 0 or less would divide by nothing when drawing.
    atlasColumns = std::max(atlasColumns, 1);
    atlasRows = std::max(atlasRows, 1);
    if (Norv::XmlIt it(root, "transparent"); it)
        it.GetAttribute("val", transparent);
    if (Norv::XmlIt it(root, "fadeoverlife"); it)
        it.GetAttribute("val", fadeOverLife);
    ReadValue(root, "cutoff", "y", cutoff);

    LoadTextures(names);
}

void Particles::LoadTextures(std::vector<Norv::NarrowString> const& names)
{
    // Each name keeps its slot even if its load fails and leaves 0 there, so a particle's texture
    // index still matches the order in the description.
    textures.assign(names.size(), 0);
    for (size_t i = 0; i < names.size(); ++i) {
        Norv::NarrowString const path = "particles/" + names[i];
        if (PVRTTextureLoadShared(path.c_str(), &textures[i]) != PVR_SUCCESS)
            textures[i] = 0;
    }
}

void StepBursts(std::vector<Norv::SmartPtr<Particles>>& bursts, float dt)
{
    // Walks backwards so that an erase moves only entries already visited. A burst that becomes
    // spent in its Update stays in the list until the next call.
    for (size_t i = bursts.size(); i-- > 0;) {
        if (bursts[i]->IsSpent())
            bursts.erase(bursts.begin() + std::ptrdiff_t(i));
        else
            bursts[i]->Update(dt);
    }
}

void Particles::Update(float dt)
{
    emissionClock += dt;
    elapsed += dt;
    // Backwards for the same reason as in StepBursts; the erase keeps the survivors in order,
    // which is also their drawing order.
    for (size_t i = particles.size(); i-- > 0;) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age > p.life || p.position.y < cutoff) {
            particles.erase(particles.begin() + std::ptrdiff_t(i));
            continue;
        }
        // Velocity changes before position, so the new speed already counts in this step, and a
        // path depends somewhat on the step length.
        p.velocity.y += accelerationY * dt;
        p.position += p.velocity * dt;
        p.size += p.sizeChange * dt;
    }
    // Drawn even when the emitter has run out, so every update takes at least one number from the
    // shared generator. Moving it below the return would change the sequence for all emitters.
    float const r0 = Draw();
    if (life != kForever && !(elapsed < life))
        return;
    float const interval = Between(intervalMin, intervalMax, r0);
    // One interval serves the whole update: a clock of 0.1 and an interval of 0.03 emit three
    // particles and leave 0.01. An interval of 0 fills the list to its maximum. While the list is
    // full the clock keeps growing, so freed places are refilled at once.
    while (interval < emissionClock && maxParticles != 0 && particles.size() < maxParticles) {
        emissionClock -= interval;
        Emit();
    }
}

void Particles::Emit()
{
    Particle p;
    p.position.x = Between(emitMin.x, emitMax.x, Draw());
    p.position.y = Between(emitMin.y, emitMax.y, Draw());
    p.position.z = Between(emitMin.z, emitMax.z, Draw());
    // The same angle sets the place on the ring and the radial direction, so particles leave the
    // ring straight outwards in the x-z plane. It is drawn even when neither needs it.
    float const angle = 2.0f * Norv::kPiF * Draw();
    if (radius != 0.0f)
        p.position += PVRTVec3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
    if (radialMin != 0.0f || radialMax != 0.0f) {
        float const speed = Between(radialMin, radialMax, Draw());
        float const vertical = Between(verticalMin, verticalMax, Draw());
        p.velocity = PVRTVec3(std::cos(angle) * speed, vertical, std::sin(angle) * speed);
    } else {
        p.velocity.x = Between(velocityMin.x, velocityMax.x, Draw());
        p.velocity.y = Between(velocityMin.y, velocityMax.y, Draw());
        p.velocity.z = Between(velocityMin.z, velocityMax.z, Draw());
    }
    p.life = Between(lifeMin, lifeMax, Draw());
    p.age = 0.0f;
    p.size = Between(float(sizeMin), float(sizeMax), Draw());
    p.sizeChange = Between(float(sizeChangeMin), float(sizeChangeMax), Draw());
    p.spin = Between(spinMin, spinMax, Draw());
    p.rotation = Between(rotationMin, rotationMax, Draw()) * kDegreesToRadians;
    // Rounded: the first and last textures come half as often as the others.
    p.texture = textures.empty() ? 0 : int(float(textures.size() - 1) * Draw() + 0.5f);
    // A random first cell keeps particles from animating in step. A draw that rounds up to 1 gives
    // one past the last cell, which the modulo in AtlasCell wraps to 0.
    p.atlasStart = int16_t(float(atlasColumns * atlasRows) * Draw());
    particles.push_back(p);
}

void Particles::AtlasCell(Particle const& particle, float cell[4]) const
{
    int const cells = atlasColumns * atlasRows;
    // With 4 columns, 2 rows, a start of 3 and an age of 0.125, 3.75 + 3 truncates to frame 6:
    // column 2, row 1, so the cell runs from (0.5, 0.5) to (0.75, 1).
    int const frame = int(particle.age * kAtlasFramesPerSecond + float(particle.atlasStart)) % cells;
    int const column = frame % atlasColumns;
    int const row = (frame / atlasColumns) % atlasRows;
    cell[0] = float(column) / float(atlasColumns);
    cell[1] = float(row) / float(atlasRows);
    cell[2] = cell[0] + 1.0f / float(atlasColumns);
    cell[3] = cell[1] + 1.0f / float(atlasRows);
}

Particles::Facing Particles::FacingCamera(PVRTMat4 const& cameraToWorld)
{
    // Elements 4 to 6 and 8 to 10 are the camera's second and third axes in world space;
    // normalizing them keeps a scale in the matrix from resizing the quads.
    float const* m = cameraToWorld.f;
    PVRTVec3 const view = PVRTVec3(m[8], m[9], m[10]).normalized();
    PVRTVec3 const up = PVRTVec3(m[4], m[5], m[6]).normalized();
    PVRTVec3 const right = up.cross(view);
    // The second cross product rebuilds the upright axis at right angles to the other two, even
    // where the camera's own up is not.
    return {right, view.cross(right)};
}

void Particles::QuadCorners(Particle const& p, Facing const& facing, PVRTVec3 corners[4])
{
    // Worked out from the age instead of being accumulated, so it does not depend on the frame
    // rate. Emit turned the rotation into radians; the spin is used as given, in radians per
    // second.
    float const theta = p.spin * p.age + p.rotation;
    PVRTVec3 const r = facing.right * std::cos(theta) + facing.upright * std::sin(theta);
    PVRTVec3 const u = facing.upright * std::cos(theta) - facing.right * std::sin(theta);
    float const h = p.size / 2.0f;
    // Bottom left, top left, top right, bottom right: AppendQuads pairs its texture corners with
    // this order, and GL_QUADS needs them to go round the edge.
    corners[0] = p.position - u * h - r * h;
    corners[1] = p.position + u * h - r * h;
    corners[2] = p.position + u * h + r * h;
    corners[3] = p.position - u * h + r * h;
}

void Particles::Render(PVRTMat4 const& cameraToWorld)
{
    // A pointer to `this` serves as a range of one, and the double dereference in DrawSystems
    // works on it as on the smart pointers of RenderAll.
    Particles* const self = this;
    DrawSystems(&self, &self + 1, cameraToWorld);
}

void Particles::RenderAll(std::vector<Norv::SmartPtr<Particles>> const& systems, PVRTMat4 const& cameraToWorld)
{
    DrawSystems(systems.begin(), systems.end(), cameraToWorld);
}

bool Particles::DrawsAlike(Particles const& other) const
{
    // Systems with several textures are kept apart, because drawing them texture by texture across
    // systems would change the blending order. Opacity need not match, as it goes into each
    // vertex's alpha.
    return textures.size() == 1 && textures == other.textures && transparent == other.transparent;
}

void Particles::AppendQuads(std::size_t t, Facing const& facing, std::vector<VertData>& quads) const
{
    for (Particle const& p : particles) {
        if (p.texture != int(t))
            continue;
        // A life of 2 and an age of 0.5 give 0.75; an opacity of 0.5 then makes it 0.375.
        float alpha = fadeOverLife ? 1.0f - p.age / p.life : 1.0f;
        if (opacity < 1.0f)
            alpha *= opacity;
        float cell[4];
        AtlasCell(p, cell);
        PVRTVec3 corners[4];
        QuadCorners(p, facing, corners);
        auto corner = [&](PVRTVec3 const& at, float s, float tc) {
            quads.push_back({{at.x, at.y, at.z}, {1.0f, 1.0f, 1.0f, alpha}, {s, tc}});
        };
        // The lower corners take the cell's larger second coordinate, so the cell's first row is
        // at the top of the quad.
        corner(corners[0], cell[0], cell[3]);
        corner(corners[1], cell[0], cell[1]);
        corner(corners[2], cell[2], cell[1]);
        corner(corners[3], cell[2], cell[3]);
    }
}

template <class Iterator>
void Particles::DrawSystems(Iterator first, Iterator last, PVRTMat4 const& cameraToWorld)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Replaces the modelview matrix with the world-to-camera one, as the corners are already in
    // world space. The projection and blend function are the caller's to set.
    glLoadMatrixf(cameraToWorld.inverse().f);
    // The vertices lie in client memory; with a buffer bound, the pointers given below would be
    // read as offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    Facing const facing = FacingCamera(cameraToWorld);
    while (first != last) {
        Particles& lead = **first;
        Iterator end = std::next(first);
        // Joins neighbours only: A, A, B, A makes three batches, because moving the last A forward
        // would change what it blends over.
        while (end != last && lead.DrawsAlike(**end))
            ++end;
        if (lead.transparent) {
            // Without depth writes a particle does not hide those drawn later behind it, and
            // without the alpha test its faint pixels are kept.
            glDisable(GL_ALPHA_TEST);
            glDepthMask(GL_FALSE);
        }
        // In the systems' order, each system's particles in theirs: the
        // blending meets the pixels as it would system by system.
        for (std::size_t t = 0; t < lead.textures.size(); ++t) {
            // The lead system's vertex list collects the whole batch and keeps its capacity
            // between frames. A system without textures never gets here and draws nothing.
            lead.vertices.clear();
            for (Iterator system = first; system != end; ++system)
                (**system).AppendQuads(t, facing, lead.vertices);
            if (lead.vertices.empty())
                continue;
            glBindTexture(GL_TEXTURE_2D, lead.textures[t]);
            GLsizei const stride = sizeof(VertData);
            // All three arrays are interleaved in one list, and the pointers hold until it next
            // grows, so it must not change before the draw call.
            glVertexPointer(3, GL_FLOAT, stride, lead.vertices[0].position);
            glColorPointer(4, GL_FLOAT, stride, lead.vertices[0].colour);
            glTexCoordPointer(2, GL_FLOAT, stride, lead.vertices[0].texCoord);
            glDrawArrays(GL_QUADS, 0, GLsizei(lead.vertices.size()));
        }
        if (lead.transparent) {
            // Set outright, not restored: after a transparent batch the alpha test and depth
            // writes are on, whatever the caller had before.
            glEnable(GL_ALPHA_TEST);
            glDepthMask(GL_TRUE);
        }
        first = end;
    }

    glPopMatrix();
    glBindTexture(GL_TEXTURE_2D, 0);
    // Blending and texturing also end switched off regardless of their earlier state, while the
    // vertex array stays enabled.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}
