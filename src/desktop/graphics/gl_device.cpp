/*
 * Draws through OpenGL ES 3.0: makes textures, offscreen targets and shader programs, and runs
 * passes over a target or the window's back buffer. A pass binds its surface, which then tells
 * where its pixels lie in the bound framebuffer; SetGeometry fills the shared buffers, from which
 * DrawTriangles draws. Multisampled passes draw into a buffer of their own, and its samples are
 * averaged late, such as when the result is read, used as a texture or finished as the screen. The
 * scissor test stays on between calls, and work on another framebuffer puts the pass's binding
 * back.
 */
#include "desktop/graphics/gl_device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace Desktop {

namespace {

using ContextWatch = std::weak_ptr<const void>;

// A longer log is cut to this, its closing zero included. GlProgram reads the names of uniforms
// into buffers of the same size.
constexpr GLsizei MAX_MESSAGE_LENGTH = 2048;

/// A part of the window that has samples of its own starts on a multiple of this, and their buffer grows
/// in steps of it; a power of two.
constexpr int SAMPLES_STEP = 64;

/// The driver's own most, if fewer are asked for.
GLsizei SupportedSamples(int samples) {
    // Asking for 8 where the driver has 4 gives 4, and 0 stays 0, which makes plain storage.
    // Whoever checks a buffer compares its count with this result, not with what was asked for;
    // otherwise a driver with fewer samples would have its buffer made anew for each pass.
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return std::min(samples, most);
}

/// A buffer of samples (or, with none, a plain one), and a framebuffer for drawing into it.
struct SampleBuffer {
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    // The count after the driver's limit, and 1 while there is no buffer. A multisampled pass asks
    // for more than 1, so that a missing buffer shows as a wrong count and gets made.
    int samples = 1;

    void Create(int count, GLenum format, int width, int height);
    void Delete();
};

// Makes a texture with a single level and leaves the active unit's binding as it was. The rows of
// `pixels` must follow one another without padding, as the device sets the unpack alignment to 1.
GLuint NewTexture(const Engine::TextureUpload& upload) {
    const GLint filter = upload.filter == Engine::TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = upload.wrap == Engine::TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Textures are made on demand, also while a draw's other textures are already bound.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, upload.isSingleChannel ? GL_R8 : GL_RGBA8, upload.width, upload.height, 0,
                 upload.isSingleChannel ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, upload.pixels);
    // Neither filter may be one that uses mipmaps: only level 0 exists, and the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return texture;
}

class GlTexture : public Engine::DeviceTexture {
public:
    GlTexture(ContextWatch context, const Engine::TextureUpload& upload)
        : _context(std::move(context)), _name(NewTexture(upload)) {}

    // The name belongs to the context and goes with it. A texture may outlive the device's
    // context, and then must not make GL calls, which is why the context is only watched and not
    // kept alive.
    ~GlTexture() override {
        if (!_context.expired()) {
            glDeleteTextures(1, &_name);
        }
    }

    GLuint Name() const { return _name; }

private:
    ContextWatch _context;
    GLuint _name;
};

/// Puts the framebuffer of the pass in progress back after work on another one.
class PassInterruption {
public:
    // The scissor test goes off because it would also limit clears and blits to the area of the
    // pass.
    PassInterruption() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_framebuffer);
        glDisable(GL_SCISSOR_TEST);
    }

    ~PassInterruption() {
        // Binds both the draw and the read framebuffer to the one that was bound for drawing; an
        // earlier, different read binding is not kept.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_framebuffer));
        // Turns the scissor test on whatever it was before, so an interruption that ends inside
        // another one leaves it on for the rest of the outer one.
        glEnable(GL_SCISSOR_TEST);
    }

private:
    GLint _framebuffer = 0;
};

// The smallest rectangle around both: {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}. An
// empty rectangle still counts with its corner, which can make the result larger.
Engine::PixelRect Union(const Engine::PixelRect& a, const Engine::PixelRect& b) {
    const int left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.x + a.width, b.x + b.width) - left,
            std::max(a.y + a.height, b.y + b.height) - bottom};
}

// Rectangles that do not meet give a width or height of 0, never a negative one: {0, 0, 10, 10}
// and {20, 5, 10, 10} give {20, 5, 0, 5}.
Engine::PixelRect Intersection(const Engine::PixelRect& a, const Engine::PixelRect& b) {
    const int left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    return {left, bottom, std::max(std::min(a.x + a.width, b.x + b.width) - left, 0),
            std::max(std::min(a.y + a.height, b.y + b.height) - bottom, 0)};
}

/// What a pass can draw into.
class GlSurface : public Engine::DeviceTarget {
public:
    /// The pass must leave everything outside `painted` transparent.
    virtual void BindForDrawing(int samples, const Engine::PixelRect& painted) = 0;

    /// An area of this target in the pixels of the framebuffer that `BindForDrawing` binds.
    virtual Engine::PixelRect Placed(const Engine::PixelRect& area) const { return area; }
};

/// A texture, and beside it a multisampled buffer once a pass asks for one. The samples are averaged into
/// the texture only when somebody looks at it.
class GlTarget : public GlSurface {
public:
    GlTarget(const ContextWatch& context, int width, int height)
        : _context(context), _width(width), _height(height), _texture(context, {width, height}) {
        const PassInterruption interruption;
        glGenFramebuffers(1, &_plain);
        glBindFramebuffer(GL_FRAMEBUFFER, _plain);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture.Name(), 0);
        // A target starts out transparent, which matches the empty `_paintedTexels`. The
        // interruption has the scissor off, so the clear reaches the whole texture.
        ClearToNothing();
    }

    ~GlTarget() override {
        if (!_context.expired()) {
            glDeleteFramebuffers(1, &_plain);
            _samples.Delete();
        }
    }

    int Width() const override { return _width; }
    int Height() const override { return _height; }

    // Averages pending samples first, as the pixels come from the texture's framebuffer. Rows come
    // from the bottom up, as OpenGL gives them, and the pass in progress keeps its framebuffer.
    std::vector<Engine::Color32> Read() override {
        Resolve();
        const PassInterruption interruption;
        std::vector<Engine::Color32> pixels(static_cast<std::size_t>(_width) * _height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _plain);
        glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    void BindForDrawing(int samples, const Engine::PixelRect& painted) override {
        const bool isMultisampled = samples > 1;
        // The samples' buffer is made at the first pass that asks for it and again when the count
        // changes. The size of a target is fixed, so the count is all there is to compare.
        if (isMultisampled && _samples.samples != SupportedSamples(samples)) {
            const PassInterruption interruption;
            _samples.Create(samples, GL_RGBA8, _width, _height);
            ClearToNothing();
        }
        // Set anew by each pass: a plain pass draws straight into the texture, and samples still
        // waiting from an earlier pass are then no longer averaged into it.
        _needsResolve = isMultisampled;
        (isMultisampled ? _paintedSamples : _paintedTexels) = painted;
        glBindFramebuffer(GL_FRAMEBUFFER, isMultisampled ? _samples.framebuffer : _plain);
    }

    // Must be asked for again after a pass with samples: the texture's name stays the same, but
    // its content is brought up to date only here and in `Read`.
    GLuint ResolvedTexture() {
        Resolve();
        return _texture.Name();
    }

    GLuint Framebuffer() const { return _plain; }

private:
    static void ClearToNothing() {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void Resolve() {
        // The flag is cleared before the work, so looking at the target repeatedly costs one blit
        // for each multisampled pass at most.
        if (!std::exchange(_needsResolve, false)) {
            return;
        }
        const PassInterruption interruption;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _samples.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _plain);
        // Copies what the samples painted and also what the texture held before, so that old
        // texels are overwritten with transparent ones. With {0, 0, 10, 10} in the texture and
        // {20, 20, 10, 10} in the samples it copies {0, 0, 30, 30}, and from then on the texture
        // counts as painted in {20, 20, 10, 10}.
        const auto [x, y, width, height] =
            Union(_paintedSamples, std::exchange(_paintedTexels, _paintedSamples));
        // Source and destination are the same rectangle because OpenGL ES demands it when it reads
        // from a multisampled buffer.
        glBlitFramebuffer(x, y, x + width, y + height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }

    ContextWatch _context;
    int _width;
    int _height;
    GlTexture _texture;
    GLuint _plain = 0;
    SampleBuffer _samples;
    bool _needsResolve = false;
    // What the last pass into each of the two painted; outside it, that one is transparent.
    // `Resolve` relies on this to copy less than the whole target.
    Engine::PixelRect _paintedSamples;
    Engine::PixelRect _paintedTexels;
};

/// The window's back buffer, in whose middle the screen has its place, with bars around it. A pass
/// that asks for samples draws into a buffer of the window's size, whose samples are averaged into the
/// window before anybody looks: the two keep the same coordinates, as OpenGL ES asks of that averaging.
/// Where only a part of the screen is to have samples, their buffer holds that part alone, and is
/// averaged into a texture of its size first, which is then copied into its place.
class GlWindowTarget : public GlSurface {
public:
    explicit GlWindowTarget(ContextWatch context) : _context(std::move(context)) {}

    ~GlWindowTarget() override {
        if (!_context.expired()) {
            _samples.Delete();
            _averaged.Delete();
        }
    }

    // Takes the place of the screen within the window, from the window's bottom left. A change of
    // place alone keeps the buffers; a change of the window's size drops them together with
    // samples not yet averaged.
    void Follow(const Engine::PixelRect& place, int windowWidth, int windowHeight) {
        if (windowWidth != _windowWidth || windowHeight != _windowHeight) {
            // Deleting sets the count back to 1, which makes `FitSamples` build a new buffer
            // although the old side lengths are still noted.
            _samples.Delete();
            _averaged.Delete();
            _needsResolve = false;
        }
        _place = place;
        _windowWidth = windowWidth;
        _windowHeight = windowHeight;
    }

    int Width() const override { return _place.width; }
    int Height() const override { return _place.height; }

    std::vector<Engine::Color32> Read() override {
        Resolve();
        const PassInterruption interruption;
        std::vector<Engine::Color32> pixels(static_cast<std::size_t>(_place.width) * _place.height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(_place.x, _place.y, _place.width, _place.height, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        return pixels;
    }

    // Takes effect at the next multisampled pass. `_sampled` keeps the part that the samples
    // already drawn stand for, so that they can still be averaged into the right place.
    void SampleOnlyIn(const Engine::PixelRect& part) { _sampledPart = part; }

    void BindForDrawing(int samples, const Engine::PixelRect&) override {
        const bool isMultisampled = samples > 1;
        if (isMultisampled) {
            FitSamples(samples);
            _sampled = Sampled();
        } else if (_sampled != Engine::PixelRect{0, 0, _windowWidth, _windowHeight}) {
            // The samples of a part complete what was drawn with one, and are painted over.
            Resolve();
        }
        // `Placed` depends on `_isSampling` and `_sampled`, so it gives the right answer only
        // after this has run for the pass.
        _needsResolve = _isSampling = isMultisampled;
        glBindFramebuffer(GL_FRAMEBUFFER, isMultisampled ? _samples.framebuffer : 0);
    }

    // Moves from the screen's pixels to the window's, then to those of the samples' buffer if it
    // is bound. With the screen at x 100 and samples that start at 128, an area at x 40 lies at 40
    // + 100 - 128 = 12.
    Engine::PixelRect Placed(const Engine::PixelRect& area) const override {
        const Engine::PixelRect sampled = _isSampling ? _sampled : Engine::PixelRect{};
        return {area.x + _place.x - sampled.x, area.y + _place.y - sampled.y, area.width, area.height};
    }

    // Comes after the last pass of a frame. Averaging has to be first: a sampled part that is
    // rounded down to a step can reach into the bars, which are then painted over it.
    void Finish(const Engine::Color& top, const Engine::Color& bottom) {
        Resolve();
        const PassInterruption interruption;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const int right = _place.x + _place.width, above = _place.y + _place.height;
        // A clear heeds the scissor but not the viewport, so the scissor box alone shapes the bar.
        // The test goes off again for the blits below.
        const auto fill = [](const Engine::PixelRect& bar, const Engine::Color& colour) {
            if (bar.width > 0 && bar.height > 0) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(bar.x, bar.y, bar.width, bar.height);
                glClearColor(colour.r, colour.g, colour.b, 1);
                glClear(GL_COLOR_BUFFER_BIT);
                glDisable(GL_SCISSOR_TEST);
            }
        };
        // The bars below and above take the window's full width, corners included, in one colour
        // each. That leaves only the height of the screen for the gradient at its sides.
        fill({0, 0, _windowWidth, _place.y}, bottom);
        fill({0, above, _windowWidth, _windowHeight - above}, top);
        if (_place.x <= 0 && right >= _windowWidth) {
            return;
        }
        // Beside the screen, each row takes the colour that the gradient has at its middle.
        if (!_column || _column->Height() != _place.height) {
            // One pixel wide and as high as the screen; the blits below stretch it sideways. It is
            // kept from frame to frame until the screen's height changes.
            _column = std::make_unique<GlTarget>(_context, 1, _place.height);
            // Made in a pass interruption of its own, which ends with the scissor on.
            glDisable(GL_SCISSOR_TEST);
        }
        _rows.resize(static_cast<std::size_t>(_place.height));
        for (std::size_t y = 0; y < _rows.size(); ++y) {
            // Rows count from the bottom. With 4 rows they take 0.125, 0.375, 0.625 and 0.875 of
            // the way from `bottom` to `top`.
            const float along = (static_cast<float>(y) + 0.5f) / static_cast<float>(_place.height);
            _rows[y] = Engine::Color32::From(Engine::Color::Lerp(bottom, top, along));
        }
        GLint previous = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        glBindTexture(GL_TEXTURE_2D, _column->ResolvedTexture());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, _place.height, GL_RGBA, GL_UNSIGNED_BYTE, _rows.data());
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _column->Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The bar on the left and the one on the right; either is skipped if it has no width, as
        // when the screen touches one edge of the window.
        for (const auto& [x, width] : {std::pair{0, _place.x}, std::pair{right, _windowWidth - right}}) {
            if (width > 0) {
                glBlitFramebuffer(0, 0, 1, _place.height, x, _place.y, x + width, above, GL_COLOR_BUFFER_BIT,
                                  GL_NEAREST);
            }
        }
    }

private:
    /// Samples are averaged only into a buffer of the same format.
    static GLenum WindowFormat() {
        // Leaves the window's framebuffer bound, so call it only within a `PassInterruption`.
        GLint alphaBits = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                              &alphaBits);
        return alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
    }

    /// The part of the window that the samples stand for, from the bottom left of their buffer.
    Engine::PixelRect Sampled() const {
        // A part that is empty, or that is the whole screen, means samples for the whole window.
        if (_sampledPart == Engine::PixelRect{0, 0, _place.width, _place.height} || _sampledPart.width <= 0 ||
            _sampledPart.height <= 0) {
            return {0, 0, _windowWidth, _windowHeight};
        }
        // Starts on a multiple of a step, so that a pattern that a shader ties to the pixel grid (the
        // background's dither) keeps its phase.
        const int left = _place.x + _sampledPart.x, bottom = _place.y + _sampledPart.y;
        // Clearing the low bits rounds down to a multiple of 64: a left edge of 130 gives 128. The
        // width grows by the 2 pixels gained, so the right edge stays where it was: 200 becomes
        // 130 + 200 - 128 = 202.
        const int x = left & ~(SAMPLES_STEP - 1), y = bottom & ~(SAMPLES_STEP - 1);
        return {x, y, left + _sampledPart.width - x, bottom + _sampledPart.height - y};
    }

    /// Makes a buffer of samples that holds what they stand for, unless the one there does and is not
    /// much larger. A part's buffer grows in steps, so that one that moves or changes a little keeps it.
    void FitSamples(int samples) {
        const Engine::PixelRect sampled = Sampled();
        const bool isWhole = sampled == Engine::PixelRect{0, 0, _windowWidth, _windowHeight};
        // Rounds a part's side up to a step, but not beyond the window: 202 gives 256, or 240 in a
        // window that is 240 wide. The whole window keeps its exact size.
        const auto stepUp = [&](int side, int most) {
            return isWhole ? side : std::min((side + SAMPLES_STEP - 1) & ~(SAMPLES_STEP - 1), most);
        };
        const int width = stepUp(sampled.width, _windowWidth), height = stepUp(sampled.height, _windowHeight);
        // Multiplied as `long long`, so that neither the area nor its double overflows an `int`.
        const auto area = [](int a, int b) { return static_cast<long long>(a) * b; };
        const bool fits = _samples.samples == SupportedSamples(samples) && _samplesWidth >= sampled.width &&
                          _samplesHeight >= sampled.height &&
                          area(_samplesWidth, _samplesHeight) <= 2 * area(width, height);
        if (fits) {
            return;
        }
        const PassInterruption interruption;
        const GLenum format = WindowFormat();
        _averaged.Delete();
        _samples.Create(samples, format, width, height);
        _samplesWidth = width;
        _samplesHeight = height;
        if (!isWhole) {
            _averaged.Create(0, format, width, height);
        }
    }

    void Resolve() {
        if (!std::exchange(_needsResolve, false)) {
            return;
        }
        const PassInterruption interruption;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _samples.framebuffer);
        const Engine::PixelRect& sampled = _sampled;
        if (sampled.x == 0 && sampled.y == 0) {
            // The samples keep the window's coordinates.
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // Only the screen's own pixels are copied; the bars around it get their colours in
            // `Finish`.
            const auto [x, y, width, height] = Intersection(_place, sampled);
            glBlitFramebuffer(x, y, x + width, y + height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            return;
        }
        const auto [x, y, width, height] = sampled;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _averaged.framebuffer);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _averaged.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    ContextWatch _context;
    Engine::PixelRect _place;
    /// Of the screen, in its pixels.
    Engine::PixelRect _sampledPart;
    /// The part of the window that the samples last drawn into stand for.
    Engine::PixelRect _sampled;
    /// The colours of the bars beside the screen, one for each of its rows.
    std::unique_ptr<GlTarget> _column;
    // Kept as a member so that its memory is reused from frame to frame.
    std::vector<Engine::Color32> _rows;
    int _windowWidth = 0;
    int _windowHeight = 0;
    SampleBuffer _samples;
    // The size of the buffer as made, which can be larger than the part that `_sampled` names.
    int _samplesWidth = 0;
    int _samplesHeight = 0;
    /// Where the samples of a part are averaged.
    SampleBuffer _averaged;
    bool _needsResolve = false;
    /// The samples are bound for drawing.
    bool _isSampling = false;
};

/// Leaves the new framebuffer bound.
void SampleBuffer::Create(int count, GLenum format, int width, int height) {
    // Frees what was there, so that a buffer can be made again with another size or count. The
    // count has to be set after this, as deleting resets it.
    Delete();
    samples = SupportedSamples(count);
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
}

// Does nothing to the driver if no buffer was made, and may be called repeatedly. It needs a live
// context otherwise, which the owners' destructors check first.
void SampleBuffer::Delete() {
    if (framebuffer) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &renderbuffer);
    }
    framebuffer = renderbuffer = 0;
    samples = 1;
}

/// Returns the compiler's complaint, or nothing.
std::string AttachStage(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint isCompiled = GL_FALSE;
    char message[MAX_MESSAGE_LENGTH] = "";
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (!isCompiled) {
        glGetShaderInfoLog(shader, MAX_MESSAGE_LENGTH, nullptr, message);
    }
    glAttachShader(program, shader);
    // Only marks the shader: it stays alive as long as it is attached, and goes with the program.
    glDeleteShader(shader);
    return message;
}

// Returns a program that the caller has to delete, or throws after deleting it. A stage that fails
// to compile does not end the work at once: linking then fails too, and the error can name the
// complaints of both stages.
GLuint LinkProgram(const std::string& vertexSource, const std::string& fragmentSource) {
    const GLuint program = glCreateProgram();
    const std::string complaints = AttachStage(program, GL_VERTEX_SHADER, vertexSource) +
                                   AttachStage(program, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(program);

    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        char message[MAX_MESSAGE_LENGTH] = "";
        glGetProgramInfoLog(program, MAX_MESSAGE_LENGTH, nullptr, message);
        glDeleteProgram(program);
        // The compiler's complaints come first, as they say more than the linker's, which would
        // only follow from them. The linker's own message is used when both stages compiled.
        throw std::runtime_error(complaints.empty() ? message : complaints);
    }
    return program;
}

class GlProgram : public Engine::DeviceProgram {
public:
    // Takes ownership of the linked program, lists its active uniforms and gives each sampler a
    // texture unit of its own, counted from 0 in the order the driver lists them.
    GlProgram(ContextWatch context, GLuint name) : _context(std::move(context)), _name(name) {
        GLint count = 0;
        glGetProgramiv(_name, GL_ACTIVE_UNIFORMS, &count);
        // `glUniform1i` writes to the program in use, so it has to be this one before units are
        // assigned. It stays in use afterwards.
        glUseProgram(_name);
        GLint textureUnits = 0;
        for (GLint index = 0; index < count; ++index) {
            char uniformName[MAX_MESSAGE_LENGTH] = "";
            GLint length = 0;
            Uniform uniform;
            glGetActiveUniform(_name, index, MAX_MESSAGE_LENGTH, nullptr, &length, &uniform.type,
                               uniformName);
            uniform.location = glGetUniformLocation(_name, uniformName);
            if (uniform.type == GL_SAMPLER_2D) {
                uniform.textureUnit = textureUnits++;
                glUniform1i(uniform.location, uniform.textureUnit);
            }
            // Both lists grow together, so that an index into `Inputs()` also finds the location,
            // type and unit here.
            _uniforms.push_back(uniform);
            _inputs.push_back({uniformName, uniform.type == GL_SAMPLER_2D});
        }
    }

    ~GlProgram() override {
        if (!_context.expired()) {
            glDeleteProgram(_name);
        }
    }

    const std::vector<Input>& Inputs() const override { return _inputs; }
    void Use() override { glUseProgram(_name); }

    // Writes to the program in use, so `Use` has to come first. The uniform's type decides how
    // many components are sent, and the rest of `value` is ignored.
    void Set(std::size_t input, const Engine::Vector4& value) override {
        const Uniform& uniform = _uniforms[input];
        switch (uniform.type) {
            case GL_FLOAT:
                return glUniform1f(uniform.location, value.x);
            case GL_FLOAT_VEC2:
                return glUniform2f(uniform.location, value.x, value.y);
            case GL_FLOAT_VEC3:
                return glUniform3f(uniform.location, value.x, value.y, value.z);
            default:
                return glUniform4f(uniform.location, value.x, value.y, value.z, value.w);
        }
    }

    // The texture must be a `GlTexture` or a `GlTarget`; the window's surface has no texture to
    // give. A target's waiting samples are averaged here, even in the middle of a pass, whose
    // framebuffer is put back.
    void Set(std::size_t input, Engine::DeviceTexture& texture) override {
        auto* target = dynamic_cast<GlTarget*>(&texture);
        const GLuint name = target ? target->ResolvedTexture() : static_cast<GlTexture&>(texture).Name();
        // The unit stays active afterwards, so a texture made later borrows this unit's binding,
        // which `NewTexture` restores.
        glActiveTexture(GL_TEXTURE0 + _uniforms[input].textureUnit);
        glBindTexture(GL_TEXTURE_2D, name);
    }

private:
    struct Uniform {
        GLint location = 0;
        GLenum type = 0;
        GLint textureUnit = 0;
    };

    ContextWatch _context;
    GLuint _name;
    std::vector<Input> _inputs;
    std::vector<Uniform> _uniforms;
};

/// The buffers stay bound, and go with the context.
void BindGeometryBuffers() {
    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);

    using Vertex = Engine::DeviceVertex;
    // The order of the rows sets the attribute locations, from 0 for `position` to 7 for
    // `tangent`. Vertex shaders have to use the same numbers, so a new field belongs at the end.
    const struct {
        GLint components;
        GLenum type;
        std::size_t offset;
    } attributes[] = {
        {3, GL_FLOAT, offsetof(Vertex, position)}, {3, GL_FLOAT, offsetof(Vertex, normal)},
        {2, GL_FLOAT, offsetof(Vertex, uv)},       {4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)},
        {1, GL_FLOAT, offsetof(Vertex, index)},    {2, GL_FLOAT, offsetof(Vertex, world)},
        {4, GL_FLOAT, offsetof(Vertex, axisX)},    {4, GL_FLOAT, offsetof(Vertex, tangent)}};
    GLuint location = 0;
    for (const auto& [components, type, offset] : attributes) {
        glEnableVertexAttribArray(location);
        // Bytes are normalised, so a colour's 255 reaches the shader as 1.0. The pointer is an
        // offset into the bound array buffer, which therefore has to be bound before this.
        glVertexAttribPointer(location++, components, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    }
}

void SetBlend(Engine::BlendMode blend) {
    if (blend == Engine::BlendMode::Off) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (blend == Engine::BlendMode::Additive) {
        // Adds the colour and leaves the target's alpha as it is.
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    } else if (blend == Engine::BlendMode::Coverage) {
        // Weighs colour by the smaller of the source's alpha and what is left of the target's,
        // while alpha adds up to at most 1. Over an alpha of 0.75, a source of 0.5 adds only 0.25
        // of its colour. This needs a target that stores alpha.
        glBlendFunc(GL_SRC_ALPHA_SATURATE, GL_ONE);
    } else {
        const GLenum source = blend == Engine::BlendMode::Alpha ? GL_SRC_ALPHA : GL_ONE;
        // `Alpha` multiplies the colour by its alpha here; otherwise it has to come multiplied
        // already. Alpha itself has a factor of one in both cases, so 0.5 over 0.5 gives 0.75 and
        // the target stays premultiplied.
        glBlendFuncSeparate(source, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace

// The context has to be current already, as its limits are read and its lasting state is set here.
GlDevice::GlDevice() : _screen(std::make_unique<GlWindowTarget>(_context)) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    // OpenGL ES 3.0 promises this much.
    _maxTextureSide = std::max(static_cast<int>(most), 2048);
    // Rows are tightly packed. With the default of 4, a single-channel row of 5 bytes would be
    // taken as 8, and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    // A pass keeps to its area, from the first frame on.
    glEnable(GL_SCISSOR_TEST);
    BindGeometryBuffers();
}

GlDevice::~GlDevice() = default;

void GlDevice::FollowWindow(const Engine::PixelRect& screenPlace, int windowWidth, int windowHeight) {
    static_cast<GlWindowTarget&>(*_screen).Follow(screenPlace, windowWidth, windowHeight);
}

void GlDevice::SampleScreenOnlyIn(const Engine::PixelRect& part) {
    static_cast<GlWindowTarget&>(*_screen).SampleOnlyIn(part);
}

void GlDevice::FinishScreen(const Engine::Color& top, const Engine::Color& bottom) {
    static_cast<GlWindowTarget&>(*_screen).Finish(top, bottom);
}

std::unique_ptr<Engine::DeviceTexture> GlDevice::CreateTexture(const Engine::TextureUpload& upload) {
    return std::make_unique<GlTexture>(_context, upload);
}

std::unique_ptr<Engine::DeviceTarget> GlDevice::CreateTarget(int width, int height) {
    return std::make_unique<GlTarget>(_context, width, height);
}

std::unique_ptr<Engine::DeviceProgram> GlDevice::CreateProgram(const std::string& vertexSource,
                                                               const std::string& fragmentSource) {
    return std::make_unique<GlProgram>(_context, LinkProgram(vertexSource, fragmentSource));
}

// Keeps what the area holds until `Clear` is called. `target` has to come from this device, as the
// cast is unchecked, and `area` is in the target's own pixels.
void GlDevice::BeginPass(Engine::DeviceTarget& target, const Engine::PixelRect& area, int samples) {
    auto& surface = static_cast<GlSurface&>(target);
    // Binding comes before `Placed`, whose answer depends on what was bound. The whole target
    // counts as painted, since nothing here clears what lies outside `area`.
    surface.BindForDrawing(samples, {0, 0, target.Width(), target.Height()});
    const auto [x, y, width, height] = surface.Placed(area);
    glViewport(x, y, width, height);
    glScissor(x, y, width, height);
}

// For a pass that paints only a part of its target and leaves the rest transparent. The viewport
// spans the whole target, so geometry lands where it would in a full pass; only the scissor
// narrows to `painted`.
void GlDevice::BeginSparsePass(Engine::DeviceTarget& target, const Engine::PixelRect& painted, int samples) {
    auto& surface = static_cast<GlSurface&>(target);
    surface.BindForDrawing(samples, painted);
    const auto [x, y, width, height] = surface.Placed({0, 0, target.Width(), target.Height()});
    glViewport(x, y, width, height);
    glScissor(x, y, width, height);
    // Has to come before the scissor narrows, so that what earlier passes left outside `painted`
    // is cleared too.
    Clear({0, 0, 0, 0});
    const Engine::PixelRect part = surface.Placed(painted);
    glScissor(part.x, part.y, part.width, part.height);
}

// Clears only the area of the pass, as the scissor test is on. The colour is stored as given, so
// it must already be multiplied by its alpha.
void GlDevice::Clear(const Engine::Color& premultiplied) {
    glClearColor(premultiplied.r, premultiplied.g, premultiplied.b, premultiplied.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Replaces the vertices and indices for the draws that follow. OpenGL copies the data during the
// call, so the spans need not outlive it. Sizes are in bytes: 6 indices take 24.
void GlDevice::SetGeometry(std::span<const Engine::DeviceVertex> vertices,
                           std::span<const std::uint32_t> indices) {
    glBufferData(GL_ARRAY_BUFFER, std::ssize(std::as_bytes(vertices)), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(std::as_bytes(indices)), indices.data(), GL_STREAM_DRAW);
}

// Draws from what `SetGeometry` last gave, with the program in use. Both numbers count indices,
// not triangles: two triangles take 6.
void GlDevice::DrawTriangles(std::size_t firstIndex, std::size_t indexCount, Engine::BlendMode blend) {
    SetBlend(blend);
    // With an index buffer bound, this argument is a byte offset into it: a first index of 6
    // becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
}

}  // namespace Desktop
