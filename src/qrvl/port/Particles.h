// A particle emitter read from an XML description: it emits particles
// from a box or a ring, moves and ages them in seconds, and draws them as
// camera-facing textured quads, optionally animated through an atlas. A
// loaded emitter also serves as a template that bursts copy.
#pragma once

#include "contrib/pvr/PVRTMat4.h"
#include "contrib/pvr/PVRTVec3.h"
#include "norv/base/core/NarrowString.h"
#include "norv/base/core/RefCounter.h"
#include "norv/base/core/SmartPtr.h"

#include <SDL_opengl.h>

#include <cstdint>
#include <limits>
#include <vector>

struct ezxml;

class Particles : public Norv::RefCounter {
public:
    struct Particle {
        PVRTVec3 position;
        PVRTVec3 velocity;
        float size;
        float sizeChange;
        float age;
        float life;
        float spin;
        float rotation;
        int texture;
        int16_t atlasStart;
    };
    struct VertData {
        float position[3];
        float colour[4];
        float texCoord[2];
    };

    explicit Particles(char const* file);
    Particles(char const* file, PVRTVec3 const& at);
    // A copy of the template's parameters and clocks at `at`, sharing its
    // textures, with no particles, no size change and full opacity.
    Particles(Particles const& from, PVRTVec3 const& at);
    ~Particles() override;
    Particles& operator=(Particles const&) = delete;

    void Load(char const* file);
    // Reads the description from an element tree; the textures named are
    // loaded from "particles/".
    void LoadFromXml(ezxml* root);
    void LoadTextures(std::vector<Norv::NarrowString> const& names);
    void Update(float dt);
    // cameraToWorld: the inverse of the view matrix.
    void Render(PVRTMat4 const& cameraToWorld);
    // Draws the systems in their order, as each drawn alone would. A run
    // of systems that draw with the same one texture and blending goes to
    // the renderer as one draw: the chimneys' smoke is fifteen systems, and
    // a draw's state costs the renderer far more than its few quads.
    static void RenderAll(std::vector<Norv::SmartPtr<Particles>> const& systems, PVRTMat4 const& cameraToWorld);

    // The directions a particle's quad spans, facing the camera.
    struct Facing {
        PVRTVec3 right, upright;
    };
    static Facing FacingCamera(PVRTMat4 const& cameraToWorld);
    // A particle's quad as Render draws it: its corners in the world, in
    // drawing order.
    static void QuadCorners(Particle const& particle, Facing const& facing, PVRTVec3 corners[4]);

    // Restarts the clocks of a burst copy so that it emits for its life.
    void Restart() { emissionClock = elapsed = 0.0f; }
    // True once a finite life has run out and the last particle has gone.
    bool IsSpent() const { return life != -1.0f && elapsed >= life && particles.empty(); }

    // The layout's base size that screen-space elements scale by.
    static void SetBaseSize(int width, int height);
    // The one generator all emitters draw from.
    static void SeedRandom(unsigned int seed);

    std::vector<Particle> const& GetParticles() const { return particles; }
    // Where a template stands: the first corner of its emission box.
    PVRTVec3 const& GetPosition() const { return emitMin; }
    unsigned int GetTextureCount() const { return unsigned(textures.size()); }
    // The texture coordinates of a particle's current atlas cell: left,
    // top, right, bottom.
    void AtlasCell(Particle const& particle, float cell[4]) const;

    float opacity = 1.0f;

private:
    void Emit();
    // Draws the systems from `first` to `last`, each a pointer to one.
    template <class Iterator>
    static void DrawSystems(Iterator first, Iterator last, PVRTMat4 const& cameraToWorld);
    // Whether this system and `other` draw their quads alike: one texture,
    // the same, with the same blending.
    bool DrawsAlike(Particles const& other) const;
    // Appends the quads of the particles of texture `t` to `quads`.
    void AppendQuads(std::size_t t, Facing const& facing, std::vector<VertData>& quads) const;

    std::vector<VertData> vertices;
    std::vector<Particle> particles;
    std::vector<GLuint> textures;
    float emissionClock = 0.0f;
    PVRTVec3 emitMin, emitMax;
    PVRTVec3 velocityMin, velocityMax;
    float spinMin = 0.0f, spinMax = 0.0f;
    float rotationMin = 0.0f, rotationMax = 0.0f;
    float life = 0.0f;
    float lifeMin = 0.0f, lifeMax = 0.0f;
    int sizeMin = 0, sizeMax = 0;
    int sizeChangeMin = 0, sizeChangeMax = 0;
    float intervalMin = 0.0f, intervalMax = 0.0f;
    unsigned int maxParticles = 0;
    float radius = 0.0f;
    float accelerationY = 0.0f;
    float elapsed = 0.0f;
    float verticalMin = 0.0f, verticalMax = 0.0f;
    float radialMin = 0.0f, radialMax = 0.0f;
    int atlasColumns = 1, atlasRows = 1;
    bool transparent = false;
    bool fadeOverLife = false;
    float cutoff = std::numeric_limits<float>::lowest();
    bool ownsTextures = true;
};

// Steps every burst by `dt` and lets go of those that are spent, so that a
// burst's owner sees nothing left once the last one has gone.
void StepBursts(std::vector<Norv::SmartPtr<Particles>>& bursts, float dt);
