// The OpenGL batcher: state compare-and-flush, the vertex and index stores,
// per-destination frame buffers and the fixed-function path.
#include "norv/graphics/OpenGLBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "norv/application/ShellSettings.h"
#include "norv/graphics/OpenGL.h"
#include "norv/graphics/OpenGLShader.h"
#include "norv/graphics/PixelDataComposite.h"
#include "norv/graphics/PixelDataGL.h"

namespace Norv {

// The two are reciprocals and are changed together in SetScaling. Being static, they keep their
// values when the batcher is replaced.
float OpenGLBatcher::m_scale = 1.0f;
float OpenGLBatcher::m_rscale = 1.0f;

namespace {

// The window's frame buffer; the screen surface's store carries this name.
constexpr unsigned kScreenFrameBuffer = 0;

// Pixels round a batch's vertices that its drawing may still reach: a
// pixel is shaded when its centre is inside, lines are a pixel wide, and
// the projection rounds.
constexpr int kReachMargin = 2;

// The fingerprint's mixing: a 64-bit multiply-rotate over eight bytes at a
// time, quick enough for every vertex of a frame.
constexpr std::uint64_t kFingerprintPrime = 0xFF51AFD7ED558CCDull;

// The multiplier is odd and the rotation loses no bits, so for a given hash two different words
// always give different results in one step. Since each step starts from the last result, the
// order of the words counts too.
std::uint64_t MixHash(std::uint64_t hash, std::uint64_t word)
{
    hash ^= word;
    hash *= kFingerprintPrime;
    return (hash << 31) | (hash >> 33);
}

} // namespace

OpenGLBatcher::OpenGLBatcher()
    : vertices(new BatcherVertex[kMaxVertices]), indices(new std::uint16_t[kMaxIndices])
{
    GLCaps const& caps = GetGLCaps();
    buffersInUse = caps.vbo;
    if (buffersInUse) {
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        // With an index buffer bound, glDrawElements takes this as an offset into it, so null
        // means its start; without one it is the address of the indices in memory.
        indexPointer = nullptr;
    } else {
        indexPointer = indices.get();
    }
    if (caps.glsl)
        LoadShaders();
    intel = GetGLVendor() == "Intel";
    // The cached state starts as blending off in blend mode, untextured;
    // make GL agree. The first textured draw builds the texturing program.
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (!shadersInUse) {
        ResetCompositeCombiners();
        glDisable(GL_TEXTURE_2D);
    }
    // Comes after the buffers are bound, because the pointer calls refer to whichever array buffer
    // is bound at that moment.
    SetupArrays();
    bufferUsage = GL_STREAM_DRAW;
}

// Undoes the array and buffer state the batcher set, so that nothing drawn later reads from the
// deleted buffers or the freed vertex store.
OpenGLBatcher::~OpenGLBatcher()
{
    if (shadersInUse) {
        glDisableVertexAttribArray(OpenGLShader::AttributePosition);
        glDisableVertexAttribArray(OpenGLShader::AttributeUV);
        glDisableVertexAttribArray(OpenGLShader::AttributeColor);
        glUseProgram(0);
    } else {
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        // Ending with unit 0 leaves it the active client unit.
        for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
            glClientActiveTexture(unit);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    if (buffersInUse) {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
    }
}

// Describes BatcherVertex to OpenGL: two position floats at byte 0, two texture floats at 8, four
// colour bytes at 16. A change to that struct's layout must be matched here and in Commit. The
// base is null when a vertex buffer is bound, as the pointers are then offsets into it.
void OpenGLBatcher::SetupArrays()
{
    char const* base = buffersInUse ? nullptr : reinterpret_cast<char const*>(vertices.get());
    GLsizei const stride = sizeof(BatcherVertex);
    if (shadersInUse) {
        glEnableVertexAttribArray(OpenGLShader::AttributePosition);
        glEnableVertexAttribArray(OpenGLShader::AttributeUV);
        glEnableVertexAttribArray(OpenGLShader::AttributeColor);
        glVertexAttribPointer(OpenGLShader::AttributePosition, 2, GL_FLOAT, GL_FALSE, stride, base);
        glVertexAttribPointer(OpenGLShader::AttributeUV, 2, GL_FLOAT, GL_FALSE, stride, base + 8);
        glVertexAttribPointer(OpenGLShader::AttributeColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + 16);
        return;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, base);
    for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
        glClientActiveTexture(unit);
        glTexCoordPointer(2, GL_FLOAT, stride, base + 8);
    }
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + 16);
}

bool OpenGLBatcher::DestinationIsScreen() const
{
    return currentFrameBuffer == kScreenFrameBuffer;
}

// Makes the program current, unless it already is, and returns whether it can be drawn with. The
// handle is compared as well as the object, so a program that was built again under the same
// object is bound anew.
bool OpenGLBatcher::Bind(OpenGLShader* shader)
{
    if (shader == boundShader && shader->Handle() == boundHandle && boundHandle != 0)
        return true;
    // The uniforms set here follow from state each batch folds; binding
    // happens in drawn frames only, so folding them would tell a drawn
    // frame from an unchanged one that was only compared.
    std::uint64_t const kept = fingerprint;
    bool const built = shader->Enable();
    if (built) {
        boundShader = shader;
        boundHandle = shader->Handle();
        // Uniforms belong to one program, so a newly bound one has to be given the projection of
        // the present destination.
        SetupProjection(destinationWidth, destinationHeight, shadersInUse, currentFrameBuffer, shader, m_scale);
    }
    fingerprint = kept;
    return built;
}

// Puts the caller's program in force until a call with null returns to the built-in ones. While it
// is in force, SetSource with a plain texture, SetTexturing and SetColorKey leave the program
// alone. The queued batch is committed first, so it is still drawn with the program it was queued
// for.
void OpenGLBatcher::SetShader(OpenGLShader* shader)
{
    if (!shadersInUse)
        return;
    if (!shader) {
        // Leaving the caller's program in force would apply its effect to
        // the next draws of the same texture.
        if (customShader) {
            Commit();
            customShader = false;
            SwitchShader(BuiltInProgram());
        }
        return;
    }
    Commit();
    customShader = true;
    SwitchShader(shader);
}

// Forgets what is bound, so that the next Bind enables the program again and sends it the
// projection.
void OpenGLBatcher::Rebind()
{
    boundShader = nullptr;
    boundHandle = 0;
}

void OpenGLBatcher::SwitchShader(OpenGLShader* shader)
{
    if (!shader)
        return;
    currentShader = shader;
    // Built-in programs wait for a draw: the batch's colours may choose
    // another, and a program never drawn with is never compiled.
    if (customShader)
        Bind(shader);
}

// On the screen the origin is the top left corner, y grows downwards and the visible area is the
// destination's size times the scale. Any other frame buffer has y growing from its first row and
// ignores the scale. With a width of 800 and a scale of 0.5 the screen spans 400 units; with a
// screenScale of 2 its viewport is still 1600 pixels wide.
void OpenGLBatcher::SetupProjection(unsigned width, unsigned height, bool shaders, unsigned framebuffer,
                                    OpenGLShader* shader, float scale)
{
    if (width == 0 || height == 0)
        return;
    float const w = static_cast<float>(width);
    float const h = static_cast<float>(height);
    bool const screen = framebuffer == kScreenFrameBuffer;
    GLsizei const viewportWidth = screen ? static_cast<GLsizei>(width) * screenScale : static_cast<GLsizei>(width);
    GLsizei const viewportHeight = screen ? static_cast<GLsizei>(height) * screenScale : static_cast<GLsizei>(height);
    if (shaders) {
        if (!shader)
            return;
        if (screen) {
            shader->Enable();
            shader->Uniform("screen", 2.0f / (w * scale), -2.0f / (h * scale), -1.0f);
        } else {
            shader->Uniform("screen", 2.0f / w, 2.0f / h, 1.0f);
        }
    } else {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        if (screen)
            glOrtho(0, w * scale, h * scale, 0, -1, 1);
        else
            glOrtho(0, w, 0, h, -1, 1);
        glMatrixMode(GL_MODELVIEW);
    }
    glViewport(0, 0, viewportWidth, viewportHeight);
}

// With programs the projection is only marked as stale, and the next Bind sends it; the
// fixed-function matrices are set at once.
void OpenGLBatcher::ApplyProjection()
{
    if (shadersInUse)
        Rebind();
    else
        SetupProjection(destinationWidth, destinationHeight, false, currentFrameBuffer, nullptr, m_scale);
}

// Directs drawing into a texture store or the window. Stores of another type are ignored and the
// old destination stays. Whatever is queued belongs to the old destination, so it is committed
// before any binding changes.
void OpenGLBatcher::SetDestination(PixelData* target, int flags)
{
    if (!target || target->GetType() != PixelData::TypeGL)
        return;
    PixelDataGL* d = static_cast<PixelDataGL*>(target);
    d->ResetIdle();
    bool const sameSize = d->GetWidth() == destinationWidth && d->GetHeight() == destinationHeight;
    // Nothing OpenGL knows about would change, so the batch goes on and only the pointer is
    // updated.
    if (currentFrameBuffer == d->GetFrameBuffer() && d->IsLoaded() && sameSize) {
        destination = d;
        return;
    }
    Commit();
    if (!d->IsLoaded()) {
        d->Reload(flags);
        // Reloading may leave the store's own texture bound, while SetSource trusts currentTexture
        // to be the bound one.
        glBindTexture(GL_TEXTURE_2D, currentTexture);
    }
    bool wasCurrent = true;
    if (GetGLCaps().fbo) {
        if (d->GetFrameBuffer() != currentFrameBuffer) {
            wasCurrent = false;
            // A frame buffer is made the first time its store becomes a destination. The store has
            // been loaded above, so there is a texture to attach.
            if (d->GetFrameBuffer() == PixelDataGL::invalid_fbo) {
                unsigned name = 0;
                glGenFramebuffersEXT(1, &name);
                glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, name);
                glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, d->GetTexture(),
                                          0);
                d->SetFrameBuffer(name);
            } else {
                glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, d->GetFrameBuffer());
            }
            currentFrameBuffer = d->GetFrameBuffer();
        }
    }
    // The store only had to be reloaded; with the same frame buffer and size the projection still
    // holds.
    if (wasCurrent && sameSize) {
        destination = d;
        return;
    }
    destination = d;
    destinationWidth = d->GetWidth();
    destinationHeight = d->GetHeight();
    ApplyProjection();
}

void OpenGLBatcher::SetCompositeCombiners()
{
    struct TexEnv {
        GLenum name;
        GLint value;
    };
    auto apply = [](std::initializer_list<TexEnv> settings) {
        for (TexEnv const& setting : settings)
            glTexEnvi(GL_TEXTURE_ENV, setting.name, setting.value);
    };
    // Unit 0, the opacity texture: its red channel, spread by a dot product
    // with the constant, becomes the stage's alpha.
    GLfloat const dotConstant[] = {1.0f, 0.5f, 0.5f, 0.0f};
    // The dot product is four times the sum of (texel - 0.5) * (constant - 0.5) over red, green
    // and blue. The constant's 0.5 cancels green and blue, which leaves 2 * red - 1, clamped to
    // 0..1: red 0.75 gives 0.5, and red 0.5 or less gives 0.
    apply({{GL_TEXTURE_ENV_MODE, GL_COMBINE},
           {GL_COMBINE_RGB, GL_DOT3_RGBA},
           {GL_SOURCE0_RGB, GL_TEXTURE},
           {GL_OPERAND0_RGB, GL_SRC_COLOR},
           {GL_SOURCE1_RGB, GL_CONSTANT},
           {GL_OPERAND1_RGB, GL_SRC_COLOR}});
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, dotConstant);

    // Unit 1, the colour texture: colour times vertex colour, opacity one
    // minus the previous stage's alpha times vertex alpha.
    glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    apply({{GL_TEXTURE_ENV_MODE, GL_COMBINE},
           {GL_COMBINE_RGB, GL_MODULATE},
           {GL_SOURCE0_RGB, GL_TEXTURE},
           {GL_OPERAND0_RGB, GL_SRC_COLOR},
           {GL_SOURCE1_RGB, GL_PRIMARY_COLOR},
           {GL_OPERAND1_RGB, GL_SRC_COLOR},
           {GL_COMBINE_ALPHA, GL_MODULATE},
           {GL_SOURCE0_ALPHA, GL_PREVIOUS},
           {GL_OPERAND0_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
           {GL_SOURCE1_ALPHA, GL_PRIMARY_COLOR},
           {GL_OPERAND1_ALPHA, GL_SRC_ALPHA}});
    // Other code here calls glBindTexture and glTexEnvi without choosing a unit, so unit 0 has to
    // be active again.
    glActiveTexture(GL_TEXTURE0);
}

// Unit 1 is turned off and unit 0 goes back to texture times vertex colour, as plain textures
// need. Unit 0 is left active.
void OpenGLBatcher::ResetCompositeCombiners()
{
    glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// Commits before the change, so that the queued batch is drawn with the blending it was queued
// under. The early return matters as much: without it each call would end the batch.
void OpenGLBatcher::SetBlending(bool on)
{
    if (on == blending)
        return;
    Commit();
    if (on)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    blending = on;
}

// Chooses the texture for what is queued next, and with it the program and the blending. A texture
// that is loaded and already current causes no commit, so sprites sharing one texture gather in a
// single batch. A null source or a store of another type changes neither texture nor blending.
void OpenGLBatcher::SetSource(PixelData* source, int flags, unsigned char alpha)
{
    if (!source)
        return;
    source->ResetIdle();
    if (source->GetType() == PixelData::TypeGL) {
        PixelDataGL* s = static_cast<PixelDataGL*>(source);
        if (s->GetTexture() != currentTexture || !s->IsLoaded()) {
            Commit();
            if (composite && !shadersInUse)
                ResetCompositeCombiners();
            composite = false;
            if (!s->IsLoaded())
                s->Reload(flags);
            else
                glBindTexture(GL_TEXTURE_2D, s->GetTexture());
            // While a colour key is on, its program stays in force; otherwise the texture's format
            // takes part in choosing the program.
            if (shadersInUse && !colorKey) {
                alphaOnly = s->GetFormat() == A8;
                if (!customShader)
                    SwitchShader(TexturingProgram());
            }
            // Read after the reload, which may have given the store another texture name.
            currentTexture = s->GetTexture();
        }
        currentSource = s;
    } else if (source->GetType() == PixelData::TypeComposite) {
        PixelDataComposite* c = static_cast<PixelDataComposite*>(source);
        PixelDataGL* colour = c->GetColour();
        // The colour texture's name stands for the whole pair in currentTexture.
        if (colour->GetTexture() != currentTexture || !colour->IsLoaded()) {
            Commit();
            if (!colour->IsLoaded())
                c->Reload(flags);
            // Colour goes on unit 1 and opacity on unit 0, the arrangement SetCompositeCombiners
            // is written for. Ending on unit 0 keeps it the active one.
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, colour->GetTexture());
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, c->GetAlpha()->GetTexture());
            if (!shadersInUse && !composite)
                SetCompositeCombiners();
            composite = true;
            if (shadersInUse) {
                alphaOnly = false;
                SwitchShader(compositeShader.Get());
            }
            currentTexture = colour->GetTexture();
        }
        currentSource = nullptr;
    } else {
        return;
    }
    // An opaque format at full alpha needs no blending unless the mode is additive, where the
    // destination must be added in any case.
    bool const needsBlending = PixelFormatHasAlpha(source->GetFormat()) || alpha != 255 || drawingMode == Additive;
    SetBlending(needsBlending);
}

void OpenGLBatcher::SetDrawingMode(DrawingMode mode)
{
    if (mode == drawingMode)
        return;
    Commit();
    // Additive drawing has no effect without blending. Going back to the other mode leaves
    // blending as it is until SetSource or NotifyAlpha decides again.
    if (mode == Additive)
        SetBlending(true);
    glBlendFunc(GL_SRC_ALPHA, mode == Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    drawingMode = mode;
}

// Looks only at the alpha and the drawing mode, not at the source's format, so a call after
// SetSource replaces the choice made there.
void OpenGLBatcher::NotifyAlpha(unsigned char alpha)
{
    SetBlending(alpha != 255 || drawingMode == Additive);
}

// Has no effect without shaders or under a caller's program. The key's values are compared only
// while the key is on, so turning it off twice does not end the batch.
void OpenGLBatcher::SetColorKey(bool enabled, float r, float g, float b)
{
    if (!shadersInUse || customShader)
        return;
    if (enabled == colorKey && (!enabled || (r == keyRed && g == keyGreen && b == keyBlue)))
        return;
    Commit();
    if (enabled) {
        SwitchShader(colorKeyShader.Get());
        // Built-in programs are otherwise bound in Commit; this one is bound now because a uniform
        // can only be set on the current program.
        if (Bind(colorKeyShader.Get()))
            colorKeyShader->Uniform("key", r, g, b);
    } else if (texturing) {
        SwitchShader(TexturingProgram());
    }
    colorKey = enabled;
    keyRed = r;
    keyGreen = g;
    keyBlue = b;
}

// Takes a rectangle with y from the top and, for the screen, turns it into scissor rows counted
// from the bottom. With a height of 600 and a scale of 1, y 10 and height 20 give row 570; with a
// screenScale of 2 that becomes row 1140 and height 40. Other destinations use the rectangle
// unchanged.
void OpenGLBatcher::SetClipping(RectT<int> const& rect)
{
    int x = rect.x;
    int y = rect.y;
    int width = rect.width;
    int height = rect.height;
    if (DestinationIsScreen()) {
        y = static_cast<int>(static_cast<float>(destinationHeight) * m_scale) - y - height;
        if (screenScale == 2) {
            float const factor = 2.0f * m_rscale;
            x = static_cast<int>(static_cast<float>(x) * factor);
            y = static_cast<int>(static_cast<float>(y) * factor);
            width = static_cast<int>(static_cast<float>(width) * factor);
            height = static_cast<int>(static_cast<float>(height) * factor);
        }
    }
    // Compared after conversion, in the units of clipX to clipHeight, which DrawQueued and
    // ResetState hand to glScissor again.
    if (x == clipX && y == clipY && width == clipWidth && height == clipHeight)
        return;
    Commit();
    glScissor(x, y, width, height);
    clipX = x;
    clipY = y;
    clipWidth = width;
    clipHeight = height;
}

void OpenGLBatcher::SetTexturing(bool enabled)
{
    if (enabled == texturing)
        return;
    Commit();
    if (shadersInUse) {
        if (!customShader)
            SwitchShader(enabled ? TexturingProgram() : solidShader.Get());
    } else {
        GLenum const units[] = {GL_TEXTURE0, GL_TEXTURE1};
        // A composite uses both units, a plain texture only unit 0. Counting down leaves unit 0
        // active.
        for (int i = composite ? 1 : 0; i >= 0; --i) {
            glActiveTexture(units[i]);
            if (enabled)
                glEnable(GL_TEXTURE_2D);
            else
                glDisable(GL_TEXTURE_2D);
        }
    }
    texturing = enabled;
}

void OpenGLBatcher::SetPrimitiveType(PrimitiveType type)
{
    if (type == primitiveType)
        return;
    Commit();
    primitiveType = type;
}

// Must be called before the first Append of a primitive: a commit starts vertex numbering again at
// 0, so a primitive split by it would refer to vertices that are gone. Vertices are not checked
// separately, since each Queue adds at least as many indices as vertices.
void OpenGLBatcher::ReserveIndices(int count)
{
    if (indexCount + count > kIndexLimit)
        Commit();
}

std::uint16_t OpenGLBatcher::Append(BatcherVertex const& vertex)
{
    // The bitwise AND of the four channels is 255 only if each of them is, so one vertex that is
    // not opaque white marks the whole batch as tinted until it is discarded.
    tinted = tinted || (vertex.red & vertex.green & vertex.blue & vertex.alpha) != 255;
    vertices[static_cast<std::size_t>(vertexCount)] = vertex;
    return static_cast<std::uint16_t>(vertexCount++);
}

void OpenGLBatcher::Queue(BatcherVertex const& a)
{
    ReserveIndices(2);
    std::uint16_t const n = Append(a);
    indices[static_cast<std::size_t>(indexCount++)] = n;
    if (vertexCount >= 2)
        indices[static_cast<std::size_t>(indexCount++)] = static_cast<std::uint16_t>(n - 1);
}

void OpenGLBatcher::Queue(BatcherVertex const& a, BatcherVertex const& b)
{
    ReserveIndices(2);
    indices[static_cast<std::size_t>(indexCount++)] = Append(a);
    indices[static_cast<std::size_t>(indexCount++)] = Append(b);
}

void OpenGLBatcher::Queue(BatcherVertex const& a, BatcherVertex const& b, BatcherVertex const& c)
{
    ReserveIndices(3);
    indices[static_cast<std::size_t>(indexCount++)] = Append(a);
    indices[static_cast<std::size_t>(indexCount++)] = Append(b);
    indices[static_cast<std::size_t>(indexCount++)] = Append(c);
}

// The corners must be given in order round the quad, which is split along the line from a to c.
// With four vertices already queued the indices are 4, 5, 6 and 4, 6, 7.
void OpenGLBatcher::Queue(BatcherVertex const& a, BatcherVertex const& b, BatcherVertex const& c,
                          BatcherVertex const& d)
{
    ReserveIndices(6);
    std::uint16_t const n = Append(a);
    Append(b);
    Append(c);
    Append(d);
    std::uint16_t const quad[] = {n, static_cast<std::uint16_t>(n + 1), static_cast<std::uint16_t>(n + 2),
                                  n, static_cast<std::uint16_t>(n + 2), static_cast<std::uint16_t>(n + 3)};
    for (std::uint16_t index : quad)
        indices[static_cast<std::size_t>(indexCount++)] = index;
}

void OpenGLBatcher::BeginFrame(FrameMode mode)
{
    frameMode = mode;
}

// Returns the hash of what was folded since the last call and starts the next one from 0. It does
// not commit, so a batch still queued is not part of the value. The cover gathered in this frame
// becomes the last frame's, and the mode falls back to plain drawing.
std::uint64_t OpenGLBatcher::EndFrame()
{
    std::uint64_t const result = fingerprint;
    fingerprint = 0;
    lastFrameCover.swap(frameCover);
    frameCover.clear();
    frameMode = FrameMode::Draw;
    return result;
}

// The size goes in first, so that neighbouring blocks cannot be confused by where one ends. Then
// come whole eight-byte words and a tail padded with zeros: 20 bytes are mixed as the size, two
// words and the last four bytes. Copying each word with memcpy avoids any need for alignment.
void OpenGLBatcher::Fold(void const* bytes, std::size_t size)
{
    unsigned char const* at = static_cast<unsigned char const*>(bytes);
    std::uint64_t hash = MixHash(fingerprint, size);
    for (; size >= sizeof(std::uint64_t); size -= sizeof(std::uint64_t), at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        hash = MixHash(hash, word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, at, size);
    fingerprint = MixHash(hash, tail);
}

// Ends the batch: folds it into the fingerprint if the frame asks for one, drops triangles that
// cannot show, binds the program, uploads and draws. The state setters call it before they change
// anything, so that one batch has one state. Each path past the empty check leaves the queue
// empty.
void OpenGLBatcher::Commit()
{
    if (vertexCount == 0)
        return;
    if (frameMode != FrameMode::Draw) {
        // Everything the batch's look depends on.
        std::uintptr_t const program = reinterpret_cast<std::uintptr_t>(currentShader);
        // State added to the batcher that alters the picture must be added here as well, or two
        // frames differing only in it would have the same fingerprint.
        std::int32_t const state[] = {primitiveType,
                                      static_cast<std::int32_t>(currentTexture),
                                      static_cast<std::int32_t>(currentFrameBuffer),
                                      drawingMode,
                                      blending | composite << 1 | colorKey << 2 | alphaOnly << 3 | texturing << 4
                                          | customShader << 5,
                                      clipX,
                                      clipY,
                                      clipWidth,
                                      clipHeight,
                                      destinationWidth,
                                      destinationHeight,
                                      vertexCount,
                                      indexCount};
        float const values[] = {keyRed, keyGreen, keyBlue, m_scale};
        Fold(state, sizeof state);
        Fold(&program, sizeof program);
        Fold(values, sizeof values);
        Fold(vertices.get(), static_cast<std::size_t>(vertexCount) * sizeof(BatcherVertex));
        Fold(indices.get(), static_cast<std::size_t>(indexCount) * sizeof(std::uint16_t));
        NoteOpaqueCover();
        // A frame that is only compared stops before the first OpenGL call of the batch.
        if (frameMode == FrameMode::FingerprintOnly) {
            DiscardBatch();
            return;
        }
    }
    // Comes after the folding, because it shortens the index list: the fingerprint covers the
    // batch as it was queued, whatever the openings are.
    if (!KeepTrianglesReachingOpenings()) {
        DiscardBatch();
        return;
    }
    if (shadersInUse && !programsStarted)
        StartPrograms();
    if (shadersInUse && !Bind(BatchProgram())) {
        // The state's program did not build (its log says why): drawing
        // with whichever program is bound would show something else.
        DiscardBatch();
        return;
    }
    ++g_batcherCommits;
    std::size_t const vertexBytes = static_cast<std::size_t>(vertexCount) * sizeof(BatcherVertex);
    std::size_t const indexBytes = static_cast<std::size_t>(indexCount) * sizeof(std::uint16_t);
    if (buffersInUse) {
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        if (intel) {
            // Orphaning the whole buffer first keeps these drivers from
            // stalling on the previous draw.
            glBufferData(GL_ARRAY_BUFFER, kMaxVertices * sizeof(BatcherVertex), nullptr, GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, kMaxIndices * sizeof(std::uint16_t), nullptr, GL_STREAM_DRAW);
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices.get());
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices.get());
        } else {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices.get(), bufferUsage);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices.get(), bufferUsage);
        }
    }
    if (!shadersInUse) {
        char const* base = buffersInUse ? nullptr : reinterpret_cast<char const*>(vertices.get());
        GLsizei const stride = sizeof(BatcherVertex);
        // The buffers or the client memory are described again for each batch, after the vertex
        // buffer is bound, as the pointers refer to the binding of that moment.
        glVertexPointer(2, GL_FLOAT, stride, base);
        // The composite's colour texture on unit 1 reads the same coordinates.
        glClientActiveTexture(GL_TEXTURE1);
        if (composite)
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        else
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glClientActiveTexture(GL_TEXTURE0);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride, base + 8);
        glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + 16);
    }
    DrawQueued();
    DiscardBatch();
}

// Normally a single draw. Through the depth mask, the batch is drawn once per opening with the
// scissor narrowed to it. The openings must not overlap: these draws write no depth, so a pixel in
// two openings would be blended twice.
void OpenGLBatcher::DrawQueued()
{
    GLenum const mode = primitiveType == Triangles ? GL_TRIANGLES : GL_LINES;
    if (!throughDepthMask || !DestinationIsScreen()) {
        glDrawElements(mode, indexCount, GL_UNSIGNED_SHORT, indexPointer);
        return;
    }
    RectT<int> const clip(clipX, clipY, clipWidth, clipHeight);
    RectT<int> const reach = QueuedReach();
    for (RectT<int> const& opening : openings) {
        RectT<int> const within = clip.Intersect(opening);
        if (within.width <= 0 || within.height <= 0)
            continue;
        // Each draw sets up every triangle of the batch: none into an
        // opening the batch cannot shade a pixel of.
        RectT<int> const reached = within.Intersect(reach);
        if (reached.width <= 0 || reached.height <= 0)
            continue;
        glScissor(within.x, within.y, within.width, within.height);
        glDrawElements(mode, indexCount, GL_UNSIGNED_SHORT, indexPointer);
    }
    // SetClipping skips glScissor when its values are unchanged, so the real scissor has to match
    // them again.
    glScissor(clipX, clipY, clipWidth, clipHeight);
}

// Shortens the index list to the triangles whose bounding box touches an opening inside the clip,
// and returns false when none is left. The test errs towards keeping, as a box may touch where its
// triangle does not. Lines, and batches under a caller's program, are kept whole.
bool OpenGLBatcher::KeepTrianglesReachingOpenings()
{
    if (!throughDepthMask || !DestinationIsScreen() || customShader || primitiveType != Triangles)
        return true;
    RectT<int> const clip(clipX, clipY, clipWidth, clipHeight);
    openWithinClip.clear();
    for (RectT<int> const& opening : openings)
        if (RectT<int> const within = clip.Intersect(opening); within.width > 0 && within.height > 0)
            openWithinClip.push_back(within);
    int kept = 0;
    for (int first = 0; first + 2 < indexCount; first += 3) {
        std::uint16_t const* corner = &indices[static_cast<std::size_t>(first)];
        BatcherVertex const& a = vertices[corner[0]];
        BatcherVertex const& b = vertices[corner[1]];
        BatcherVertex const& c = vertices[corner[2]];
        RectT<int> const reach = ReachOfUnits(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}),
                                              std::min({a.y, b.y, c.y}), std::max({a.y, b.y, c.y}));
        bool const reaches = std::any_of(openWithinClip.begin(), openWithinClip.end(), [&](RectT<int> const& open) {
            RectT<int> const shared = open.Intersect(reach);
            return shared.width > 0 && shared.height > 0;
        });
        if (!reaches)
            continue;
        // Triangles move down in place, which is sound because kept never passes first. If the
        // second of three is dropped, the indices at 6 to 8 move to 3 to 5 and indexCount becomes
        // 6. The vertices stay where they are, so the indices remain valid.
        if (kept != first)
            std::copy(corner, corner + 3, &indices[static_cast<std::size_t>(kept)]);
        kept += 3;
    }
    indexCount = kept;
    return kept > 0;
}

// Takes in every queued vertex, including those whose triangles were dropped, so the rectangle can
// be larger than needed but not too small. The batch must hold at least one vertex, which Commit
// has checked.
RectT<int> OpenGLBatcher::QueuedReach() const
{
    // A program of the caller's may place its vertices anywhere.
    if (customShader)
        return RectT<int>(0, 0, destinationWidth * screenScale, destinationHeight * screenScale);
    float left = vertices[0].x, right = left, top = vertices[0].y, bottom = top;
    for (int v = 1; v < vertexCount; ++v) {
        BatcherVertex const& vertex = vertices[static_cast<std::size_t>(v)];
        left = std::min(left, vertex.x);
        right = std::max(right, vertex.x);
        top = std::min(top, vertex.y);
        bottom = std::max(bottom, vertex.y);
    }
    return ReachOfUnits(left, right, top, bottom);
}

// Turns bounds in units with y downwards into a pixel rectangle with rows from the bottom, so
// bottom gives the lower edge and top the upper. In a window 600 pixels high at one pixel per
// unit, x 10 to 20 and y 5 to 15 give columns 8 to 22 and rows 583 to 597, margin included.
RectT<int> OpenGLBatcher::ReachOfUnits(float left, float right, float top, float bottom) const
{
    WindowPlacement const placement = ScreenPlacement();
    float const toPixels = placement.pixelsPerUnit;
    int const x0 = static_cast<int>(std::floor(left * toPixels)) - kReachMargin;
    int const x1 = static_cast<int>(std::ceil(right * toPixels)) + kReachMargin;
    int const y0 = placement.height - static_cast<int>(std::ceil(bottom * toPixels)) - kReachMargin;
    int const y1 = placement.height - static_cast<int>(std::floor(top * toPixels)) + kReachMargin;
    return RectT<int>(x0, y0, x1 - x0, y1 - y0);
}

WindowPlacement OpenGLBatcher::ScreenPlacement() const
{
    // The window's projection (SetupProjection): the destination's units
    // over its scale, rows counted from the bottom.
    return {static_cast<float>(screenScale) * m_rscale, destinationHeight * screenScale};
}

// Forgets the geometry only; the state chosen by the setters stays for the next batch.
void OpenGLBatcher::DiscardBatch()
{
    vertexCount = 0;
    indexCount = 0;
    tinted = false;
}

void OpenGLBatcher::Clear(NorvFloat const& r, NorvFloat const& g, NorvFloat const& b, NorvFloat const& a)
{
    // What is queued would be painted over at once: SetClipping commits before the clip changes,
    // so the batch lies within the same scissor rectangle that glClear fills.
    DiscardBatch();
    if (frameMode != FrameMode::Draw) {
        NorvFloat const colour[] = {r, g, b, a};
        Fold(colour, sizeof colour);
        std::int32_t const target[] = {static_cast<std::int32_t>(currentFrameBuffer), clipX, clipY, clipWidth,
                                       clipHeight};
        Fold(target, sizeof target);
        if (frameMode == FrameMode::FingerprintOnly)
            return;
    }
    // glClear ignores the depth test, so it also paints the pixels the mask was meant to keep; the
    // flag records that this happened.
    if (throughDepthMask && DestinationIsScreen())
        maskedFrameSpoiled = true;
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Turns drawing through the depth mask on or off. The queued batch is committed while the old
// openings are still in place. The same request again does nothing, but while the mask is on a
// different list of openings counts as a change.
void OpenGLBatcher::DrawThroughDepthMask(bool on, CoverRects const& open)
{
    if (on == throughDepthMask && (!on || open == openings))
        return;
    Commit();
    openings = on ? open : CoverRects();
    throughDepthMask = on;
    maskedFrameSpoiled = false;
    ApplyDepthMask();
    if (!on) {
        // Depth writing and the full depth range are put back, as ApplyDepthMask only turns the
        // test off and later 3D drawing would otherwise write no depth.
        glDepthMask(GL_TRUE);
        glDepthRange(0.0, 1.0);
    }
}

void OpenGLBatcher::ApplyDepthMask()
{
    if (!throughDepthMask) {
        glDisable(GL_DEPTH_TEST);
        return;
    }
    // Every 2D fragment at the nearest depth: it passes wherever the
    // frame's picture beneath left a farther one.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // If 2D wrote its depth of 0, the next 2D layer on the same pixel would fail GL_LESS and
    // vanish.
    glDepthMask(GL_FALSE);
    glDepthRange(0.0, 0.0);
}

// To be called while the store still has its texture and frame buffer. A batch aimed at the dying
// store is dropped, as nobody will see it; a batch that reads from it is drawn first, while the
// texture still exists.
void OpenGLBatcher::DeleteNotify(PixelData* store)
{
    if (!store || store->GetType() != PixelData::TypeGL)
        return;
    PixelDataGL* p = static_cast<PixelDataGL*>(store);
    if (GetGLCaps().fbo && p->GetFrameBuffer() == currentFrameBuffer)
        DiscardBatch();
    else if (p->GetTexture() != 0 && p->GetTexture() == currentTexture)
        Commit();
    // OpenGL may give the freed name to a new texture, which SetSource would then take for the one
    // already bound.
    if (p->GetTexture() != 0 && p->GetTexture() == currentTexture)
        currentTexture = 0;
    if (p == currentSource)
        currentSource = nullptr;
    if (p == destination) {
        // Deleting a bound frame buffer leaves the window's bound; the next
        // destination must be set up again, whatever name it gets.
        destination = nullptr;
        if (currentFrameBuffer != kScreenFrameBuffer) {
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, kScreenFrameBuffer);
            currentFrameBuffer = kScreenFrameBuffer;
        }
        // No real store matches a size of 0, so the next SetDestination goes on to set the
        // projection.
        destinationWidth = 0;
        destinationHeight = 0;
    }
}

// The scale must not be 0, as its reciprocal is stored too.
bool OpenGLBatcher::SetScaling(NorvFloat const& scale)
{
    m_scale = scale;
    m_rscale = 1.0f / scale;
    ApplyProjection();
    return true;
}

void OpenGLBatcher::ResetState()
{
    // The 3D scene drew with GL directly: state this batch relies on is put
    // back as the batcher last left it.
    ApplyDepthMask();
    glDisable(GL_CULL_FACE);
    if (buffersInUse) {
        // Bound before SetupArrays, whose pointers are offsets into the bound vertex buffer.
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    }
    if (GetGLCaps().fbo)
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, currentFrameBuffer);
    if (shadersInUse) {
        // The attribute pointers are set again, and Rebind makes the next batch enable its program
        // even if it is the one used last.
        SetupArrays();
        Rebind();
    } else {
        glActiveTexture(GL_TEXTURE1);
        glDisable(GL_TEXTURE_2D);
        glActiveTexture(GL_TEXTURE0);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        // Unit 1 has just been turned off, so the flag must agree; the next composite source then
        // sets the combiners up again.
        composite = false;
        if (texturing)
            glEnable(GL_TEXTURE_2D);
        else
            glDisable(GL_TEXTURE_2D);
        // A program left current by the scene would take the place of the fixed-function drawing
        // used on this path.
        glUseProgram(0);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        SetupArrays();
    }
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    if (blending)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, drawingMode == Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    // Clipping, the clears and the draws through openings all rely on the scissor test being on.
    glEnable(GL_SCISSOR_TEST);
    glScissor(clipX, clipY, clipWidth, clipHeight);
    // Besides resetting the scale, this brings back the projection and the viewport, at once on
    // the fixed-function path and with the next Bind otherwise.
    SetScaling(1.0f);
    // The next source is bound again; a batch still queued keeps its own.
    currentTexture = 0;
}

} // namespace Norv
