#include "app/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/desktop/DesktopSession.h"
#include "app/desktop/FrameStats.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/HostAnswers.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/time/Time.h"
#include "publisher/StandInVideo.h"
#include "scenes/ResetAllStatics.h"

namespace lk {

namespace {

constexpr double kFrameCap = 1.0 / 60.0;
constexpr double kLongestFrame = 0.25;  // after a stall the game steps on, it does not race

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// One window's run: everything its frames use, owned together, because in a browser the
// frames run after Run has handed control back to the page.
struct WindowRun {
    GameWindow::Options options;
    std::string tool;
    std::function<void()> start;  // kept: scenes loaded later use what it holds
    std::function<void()> afterFrame;
    std::unique_ptr<DesktopSession> session;
    std::unique_ptr<Engine> engine;
    FrameStats stats;
    int status = 0;
    bool fixedFrames = false;
    bool first = true;
    double last = 0.0;

    void Complain(const std::string& error) const {
        std::cerr << "lanekeep" << (tool.empty() ? "" : " ") << tool << ": " << error << "\n";
    }

    // One frame; false once the run is over.
    bool Frame() {
        const double frameStart = Now();
        const double real = first ? kFrameCap : std::min(frameStart - last, kLongestFrame);
        float dt = static_cast<float>(fixedFrames ? kFrameCap : real);
        if (options.beforeFrame) dt = options.beforeFrame(dt);
        first = false;
        last = frameStart;
        const bool open = session->Advance(*engine, dt);
        HostAnswers::DeliverBetweenFrames();
        if (afterFrame) afterFrame();
        if (options.screenshot && Time::time >= options.after) {
            std::string error;
            if (!session->WriteScreenshot(*options.screenshot, error)) {
                Complain(error);
                status = 1;
            }
            return false;
        }
        session->Present();
        stats.Add(session->lastSimulationSeconds(), session->lastDrawSeconds(), real,
                  session->lastBuildSeconds(), session->lastWorldSeconds());
        if (!open || Application::quitRequested()) return false;
        // Vsync usually holds the frame already; where it does not (Xvfb), wait here.
        const double spare = kFrameCap - (Now() - frameStart);
        if (spare > 0.001 && !FrameLoop::HostPacesFrames())
            SDL_Delay(static_cast<Uint32>(spare * 1000.0));
        return true;
    }

    void Finish() {
        engine.reset();
        ResetAllStatics();
        if (options.frameStats) std::cout << stats.Report();
    }
};

}  // namespace

bool GameWindow::CanWriteScreenshot(const std::string& file, std::string& error) {
    std::error_code ec;
    const std::filesystem::path path(file);
    if (std::filesystem::is_directory(path, ec)) {
        error = "the screenshot '" + file + "' is a folder";
        return false;
    }
    const bool existed = std::filesystem::exists(path, ec);
    // Appending creates the file where it is missing and leaves one that is there as it was.
    std::FILE* probe = std::fopen(file.c_str(), "ab");
    if (probe == nullptr) {
        error = "the screenshot cannot be written to '" + file + "' (" + std::strerror(errno) + ")";
        return false;
    }
    std::fclose(probe);
    if (!existed) std::filesystem::remove(path, ec);
    return true;
}

int GameWindow::Run(const Options& options, const IconLibrary& icons, std::string_view tool,
                    const std::function<void()>& start, const std::function<void()>& afterFrame) {
    if (options.screenshot) {
        std::string error;
        if (!CanWriteScreenshot(*options.screenshot, error)) {
            std::cerr << "lanekeep" << (tool.empty() ? "" : " ") << tool << ": " << error << "\n";
            return 2;
        }
    }
    DesktopSession::Options window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.allowOffscreen = options.screenshot.has_value();
    if (options.font) window.fontFile = *options.font;
    DesktopSession::Failure failure = DesktopSession::Failure::None;
    std::string error;
    auto session = DesktopSession::Open(window, icons, failure, error);
    if (!session) {
        std::cerr << "lanekeep" << (tool.empty() ? "" : " ") << tool << ": " << error << "\n";
        if (failure == DesktopSession::Failure::BadFont) return 2;
        std::cerr << "The game needs a display here; to run it without a window use "
                     "'lanekeep --headless'.\n";
        return 1;
    }

    auto run = std::make_shared<WindowRun>();
    run->options = options;
    run->tool = std::string(tool);
    run->start = start;
    run->afterFrame = afterFrame;
    run->session = std::move(session);
    ResetAllStatics();
    StandInVideo::mode = StandInVideo::Mode::Window;  // the stand-in host plays its videos here
    run->engine = std::make_unique<Engine>();
    run->session->Attach(*run->engine);
    if (options.wrapInput) Input::SetSource(options.wrapInput(run->session->NewInputSource()));
    run->start();
    // A screenshot is of a given moment: fixed frames, whatever the machine's pace.
    run->fixedFrames = options.screenshot.has_value();
    run->last = Now();
    FrameLoop::Run([run] { return run->Frame(); }, [run] { run->Finish(); });
    return run->status;
}

}  // namespace lk
