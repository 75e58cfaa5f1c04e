/*
 * Opens an SDL window with a renderer, a font and optional sound, and runs an engine in it one
 * frame at a time. Open builds the session in stages and gives up at the first that fails; Attach
 * then points the engine's drawing and the input and sound at the session. Advance passes SDL's
 * events into the shared input state, sets the screen size and ticks the engine, which draws;
 * Present shows the result. The destructor takes things down in reverse, so that nothing outlives
 * the SDL objects it uses.
 */
#include "app/desktop/DesktopSession.h"

#include <SDL_ttf.h>
#include <stb/stb_image_write.h>

#include "app/desktop/SdlAudioBackend.h"
#include "app/desktop/SdlInputSource.h"
#include "platform/audio/AudioBackend.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"

namespace lk {

namespace {
// Takes a difference of two performance counter readings: at a frequency of 1,000,000 a second,
// 2,500 ticks are 0.0025 s.
double Seconds(Uint64 ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

std::unique_ptr<DesktopSession> DesktopSession::Open(const Options& options,
                                                     const IconLibrary& icons, Failure& failure,
                                                     std::string& error) {
    // Holds for each early return up to the font; success sets it to None at the very end.
    failure = Failure::NoDisplay;
    // The OpenGL renderer is the one known to work under Mesa and Xvfb. Naming it would turn
    // SDL's batching off (for programs that draw with GL themselves, which this one does not):
    // without it every shape handed over waits for the driver there and then, on this thread.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display could be opened (") + SDL_GetError() + ")";
        // No session exists yet whose destructor could do this. The error text is copied first,
        // while SDL still has it.
        SDL_Quit();
        return nullptr;
    }
    // The constructor is private, out of make_unique's reach. From here on a plain return is
    // enough on failure: the destructor frees whatever has been made so far and quits SDL.
    std::unique_ptr<DesktopSession> session(new DesktopSession());
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool invisible = driver == "offscreen" || driver == "dummy";
    // SDL_Init succeeds with these drivers too, so a run that needs a visible window has to be
    // refused here.
    if (invisible && !options.allowOffscreen) {
        error = "no display could be opened (SDL found only its " + driver + " video driver)";
        return nullptr;
    }
    // High density: where the system counts the window in points (a phone's browser), the
    // picture still gets every pixel. X11 counts in pixels; nothing changes there.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    session->window_ = SDL_CreateWindow("Lanekeep", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
    if (!session->window_) {
        error = std::string("no window could be opened (") + SDL_GetError() + ")";
        return nullptr;
    }
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    session->sdlRenderer_ =
        SDL_CreateRenderer(session->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!session->sdlRenderer_) {
        // The reason is read before the second attempt, which may overwrite SDL's error. The
        // software renderer is created without the vsync flag.
        Debug::LogWarning(std::string("No accelerated renderer (") + SDL_GetError() +
                          "); drawing in software");
        session->sdlRenderer_ = SDL_CreateRenderer(session->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!session->sdlRenderer_) {
        error = std::string("nothing can draw into the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    session->text_ = TextCache::Open(session->sdlRenderer_, options.fontFile, error);
    if (!session->text_) {
        failure = Failure::BadFont;
        return nullptr;
    }
    // Holds on to both the SDL renderer and the text cache, hence the order of the resets in the
    // destructor.
    session->renderer_ =
        std::make_shared<DesktopRenderer>(session->sdlRenderer_, *session->text_, icons);
    if (options.sound) session->audio_ = std::make_shared<SdlAudioBackend>();
    failure = Failure::None;
    return session;
}

DesktopSession::~DesktopSession() {
    // The engine should have ended by now, so attached_ may point at nothing. It is compared by
    // address and used only if it is still the current engine.
    if (attached_ && Engine::HasCurrent() && &Engine::Current() == attached_) {
        RenderBackend::Install(*attached_, nullptr);
        Input::SetSource(nullptr);
    }
    if (audio_) AudioBackend::Reset();
    audio_.reset();
    renderer_.reset();
    text_.reset();
    // A session that failed before its font was opened may not have started SDL_ttf. The text
    // cache is gone by this point, so nothing of it is left to use the library.
    if (TTF_WasInit()) TTF_Quit();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void DesktopSession::Attach(Engine& engine) {
    attached_ = &engine;
    RenderBackend::Install(engine, renderer_);
    // The source reads the same input_ that Advance routes events into.
    Input::SetSource(std::make_unique<SdlInputSource>(input_));
    if (audio_) AudioBackend::SetCurrent(audio_);
}

namespace {

// Changes the event in place; types other than mouse buttons and motion pass through as they are.
// With an 800-point window over a 1600-pixel picture the scale is 2, and x = 150 becomes 300.
void InPixels(SDL_Event& event, double scaleX, double scaleY) {
    const auto x = [&](Sint32 v) { return static_cast<Sint32>(v * scaleX); };
    const auto y = [&](Sint32 v) { return static_cast<Sint32>(v * scaleY); };
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        event.button.x = x(event.button.x);
        event.button.y = y(event.button.y);
    } else if (event.type == SDL_MOUSEMOTION) {
        event.motion.x = x(event.motion.x);
        event.motion.y = y(event.motion.y);
    }
}

}  // namespace

std::unique_ptr<InputSource> DesktopSession::NewInputSource() const {
    return std::make_unique<SdlInputSource>(input_);
}

bool DesktopSession::Advance(Engine& engine, float dt) {
    int windowWidth = 0, windowHeight = 0;
    // Both sizes are asked for anew each frame, since the window can be resized.
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The remaining events and the tick still run; the frame ends normally and the return
        // value reports the quit, in later frames too.
        if (event.type == SDL_QUIT) quit_ = true;
        // Input counts in the picture's pixels, as the screen does; a mouse counts in the
        // window's points, which differ on a high-density display.
        if (windowWidth > 0 && windowHeight > 0 && (width != windowWidth || height != windowHeight))
            InPixels(event, width / static_cast<double>(windowWidth),
                     height / static_cast<double>(windowHeight));
        SdlInputSource::Route(event, *input_, width, height);
    }
    // Set before the tick, so that the engine's code sees this frame's size.
    Screen::width = width;
    Screen::height = height;
    standIn_.Update(renderer_->world().footprint());

    const Uint64 start = SDL_GetPerformanceCounter();
    engine.Tick(dt);
    // Drawing happens inside the tick, so its time is taken off: a 9 ms tick with 6 ms of drawing
    // leaves 3 ms. The two are timed separately, and the floor of 0 absorbs a tiny negative rest.
    lastSim_ =
        std::max(0.0, Seconds(SDL_GetPerformanceCounter() - start) - renderer_->lastDrawSeconds());
    return !quit_;
}

void DesktopSession::Present() {
    const Uint64 start = SDL_GetPerformanceCounter();
    // With vsync this can wait for the display, and the wait counts as presenting time.
    SDL_RenderPresent(sdlRenderer_);
    lastPresent_ = Seconds(SDL_GetPerformanceCounter() - start);
}

// Call it before Present: SDL does not keep the drawn picture intact after presenting. On failure
// the result is empty, though width and height are set.
std::vector<std::uint8_t> DesktopSession::ReadPixels(int& width, int& height) const {
    SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
    // Widened before multiplying, so the product is not computed in int. A 1600 by 900 frame takes
    // 5,760,000 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width * 4) != 0) {
        Debug::LogError(std::string("The frame could not be read back: ") + SDL_GetError());
        pixels.clear();
    }
    return pixels;
}

bool DesktopSession::WriteScreenshot(const std::string& file, std::string& error) const {
    int width = 0, height = 0;
    const std::vector<std::uint8_t> pixels = ReadPixels(width, height);
    if (pixels.empty()) {
        error = std::string("the frame could not be read back (") + SDL_GetError() + ")";
        return false;
    }
    // Rows are packed without padding, so the stride is width * 4; stb returns 0 on failure.
    if (stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        error = "the picture could not be written to '" + file + "'";
        return false;
    }
    return true;
}

}  // namespace lk
