#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/DesktopInput.h"
#include "app/desktop/DesktopRenderer.h"
#include "app/desktop/IconLibrary.h"
#include "app/desktop/StandInCamera.h"
#include "app/desktop/TextCache.h"

namespace lk {

class Engine;
class InputSource;
class SdlAudioBackend;

// The game's window: SDL video, a renderer, the font, the icons, sound and input, and one frame
// step at a time. The window opens first and an engine attaches to it; the engine must end
// before the session does (it draws into the session's renderer).
class DesktopSession {
  public:
    struct Options {
        int width = 1600;  // landscape, as on a phone
        int height = 900;
        bool fullscreen = false;
        bool hidden = false;  // tests draw without showing a window
        bool sound = true;
        bool vsync = true;
        // SDL falls back to drawing off screen where there is no display. That serves a
        // screenshot, but nobody could play in such a window.
        bool allowOffscreen = false;
        std::string fontFile = TextCache::kDefaultFont;
    };
    enum class Failure { None, NoDisplay, BadFont };

    static std::unique_ptr<DesktopSession> Open(const Options& options, const IconLibrary& icons,
                                                Failure& failure, std::string& error);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Draws the engine's frames here and feeds it this window's input and sound.
    void Attach(Engine& engine);
    // Another reader of this window's input, for a source that wraps it.
    std::unique_ptr<InputSource> NewInputSource() const;
    // Window events, then one engine frame of dt seconds, drawn but not yet shown. False once
    // the player has closed the window.
    bool Advance(Engine& engine, float dt);
    void Present();

    // The drawn frame, RGBA rows from the top.
    std::vector<std::uint8_t> ReadPixels(int& width, int& height) const;
    bool WriteScreenshot(const std::string& file, std::string& error) const;

    double lastSimulationSeconds() const { return lastSim_; }
    // Building the picture plus presenting it.
    double lastDrawSeconds() const { return renderer_->lastDrawSeconds() + lastPresent_; }
    // Of that, the picture built and handed over (the rest is presenting it), and of the
    // building, the world's part.
    double lastBuildSeconds() const { return renderer_->lastDrawSeconds(); }
    double lastWorldSeconds() const { return renderer_->lastWorldSeconds(); }
    const DesktopRenderer& renderer() const { return *renderer_; }
    SDL_Window* window() const { return window_; }

  private:
    DesktopSession() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<TextCache> text_;
    std::shared_ptr<DesktopRenderer> renderer_;
    std::shared_ptr<DesktopInput> input_ = std::make_shared<DesktopInput>();
    std::shared_ptr<SdlAudioBackend> audio_;
    StandInCamera standIn_;
    Engine* attached_ = nullptr;
    bool quit_ = false;
    double lastSim_ = 0.0;
    double lastPresent_ = 0.0;
};

}  // namespace lk
